/*
 * Builds a small developer panel whose button folds out a grid of shortcuts. Create makes the
 * widgets and binds each shortcut to a static action; OnStart binds the fold-out button. The
 * currency actions go through DataControl, while the map actions load the stage data, rewrite its
 * status flags and save it back.
 */
#include "screens/CanvasTest.h"

#include "core/Config.h"
#include "data/DataAllStage.h"
#include "data/DataControl.h"
#include "data/DataLoadError.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/UiButton.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

DataAllStage LoadMap() {
    DataAllStage map;
    try {
        Utils::LoadGameData(Config::DATA_MAP, map);
    } catch (const DataLoadError& e) {
        // The load error ends here in the log, so it does not escape into the button handlers that
        // call this function.
        Log::Error("CanvasTest: ", Config::DATA_MAP, " could not be loaded: ", e.what());
    }
    return map;
}

}  // namespace

CanvasTest* CanvasTest::Create(Scene& scene, GameObject* canvas) {
    GameObject* root = PopupWidgets::PinToSide(PopupWidgets::Element(scene, "CanvasTest", canvas, {-870, 160}, {140, 140}));
    auto* panel = root->AddComponent<CanvasTest>();
    panel->btnHack = PopupWidgets::Button(scene, "dev.btnHack", root, {0, 0}, {120, 80}, "btn_red", "btn_red_pressed",
                                          "DEV", 34);
    MenuWidgets::Name(panel->btnHack.Get(), "dev.btnHack");
    GameObject* grid = PopupWidgets::Element(scene, "GridBtn", root, {260, 0}, {300, 400});
    grid->SetActive(false);
    panel->gridBtn = grid;
    // The actions are static, so plain function pointers are enough and the shortcuts need no
    // panel instance.
    struct Entry {
        const char* name;
        const char* key;
        const char* english;
        void (*action)();
    };
    const Entry entries[] = {{"dev.addCoin", "dev.addCoin", "+5000 coins", &CanvasTest::AddCoin},
                             {"dev.addGem", "dev.addGem", "+500 gems", &CanvasTest::AddGem},
                             {"dev.openAll", "dev.openAll", "Open all", &CanvasTest::OpenAllMap},
                             {"dev.resetAll", "dev.resetAll", "Reset", &CanvasTest::ResetAll}};
    // The four buttons stand at y -150, -50, 50 and 150, centred on the 400 pixel grid; at 88
    // pixels high they keep 12 pixels between them.
    float y = -150;
    for (const Entry& e : entries) {
        UiButton* b = PopupWidgets::Button(scene, e.name, grid, {0, y}, {300, 88}, "btn_blue", "btn_blue_pressed",
                                           e.english, 34);
        PopupWidgets::Localized(b, e.key);
        MenuWidgets::Name(b, e.name);
        b->AddListener(e.action);
        y += 100;
    }
    return panel;
}

void CanvasTest::OnStart() {
    if (UiButton* b = btnHack.Get())
        b->AddListener([this] {
            // isClick starts false and Create leaves the grid hidden, so flag and grid agree from
            // the first press on.
            isClick = !isClick;
            if (GameObject* g = gridBtn.Get()) g->SetActive(isClick);
        });
}

// The amount is a change to the balance, not the new balance.
void CanvasTest::AddCoin() { DataControl::SaveDataCoin(5000, true); }
void CanvasTest::AddGem() { DataControl::SaveDataGem(500, true); }

void CanvasTest::OpenAllMap() {
    DataAllStage map = LoadMap();
    for (DataStage& stage : map.listDataStage) {
        stage.status = 1;
        for (DataLevel& level : stage.dataLevel) level.status = 1;
    }
    Utils::SaveData(Config::DATA_MAP, map);
}

void CanvasTest::ResetAll() {
    // As the saved amount is a change, the balance is cancelled by its own negative: 12000 coins
    // call for -12000.
    DataControl::SaveDataCoin(-DataControl::GetDataCoin(true), false);
    DataControl::SaveDataGem(-DataControl::GetDataCoin(false), false);
    DataAllStage map = LoadMap();
    for (size_t s = 0; s < map.listDataStage.size(); ++s) {
        // Only the first stage gets status 1. The first level of each stage gets 1 as well, even
        // inside a locked stage, so a stage opened later already has a level to start with.
        map.listDataStage[s].status = s == 0 ? 1 : 0;
        for (size_t l = 0; l < map.listDataStage[s].dataLevel.size(); ++l)
            map.listDataStage[s].dataLevel[l].status = l == 0 ? 1 : 0;
    }
    Utils::SaveData(Config::DATA_MAP, map);
}

}  // namespace gb
