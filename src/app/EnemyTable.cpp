/*
 * Rebuilds the effective enemy table from nothing, through the same registration a level uses and
 * then the kind check, and prints each entry as one line of JSON.
 */
#include "app/EnemyTable.h"

#include <cstdio>
#include <cstdlib>

#include "app/AppServices.h"
#include "app/GameScene.h"
#include "enemies/EnemyTemplates.h"
#include "platform/system/Json.h"

namespace gb {

namespace {

/// The values are floats: print them as the file writes them (1.2, not
/// 1.2000000476837158).
void Shorten(Json& value) {
    if (value.is_number_float()) {
        char text[32];
        // Six significant digits drop the noise of widening a float to double, and strtod then
        // gives the double that prints in that short form. They also bound the precision: 1234567
        // would come back as 1234570.
        std::snprintf(text, sizeof text, "%.6g", value.get<double>());
        value = std::strtod(text, nullptr);
    }
    if (value.is_structured())
        for (Json& child : value) Shorten(child);
}

}  // namespace

int RunEnemyTable(AppServices&) {
    EnemyTemplates::Effective().clear();
    GameScene::RegisterEnemyTemplates();
    EnemyTemplates::CheckAllKinds();
    for (const auto& [type, tuning] : EnemyTemplates::Effective()) {
        Json line = Json::object();
        line["type"] = static_cast<int>(type);
        line["kind"] = tuning.kind;
        line["name"] = EnemyTemplates::TypeName(type);
        const Json values = tuning;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key() != "kind") line[it.key()] = it.value();
        Shorten(line);
        std::printf("%s\n", line.dump().c_str());
    }
    return EnemyTemplates::Effective().empty() ? 1 : 0;
}

}  // namespace gb
