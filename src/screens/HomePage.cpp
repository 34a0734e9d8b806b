/*
 * Lays out the home page, binds its buttons to handlers and opens the other menu screens from
 * them. Create only builds widgets and fills the page's handles; the listeners, the
 * balance-refresh hook, quest registration and hero setup come in OnStart, so the screen handles
 * must be assigned before that. The page object and its inner panel are hidden separately: a
 * full-screen menu hides just the panel, while disabling the whole object gives the HUD and
 * controls back to the level. Mute choices and the daily advert count live in Settings, and the
 * day checks run again on every return to the page.
 */
#include "screens/HomePage.h"

#include <algorithm>
#include <cstdio>

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/Extension.h"
#include "data/LanguageManager.h"
#include "data/Localize.h"
#include "heroes/InputControl.h"
#include "platform/input/AppFocus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "platform/system/AdsService.h"
#include "platform/system/Clock.h"
#include "platform/system/Device.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/ui/PopupLayer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/Gift.h"
#include "screens/HomeMode.h"
#include "screens/MenuNotice.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/Quest.h"
#include "screens/SelectHero.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/UIGamePlay.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

// Layout, canvas pixels from the centre of the screen (y down).
constexpr glm::vec2 kSetting{-850, -440};
constexpr glm::vec2 kCoinBar{340, -455};
constexpr glm::vec2 kGemBar{750, -455};
constexpr float kSideButton = 124.0f;
constexpr float kBottomButton = 150.0f;
constexpr glm::vec2 kModeLevel{0, 10};
constexpr glm::vec2 kModeSize{500, 360};
// With side cards centred at x = -480 and 480, a width of 360 puts their inner edges at 300 from
// the centre. The middle card reaches 250, which leaves a gap of 50 on each side.
constexpr glm::vec2 kModeSideSize{360, 260};

// Everything on the card scales from `size`. For the 500 x 360 card the icon is 165.6 square and
// 43.2 above the centre, and the caption is 460 x 72 with 54-pixel text, 100.8 below it.
UiButton* ModeCard(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size,
                   const std::string& card, const std::string& icon, const std::string& key,
                   const std::string& english, bool soon) {
    UiButton* b = PopupWidgets::Button(scene, name, parent, center, size, card, "", "");
    GameObject* face = &b->gameObject();
    PopupWidgets::Image(scene, "Icon", face, {0, -size.y * 0.12f}, glm::vec2(size.y * 0.46f), icon)
        ->preserveAspect = true;
    UiText* label = PopupWidgets::Label(scene, "Caption", face, {0, size.y * 0.28f}, {size.x - 40, size.y * 0.2f},
                                        size.y * 0.15f, english);
    PopupWidgets::Localized(label, key);
    // The badge and the lock are only drawn on the card; the button still takes clicks, and
    // refusing them is left to the handler bound to it. On a 360 x 260 card the badge is centred
    // 122.4 right and 98.8 up, so its right edge hangs 17.4 past the card.
    if (soon) {
        GameObject* badge =
            &PopupWidgets::Image(scene, "Soon", face, {size.x * 0.34f, -size.y * 0.38f}, {150, 56}, "count_badge")
                 ->gameObject();
        PopupWidgets::Localized(PopupWidgets::Label(scene, "Text", badge, {0, -2}, {140, 46}, 28, "Soon"),
                                "home.comingSoon");
        PopupWidgets::Image(scene, "Lock", face, {-size.x * 0.36f, -size.y * 0.34f}, {64, 64}, "icon_lock");
    }
    MenuWidgets::Name(b, name);
    return b;
}

}  // namespace

HomePage* HomePage::Create(Scene& scene, GameObject* canvas) {
    GameObject* root = PopupWidgets::Fill(scene, "HomePage", canvas);
    auto* home = root->AddComponent<HomePage>();
    // All the visible widgets hang under this panel, not under the root. Hiding it leaves the
    // component on the root active, so OnUpdate can go on watching for a new day and OnDisabled
    // does not run.
    GameObject* panel = PopupWidgets::Fill(scene, "ParentHome", root);
    home->parentHome = panel;

    // The stage scenery behind shows through a darkened frame.
    // Wide enough for the widest screen and its safe-area margins.
    PopupWidgets::Image(scene, "Vignette", panel, {0, 200}, {PopupWidgets::kScreenWide, 700}, "vignette");
    PopupWidgets::Image(scene, "TopBar", panel, {0, -470}, {PopupWidgets::kScreenWide, 160}, "topbar");
    GameObject* logo = &PopupWidgets::Image(scene, "Logo", panel, {0, -330}, {760, 170}, "title_ribbon")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", logo, {0, -8}, {620, 110}, 84, "GATEBREAK"),
                            "cover.title");

    // BalanceBar hands each bar's add button back through these pointers. The pinning below takes
    // the button's parent, so that the bar moves to the side together with its button.
    UiButton* addCoin = nullptr;
    UiButton* addGem = nullptr;
    home->txtCoin.emplace_back(MenuWidgets::BalanceBar(scene, "home.coin", panel, kCoinBar, "icon_coin", &addCoin));
    home->txtGem.emplace_back(MenuWidgets::BalanceBar(scene, "home.gem", panel, kGemBar, "icon_gem", &addGem));
    // The balances sit at the top-right corner and the side buttons at their
    // sides, whatever the screen's width; the mode cards stay in the middle.
    PopupWidgets::PinToSide(addCoin->transform().parent() ? &addCoin->transform().parent()->gameObject() : nullptr);
    PopupWidgets::PinToSide(addGem->transform().parent() ? &addGem->transform().parent()->gameObject() : nullptr);
    home->btnAddCoin.emplace_back(addCoin);
    home->btnAddGem.emplace_back(addGem);

    // Sound, music and language fold out from under the settings button.
    home->btnSound = MenuWidgets::RoundButton(scene, "home.btnSound", panel, kSetting, 110, "btn_round_teal",
                                              "icon_sound");
    home->btnMusic = MenuWidgets::RoundButton(scene, "home.btnMusic", panel, kSetting, 110, "btn_round_teal",
                                              "icon_music");
    home->btnLanguage = MenuWidgets::RoundButton(scene, "home.btnLanguage", panel, kSetting, 110, "btn_round_teal",
                                                 "icon_language");
    // Placed at the same point as the three buttons above and 10 pixels larger (120 against 110),
    // so it covers them while they are folded in.
    home->btnSetting = MenuWidgets::RoundButton(scene, "home.btnSetting", panel, kSetting, 120, "btn_round_blue",
                                                "icon_setting");
    GameObject* badge = &PopupWidgets::Image(scene, "Badge", &home->btnLanguage->gameObject(), {34, 34}, {64, 44},
                                             "count_badge")
                             ->gameObject();
    // All four are pinned alike. The fold takes its x from the settings button, so pinning only
    // some of them would leave the others out of line with it on a wide screen.
    for (UiButton* b : {home->btnSound.Get(), home->btnMusic.Get(), home->btnLanguage.Get(), home->btnSetting.Get()})
        PopupWidgets::PinToSide(&b->gameObject());
    UiText* language = PopupWidgets::Label(scene, "Language", badge, {0, -2}, {60, 36}, 26, "EN", PopupWidgets::kGold);
    PopupWidgets::Localized(language, "home.languageShort");

    home->btnQuest = MenuWidgets::RoundButton(scene, "home.btnQuest", panel, {-850, -180}, kSideButton,
                                              "btn_round_gold", "icon_quest", "home.quest", "Quests");
    home->btnGift = MenuWidgets::RoundButton(scene, "home.btnGift", panel, {-850, 20}, kSideButton, "btn_round_red",
                                             "icon_gift", "home.gift", "Gift");
    home->btnFreeGem = MenuWidgets::RoundButton(scene, "home.btnFreeGem", panel, {850, -180}, kSideButton,
                                                "btn_round_purple", "icon_freegem", "home.freeGem", "Free");
    home->btnRate = MenuWidgets::RoundButton(scene, "home.btnRate", panel, {850, 20}, kSideButton, "btn_round_gold",
                                             "icon_star", "home.rate", "Rate");

    // Only the buttons at the left and right edges are pinned. The bottom row and the mode cards
    // keep their offsets from the centre.
    for (UiButton* b : {home->btnQuest.Get(), home->btnGift.Get(), home->btnFreeGem.Get(), home->btnRate.Get()})
        PopupWidgets::PinToSide(&b->gameObject());

    // The bottom row has its centres 220 apart; at 150 wide each, neighbours keep a gap of 70.
    home->btnHero = MenuWidgets::RoundButton(scene, "home.btnHero", panel, {-330, 380}, kBottomButton,
                                             "btn_round_purple", "icon_hero", "home.hero", "Heroes");
    home->btnEquip = MenuWidgets::RoundButton(scene, "home.btnEquip", panel, {-110, 380}, kBottomButton,
                                              "btn_round_blue", "icon_equip", "home.equip", "Equip");
    home->btnBag = MenuWidgets::RoundButton(scene, "home.btnBag", panel, {110, 380}, kBottomButton, "btn_round_green",
                                            "icon_bag", "home.bag", "Bag");
    home->btnShop = MenuWidgets::RoundButton(scene, "home.btnShop", panel, {330, 380}, kBottomButton, "btn_round_gold",
                                             "icon_shop", "home.shop", "Shop");

    GameObject* modes = PopupWidgets::Fill(scene, "Mode", panel);
    auto* mode = modes->AddComponent<HomeMode>();
    // The two side cards are built with the "soon" marks, matching their handlers, which only
    // refuse. Opening one of these modes means changing both this flag and its handler.
    mode->btnModeBossM = ModeCard(scene, "home.btnModeBossM", modes, {-480, 40}, kModeSideSize, "mode_card_dark",
                                  "icon_skull", "home.modeBossM", "Boss Rush", true);
    mode->btnModeBossO = ModeCard(scene, "home.btnModeBossO", modes, {480, 40}, kModeSideSize, "mode_card_dark",
                                  "icon_skull", "home.modeBossO", "Arena", true);
    mode->btnModeLevel = ModeCard(scene, "home.btnModeLevel", modes, kModeLevel, kModeSize, "mode_card",
                                  "icon_swords", "home.modeLevel", "Adventure", false);
    home->mode = mode;
    return home;
}

// A page created later takes over the shared pointer from an earlier one.
void HomePage::OnCreated() { Ins = this; }

void HomePage::OnDestroyed() {
    // Cleared only if it still points here, so that destroying an old page does not drop a newer
    // one.
    if (Ins == this) Ins = nullptr;
    if (DataControl::refreshCurrencyTexts) DataControl::refreshCurrencyTexts = nullptr;
}

// Up to 999999 the number is written whole; 1000000 gives "1.0M" and 1500000 gives "1.5M".
// Dividing by a double keeps the fraction that integer division would lose. The largest 32-bit int
// gives "2147.5M", well within the buffer.
std::string HomePage::FormatCoin(int coins) {
    if (coins < 1000000) return std::to_string(coins);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1fM", coins / 1000000.0);
    return buffer;
}

// The first operand has to become a std::string, because two C strings cannot be joined with +.
std::string HomePage::StoreUrl() { return std::string(kStorePage) + "?id=" + GameConfig::kApplicationIdentifier; }

// GetDataCoin(true) reads the coins and GetDataCoin(false) the gems. Only coins go through
// FormatCoin; gems are written in full. Texts that no longer exist are skipped.
void HomePage::SetTextCoin() {
    const std::string coins = FormatCoin(DataControl::GetDataCoin(true));
    const std::string gems = std::to_string(DataControl::GetDataCoin(false));
    for (auto& t : txtCoin)
        if (UiText* text = t.Get()) text->SetText(coins);
    for (auto& t : txtGem)
        if (UiText* text = t.Get()) text->SetText(gems);
}

// Adds a click listener that runs `handler` at once or, when `animated`, from AnimateBtn's
// callback. A button that does not exist is skipped, so optional buttons need no check by the
// caller.
void HomePage::Bind(Handle<UiButton>& button, void (HomePage::*handler)(), bool animated) {
    UiButton* b = button.Get();
    if (!b) return;
    Handle<HomePage> self(this);
    // The listener holds handles, not `this`, because it can outlive the page. The page is looked
    // up again inside the animation's callback, since it may be destroyed between the click and
    // that call.
    b->AddListener([self, handler, animated, button]() {
        HomePage* home = self.Get();
        if (!home) return;
        if (animated)
            Extension::AnimateBtn(button.Get(), [self, handler] {
                if (HomePage* h = self.Get()) (h->*handler)();
            });
        else
            (home->*handler)();
    });
}

void HomePage::OnStart() {
    // Lets later OnEnabled calls refresh the balances and check the day; the first refresh is made
    // further down here.
    started_ = true;
    if (GameManager::Ins) GameManager::Ins->gameState = GameState::menu;
    Bind(btnEquip, &HomePage::OnClickBtnEquip, true);
    Bind(btnHero, &HomePage::OnClickBtnHero, true);
    Bind(btnGift, &HomePage::OnClickBtnGift, true);
    Bind(btnBag, &HomePage::OnClickBtnBag, true);
    Bind(btnQuest, &HomePage::OnClickBtnQuest, true);
    Bind(btnShop, &HomePage::OnClickBtnShop, true);
    // The toggles show the mutes kept from the last launch.
    if (UiImage* icon = MenuWidgets::IconOf(btnSound.Get())) icon->SetSprite(spriteSound[SoundManager::isMuteSound ? 1 : 0]);
    if (UiImage* icon = MenuWidgets::IconOf(btnMusic.Get())) icon->SetSprite(spriteMusic[SoundManager::isMuteMusic ? 1 : 0]);
    Bind(btnSound, &HomePage::OnClickSound, true);
    Bind(btnMusic, &HomePage::OnClickMusic, true);
    Bind(btnLanguage, &HomePage::OnClickBtnLanguage, true);
    Bind(btnFreeGem, &HomePage::OnClickBtnFreeGem, true);
    // From here on the handlers are bound without the press animation, and each plays its own
    // click or refusal sound.
    Bind(btnSetting, &HomePage::OnClickBtnSetting, false);
    Bind(btnRate, &HomePage::OnClickBtnRate, false);
    if (HomeMode* m = mode.Get()) {
        Bind(m->btnModeLevel, &HomePage::OnClickBtnModeLevel, false);
        Bind(m->btnModeBossM, &HomePage::OnClickBtnModeBossM, false);
        Bind(m->btnModeBossO, &HomePage::OnClickBtnModeBossO, false);
    }
    for (auto& b : btnAddCoin) Bind(b, &HomePage::OnClickAddCoin, false);
    for (auto& b : btnAddGem) Bind(b, &HomePage::OnClickAddGem, false);

    // Folded in: the three fold-out buttons sit under the settings button.
    const float x = btnSetting ? btnSetting->transform().localPosition.x : 0.0f;
    // Takes the settings button's current x, not the layout constant, so the buttons line up
    // wherever that button now stands. Only x is touched; y is already the same.
    for (UiButton* b : {btnSound.Get(), btnMusic.Get(), btnLanguage.Get()})
        if (b) b->transform().localPosition.x = x;

    // The quests listen from here on, hidden or not.
    if (GameObject* q = quest.Get())
        if (Quest* quests = q->GetComponent<Quest>()) quests->RegisterQuest();

    countTextCoin = static_cast<int>(txtCoin.size());
    countTextGem = static_cast<int>(txtGem.size());
    Handle<HomePage> self(this);
    // A hook for code that changes a balance without knowing this page. It captures a handle, so a
    // call after the page is gone does nothing.
    DataControl::refreshCurrencyTexts = [self] {
        if (HomePage* h = self.Get()) h->SetTextCoin();
    };
    SetTextCoin();
    // Runs once, at the page's start, and is skipped if `selectHero` has not been assigned by
    // then.
    if (SelectHero* hero = selectHero.Get()) hero->Init();
    if (SoundManager::Ins) SoundManager::Ins->PlayMusic(TypeClip::menu1, 1.0f);
}

// Puts the game into the menu each time the page object is enabled. OnDisabled undoes the hiding,
// so anything hidden here must be shown again there.
void HomePage::OnEnabled() {
    if (GameManager* game = GameManager::Ins) {
        game->gameState = GameState::menu;
        if (InputControl* input = game->inputControl.Get()) input->gameObject().SetActive(false);
        if (UIGamePlay* hud = game->uiGamePlay.Get()) hud->gameObject().SetActive(false);
    }
    if (showLevelUi) showLevelUi(false);
    // An enable that comes before OnStart skips this, as OnStart has yet to register the quests
    // and writes the balances itself.
    if (started_) {
        SetTextCoin();
        CheckDays();
    }
}

void HomePage::OnUpdate() {
    if (AppFocus::GainedThisFrame()) CheckDays();
}

// Safe to call often: the quests redraw only if ResetDaily reports a reset, and ResetDaily is
// asked only while `isCanRefesh` is set. The current tab is then shown again so that its rows
// match the new day.
void HomePage::CheckDays() {
    if (GameObject* q = quest.Get())
        if (Quest* quests = q->GetComponent<Quest>(); quests && quests->isCanRefesh && quests->ResetDaily())
            quests->OnClickBtnTab(quests->currentTab, false);
    // A gift popup not opened yet makes the same check when it first opens.
    if (GameObject* g = gift.Get())
        if (Gift* calendar = g->GetComponent<Gift>(); calendar && calendar->started()) calendar->SetData();
}

// Runs when the whole page is disabled, not when only `parentHome` is hidden, so the HUD and
// controls stay off behind the full-screen menus. `gameState` is left as it is; whatever starts
// the level has to change it.
void HomePage::OnDisabled() {
    if (GameManager* game = GameManager::Ins) {
        if (InputControl* input = game->inputControl.Get()) input->gameObject().SetActive(true);
        if (UIGamePlay* hud = game->uiGamePlay.Get()) hud->gameObject().SetActive(true);
    }
    if (showLevelUi) showLevelUi(true);
}

// Both calls are needed: the page object may be off after a level, and its panel may still be
// hidden from a full-screen menu opened earlier.
void HomePage::Show() {
    gameObject().SetActive(true);
    if (GameObject* panel = parentHome.Get()) panel->SetActive(true);
}

void HomePage::ShowOnTop(GameObject* screen) {
    // A popup goes over every other popup (a shop opened from a confirmation covers it).
    PopupLayer::ShowOnItsLayer(screen);
}

// Handles a missing screen before the panel is hidden; in the other order the player would be left
// on an empty page with nothing to go back from.
void HomePage::Open(const Handle<GameObject>& screen, bool hideHome) {
    GameObject* s = screen.Get();
    if (!s) {
        Log::Info("HomePage: that screen is not in this version of the game");
        PopupWidgets::Play(TypeClip::denied);
        return;
    }
    if (hideHome)
        if (GameObject* panel = parentHome.Get()) panel->SetActive(false);
    ShowOnTop(s);
}

void HomePage::OnClickBtnEquip() { Open(equip, true); }

// Static, so a screen needs no pointer to the home page; without one the screen is still hidden.
// CheckDays is called directly because only the panel was hidden, so OnEnabled does not run on
// this way back.
void HomePage::BackFrom(GameObject& screen) {
    PopupWidgets::Play(TypeClip::clickBack);
    if (HomePage* home = Ins) {
        if (GameObject* panel = home->parentHome.Get()) panel->SetActive(true);
        home->CheckDays();
    }
    screen.SetActive(false);
}

// Does not go through Open: the screen is held as a SelectHero and is activated directly, without
// ShowOnTop. The panel is hidden only once the screen is known to exist; otherwise the click does
// nothing.
void HomePage::OnClickBtnHero() {
    if (SelectHero* hero = selectHero.Get()) {
        if (GameObject* panel = parentHome.Get()) panel->SetActive(false);
        hero->gameObject().SetActive(true);
    }
}

// Gift, quest and shop open over the visible home panel; equipment and bag replace it and rely on
// BackFrom to show it again.
void HomePage::OnClickBtnGift() { Open(gift, false); }
void HomePage::OnClickBtnBag() { Open(bag, true); }
void HomePage::OnClickBtnQuest() { Open(quest, false); }
void HomePage::OnClickBtnShop() { Open(shop, false); }

// Index 1 of `spriteSound` is the muted icon and 1 is also the stored value for muted, so flag,
// setting and icon must change together.
void HomePage::OnClickSound() {
    SoundManager::isMuteSound = !SoundManager::isMuteSound;
    if (Settings::Exists()) Settings::Get().SetInt(Config::KEY_MUTE_SOUND, SoundManager::isMuteSound ? 1 : 0);
    if (UiImage* icon = MenuWidgets::IconOf(btnSound.Get())) icon->SetSprite(spriteSound[SoundManager::isMuteSound ? 1 : 0]);
}

void HomePage::OnClickMusic() {
    // Checked before the flag is flipped, so that the saved mute and the icon cannot change
    // without a music player to follow them.
    if (!SoundManager::Ins) return;
    SoundManager::isMuteMusic = !SoundManager::isMuteMusic;
    if (Settings::Exists()) Settings::Get().SetInt(Config::KEY_MUTE_MUSIC, SoundManager::isMuteMusic ? 1 : 0);
    // The argument runs opposite to the flag: 0 while muted, 1 while playing.
    if (SoundManager::isMuteMusic)
        SoundManager::Ins->MuteMusic(0);
    else
        SoundManager::Ins->MuteMusic(1);
    if (UiImage* icon = MenuWidgets::IconOf(btnMusic.Get())) icon->SetSprite(spriteMusic[SoundManager::isMuteMusic ? 1 : 0]);
}

// Beyond the fold-out of sound and music: players expect to switch the
// language themselves, and the choice is kept.
void HomePage::OnClickBtnLanguage() {
    LanguageManager* manager = LanguageManager::Instance;
    if (!manager) return;
    // A two-way switch: Vietnamese goes to English, and any other selected language goes to
    // Vietnamese. A third language would need a real cycle here.
    const LanguageType next = manager->selectedLanguage == LanguageType::Vietnamese ? LanguageType::English
                                                                                    : LanguageType::Vietnamese;
    manager->SetLanguage(next);
    manager->SetLanguageSelected();
    SetTextCoin();
}

namespace {

// The local calendar day of the clock, as the stored dates write it.
std::string Today() { return Clock::FormatDate(Clock::Get().Now()).substr(0, 12); }

// The stored count holds only for the stored day. If that day is not today the answer is 0, so
// nothing has to clear the count at midnight.
int FreeGemsWatchedToday() {
    Settings& settings = Settings::Get();
    return settings.GetString(Config::KEY_FREE_GEM_DAY, "") == Today() ? settings.GetInt(Config::KEY_FREE_GEM_COUNT, 0)
                                                                       : 0;
}

}  // namespace

// Clamped at 0, so lowering `freeGemPerDay` below a count already stored cannot give a negative
// number. With 5 a day and 2 watched, 3 are left.
int HomePage::FreeGemsLeft() const { return std::max(0, freeGemPerDay - FreeGemsWatchedToday()); }

std::string HomePage::RewardCardText() const {
    if (rewardRefused)
        return Localize::Format("home.rewardNone", "No more free gems today. Come back tomorrow!");
    // The advert just watched is already counted by the time the card is shown. After the first of
    // 5 the text ends with "4 more today."; after the fifth it says that was the last one.
    const int left = FreeGemsLeft();
    const std::string got = Localize::Format("home.rewardText", "You got {0} gems!", {std::to_string(gemReward)});
    if (left == 0) return got + " " + Localize::Format("home.rewardLast", "That was today's last one.");
    return got + " " + Localize::Format("home.rewardLeft", "{0} more today.", {std::to_string(left)});
}

void HomePage::OnClickBtnFreeGem() {
    Handle<HomePage> self(this);
    auto showCard = [self](bool refused) {
        HomePage* home = self.Get();
        if (!home) return;
        // Set before the text is made, because RewardCardText reads it, and OnClickReward later
        // uses it to tell a refusal from a reward.
        home->rewardRefused = refused;
        if (UiText* text = home->rewardText.Get()) text->SetText(home->RewardCardText());
        Localize::Attach(PopupWidgets::CaptionOf(home->rewardButton.Get()), refused ? "home.rewardClose" : "home.rewardOk");
        // Without a card to press, an earned reward is credited at once through OnClickReward; a
        // refusal has nothing to credit and ends here.
        if (GameObject* popup = home->rewardPopup.Get()) {
            ShowOnTop(popup);
        } else if (!refused) {
            home->OnClickReward();
        }
    };
    // The daily limit is tested before the advert service, so a player who has used up the day
    // gets the refusal card even when there is no service or no video.
    if (FreeGemsLeft() <= 0) {
        Log::Info("HomePage: ", freeGemPerDay, " free-gem adverts watched today; no more until tomorrow");
        PopupWidgets::Play(TypeClip::denied);
        showCard(true);
        return;
    }
    AdsService* ads = AdsService::Current();
    if (!ads) {
        Log::Info("HomePage: no ads service; no free gems");
        return;
    }
    if (!ads->IsRewardedVideoReady()) {
        MenuNotice::Tell("notice.noAdvert", "No video to watch right now. Try again later.");
        return;
    }
    // The result arrives through a callback, so the page is looked up again first. A video that
    // was not finished returns before the count and uses up none of the day's adverts.
    ads->ShowRewardedVideo([self, showCard](bool watched) {
        HomePage* home = self.Get();
        if (!home) return;
        if (!watched) {
            MenuNotice::Tell("notice.advertSkipped", "Watch the video to the end to get the gems.");
            return;
        }
        // Counted when watched: the card then says what remains after this one.
        Settings& settings = Settings::Get();
        // The count must be written before the day. FreeGemsWatchedToday compares the stored day
        // with today, so yesterday's 5 reads as 0 and becomes 1; with the day written first, the
        // old 5 would pass for today's and become 6.
        settings.SetInt(Config::KEY_FREE_GEM_COUNT, FreeGemsWatchedToday() + 1);
        settings.SetString(Config::KEY_FREE_GEM_DAY, Today());
        showCard(false);
    });
}

void HomePage::OnClickReward() {
    if (GameObject* popup = rewardPopup.Get()) popup->SetActive(false);
    // A refusal card only closes. The flag is cleared here so that the next press of the button is
    // not taken for a refusal.
    if (rewardRefused) {
        rewardRefused = false;
        return;
    }
    DataControl::SaveDataGem(gemReward, true);
}

// Stops the button's running tweens first, so that a quick second press on the settings button
// does not leave two moves pulling it different ways. A press animation stopped halfway could
// leave the button at an odd size, hence the scale reset.
void HomePage::FoldTo(UiButton* button, float x) {
    if (!button) return;
    GameObject* g = &button->gameObject();
    TweenManager::Get().KillAll(g);
    g->transform().localScale = glm::vec3(1.0f);
    // Unscaled time keeps the fold moving even when the game's time scale is zero.
    Tween::LocalMoveX(g, x, kFoldSeconds).SetUnscaled().SetTarget(g);
}

void HomePage::OnClickBtnSetting() {
    PopupWidgets::Play(TypeClip::click);
    // The settings button does not move in the fold, so its x serves as the base both ways. From x
    // = -850 the buttons go to -710, -570 and -430, and folding in sends all three back to -850.
    const float x = btnSetting ? btnSetting->transform().localPosition.x : 0.0f;
    if (!isSetting) {
        FoldTo(btnSound.Get(), x + kFoldStep);
        FoldTo(btnMusic.Get(), x + 2 * kFoldStep);
        FoldTo(btnLanguage.Get(), x + 3 * kFoldStep);
    } else {
        FoldTo(btnSound.Get(), x);
        FoldTo(btnMusic.Get(), x);
        FoldTo(btnLanguage.Get(), x);
    }
    // Flipped at once, not when the tweens end, so a press during the move turns it round.
    isSetting = !isSetting;
}

// The home panel stays shown beneath the level screen; nothing is hidden here.
void HomePage::OnClickBtnModeLevel() {
    PopupWidgets::Play(TypeClip::click);
    if (SelectLevel* level = selectLevel.Get()) level->gameObject().SetActive(true);
}

// Both boss modes only play the refusal sound, in keeping with the "soon" marks on their cards.
void HomePage::OnClickBtnModeBossO() { PopupWidgets::Play(TypeClip::denied); }
void HomePage::OnClickBtnModeBossM() { PopupWidgets::Play(TypeClip::denied); }

void HomePage::OnClickBtnRate() {
    PopupWidgets::Play(TypeClip::click);
    if (!Device::OpenUrl(StoreUrl())) Log::Info("HomePage: could not open the store page ", StoreUrl());
}

// The exchange opens over the home page. If it does not exist, Open adds the refusal sound after
// the click.
void HomePage::OnClickAddCoin() {
    PopupWidgets::Play(TypeClip::click);
    Open(UseGemBuyCoin, false);
}

void HomePage::OnClickAddGem() {
    PopupWidgets::Play(TypeClip::click);
    GameObject* s = shop.Get();
    // Shop's own Open runs before the screen is shown, unlike in OnClickBtnShop, which shows the
    // screen without calling it. The else branch covers two cases: no shop object, which is
    // refused, and an object without a Shop component, which is simply shown.
    if (Shop* screen = s ? s->GetComponent<Shop>() : nullptr) {
        screen->Open();  // the first tab, the coins
        ShowOnTop(s);
    } else {
        Open(shop, false);
    }
}

}  // namespace gb
