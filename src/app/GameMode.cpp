/*
 * Puts the menus, title, popups, local services and frame-rate readout on top of a level scene,
 * then runs the game to its end. RunGame reads the script first, so a bad one stops the run before
 * anything is built; it then builds the GameRun and adds the bot, the summary watcher and the
 * script driver as the command line asks. The HomePage and LevelFlow hooks carry control between
 * the home page and the level; they are static and outlive the call that sets them. At the end
 * progress is saved, then the scene is destroyed, then the hooks are unset.
 */
#include "app/GameMode.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/AutoPlay.h"
#include "app/CommandLine.h"
#include "app/LevelMode.h"
#include "app/LocalServices.h"
#include "app/Runtime.h"
#include "app/ScriptDriver.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataAllStage.h"
#include "data/DataLoadError.h"
#include "data/LanguageManager.h"
#include "data/Localize.h"
#include "data/Utils.h"
#include "heroes/PlayerControl.h"
#include "heroes/SwipeManager.h"
#include "level/MapControl.h"
#include "level/SpawnManager.h"
#include "platform/input/VirtualButtons.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "app/LocalServices.h"
#include "platform/ui/LocalAdsService.h"
#include "screens/Gift.h"
#include "screens/Quest.h"
#include "screens/Shop.h"
#include "screens/UseGemBuyCoin.h"
#include "platform/ui/PopupLayer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/CanvasTest.h"
#include "screens/FPSDisplay.h"
#include "screens/Gameover.h"
#include "screens/Bag.h"
#include "screens/Equip.h"
#include "screens/Gift.h"
#include "screens/HomePage.h"
#include "screens/LevelFlow.h"
#include "screens/LoadingStart.h"
#include "screens/MenuNotice.h"
#include "screens/MenuWidgets.h"
#include "screens/Pause.h"
#include "screens/PopupControl.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectHero.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/UseGemBuyCoin.h"
#include "screens/Win.h"
#include "world/StageBackdrop.h"

namespace gb {

namespace {

// F toggles the frame-rate readout.
class FpsToggle : public Behaviour {
public:
    // The toggle sits on the canvas root and only points at the readout, so hiding the readout
    // does not switch off the object that must hear the next key press.
    Handle<GameObject> readout;

protected:
    void OnUpdate() override {
        if (VirtualButtons::GetKeyDown(Key::F))
            if (GameObject* r = readout.Get()) r->SetActive(!r->activeSelf());
    }
};

// The ads stand-in is engine code and cannot read the language files; its
// texts get their keys here, by their English wording.
void LocalizeByEnglish(GameObject* root) {
    LanguageManager* manager = LanguageManager::Instance;
    const auto* english = manager ? manager->GetLanguage(LanguageType::English) : nullptr;
    if (!root || !english) return;
    std::vector<UiText*> texts;
    root->GetComponentsInChildren<UiText>(texts, true);
    for (UiText* text : texts) {
        for (const auto& [key, value] : *english) {
            std::string shown = value;
            // The language table holds a line break as the two characters backslash and n, while a
            // label holds a real newline, so the value is converted before the two are compared.
            for (size_t at = shown.find("\\n"); at != std::string::npos; at = shown.find("\\n")) shown.replace(at, 2, "\n");
            // The prefix test keeps a text elsewhere in the game with the same English wording
            // from lending its key to an ad label. The first match wins.
            if (shown == text->text() && key.rfind("ads.", 0) == 0) {
                Localize::Attach(text, key);
                break;
            }
        }
    }
}

// Builds the card hidden and gives its text and button to the home page, which supplies the
// wording through RewardCardText and takes the press through OnClickReward.
GameObject* BuildRewardPopup(Scene& scene, GameObject* layer, HomePage* home) {
    GameObject* popup = PopupWidgets::Fill(scene, "RewardPopup", layer);
    popup->SetActive(false);
    GameObject* box = &PopupWidgets::Image(scene, "Panel", popup, {0, 0}, {820, 520}, "panel_rounded", true)->gameObject();
    GameObject* header = &PopupWidgets::Image(scene, "Header", box, {0, -250}, {600, 140}, "banner_gold")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", header, {0, -4}, {540, 90}, 54, "REWARD"),
                            "home.rewardTitle");
    PopupWidgets::Image(scene, "Gem", box, {0, -50}, {150, 150}, "icon_gem");
    UiText* text = PopupWidgets::Label(scene, "Text", box, {0, 70}, {760, 70}, 46, "", PopupWidgets::kGold);
    MenuWidgets::Name(text, "home.reward.txt");
    UiButton* ok = PopupWidgets::Button(scene, "Collect", box, {0, 190}, {360, 112}, "btn_normal", "btn_pressed",
                                        "Collect");
    PopupWidgets::Localized(ok, "home.rewardOk");
    MenuWidgets::Name(ok, "home.reward.btnCollect");
    Handle<HomePage> h(home);
    Handle<UiText> t(text);
    home->rewardText = text;
    home->rewardButton = ok;
    // Runs now and again at each language change, which may come after the scene is gone; with
    // either handle empty it does nothing.
    auto write = [h, t] {
        if (UiText* label = t.Get())
            if (HomePage* hp = h.Get()) label->SetText(hp->RewardCardText());
    };
    // The label was created with an empty text, so it is filled once by hand; the listener only
    // covers later changes.
    write();
    Localize::AddLanguageListener(write);
    ok->AddListener([h, popup] {
        if (HomePage* hp = h.Get()) hp->OnClickReward();
        // The popup's parent is the layer it was built into, and hiding goes through that layer's
        // PopupLayer rather than through the popup itself.
        if (PopupLayer* l = popup->transform().parent()->gameObject().GetComponent<PopupLayer>()) l->Hide(popup);
    });
    return popup;
}

}  // namespace

// The order matters: BuildLevel comes first because it loads the languages and sets default
// LevelFlow hooks, some of which are replaced further down.
GameRun GameRun::Build(Scene& scene, const Options& options) {
    GameRun run;
    // The level scene starts on the stage the player played last.
    DataAllStage progress;
    try {
        Utils::LoadGameData(Config::DATA_MAP, progress);
    } catch (const DataLoadError& e) {
        // A failed load does not stop the game: the build goes on with whatever progress holds at
        // that point.
        Log::Error("Game: ", Config::DATA_MAP, " could not be loaded: ", e.what());
    }
    // Keeps the stage within 0 to 3 whatever the saved data says: a stored 7 becomes 3 and a
    // stored -1 becomes 0.
    const int stage = std::max(0, std::min(progress.currentStage, 3));
    run.game = GameScene::BuildLevel(scene, stage);
    run.game.map->stage = stage;
    run.game.map->level = std::max(0, progress.currentMapPlaying);
    if (run.game.popups) run.game.popups->NameForScripts();

    const CommandLine defaults;
    LocalServices services = LocalServices::Install(scene, options.commandLine ? *options.commandLine : defaults);
    // Needs both the language tables, loaded during BuildLevel, and the ad texts, which exist only
    // once the services are installed.
    LocalizeByEnglish(&services.ads->gameObject());

    GameObject* menuRoot = scene.CreateObject("CanvasMenu");
    run.menuCanvas = menuRoot->AddComponent<UiCanvas>();
    run.menuCanvas->SetOrder(kMenuCanvasOrder);
    menuRoot->AddComponent<UiRect>()->SetStretch();
    // Menu popups get a canvas of their own at order 150, above the menu screens at 10 and below
    // the title at 250.
    PopupLayer* menuPopups = PopupLayer::Create(scene, "MenuPopups", kMenuPopupOrder);

    run.home = HomePage::Create(scene, menuRoot);
    run.selectLevel = SelectLevel::Create(scene, menuRoot, &menuPopups->gameObject());
    run.selectHero = SelectHero::Create(scene, menuRoot, kMenuCanvasOrder);
    run.equip = Equip::Create(scene, menuRoot);
    run.bag = Bag::Create(scene, menuRoot);
    // The bag works on the grid that belongs to the equip screen, so Equip has to be created
    // before this line.
    run.bag->equipItems = run.equip->gridEquipItem;
    run.home->selectLevel = run.selectLevel;
    run.home->selectHero = run.selectHero;
    run.home->equip = &run.equip->gameObject();
    run.home->bag = &run.bag->gameObject();
    run.selectHero->equip = &run.equip->gameObject();
    run.home->rewardPopup = BuildRewardPopup(scene, &menuPopups->gameObject(), run.home);
    GameObject* popupRoot = &menuPopups->gameObject();
    // Created ahead of the other popups and kept in a variable because UseGemBuyCoin takes the
    // shop as an argument.
    Shop* shop = Shop::Create(scene, popupRoot);
    run.home->shop = &shop->gameObject();
    run.home->quest = &Quest::Create(scene, popupRoot)->gameObject();
    run.home->gift = &Gift::Create(scene, popupRoot)->gameObject();
    run.home->UseGemBuyCoin = &UseGemBuyCoin::Create(scene, popupRoot, shop)->gameObject();
    if (options.dev) CanvasTest::Create(scene, run.home->parentHome.Get());
    scene.CreateObject("SwipeManager")->AddComponent<SwipeManager>();
    MenuNotice::Create(scene, kNoticeOrder);

    GameObject* fpsRoot = scene.CreateObject("CanvasFps");
    auto* fpsCanvas = fpsRoot->AddComponent<UiCanvas>();
    fpsCanvas->SetLayer(RenderLayer::Overlay);
    fpsCanvas->SetOrder(kFpsOrder);
    fpsRoot->AddComponent<UiRect>()->SetStretch();
    UiText* fpsText = PopupWidgets::Label(scene, "FPS", fpsRoot, {820, -510}, {240, 50}, 32, "", PopupWidgets::kGold,
                                          TextAlignH::Right);
    run.fps = fpsText->gameObject().AddComponent<FPSDisplay>();
    run.fps->txtFps = fpsText;
    MenuWidgets::Name(fpsText, "fps.txtFps");
    // Only the text is hidden without the option; its canvas root stays active, so F can still
    // bring the readout up.
    fpsText->gameObject().SetActive(options.fps);
    fpsRoot->AddComponent<FpsToggle>()->readout = &fpsText->gameObject();

    if (!options.skipTitle) {
        // The title covers the home page until Play; the home page waits behind it.
        run.title = LoadingStart::Create(scene, kTitleOrder);
        // Held by handle because the title is dismissed many frames later, long after this
        // function has returned.
        Handle<GameObject> panel(run.home->parentHome);
        if (GameObject* p = panel.Get()) p->SetActive(false);
        run.title->onDismissed = [panel] {
            if (GameObject* p = panel.Get()) p->SetActive(true);
        };
    }

    // From the home page into a level and back.
    Handle<PopupControl> popups(run.game.popups);
    HomePage::showLevelUi = [popups](bool shown) {
        if (PopupControl* p = popups.Get())
            if (UiButton* b = p->btnPause.Get()) b->gameObject().SetActive(shown);
    };
    // The game opens on the menus, so the level's pause button is hidden until something calls the
    // hook with true.
    HomePage::showLevelUi(false);
    Handle<HomePage> home(run.home);
    LevelFlow::showHomePage = [home] {
        if (HomePage* h = home.Get()) h->Show();
    };
    Handle<SpawnManager> runner(run.game.spawnManager);
    Handle<StageBackdrop> backdrop(run.game.backdrop);
    // Restarting may replace the backdrop, and the two hooks below must then see the new one. They
    // share this one holder; a handle copied into each would leave randBg pointing at the
    // destroyed backdrop.
    auto backdropHolder = std::make_shared<Handle<StageBackdrop>>(backdrop);
    Scene* scenePtr = &scene;
    Handle<GameObject> levelRoot(run.game.levelRoot);
    Camera* camera = run.game.camera;
    Handle<Camera> cameraHandle(camera);
    // Replaces the hook BuildLevel installed. It does the same work and also swaps the scenery
    // when the stage changes.
    LevelFlow::reStartMap = [runner, backdropHolder, scenePtr, levelRoot, cameraHandle](HeroType hero) {
        MapControl* map = MapControl::Ins;
        // Integer division: levels 0 to kLevelsPerStage - 1 give stage 0, and level
        // kLevelsPerStage is the first of stage 1.
        if (map) map->stage = map->level / Win::kLevelsPerStage;
        // Each stage has its own scenery.
        StageBackdrop* b = backdropHolder->Get();
        if (map && b && b->stage() != map->stage && levelRoot) {
            // Read before the old backdrop is destroyed, so that the new stage opens with the same
            // look.
            const int look = b->look();
            scenePtr->Destroy(&b->gameObject());
            *backdropHolder = StageBackdrop::Build(*scenePtr, &levelRoot->transform(), map->stage, look, cameraHandle.Get());
        }
        // Comes last, so the map's stage and the scenery are already right when the runner starts
        // the level.
        if (SpawnManager* r = runner.Get()) r->ReStartMap(hero);
    };
    // Takes the place of BuildLevel's version, which flips between two looks; this one draws the
    // look at random, or uses 0 when no Random exists.
    LevelFlow::randBg = [backdropHolder] {
        if (StageBackdrop* b = backdropHolder->Get()) b->SetBG(Random::Exists() ? Random::Get().Range(0, 2) : 0);
    };
    return run;
}

// Does nothing when there is no runner or no hero in play. The runner is a plain pointer, so this
// must be called before the scene's objects are destroyed.
void GameRun::SaveHeroProgress() const {
    if (SpawnManager* r = game.spawnManager)
        if (PlayerControl* hero = r->playerControl.Get()) hero->SaveData();
}

void GameRun::Teardown() {
    HomePage::showLevelUi = nullptr;
    GameScene::DisconnectLevelHooks();
}

// An unreadable or malformed script returns status 2 at once; otherwise the status comes from
// Runtime::Run.
int RunGame(Runtime& runtime) {
    const CommandLine& cl = runtime.services().commandLine();
    std::vector<ScriptCommand> commands;
    if (!cl.script.empty()) {
        std::ifstream file(cl.script);
        if (!file) {
            std::fprintf(stderr, "gatebreak: cannot read the script %s\n", cl.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        if (!ScriptDriver::Parse(text.str(), &commands, &error)) {
            std::fprintf(stderr, "gatebreak: script %s:%s\n", cl.script.c_str(), error.c_str());
            return 2;
        }
    }
    Scene& scene = runtime.engine().scene();
    GameRun::Options options;
    options.fps = cl.fps;
    options.dev = cl.dev;
    options.commandLine = &cl;
    // On the heap: in a browser the frames, and this run, outlive this call.
    auto shared = std::make_shared<GameRun>(GameRun::Build(scene, options));
    GameRun& run = *shared;
    if (!cl.script.empty() || cl.autoplay) {
        // The bot acts only while a level is being played, so it may stay on
        // in the menus; a script switches it on and off itself.
        GameObject* botObject = scene.CreateObject("AutoPlay", nullptr, false);
        // Added to an inactive object, so followRunner and the skill are set before the bot first
        // becomes active. The watcher and the driver below are set up the same way.
        run.bot = botObject->AddComponent<AutoPlay>();
        run.bot->followRunner = true;
        run.bot->botSkill = AutoPlay::BotSkillFromName(cl.botSkill);
        botObject->SetActive(cl.autoplay);
    }
    if (cl.summary) {
        GameObject* watcherObject = scene.CreateObject("LevelWatcher", nullptr, false);
        auto* watcher = watcherObject->AddComponent<LevelWatcher>();
        watcher->popups = run.game.popups;
        watcher->bot = run.bot;
        watcher->followLevels = true;
        // Prints a summary each time the watcher reports a level as settled; followLevels is set
        // so that it goes on to later ones.
        watcher->onSettled = [](LevelWatcher& w) { w.Summary(w.hero.Get()).Print(); };
        watcherObject->SetActive(true);
        watcher->WatchItemHook();
    }
    if (!cl.script.empty()) {
        GameObject* driverObject = scene.CreateObject("ScriptDriver", nullptr, false);
        auto* driver = driverObject->AddComponent<ScriptDriver>();
        driver->commands = std::move(commands);
        driver->fileName = cl.script;
        driver->finger = runtime.scriptedInput();
        driver->canScreenshot = runtime.render() != nullptr;
        // Not null here: a script run has created the bot above, switched off unless autoplay was
        // asked for as well.
        driver->bot = run.bot;
        driverObject->SetActive(true);
    }
    // Both callbacks hold a copy of the shared pointer, so the GameRun lives as long as the
    // runtime keeps either of them.
    return runtime.Run([shared] { shared->SaveHeroProgress(); }, [shared, &runtime](int status) {
        // However the run ends, the hero keeps what it earned in the level.
        shared->SaveHeroProgress();
        // Must follow the save, which reads the hero out of this scene.
        runtime.engine().scene().DestroyAll();
        GameRun::Teardown();
        return status;
    });
}

}  // namespace gb
