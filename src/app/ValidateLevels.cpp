/*
 * Gathers the enemy table and the item catalog, hands both to a LevelValidator and turns the
 * issues it returns into stderr lines, a stdout summary and an exit status.
 */
#include "app/ValidateLevels.h"

#include <cstdio>

#include "app/AppServices.h"
#include "app/GameScene.h"
#include "data/DataItem.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/LevelValidator.h"
#include "level/SpawnManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace gb {

int RunValidateLevels(AppServices& services) {
    // The same table the runner spawns from, filled the same way.
    GameScene::RegisterEnemyTemplates();
    auto* table = services.engine().scene().CreateObject("enemyTemplateTable")->AddComponent<EnemyTemplateTable>();
    EnemyTemplates::FillTable(*table);

    DataItem catalog;
    const bool haveCatalog = catalog.LoadPacked();

    LevelValidator validator;
    validator.minEnemyToSpawn = SpawnManager::kDefaultMinEnemyToSpawn;
    validator.table = table;
    // Null stands for a catalog that failed to load; the level check still runs, but without the
    // drops.
    validator.catalog = haveCatalog ? &catalog : nullptr;
    const std::vector<LevelIssue> issues = validator.CheckPacked(services.storage(), kShippedLevels);
    for (const LevelIssue& issue : issues) std::fprintf(stderr, "%s\n", issue.Text().c_str());
    if (!haveCatalog) std::fprintf(stderr, "items/ItemCatalog.json: the item catalog is missing; drops not checked\n");
    std::printf("%d level files checked, %zu problems\n", kShippedLevels, issues.size());
    // A missing catalog fails the run by itself: with 0 issues the summary reports 0 problems, yet
    // the status is 1.
    return issues.empty() && haveCatalog ? 0 : 1;
}

}  // namespace gb
