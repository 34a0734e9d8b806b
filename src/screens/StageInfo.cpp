/*
 * Builds a stage page once and refills it for whichever stage it is to show. Create places the
 * title, the dotted road and the level buttons at the points of kRoad; SetDataLevel then writes
 * the texts and hands each button its status and sprite names. The order of listLevel is the order
 * of the stage's level data, so both are read with one index.
 */
#include "screens/StageInfo.h"

#include "data/DataStage.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ButtonLevelInfo.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {
// A winding road over the page: four levels out, two back, the boss at the end.
constexpr glm::vec2 kRoad[7] = {{-470, -60}, {-160, -90}, {160, -60}, {470, -20},
                                {300, 200},  {0, 215},    {-360, 195}};
constexpr glm::vec2 kPageSize{1300, 700};
const char* const kStageNames[] = {"Verdant Pass", "Ember Wastes", "Frost Hollow", "Shadow Keep"};
}  // namespace

StageInfo* StageInfo::Create(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* page = PopupWidgets::Element(scene, name, parent, {0, 60}, kPageSize);
    auto* info = page->AddComponent<StageInfo>();
    PopupWidgets::Image(scene, "Board", page, {0, 0}, kPageSize, "panel_rounded")->color =
        Color(1.0f, 1.0f, 1.0f, 0.92f);
    info->txtStage = PopupWidgets::Label(scene, "Stage", page, {0, -kPageSize.y / 2 + 46}, {600, 70}, 56, "",
                                         PopupWidgets::kGold);
    info->txtStageName = PopupWidgets::Label(scene, "StageName", page, {0, -kPageSize.y / 2 + 100}, {700, 50}, 36, "");
    // The road between the buttons.
    for (int i = 0; i + 1 < 7; ++i) {
        const glm::vec2 a = kRoad[i], b = kRoad[i + 1];
        for (int d = 1; d < 4; ++d) {
            // Dots stand at 1/4, 1/2 and 3/4 of each stretch, leaving its ends to the buttons.
            // Between the first two points, x runs -392.5, -315, -237.5.
            const glm::vec2 p = a + (b - a) * (d / 4.0f);
            PopupWidgets::Image(scene, "Dot", page, p, {30, 30}, "dot");
        }
    }
    for (int i = 0; i < 7; ++i)
        info->listLevel.emplace_back(ButtonLevelInfo::Create(scene, page, i + 1, i == 6, kRoad[i]));
    return info;
}

// `stage` counts from 0; the title and the text key use stage + 1, so stage 0 reads "Stage 1" and
// looks up "selectLevel.stageName1".
void StageInfo::SetDataLevel(int stage, const DataStage& dataLevel, const std::array<std::string, 2>& normal,
                             const std::array<std::string, 2>& boss) {
    if (UiText* t = txtStage.Get()) t->SetText(Localize::Format("selectLevel.stage", "Stage {0}", {std::to_string(stage + 1)}));
    if (UiText* t = txtStageName.Get()) {
        const std::string key = "selectLevel.stageName" + std::to_string(stage + 1);
        // The fallback when the language has no such key: a built-in name for stages 0 to 3, the
        // stage data's own nameMap for the rest.
        const std::string english = stage >= 0 && stage < 4 ? kStageNames[stage] : dataLevel.nameMap;
        t->SetText(Localize::HasKey(key) ? Localize::GetLocalizedString(key) : english);
    }
    for (size_t i = 0; i < listLevel.size(); ++i) {
        ButtonLevelInfo* button = listLevel[i].Get();
        if (!button) continue;
        // A stage with fewer level records than buttons gives the surplus buttons status 0.
        const int status = i < dataLevel.dataLevel.size() ? dataLevel.dataLevel[i].status : 0;
        button->SetStatus(stage, status, button->isBoss ? boss : normal);
    }
}

}  // namespace gb
