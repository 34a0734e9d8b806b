// The menu screens' rules in the assembled game, headless: balances, the
// settings fold, the mode buttons, the press animation, level buttons and
// the marker, the stage merge, hero purchases and their quests, the
// carousel's look, skill descriptions, and that every text shown in
// Vietnamese comes from the language file.
#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <regex>
#include <set>

#include "app/GameMode.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataAllStage.h"
#include "data/DataControl.h"
#include "data/Extension.h"
#include "data/HeroInfo.h"
#include "data/LanguageManager.h"
#include "data/Localize.h"
#include "data/Utils.h"
#include "level/MapControl.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualButtons.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/TweenManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/ButtonLevelInfo.h"
#include "screens/FPSDisplay.h"
#include "screens/Gift.h"
#include "screens/HeroEquipInfo.h"
#include "screens/HomeMode.h"
#include "screens/HomePage.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupControl.h"
#include "screens/Quest.h"
#include "screens/SelectHero.h"
#include "screens/SelectLevel.h"
#include "screens/StageInfo.h"
#include "support/HeadlessWorld.h"
#include "world/SoundManager.h"

namespace gb {
namespace {

// Builds the whole game on a headless engine for each test. Tests reach the screens through run,
// change saved data or call the same handlers as the buttons, and then step frames so that tweens
// and layouts catch up. Much of the game's state is static, so the destructor has to undo it
// before the next test builds its own world.
struct MenuWorld : testing_support::HeadlessWorld {
    InputBackendHeadless input;
    // Holds a reference to input, which therefore has to be declared before it.
    InputSystem inputSystem{input};
    PhysicsWorld physics;
    SkeletonSystem skeletons{&engine};
    GameRun run;

    explicit MenuWorld(LanguageType language = LanguageType::English) {
        // The language and the skeleton folder are set before Build, so the screens come up with
        // them already in place.
        settings.SetInt("IsSelectedLanguage", 1);
        settings.SetInt("SelectedLanguage", static_cast<int>(language));
        SkeletonData::SetDirectory(std::string(GB_ASSETS_DIR) + "/skeletons");
        engine.AddSystem(&inputSystem, InputSystem::kOrder);
        engine.AddSystem(&physics, 0);
        GameRun::Options options;
        options.skipTitle = true;
        run = GameRun::Build(scene(), options);
        // Two frames run here, so a test body begins with screens that have already been updated.
        Step(2);
    }
    // The order matters. Objects go first, while the systems they may use are still registered.
    // The systems are members of this struct and die before the engine in the base, so they must
    // be taken off it here. The button states, time scale and language are static and would
    // otherwise leak into the next test.
    ~MenuWorld() {
        scene().DestroyAll();
        GameRun::Teardown();
        engine.RemoveSystem(&physics);
        engine.RemoveSystem(&inputSystem);
        VirtualButtons::Clear();
        Time::SetTimeScale(1.0f);
        Localize::currentLanguage = LanguageType::Unknown;
    }
    HomePage& home() { return *run.home; }
    SelectLevel& level() { return *run.selectLevel; }
    // Converts seconds to frames at 60 per second and adds one, so a tween of exactly that length
    // is finished: 0.5 s gives 31 frames.
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f) + 1); }
    void OpenLevels() {
        level().gameObject().SetActive(true);
        Step(2);
    }
};

TEST(MenuHome, CoinsAbbreviateFromAMillionGemsNever) {
    struct Case {
        int coins;
        const char* shown;
    };
    // The switch comes exactly at 1000000; 999999 is written in full rather than rounded up to
    // 1.0M. Above it one decimal is kept, so 12345678 reads 12.3M.
    for (const Case c : {Case{0, "0"}, Case{999999, "999999"}, Case{1000000, "1.0M"}, Case{12345678, "12.3M"}})
        EXPECT_EQ(HomePage::FormatCoin(c.coins), c.shown) << c.coins;
    MenuWorld w;
    DataControl::SaveDataCoin(12345678 - 1000, false);
    DataControl::SaveDataGem(2000000, false);
    // The labels are brought up to date by a frame, not by the save itself.
    w.Step();
    EXPECT_EQ(w.home().txtCoin[0]->text(), "12.3M");
    EXPECT_EQ(w.home().txtGem[0]->text(), "2000000");
}

TEST(MenuHome, SettingsFoldOutAndBackAndModesThatAreNotReadyRefuse) {
    MenuWorld w;
    HomePage& h = w.home();
    const float x = h.btnSetting->transform().localPosition.x;
    // Reads the positions anew on each call, so the same check serves before, during and after the
    // fold.
    auto xs = [&] {
        return std::vector<float>{h.btnSound->transform().localPosition.x, h.btnMusic->transform().localPosition.x,
                                  h.btnLanguage->transform().localPosition.x};
    };
    // Folded in, the three buttons lie exactly under the settings button.
    EXPECT_EQ(xs(), (std::vector<float>{x, x, x}));
    h.OnClickBtnSetting();
    w.StepSeconds(0.5f);
    const float step = HomePage::kFoldStep;
    // The vectors are compared without tolerance, so the tween must end on the exact target and
    // not merely close to it.
    EXPECT_EQ(xs(), (std::vector<float>{x + step, x + 2 * step, x + 3 * step}));
    h.OnClickBtnSetting();
    w.StepSeconds(0.5f);
    EXPECT_EQ(xs(), (std::vector<float>{x, x, x}));

    // Neither boss mode may open the level screen; the level mode below shows that a working
    // button does.
    h.mode->btnModeBossM->Click();
    h.mode->btnModeBossO->Click();
    w.Step();
    EXPECT_FALSE(w.level().gameObject().activeSelf());
    h.mode->btnModeLevel->Click();
    w.Step();
    EXPECT_TRUE(w.level().gameObject().activeSelf());
}

// The music and sound mutes are the player's: the next launch keeps them.
TEST(MenuHome, MutesAreKeptForTheNextLaunch) {
    MenuWorld w;
    w.home().OnClickMusic();
    w.home().OnClickSound();
    // The next launch: the in-memory switches start over, the settings stay.
    w.scene().DestroyAll();
    GameRun::Teardown();
    // These switches are static and survive the teardown. Clearing them means that a true after
    // the rebuild can only have come from the settings.
    SoundManager::isMuteMusic = SoundManager::isMuteSound = false;
    GameRun::Options options;
    options.skipTitle = true;
    w.run = GameRun::Build(w.scene(), options);
    w.Step(2);
    EXPECT_TRUE(SoundManager::isMuteMusic);
    EXPECT_TRUE(SoundManager::isMuteSound);
    // Entry 1 of each sprite list is the muted icon, so the buttons must show the restored state
    // as well as hold it.
    EXPECT_EQ(MenuWidgets::IconOf(w.home().btnMusic.Get())->spriteName(), w.home().spriteMusic[1]);
    EXPECT_EQ(MenuWidgets::IconOf(w.home().btnSound.Get())->spriteName(), w.home().spriteSound[1]);

    // The second click unmutes, and the 0 must reach the settings too, or the next launch would be
    // silent again.
    w.home().OnClickMusic();
    w.home().OnClickSound();
    EXPECT_EQ(w.settings.GetInt(Config::KEY_MUTE_MUSIC), 0);
    EXPECT_EQ(w.settings.GetInt(Config::KEY_MUTE_SOUND), 0);
}

// A phone keeps the game suspended for days: the daily quests and the gift
// calendar look at the clock again when the game comes back to the front
// and when the home page comes back, not only at start-up.
TEST(MenuHome, TheDailiesAndTheGiftLookAtTheClockAgainOnReturn) {
    MenuWorld w;
    Quest& quest = *w.home().quest->GetComponent<Quest>();
    auto wins = [&quest] { return quest.dataAchievement.GetAchievement(TypeQuest::Win2Play)->currentValue; };
    // Goes through the event dispatcher, so the quest counts the win by its own listener rather
    // than by a direct call.
    auto post = [] { EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::Win2Play, 1}); };
    w.home().gift->SetActive(true);  // opened once: the first day
    w.Step(2);
    w.home().gift->SetActive(false);
    post();
    // Without this starting point the later 0 would prove nothing, as the count might never have
    // moved.
    ASSERT_EQ(wins(), 1);
    ASSERT_EQ(Gift::UnlockedDays(), 1);

    w.clock.Advance(std::chrono::hours(25));
    // Focus changes are queued for coming frames: lost on the next one and back on the one after.
    // The three steps below play both and leave one frame to spare.
    w.input.FocusAtFrame(Time::FrameCount() + 1, false);  // the phone put the game away a day ago
    w.input.FocusAtFrame(Time::FrameCount() + 2, true);
    w.Step(3);
    EXPECT_EQ(wins(), 0) << "back to the front a day later: the dailies start over";
    // The popup is closed at this point, so the calendar has to move on without being shown.
    EXPECT_EQ(Gift::UnlockedDays(), 2);

    // Progress is needed again, so that the second reset can be seen.
    post();
    w.clock.Advance(std::chrono::hours(25));
    // This return has no focus change; showing the home page is the only thing that can trigger
    // the check.
    w.home().gameObject().SetActive(false);  // a level is played
    w.Step(1);
    w.home().Show();
    w.Step(1);
    EXPECT_EQ(wins(), 0) << "the home page shown again a day later";
    EXPECT_EQ(Gift::UnlockedDays(), 3);
}

TEST(MenuHome, PressAnimationIgnoresPressesWhileItBouncesAndRunsOnAFrozenScreen) {
    MenuWorld w;
    // With the time scale at 0 only unscaled time advances, so the press animation must run on
    // that.
    Time::SetTimeScale(0.0f);
    UiButton* button = w.home().btnBag.Get();
    int calls = 0;
    EXPECT_TRUE(Extension::AnimateBtn(button, [&] { ++calls; }));
    w.Step(3);
    // Three frames in, the button is still shrunk and the press is refused. Its callback is
    // dropped, not queued, which is why calls is 1 at the end and not 2.
    EXPECT_FALSE(Extension::AnimateBtn(button, [&] { ++calls; }));
    EXPECT_LT(button->transform().localScale.x, 1.0f);
    w.StepSeconds(0.25f);
    EXPECT_EQ(calls, 1);
    // The scale must come back to exactly its resting value, or repeated presses would slowly
    // shrink the button.
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f);
    EXPECT_TRUE(Extension::AnimateBtn(button, [&] { ++calls; }));
    w.StepSeconds(0.25f);
    EXPECT_EQ(calls, 2);
}

TEST(MenuUtils, SetSizeKeepsThePivotPoint) {
    MenuWorld w;
    GameObject* e = UiCanvas::CreateElement(w.scene(), "Box", &w.run.menuCanvas->gameObject());
    UiRect* r = e->GetComponent<UiRect>();
    r->SetSize({100, 60});
    r->SetAnchoredPosition({10, 20});
    // Positions are worked out by the layout pass, so one has to run before each rect is read.
    w.run.menuCanvas->UpdateLayout();
    const Rect before = r->rect();
    // The box grows by 40 in both directions. With the pivot in the middle, half of that goes to
    // each side and the origin moves by 20.
    Utils::SetSize(r, 140, 100);
    w.run.menuCanvas->UpdateLayout();
    const Rect after = r->rect();
    EXPECT_FLOAT_EQ(after.width, 140);
    EXPECT_FLOAT_EQ(after.height, 100);
    EXPECT_FLOAT_EQ(after.x, before.x - 20);  // grown equally on both sides
    EXPECT_FLOAT_EQ(after.y, before.y - 20);
}

TEST(MenuLevels, ButtonsLabelAndSelectTheirLevelAndTheMarkerSitsOnTheLastStarted) {
    MenuWorld w;
    DataAllStage map;
    // The saved map is loaded, changed and written back before the screen opens, because the
    // screen takes its state from the save.
    Utils::LoadGameData(Config::DATA_MAP, map);
    map.currentMapPlaying = 8;  // level 9 over all stages: the second stage's second level
    for (DataStage& s : map.listDataStage) s.status = 1;
    map.listDataStage[1].dataLevel[1].status = 1;  // started, so open
    Utils::SaveData(Config::DATA_MAP, map);
    w.OpenLevels();
    EXPECT_EQ(w.level().currentStage, 1) << "the first opening shows the marked level's stage";
    // Pages()[1] is the page on display, not the page of the stage with index 1; a later test
    // finds stage 4 on the same page.
    StageInfo* page = w.level().Pages()[1];
    ButtonLevelInfo* third = page->listLevel[2].Get();
    // Stage and level are stored from zero and labelled from one, so stage 1 and level 2 read as 2
    // - 3.
    EXPECT_EQ(third->Label(), "2 - 3");
    EXPECT_EQ(page->listLevel[6]->Label(), "Boss");
    EXPECT_EQ(w.level().posCurMap->transform().parent(), &page->listLevel[1]->transform());
    // Opens the third level in the screen's own copy of the map; LoadData then refreshes the
    // buttons from it, so the click is accepted.
    w.level().dataAllStage.listDataStage[1].dataLevel[2].status = 1;
    w.level().LoadData();
    third->OnclickBtnLevel();
    // The level number runs on over all stages: seven levels in the first stage plus index 2 gives
    // 9.
    EXPECT_EQ(MapControl::Ins->level, 9);
    EXPECT_EQ(MapControl::Ins->stage, 1);
    EXPECT_TRUE(w.level().selectHero->activeSelf());
    EXPECT_TRUE(w.level().isSelect);
}

// The marker shows where to play next: on a new game the first level (its
// save names the locked 1-2), after a win the level it opened.
TEST(MenuLevels, TheMarkerPointsAtAnOpenLevelAndMovesOnWithAWin) {
    MenuWorld w;
    w.OpenLevels();
    // Finds the button that holds the marker by comparing its parent with each button on the page
    // shown. If none matches, the answer is a word that equals no label, so the check fails
    // readably.
    auto marked = [&w] {
        const Transform* parent = w.level().posCurMap->transform().parent();
        for (const Handle<ButtonLevelInfo>& b : w.level().Pages()[1]->listLevel)
            if (&b->transform() == parent) return b->Label();
        return std::string("nowhere");
    };
    EXPECT_EQ(marked(), "1 - 1");
    w.level().gameObject().SetActive(false);

    // The win popup takes the level just played from MapControl, so level and stage are set to the
    // first one before it opens.
    MapControl::Ins->level = 0;
    MapControl::Ins->stage = 0;
    w.run.game.popups->OpenWin();
    w.Step(2);
    // The screen was closed above and is opened again here, which is when the marker moves to its
    // new place.
    w.OpenLevels();
    EXPECT_EQ(marked(), "1 - 2");
}

TEST(MenuLevels, EndsOfTheStageListHideTheirArrowAndLockedStagesRefuse) {
    MenuWorld w;
    w.OpenLevels();
    EXPECT_FALSE(w.level().btnPre->activeSelf());
    EXPECT_TRUE(w.level().btnNext->activeSelf());
    w.level().OnClickBtnNext();  // stage 2 is locked
    // The refused step leaves the stage as it was, so the page does not slide to a stage that
    // cannot be played.
    EXPECT_EQ(w.level().currentStage, 0);
    DataAllStage map;
    Utils::LoadGameData(Config::DATA_MAP, map);
    for (DataStage& s : map.listDataStage) s.status = 1;
    Utils::SaveData(Config::DATA_MAP, map);
    // Closing and reopening makes the screen read the map that was just saved.
    w.level().gameObject().SetActive(false);
    w.OpenLevels();
    for (int i = 0; i < 3; ++i) {
        w.level().OnClickBtnNext();
        // Swiping is blocked while the page slides and free again within a second, so each round
        // has to wait before the next step.
        EXPECT_FALSE(w.level().canSwipe);
        w.StepSeconds(1.0f);
        EXPECT_TRUE(w.level().canSwipe);
    }
    EXPECT_EQ(w.level().currentStage, 3);
    EXPECT_FALSE(w.level().btnNext->activeSelf());
    EXPECT_TRUE(w.level().btnPre->activeSelf());
    // The pages are reused, and the middle one now carries the labels of the fourth stage.
    EXPECT_EQ(w.level().Pages()[1]->listLevel[0]->Label(), "4 - 1");
}

TEST(MenuLevels, NewPackedStagesJoinAnOldSaveOnce) {
    MenuWorld w;
    DataAllStage map;
    Utils::LoadGameData(Config::DATA_MAP, map);
    ASSERT_EQ(map.listDataStage.size(), 4u);
    // Cuts the save to two stages with the second one open, as a player would have it from a game
    // that had only two.
    map.listDataStage.resize(2);
    map.listDataStage[1].status = 1;
    Utils::SaveData(Config::DATA_MAP, map);
    // The merge runs only while this key is missing, so deleting it makes the next opening join
    // the packed stages in.
    w.settings.DeleteKey(Config::KEY_UPDATE_LEVEL);
    w.OpenLevels();
    EXPECT_EQ(w.level().numberStage, 4);
    EXPECT_EQ(w.level().dataAllStage.listDataStage[1].status, 1);  // the player's progress stays
    // The backup is the player's map as it was, not the packed default.
    DataAllStage backup;
    // The backup sits beside the map under the same name with .bak added, and must be parsed from
    // the file itself.
    ASSERT_TRUE(ParseJson(w.folder.Read(std::string(Config::DATA_MAP) + ".bak"), backup));
    EXPECT_EQ(backup.listDataStage.size(), 2u);
    map.listDataStage.resize(2);
    // Saves the short map once more but leaves the key alone. The first opening has set it, so no
    // stage is added and the count stays at 2.
    Utils::SaveData(Config::DATA_MAP, map);
    w.level().gameObject().SetActive(false);
    w.OpenLevels();
    EXPECT_EQ(w.level().numberStage, 2);
}

TEST(MenuLevels, BuyingAHeroPaysPostsItsStarQuestAndSelectsIt) {
    struct Case {
        HeroType hero;
        int stars;
        bool posts;
        TypeQuest quest;
    };
    // The same hero is bought with two and then three stars to show that the quest depends on the
    // stars. Each round builds a new world, so no hero is owned from the round before.
    for (const Case c : {Case{HeroType::Vanguard, 2, false, TypeQuest::GetHero3Star},
                         Case{HeroType::Vanguard, 3, true, TypeQuest::GetHero3Star},
                         Case{HeroType::Tempest, 4, true, TypeQuest::GetHero4Star}}) {
        MenuWorld w;
        std::vector<std::pair<TypeQuest, int>> posts;
        // The listener writes to posts, and the dispatcher outlives this loop pass, so the
        // listener has to be removed before posts goes out of scope.
        EventDispatcher::Instance().RegisterListener(EventID::Quest, {&w, 0}, [&](const std::any& a) {
            const auto& q = std::any_cast<const QuestInfo&>(a);
            posts.emplace_back(q.typeQuest, q.value);
        });
        HeroInfo* hero = GameManager::Ins->dataControl->FindHero(c.hero);
        hero->star = c.stars;
        DataControl::SaveDataCoin(100000, false);
        // The purchase acts on the hero picked for now; only a successful one makes it the
        // selected hero.
        w.level().typeHeroSelectTemp = c.hero;
        // Read after the coins are added, so the difference is the price alone. That price is held
        // in the field gem but is paid in coins.
        const int before = DataControl::GetDataCoin(true);
        w.level().OnClickBuyHero();
        EXPECT_EQ(DataControl::GetDataCoin(true), before - hero->gem);
        EXPECT_TRUE(GameManager::Ins->dataControl->GetHeroUnlock(c.hero));
        EXPECT_EQ(w.level().typeHeroSelect, c.hero);
        EXPECT_EQ(w.settings.GetInt(Config::DATA_HERO_SELECT), static_cast<int>(c.hero));
        const std::vector<std::pair<TypeQuest, int>> expected =
            c.posts ? std::vector<std::pair<TypeQuest, int>>{{c.quest, c.stars}} : std::vector<std::pair<TypeQuest, int>>{};
        // Comparing the whole list also catches a quest that is posted twice or posted for the
        // two-star hero.
        EXPECT_EQ(posts, expected);
        EventDispatcher::Instance().RemoveListener(EventID::Quest, {&w, 0});
    }
}

TEST(MenuHeroes, CardsShrinkAndFadeAwayFromTheCentre) {
    MenuWorld w;
    w.home().OnClickBtnHero();
    w.Step(3);
    UiListView* list = w.run.selectHero->listView.Get();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->CurrentSnapIndex(), SelectHero::kStartItem);
    EXPECT_EQ(w.run.selectHero->heroCurrent, HeroType::Vanguard);
    // The centre card is whole; the cards beside it are 290 px away (more than 280).
    for (const auto& [index, view] : list->shownItems()) {
        const auto* card = view->GetComponent<HeroEquipInfo>();
        const float s = card->mContentRootObj->transform().localScale.x;
        const float alpha = card->mContentRootObj->GetComponent<UiGroup>()->alpha;
        const float d = std::fabs(list->DistanceFromCenter(index));
        // Size and opacity both fall by 1/700 per pixel from the centre and stop at 0.6. At 280 px
        // the formula gives 1 - 0.4 = 0.6, and at 290 px it would give about 0.586, which the
        // limit lifts to 0.6.
        const float expected = std::clamp(1.0f - d / 700.0f, 0.6f, 1.0f);
        EXPECT_FLOAT_EQ(s, expected) << index;
        EXPECT_FLOAT_EQ(alpha, expected) << index;
        if (index == SelectHero::kStartItem) {
            EXPECT_FLOAT_EQ(s, 1.0f);
        }
        if (d >= 280.0f) {
            EXPECT_FLOAT_EQ(s, 0.6f);
        }
    }
}

TEST(MenuHeroes, SkillDescriptionsFillTheirNumbersInRed) {
    EXPECT_EQ(HeroEquipInfo::SkillText("A plain swing.", 10, 2), "A plain swing.");
    // The star takes the first number and the at sign the second, both written without decimals,
    // so 125.4 becomes 125. The spaces around them are added by the code, as the pattern has none.
    EXPECT_EQ(HeroEquipInfo::SkillText("Deals*damage for@seconds.", 125.4f, 3),
              "Deals <color=#FF0000FF>125</color> damage for <color=#FF0000FF>3</color> seconds.");
}

TEST(MenuHeroes, HoldingASkillShowsItsTextOnceAndLettingGoHidesIt) {
    MenuWorld w;
    w.home().OnClickBtnHero();
    w.Step(3);
    SelectHero& screen = *w.run.selectHero;
    VirtualButtons::Press("infoSkill2");
    w.Step(2);
    ASSERT_TRUE(screen.infoSkill->activeSelf());
    const std::string shown = screen.txtInfoSkill->text();
    EXPECT_NE(shown.find("<color=#FF0000FF>"), std::string::npos) << shown;
    // A marker text: if the second press filled the label again, this word would be gone.
    screen.txtInfoSkill->SetText("kept");
    VirtualButtons::Press("infoSkill3");  // already open: not rewritten
    w.Step(2);
    EXPECT_EQ(screen.txtInfoSkill->text(), "kept");
    // The other button is still held at this point, so letting go of this one is enough to close
    // the text.
    VirtualButtons::Release("infoSkill3");
    w.Step(2);
    EXPECT_FALSE(screen.infoSkill->activeSelf());
    VirtualButtons::Release("infoSkill2");
}

TEST(MenuFps, ReadoutSmoothsTheFrameTime) {
    float d = 0.0f;
    // Starting from 0, each pass closes a tenth of the gap. After 200 passes the rest is 0.9^200
    // of the frame time, far below the tolerance.
    for (int i = 0; i < 200; ++i) d = FPSDisplay::Smooth(d, 1.0f / 60.0f);
    EXPECT_NEAR(1.0f / d, 60.0f, 0.01f);
    // One step from 0.02 towards 0.03 moves by a tenth of 0.01.
    EXPECT_FLOAT_EQ(FPSDisplay::Smooth(0.02f, 0.03f), 0.021f);
}

// Every text a Vietnamese player sees on these screens comes from the
// language file (words and composed patterns), or is a name or a number.
TEST(MenuLanguage, EveryShownTextHasAKey) {
    MenuWorld w(LanguageType::Vietnamese);
    const auto* vi = LanguageManager::Instance->GetLanguage(LanguageType::Vietnamese);
    ASSERT_TRUE(vi);
    // Hero names are the same in any language and have no key, so they are collected here to be
    // let through.
    std::set<std::string> names;
    for (HeroInfo& h : GameManager::Ins->dataControl->dataHero.listHeroes) names.insert(h.nameHero);
    // Decides whether a text is accounted for. It takes a copy, because the colour tags are
    // stripped before anything is compared.
    auto known = [&](std::string text) {
        text = std::regex_replace(text, std::regex("<[^>]*>"), "");
        if (names.count(text) || text == "GATEBREAK" || text == "DEV") return true;
        bool letters = false;
        // Bytes from 0x80 up belong to accented letters in UTF-8 and count as letters. The
        // unsigned type keeps them from reaching isalpha as negative values, which it does not
        // allow.
        for (unsigned char ch : text) letters |= std::isalpha(ch) || ch >= 0x80;
        if (!letters) return true;
        for (const auto& [key, value] : *vi) {
            // The language file writes a line break as a backslash and an n, while the screen
            // holds a real one, so the two are made alike first.
            std::string v = std::regex_replace(value, std::regex("\\\\n"), "\n");
            if (v == text) return true;
            // A composed text holds every piece of its pattern around the numbers and names.
            if (v.find("{0}") == std::string::npos && v.find('*') == std::string::npos) continue;
            bool all = true;
            static const std::regex marks("\\{\\d\\}|\\*|@");
            // The -1 picks the text between the marks. A pattern such as Deals*damage for@seconds.
            // yields Deals, damage for and seconds., and all three must occur in the shown text,
            // in whatever order.
            const std::vector<std::string> pieces(std::sregex_token_iterator(v.begin(), v.end(), marks, -1),
                                                  std::sregex_token_iterator());
            // Spaces at the ends of a piece are trimmed, since filling in the numbers may change
            // the spacing there. Empty pieces, from a mark at the start or next to another, are
            // skipped.
            for (const std::string& piece : pieces)
                if (!piece.empty() && text.find(std::regex_replace(piece, std::regex("^ +| +$"), "")) == std::string::npos)
                    all = false;
            if (all) return true;
        }
        return false;
    };
    // Looks only at texts that are visible now, so each screen has to be opened before its check.
    // The name given is printed with a failure to tell where the text was found.
    auto check = [&](const char* where) {
        w.Step(2);
        std::vector<UiText*> texts;
        for (UiCanvas* canvas : UiCanvas::All()) canvas->gameObject().GetComponentsInChildren<UiText>(texts);
        for (UiText* t : texts)
            if (t->gameObject().activeInHierarchy() && !t->text().empty())
            {
                EXPECT_TRUE(known(t->text())) << where << ": \"" << t->text() << "\" (" << t->gameObject().name << ")";
            }
    };
    check("home");
    w.OpenLevels();
    check("levels");
    w.level().Pages()[1]->listLevel[0]->OnclickBtnLevel();
    check("picker");
    // Fills the dialog directly with a name and a price, so its composed pattern is tested without
    // a purchase.
    w.level().FillConfirm("Titan", 200, false, true);
    check("confirm");
    w.level().gameObject().SetActive(false);
    w.home().OnClickBtnHero();
    w.Step(3);
    // Skill descriptions appear only while the button is held, so it stays pressed during the
    // check.
    VirtualButtons::Press("infoSkill1");
    check("heroes");
    VirtualButtons::Release("infoSkill1");
}

}  // namespace
}  // namespace gb
