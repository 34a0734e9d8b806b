/*
 * Plays the win and game-over popups, and one row of collected items, in a headless level and
 * checks what they save, show and ask of the level runner. A case sets its level or balance before
 * it opens the popup, since opening the win popup already moves the map on to the next level.
 * Stepped frames then run the entrance, after which buttons take presses. The LevelFlow hooks
 * write into the world's call list, so the order of requests is checked as well.
 */
#include <gtest/gtest.h>

#include <any>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/Utils.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ItemCollectWin.h"
#include "screens/PopupWidgets.h"
#include "screens/ResultEntrance.h"
#include "screens/ScreensFixture.h"

using namespace gb;
using gb::test::ScreensWorld;

namespace {

// Collects quest posts in the order they arrive. Construct it before the popup opens, or the first
// posts are missed. The listener holds this, so the log must not be copied or moved afterwards.
struct QuestLog {
    std::vector<std::pair<TypeQuest, int>> posts;
    explicit QuestLog() {
        EventDispatcher::Instance().RegisterListener(EventID::Quest, {this, 0}, [this](const std::any& a) {
            const auto& q = std::any_cast<const QuestInfo&>(a);
            posts.emplace_back(q.typeQuest, q.value);
        });
    }
};

bool Pressable(const Handle<UiButton>& b) { return b->interactable; }

// Reads the stages back from storage, not from the map in memory, so a test sees what was really
// written.
DataAllStage SavedMap() {
    DataAllStage saved;
    Utils::LoadGameData(Config::DATA_MAP, saved);
    return saved;
}

}  // namespace

TEST(WinPopup, SavesTheNextLevelAndReportsTheWinAndStage) {
    struct Case {
        int stage, inStage;
        bool completesStage, nextShown;
        int selectedAfter, stageAfter;
        int openedStage, openedLevel;  // entry whose status becomes 1 (-1: none)
    };
    // A level's number is 7 * stage + inStage. Stage 1, inStage 6 is level 13; the win selects 14,
    // which is 2 * 7 + 0, so entry 0 of stage 2 opens. Level 27 is the last and stays selected.
    const Case cases[] = {
        {0, 2, false, true, 3, 0, 0, 3},
        {1, 6, true, true, 14, 2, 2, 0},    // the seventh level moves on to the next stage
        {3, 5, false, true, 27, 3, -1, -1},   // level 27 won: Next goes on to level 28
        // Nothing after the last level of the last stage, which still completes it.
        {3, 6, true, false, 27, 3, -1, -1},
    };
    for (const Case& c : cases) {
        ScreensWorld w;
        QuestLog quests;
        w.map->stage = c.stage;
        w.map->level = Win::kLevelsPerStage * c.stage + c.inStage;
        w.popups->OpenWin();
        w.Step(1);

        // The comparison covers order too: the win comes first, then the stage, whose value counts
        // from one, so finishing stage 1 posts 2.
        std::vector<std::pair<TypeQuest, int>> expected{{TypeQuest::Win2Play, 1}};
        if (c.completesStage) expected.emplace_back(TypeQuest::CompleteStage, c.stage + 1);
        EXPECT_EQ(quests.posts, expected) << c.stage << "/" << c.inStage;
        EXPECT_EQ(w.game->gameState, GameState::win);
        EXPECT_EQ(w.win().btnNext->gameObject().activeSelf(), c.nextShown) << c.stage << "/" << c.inStage;
        EXPECT_EQ(w.map->level, c.selectedAfter);
        EXPECT_EQ(w.map->stage, c.stageAfter);
        if (c.openedStage >= 0) {
            const DataAllStage saved = SavedMap();
            EXPECT_EQ(saved.listDataStage[c.openedStage].status, 1);
            EXPECT_EQ(saved.listDataStage[c.openedStage].dataLevel[c.openedLevel].status, 1);
        }
    }
}

// Replay plays the level just won, Next the one after; both on the stage
// of the level they start.
TEST(WinPopup, ReplayPlaysTheLevelWonAndNextTheOneAfter) {
    struct Case {
        int wonLevel;
        bool replay;
        int startedLevel, startedStage;
    };
    // Replay has to undo the advance made on opening. After winning 6 the map stands at level 7 on
    // stage 1, and both numbers must return, to 6 and 0.
    const Case cases[] = {{0, true, 0, 0}, {0, false, 1, 0}, {6, true, 6, 0}, {6, false, 7, 1}};
    for (const Case& c : cases) {
        ScreensWorld w;
        int startedLevel = -1, startedStage = -1;
        LevelFlow::reStartMap = [&](HeroType) {
            startedLevel = w.map->level;
            startedStage = w.map->stage;
        };
        w.map->level = c.wonLevel;
        w.map->stage = 0;
        w.popups->OpenWin();
        w.Seconds(ResultEntrance::kTotalSeconds + 0.1f);
        (c.replay ? w.win().btnReplay : w.win().btnNext)->Click();
        // No frame runs after the click, so the restart must be asked for inside the press itself.
        EXPECT_EQ(startedLevel, c.startedLevel) << c.wonLevel << (c.replay ? " replay" : " next");
        EXPECT_EQ(startedStage, c.startedStage) << c.wonLevel << (c.replay ? " replay" : " next");
    }
}

// Opening the next level again at teardown would count from the level already advanced and open
// one too many: after winning 0, entry 2 as well as entry 1. The save is therefore read only after
// the scene is destroyed.
TEST(WinPopup, AWinOpensExactlyTheNextLevelOnceEvenAfterTheSceneIsTornDown) {
    struct Case {
        int inStage;
        int openedStage, openedLevel, closedStage, closedLevel;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 2},  // the first level opens the second, not the third
        {6, 1, 0, 1, 1},  // the stage's last opens the next stage's first only
    };
    for (const Case& c : cases) {
        ScreensWorld w;
        w.map->stage = 0;
        w.map->level = c.inStage;
        w.popups->OpenWin();
        w.Step(1);
        // Leaving the level tears the popup down with the scene.
        w.scene().DestroyAll();
        const DataAllStage saved = SavedMap();
        EXPECT_EQ(saved.listDataStage[c.openedStage].dataLevel[c.openedLevel].status, 1) << c.inStage;
        EXPECT_EQ(saved.listDataStage[c.closedStage].dataLevel[c.closedLevel].status, 0) << c.inStage;
    }
}

// No QuestLog here, because registering its listener would bring the hub into being. The win must
// still advance the map from 0 to 1.
TEST(WinPopup, WithoutAnEventHubNothingIsPostedOrCreated) {
    ScreensWorld w;
    ASSERT_FALSE(EventDispatcher::HasInstance());
    w.popups->OpenWin();
    w.Step(1);
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(w.map->level, 1);
}

TEST(WinPopup, ButtonsWaitForTheEntranceThenTheWorldFreezes) {
    ScreensWorld w;
    w.popups->OpenWin();
    w.Step(1);
    EXPECT_FALSE(Pressable(w.win().btnHome));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // With the one frame already run, this stops just short of the entrance's end; the next 0.2
    // seconds carry it past.
    w.Seconds(ResultEntrance::kTotalSeconds - 0.1f);
    EXPECT_FALSE(Pressable(w.win().btnReplay));
    w.Seconds(0.2f);
    EXPECT_TRUE(Pressable(w.win().btnHome));
    EXPECT_TRUE(Pressable(w.win().btnReplay));
    EXPECT_TRUE(Pressable(w.win().btnNext));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_NEAR(w.win().btnHome->transform().localPosition.x, ResultEntrance::kButtonEndX[2], 0.01f);
    EXPECT_NEAR(w.win().logo->transform().localPosition.y, ResultEntrance::kLogoEndY, 0.01f);

    w.win().btnNext->Click();
    w.Step(1);
    // The 1 is the number of HeroType::Tempest, the hero the fixture's hook returns.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"randBg", "clean", "restart:1"}));
    EXPECT_FALSE(ScreensWorld::Shown(w.win()));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST(WinPopup, LeavingDuringTheEntranceDoesNotFreezeTheNextGame) {
    ScreensWorld w;
    w.popups->OpenWin();
    w.Seconds(0.5f);
    // Called directly, since the button takes no presses yet. Time then runs on, so a freeze still
    // pending from the entrance would show in the scale below.
    w.win().OnClickBtnHome();
    w.Seconds(2.0f);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"home", "clean"}));
    EXPECT_EQ(w.game->gameState, GameState::menu);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST(WinPopup, ListsPickedUpItemsGroupedUntilItCloses) {
    ScreensWorld w;
    Win& win = w.win();
    const int weapon = int(TypeItem::weapon), ring = int(TypeItem::ring);
    // Pickups are grouped by kind and detail: three of them make two rows, in the order first
    // picked up, with counts 2 and 1.
    win.AddItem(weapon, int(TypeItemDetail::Green1));
    win.AddItem(ring, int(TypeItemDetail::White1));
    win.AddItem(weapon, int(TypeItemDetail::Green1));  // a second attempt's pickup adds up too
    w.popups->OpenWin();
    w.Step(1);

    const std::vector<GameObject*> rows = win.ListedRows();
    ASSERT_EQ(rows.size(), 2u);
    auto* first = rows[0]->GetComponent<ItemCollectWin>();
    auto* second = rows[1]->GetComponent<ItemCollectWin>();
    EXPECT_EQ(first->txtCount->text(), "2");
    EXPECT_EQ(second->txtCount->text(), "1");
    const DataItem& catalog = w.game->dataControl->dataItem;
    EXPECT_EQ(first->imgItem->spriteName(), catalog.FindItemWeapon(TypeItemDetail::Green1)->icon);
    EXPECT_EQ(second->imgItem->spriteName(), catalog.FindItemRing(TypeItemDetail::White1)->icon);
    EXPECT_FALSE(win.itemViewObj->activeSelf());

    win.OnClickBtnReplay();
    w.Step(1);
    EXPECT_TRUE(win.listItemCollect.empty());
    EXPECT_TRUE(win.ListedRows().empty());
}

TEST(ItemRow, UnknownKindKeepsTheIconAndShowsTheCount) {
    ScreensWorld w;
    ItemCollectWin* row = ItemCollectWin::Create(w.scene(), &w.canvas->gameObject());
    row->imgItem->SetSprite("itemWeapon");
    row->SetData(7, int(TypeItemDetail::White1), 3);
    EXPECT_EQ(row->imgItem->spriteName(), "itemWeapon");
    EXPECT_EQ(row->txtCount->text(), "3");
}

TEST(GameoverPopup, FreezesAtOnceAndOffersRespawnOnlyWithEnoughGems) {
    // One gem below the price and exactly the price, so the comparison has to include equality.
    for (int gems : {9, 10}) {
        ScreensWorld w;
        ASSERT_TRUE(DataControl::SaveDataGem(gems, false));
        w.popups->OpenGameOver();
        w.Step(1);
        EXPECT_EQ(w.game->gameState, GameState::gameover);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
        // The price, not the balance: it reads 10 with 9 gems as well.
        EXPECT_EQ(w.gameover().txtGem->text(), "10");
        EXPECT_FALSE(Pressable(w.gameover().btnReplay));
        // The entrance runs on real time over the frozen world.
        w.Seconds(ResultEntrance::kTotalSeconds + 0.1f);
        EXPECT_TRUE(Pressable(w.gameover().btnReplay));
        EXPECT_TRUE(Pressable(w.gameover().btnQuit));
        EXPECT_EQ(Pressable(w.gameover().btnResSpawn), gems >= 10) << gems;
        // Too few gems: the button is grey and its price red, not a live-looking button that ignores the press.
        w.Step(1);
        EXPECT_EQ(w.gameover().btnResSpawn->greyed(), gems < 10) << gems;
        EXPECT_EQ(w.gameover().txtGem->style.color == PopupWidgets::kGold, gems >= 10) << gems;
    }
}

TEST(GameoverPopup, RestartAndHomeRestoreTimeBeforeLeaving) {
    struct Case {
        bool home;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{false, {"clean", "restart:1"}}, Case{true, {"home", "clean"}}}) {
        ScreensWorld w;
        // Starts at an impossible value, so the check also fails if the map is never cleaned.
        float scaleSeenByRunner = -1.0f;
        // Replaces the fixture's hook, so it must record the call itself to keep the order
        // complete. Time has to run at normal speed by this point, not merely after the popup has
        // closed.
        LevelFlow::cleanMap = [&] {
            scaleSeenByRunner = Time::TimeScale();
            w.calls.push_back("clean");
        };
        w.popups->OpenGameOver();
        w.Seconds(ResultEntrance::kTotalSeconds + 0.1f);
        (c.home ? w.gameover().btnQuit : w.gameover().btnReplay)->Click();
        w.Step(1);
        EXPECT_EQ(w.calls, c.calls);
        EXPECT_FLOAT_EQ(scaleSeenByRunner, 1.0f);
        EXPECT_FALSE(ScreensWorld::Shown(w.gameover()));
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    }
}
