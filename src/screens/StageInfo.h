// One stage page of the level screen: its title and its level buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class ButtonLevelInfo;
class GameObject;
class Scene;
class UiText;
struct DataStage;

class StageInfo : public Component {
public:
    std::vector<Handle<ButtonLevelInfo>> listLevel;
    Handle<UiText> txtStage;
    Handle<UiText> txtStageName;

    /// A page of seven buttons along a winding road, the last one the boss.
    static StageInfo* Create(Scene& scene, GameObject* parent, const std::string& name);

    void SetDataLevel(int stage, const DataStage& dataLevel, const std::array<std::string, 2>& normal,
                      const std::array<std::string, 2>& boss);
};

}  // namespace gb
