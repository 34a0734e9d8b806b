// The hub of the menu layer: the coin and gem balances, the round buttons to
// every menu screen, the settings fold-out (sound, music, language), the
// free-gem advert, the store link and the mode buttons that start level
// selection. Showing it puts the game into the menu (state menu, the HUD and
// the on-screen controls hidden); hiding it for a level shows them again.
//
//     HomePage* home = HomePage::Create(scene, menuCanvas);
//     home->selectLevel = levelScreen;  // the screens it opens
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class HomeMode;
class Scene;
class SelectHero;
class SelectLevel;
class UiButton;
class UiImage;
class UiText;

class HomePage : public Behaviour {
public:
    /// The home page's own panel (hidden under full-screen menu screens).
    Handle<GameObject> parentHome;
    Handle<HomeMode> mode;
    Handle<UiButton> btnSetting, btnMusic, btnSound, btnLanguage, btnRate, btnHero, btnBag, btnEquip, btnFreeGem,
        btnQuest, btnGift, btnShop;
    std::vector<Handle<UiText>> txtCoin, txtGem;
    std::vector<Handle<UiButton>> btnAddGem, btnAddCoin;
    Handle<SelectHero> selectHero;
    Handle<SelectLevel> selectLevel;
    /// Screens of the equipment, bag, quest, gift and shop menus; a button
    /// whose screen does not exist yet only plays the refusal sound.
    Handle<GameObject> quest, gift, equip, bag, shop, UseGemBuyCoin;
    std::array<std::string, 2> spriteMusic{"icon_music", "icon_music_off"};
    std::array<std::string, 2> spriteSound{"icon_sound", "icon_sound_off"};
    std::array<std::string, 2> iconStar{"icon_star_empty", "icon_star"};
    int countTextCoin = 0;
    int countTextGem = 0;
    int gemReward = 3;
    /// Free-gem adverts that pay in one local calendar day: past it, adverts
    /// would pay better than playing.
    int freeGemPerDay = 5;
    Handle<GameObject> rewardPopup;
    /// The reward card's message (RewardCardText) and its button, which
    /// collects the gems, or only closes the card when there are none.
    Handle<UiText> rewardText;
    Handle<UiButton> rewardButton;
    bool isSetting = false;

    /// Fold-out steps of the sound, music and language buttons, canvas pixels:
    /// a thumb's hit area (44 pt) and a gap of 8 pt between neighbours.
    static constexpr float kFoldStep = 140.0f;
    static constexpr float kFoldSeconds = 0.4f;
    /// The store page; the application's identifier goes after "?id=".
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details";

    /// The single home page (the last one created).
    static inline HomePage* Ins = nullptr;
    /// Shows or hides the level's own interface besides the HUD and controls
    /// (the pause button); the scene assembly sets it.
    static inline std::function<void(bool)> showLevelUi;

    static HomePage* Create(Scene& scene, GameObject* canvas);

    /// Rewrites every balance text.
    void SetTextCoin();
    /// A coin balance as shown: whole below 1000000, else millions with one decimal and "M".
    static std::string FormatCoin(int coins);

    void OnClickBtnEquip();
    void OnClickBtnHero();
    void OnClickBtnGift();
    void OnClickBtnBag();
    void OnClickBtnQuest();
    void OnClickBtnShop();
    void OnClickSound();
    void OnClickMusic();
    void OnClickBtnLanguage();
    void OnClickBtnFreeGem();
    void OnClickBtnSetting();
    void OnClickBtnModeLevel();
    void OnClickBtnModeBossO();
    void OnClickBtnModeBossM();
    void OnClickBtnRate();
    void OnClickAddCoin();
    void OnClickAddGem();
    void OnClickReward();
    /// Free-gem adverts that still pay today.
    int FreeGemsLeft() const;
    /// What the reward card says: the gems and how many adverts remain
    /// today, or, when the day's are used up, to come back tomorrow.
    std::string RewardCardText() const;

    /// Shows the home page (Home and Quit in the level popups).
    void Show();
    /// The Back button of a full-screen menu screen: the back sound, the home
    /// page's panel shown again and `screen` hidden.
    static void BackFrom(GameObject& screen);

    /// Shows a screen; a popup goes on top of the popups already shown.
    static void ShowOnTop(GameObject* screen);

    /// The reward card shows today's last advert was watched (no gems to collect).
    bool rewardRefused = false;

    /// The store address for this game.
    static std::string StoreUrl();

    /// Looks at the clock again for the daily quests' reset and the gift
    /// calendar's next day: a phone keeps a game suspended for days, so
    /// start-up is not the only time a day can have passed. Runs whenever
    /// the home page comes back and when the game returns to the front.
    void CheckDays();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Bind(Handle<UiButton>& button, void (HomePage::*handler)(), bool animated);
    void Open(const Handle<GameObject>& screen, bool hideHome);
    void FoldTo(UiButton* button, float x);
    bool started_ = false;
};

}  // namespace gb
