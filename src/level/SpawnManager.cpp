/*
 * Runs a level from the hero's entrance to the win and clears it away afterwards. ReStartMap loads
 * the level, spawns the hero and opens the first gate; StartSpawnEmemy then begins a wave, and a
 * routine per turn releases its enemies. The SpawnWave event drives progress: each one lowers
 * countEnemy, which starts the next turn at the threshold and opens the next wave or wins the
 * level at zero. currentWave, currentTurn and countEnemy are shared by these steps and must change
 * together. CleanMap stops the routines before it returns the level's objects to the pool.
 */
#include "level/SpawnManager.h"

#include <algorithm>
#include <string>

#include "core/AdsHooks.h"
#include "core/Config.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "enemies/EnemyControl.h"
#include "enemies/EnemyHooks.h"
#include "heroes/BulletControl.h"
#include "heroes/EffectSkill.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "level/Checkpoint.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/LevelInfo.h"
#include "level/MapControl.h"
#include "world/TemplateControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "world/CameraControl.h"
#include "world/CoinInGame.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

// Item drop roll: a drop happens when a draw from 0 to 100 inclusive is at
// most the entry's ratio.
constexpr int kDropRollMax = 100;

// Returns null for a wave or turn outside the level. The pointer leads into the level's own data,
// so it must not be kept across a wait, during which the level may be reloaded.
const TurnEnemy* FindTurn(const LevelInfo& level, int wave, int turn) {
    if (wave < 0 || static_cast<size_t>(wave) >= level.listWave.size()) return nullptr;
    const auto& turns = level.listWave[static_cast<size_t>(wave)].turnEnemy;
    if (turn < 0 || static_cast<size_t>(turn) >= turns.size()) return nullptr;
    return &turns[static_cast<size_t>(turn)];
}

// A turn that does not exist counts as 0 enemies, so callers can add sizes without checking
// indexes first.
size_t TurnSize(const LevelInfo& level, int wave, int turn) {
    const TurnEnemy* t = FindTurn(level, wave, turn);
    return t ? t->listEnemy.size() : 0;
}

int TurnCount(const LevelInfo& level, int wave) {
    if (wave < 0 || static_cast<size_t>(wave) >= level.listWave.size()) return 0;
    return static_cast<int>(level.listWave[static_cast<size_t>(wave)].turnEnemy.size());
}

TemplateControl* Templates() {
    return GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
}

CameraControl* GameCamera() { return GameManager::Ins ? GameManager::Ins->cameraControl.Get() : nullptr; }

// A missing barrier reads as x = 0.
float XOf(const Handle<GameObject>& object) { return object ? object->transform().position().x : 0.0f; }

}  // namespace

void SpawnManager::OnCreated() {
    // The event's argument is ignored: each event simply takes one enemy off the count.
    RegisterListener(this, EventID::SpawnWave, [this](const std::any&) { SpawnWave(); });
    // Enemies and the hero's gate trigger reach the runner through these.
    if (!EnemyHooks::currentHero && !EnemyHooks::throwCoinInMap && !PlayerControl::closeWave) {
        // Remembers that this runner installed the hooks. A second runner finds them taken and
        // leaves them alone, and OnDestroyed clears them only for the owner, since the lambdas
        // capture its this pointer.
        hooksOwner_ = true;
        EnemyHooks::currentHero = [this]() -> BaseCharacterController* { return playerControl.Get(); };
        EnemyHooks::throwCoinInMap = [this](EnemyControl& enemy) { ThrowCoinInMap(enemy); };
        EnemyHooks::parentGround = [this]() -> Transform* {
            return parentGround ? &parentGround->transform() : nullptr;
        };
        PlayerControl::closeWave = [](GameObject& gate) {
            if (Checkpoint* checkpoint = gate.GetComponentInParent<Checkpoint>())
                checkpoint->CloseWave();
            else
                Log::Warning("SpawnManager: a gate trigger without a checkpoint above it: ", gate.name);
        };
    }
}

void SpawnManager::OnDestroyed() {
    // The dispatcher may already be gone when the scene is torn down, so its existence is tested
    // first.
    if (EventDispatcher::HasInstance()) RemoveListener(this, EventID::SpawnWave);
    if (hooksOwner_) {
        EnemyHooks::currentHero = nullptr;
        EnemyHooks::throwCoinInMap = nullptr;
        EnemyHooks::parentGround = nullptr;
        PlayerControl::closeWave = nullptr;
    }
}

const LevelInfo& SpawnManager::Level() {
    if (!MapControl::Ins) {
        // Returned by reference, so the empty level has to outlive the call.
        static const LevelInfo kEmpty;
        Log::Error("SpawnManager: no MapControl in the scene; the level reads as empty");
        return kEmpty;
    }
    return MapControl::Ins->levelSelected();
}

void SpawnManager::ShowDirection(bool visible) {
    if (showDirection) showDirection(visible);
}

void SpawnManager::StartMusic(TypeClip clip, float fade, float volume) {
    SoundManager* sound = SoundManager::Ins;
    if (!sound) return;
    // A fade only calls back when a track was playing; from silence the new
    // track starts at once.
    if (!sound->music()->isPlaying()) {
        sound->PlayMusic(clip, volume);
        return;
    }
    // The fade ends later, when the sound manager may no longer exist, so the callback goes
    // through a handle.
    Handle<SoundManager> handle(sound);
    sound->FadeMusic(
        [handle, clip, volume] {
            if (SoundManager* s = handle.Get()) s->PlayMusic(clip, volume);
        },
        fade);
}

void SpawnManager::ReStartMap(HeroType type) {
    // Until the entrance's zoom ends the level is being prepared: nothing
    // fights yet, but the player may already pause.
    if (GameManager::Ins) GameManager::Ins->gameState = GameState::prepair;
    if (loading) loading();
    // The level file is read once here, behind the loading cover; every
    // spawn and death of the run reads this copy.
    if (MapControl::Ins) MapControl::Ins->LoadSelected();
    // Must follow LoadSelected, because it walks the level that was just read.
    PreloadEnemyTemplates();
    currentWave = 0;
    currentTurn = 0;
    waveRunning_ = false;
    SpawnPlayer(type);
    ShowDirection(true);
    if (checkpoints.empty() || !checkpoints[0]) {
        Log::Error("SpawnManager: the scene has no checkpoints; the level cannot run");
    } else {
        checkpoints[0]->OpenWave(true);
        checkpoints[0]->gameObject().SetActive(true);
        // Every later gate waits hidden until its wave is reached, however
        // far the previous attempt got.
        for (size_t i = 1; i < checkpoints.size(); ++i)
            if (checkpoints[i]) checkpoints[i]->gameObject().SetActive(false);
    }
    // Collects the templates spawned during the run, which CleanMap later recycles, so a new run
    // starts with none.
    listEnemy.clear();
    StartMusic(TypeClip::musicGamePlay, kFadeToLevelMusic, kLevelMusicVolume);
}

// Prepares the templates of the whole level behind the loading cover, so that a first spawn in
// mid-fight has less to build. Entries without a template are passed over.
void SpawnManager::PreloadEnemyTemplates() {
    EnemyTemplateTable* table = GameManager::Ins ? GameManager::Ins->enemyTemplateTable.Get() : nullptr;
    if (!table) return;
    for (const WaveInfo& wave : Level().listWave)
        for (const TurnEnemy& turn : wave.turnEnemy)
            for (const EnemyInfo& entry : turn.listEnemy)
                if (const ObjectTemplate* enemyTemplate = table->GetEnemy(entry.enemyType)) enemyTemplate->Preload();
}

void SpawnManager::SpawnPlayer(HeroType typeHero) {
    CameraControl* camera = GameCamera();
    if (camera) camera->Zoom(false, 0.0f);
    heroType = typeHero;

    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    HeroInfo* info = data ? data->LoadDataHero(typeHero) : nullptr;
    if (!info) {
        Log::Error("SpawnManager: no catalog entry for hero ", static_cast<int>(typeHero));
        return;
    }
    const ObjectTemplate* heroTemplate = ObjectTemplate::Find(info->templateName);
    GameObject* hero = heroTemplate ? ObjectPool::Get().Spawn(heroTemplate, kHeroStart) : nullptr;
    PlayerControl* control = hero ? hero->GetComponent<PlayerControl>() : nullptr;
    if (!control) {
        Log::Error("SpawnManager: hero template \"", info->templateName, "\" gives no hero");
        // The template produced an object that is not a hero. It is destroyed so that it does not
        // stay in the scene.
        if (hero) scene().Destroy(hero);
        return;
    }
    if (camera) {
        // The camera follows the new hero, and its bounds are the first arena's barriers. SetBound
        // takes the right edge first.
        camera->SetTarget(&hero->transform());
        if (!checkpoints.empty() && checkpoints[0])
            camera->SetBound(XOf(checkpoints[0]->checkRight), XOf(checkpoints[0]->checkLeft));
    }
    playerControl = control;
    control->LoadDataHero();

    Handle<PlayerControl> handle(control);
    // The entrance is wrapped up so that the loading cover can trigger it when it is done. With no
    // cover hooked up it runs at once. The handle covers a hero destroyed in between.
    auto appear = [handle] {
        if (PlayerControl* p = handle.Get()) p->StartAppear();
    };
    if (setLoadingDoneAction)
        setLoadingDoneAction(appear);
    else
        appear();

    // Each skill object is built once now, so its first use does not build it.
    ObjectPool& pool = ObjectPool::Get();
    for (const ObjectTemplate* skill : control->listObjectSkill)
        if (GameObject* o = pool.Spawn(skill, kHeroStart)) pool.Recycle(o);

    if (GameManager::Ins)
        if (InputControl* input = GameManager::Ins->inputControl.Get())
            input->LoadSkill(control->listSkillHero, control->iconAtk);
}

void SpawnManager::StartSpawnEmemy(Checkpoint* checkPoint) {
    currentCheckpoint = checkPoint;
    currentTurn = 0;
    // Counts the whole turn up front, including enemies that have yet to enter, so the count
    // cannot reach zero while some still wait for their timeSpawn.
    countEnemy = static_cast<int>(TurnSize(Level(), currentWave, currentTurn));
    waveRunning_ = true;
    StartTurn(currentWave, currentTurn);
}

// Adds the turns that have not started to the current count. With turns of 5 and 4 and a threshold
// of 3, one death leaves 4 + 4 = 8. The second death starts the next turn and sets the count to 3
// + 4 = 7, with no later turn to add, so the total falls evenly.
int SpawnManager::EnemiesLeftInWave() const {
    if (!waveRunning_) return 0;
    const LevelInfo& level = Level();
    int left = countEnemy;
    for (int t = currentTurn + 1; t < TurnCount(level, currentWave); ++t)
        left += static_cast<int>(TurnSize(level, currentWave, t));
    return std::max(0, left);
}

int SpawnManager::WaveCount() { return static_cast<int>(Level().listWave.size()); }

void SpawnManager::StartTurn(int wave, int turn) {
    // Each turn is a routine of its own, so a turn can begin while the one before it is still
    // releasing enemies.
    StartRoutine(SpawnTurn(currentCheckpoint, wave, turn));
}

// Releases one turn: waits timeStart, then spawns the entries in order with each entry's timeSpawn
// after it. The wave, turn and checkpoint are parameters because the members may have moved on to
// a later turn while this routine waits.
Routine SpawnManager::SpawnTurn(Handle<Checkpoint> checkPoint, int wave, int turn) {
    {
        const LevelInfo& level = Level();
        const TurnEnemy* t = FindTurn(level, wave, turn);
        if (!t) co_return;
        co_await WaitForSeconds(t->timeStart);
    }
    for (size_t i = 0;; ++i) {
        EnemyInfo entry;
        {
            // The level is looked up again after each wait and the entry is copied out, because a
            // reload during the wait would leave an earlier reference or pointer dangling.
            const LevelInfo& level = Level();
            const TurnEnemy* t = FindTurn(level, wave, turn);
            if (!t || i >= t->listEnemy.size()) co_return;
            entry = t->listEnemy[i];
        }
        EnemyTemplateTable* table = GameManager::Ins ? GameManager::Ins->enemyTemplateTable.Get() : nullptr;
        const ObjectTemplate* enemyTemplate = table ? table->GetEnemy(entry.enemyType) : nullptr;
        // No template means nothing to spawn, and the loop goes straight on without the entry's
        // timeSpawn wait.
        if (!enemyTemplate) continue;
        if (!checkPoint) {
            Log::Warning("SpawnManager: the checkpoint of a running turn is gone");
            co_return;
        }

        const Handle<GameObject>& gate = entry.SpawnsAtLeftGate() ? checkPoint->checkLeft : checkPoint->checkRight;
        // Falls back to the checkpoint's own position when the barrier is missing. The inset is
        // then added on the left side and subtracted on the right, so the two entry points mirror
        // each other.
        glm::vec3 point = gate ? gate->transform().position() : checkPoint->transform().position();
        point.x += entry.SpawnsAtLeftGate() ? kGateInset : -kGateInset;
        point.z = 0.0f;
        GameObject* enemy = ObjectPool::Get().Spawn(enemyTemplate, point);
        EnemyControl* control = enemy ? enemy->GetComponent<EnemyControl>() : nullptr;
        // An enemy that comes from above ignores its gate: it starts at the drop height over the
        // hero's x at this moment, or over the gate point when there is no hero.
        if (control && control->isMoveUpToDown) {
            const float heroX = playerControl ? playerControl->transform().position().x : point.x;
            enemy->transform().SetPosition({heroX, kDropSpawnY, 0.0f});
        }
        if (enemy) {
            // z stays 1: a flat z scale would make the object's matrix singular.
            const float s = entry.isBoss ? kBossEntryScale : (control ? control->scaleBoss : 1.0f);
            enemy->transform().localScale = glm::vec3(s, s, 1.0f);
        }
        // Each template is listed once, since CleanMap recycles by template and one pass covers
        // all its instances.
        if (std::find(listEnemy.begin(), listEnemy.end(), enemyTemplate) == listEnemy.end())
            listEnemy.push_back(enemyTemplate);
        if (control) {
            // The pool can hand back an enemy that has been used before, so its level and type are
            // set on each spawn, before the descent starts.
            control->Init(entry.level, entry.enemyType);
            if (control->isMoveUpToDown) control->MoveDown();
        } else {
            Log::Warning("SpawnManager: enemy template \"", enemyTemplate->name(), "\" has no enemy controller");
        }
        co_await WaitForSeconds(entry.timeSpawn);
    }
}

// Takes one enemy off and acts at two counts. Take a threshold of 3 and turns of 5 and 4: the
// second death brings the count to 3, so turn 1 starts and the count becomes 3 + 4 = 7, the
// survivors plus the newcomers. It reaches 3 again after four more deaths, finds no further turn
// and does nothing. At 0 the wave is over.
void SpawnManager::SpawnWave() {
    --countEnemy;
    // Tested for equality, not for "at most", so that a turn starts once on the way down and not
    // again at 2 and 1.
    if (countEnemy == minEnemyToSpawn) {
        const LevelInfo& level = Level();
        if (currentTurn < TurnCount(level, currentWave) - 1) {
            ++currentTurn;
            // The enemies still left from the earlier turn are carried over; counting only the new
            // turn would end the wave too early.
            countEnemy = minEnemyToSpawn + static_cast<int>(TurnSize(level, currentWave, currentTurn));
            StartTurn(currentWave, currentTurn);
        }
        return;
    }
    if (countEnemy != 0) return;
    waveRunning_ = false;
    const LevelInfo& level = Level();
    if (currentWave < static_cast<int>(level.listWave.size()) - 1) {
        OpenNextWave();
        return;
    }
    const bool lastTurn = currentTurn >= TurnCount(level, currentWave) - 1;
    // The win needs the state to be playing still, so a level that has already left it, for
    // whatever reason, is not won by a late death.
    if (lastTurn && GameManager::Ins && GameManager::Ins->gameState == GameState::playing) {
        if (PlayerControl* hero = playerControl.Get()) hero->OnLevelWon();
        StartRoutine(WinRoutine());
    }
}

// Moves the run on to the next arena but spawns nothing: the enemies wait until the hero walks
// into that arena's trigger. When no checkpoint is left, it returns before currentWave changes.
void SpawnManager::OpenNextWave() {
    if (static_cast<size_t>(currentWave + 1) >= checkpoints.size() || !checkpoints[currentWave + 1]) {
        Log::Error("SpawnManager: the level has more waves than the scene has checkpoints (", checkpoints.size(),
                   "); it cannot go on");
        return;
    }
    ShowDirection(true);
    ++currentWave;
    currentTurn = 0;
    Checkpoint* next = checkpoints[static_cast<size_t>(currentWave)].Get();
    next->gameObject().SetActive(true);
    next->OpenWave(false);
    // currentWave has already been raised, so the arena just cleared is at currentWave - 1.
    if (Checkpoint* behind = checkpoints[static_cast<size_t>(currentWave - 1)].Get()) behind->CloseLeft();
    // Only the right bound moves on. The left one stays as it was set earlier.
    if (CameraControl* camera = GameCamera()) camera->SetBoundRight(XOf(next->checkRight));
}

// Waits out the win delay, then opens the win page, either directly or once the advertisement
// calls back.
Routine SpawnManager::WinRoutine() {
    co_await WaitForSeconds(kWinDelay);
    auto complete = [] {
        if (openWin) openWin();
    };
    if (AdsHooks::InterstitialAllowed()) {
        // Flipped only on wins where an advertisement is allowed, so those wins alternate between
        // showing one and not.
        isShow = !isShow;
        if (isShow) {
            AdsHooks::ShowInterstitial(complete);
            // The callback now has the job of opening the win page, so leaving here keeps it from
            // opening twice.
            co_return;
        }
    }
    complete();
}

void SpawnManager::RecycleTemplate(const ObjectTemplate* objectTemplate) {
    if (objectTemplate) ObjectPool::Get().RecycleAll(objectTemplate);
}

void SpawnManager::CleanMap() {
    StartMusic(TypeClip::menu1, kFadeToMenuMusic, kMenuMusicVolume);
    // Must come before the recycling: a turn still running would spawn enemies into the cleaned
    // map, and a pending win would open its page over the menu.
    StopAllRoutines();
    for (const ObjectTemplate* enemyTemplate : listEnemy) RecycleTemplate(enemyTemplate);
    listEnemy.clear();
    // Pickups still flying or bobbing belong to the level that ended, and
    // so do the shots, blasts and skill effects still out: a restart must
    // not open with last attempt's bullet on its way to the hero.
    if (TemplateControl* templates = Templates()) {
        RecycleTemplate(templates->itemCoin);
        RecycleTemplate(templates->itemInGame);
        RecycleTemplate(templates->txtCoinInGame);
        RecycleTemplate(templates->effectItemDrop);
        RecycleTemplate(templates->explodeEnemy);
        RecycleTemplate(templates->explodePlayer);
        RecycleTemplate(templates->ememyBlood);
        RecycleTemplate(templates->smoke);
    }
    // Matches by tag or component instead of by template, because shots and skill effects come
    // from many templates that the runner keeps no list of.
    ObjectPool::Get().RecycleWhere([](GameObject& o) {
        return o.tag == Config::TAG_ATK_ENEMY || o.tag == Config::TAG_PLAYER_ATT || o.GetComponent<BulletControl>() ||
               o.GetComponent<EffectSkill>();
    });
    if (PlayerControl* hero = playerControl.Get()) {
        // The hero's data is saved while the hero still exists. It is destroyed, not recycled, and
        // SpawnPlayer brings in another on the next start.
        hero->SaveData();
        scene().Destroy(&hero->gameObject());
    }
    playerControl = nullptr;
    // The gates belong to the level too: the home page draws over the world,
    // and a gate left standing there would stay in sight. ReStartMap raises
    // the first one again.
    for (const Handle<Checkpoint>& gate : checkpoints)
        if (Checkpoint* c = gate.Get()) c->gameObject().SetActive(false);
    ShowDirection(false);
}

void SpawnManager::SpawnCoinInMap(int valueCoin, glm::vec3 position) {
    TemplateControl* templates = Templates();
    GameObject* coin = templates ? ObjectPool::Get().Spawn(templates->itemCoin, position) : nullptr;
    CoinInGame* pickup = coin ? coin->GetComponent<CoinInGame>() : nullptr;
    if (!pickup) {
        Log::Warning("SpawnManager: no coin template to throw");
        if (coin) ObjectPool::Get().Recycle(coin);
        return;
    }
    // Coins and items share one pickup type. A coin passes its value, with weapon and None merely
    // filling the item arguments, while an item drop passes 0 as its value.
    pickup->ThrowCoin(valueCoin, TypeItem::weapon, TypeItemDetail::None, "");
}

// Throws the enemy's coins first and then at most one item, so a missing drop entry or a failed
// roll never costs the player the coins.
void SpawnManager::ThrowCoinInMap(EnemyControl& enemyController) {
    const glm::vec3 p = enemyController.LostHpPosition();
    for (int i = 0; i < enemyController.coinDrop; ++i) SpawnCoinInMap(enemyController.valueCoin, p);

    const EnemyInfoEditor* entry = Level().FindEnemy(enemyController.enemyType);
    Random& random = Random::Get();
    // The upper end of Range is exclusive, hence the + 1 to make 100 possible.
    const int r = random.Range(0, kDropRollMax + 1);
    if (!entry) {
        Log::Warning("SpawnManager: the level has no drop entry for enemy type ",
                     static_cast<int>(enemyController.enemyType));
        return;
    }
    if (entry->listItemDrop.empty()) return;
    // One candidate is picked with equal chance, and only its own ratio is tested. With two
    // candidates of ratio 30, each is picked half the time and passes on 31 of the 101 rolls, so
    // each drops in about 15 of 100 deaths.
    const ItemDrop& drop =
        entry->listItemDrop[static_cast<size_t>(random.Range(0, static_cast<int>(entry->listItemDrop.size())))];
    // Equality counts as a drop, so a ratio of 100 succeeds on any roll, and a ratio of 0 still
    // succeeds on a roll of 0.
    if (drop.ratioDrop < r) return;

    TemplateControl* templates = Templates();
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    // An unknown kind or grade gives nothing to show or save, so nothing is
    // dropped (rather than a pickup nobody can ever collect).
    const BaseItemInfo* catalogEntry = data ? data->dataItem.FindItem(drop.typeItem, drop.itemDetail) : nullptr;
    if (!catalogEntry || !templates) {
        Log::Warning("SpawnManager: no catalog item of kind ", static_cast<int>(drop.typeItem), " grade ",
                     static_cast<int>(drop.itemDetail), "; nothing dropped");
        return;
    }
    GameObject* item = ObjectPool::Get().Spawn(templates->itemInGame, p);
    CoinInGame* pickup = item ? item->GetComponent<CoinInGame>() : nullptr;
    if (!pickup) {
        // An object without the pickup component could not be collected, so it goes straight back
        // to the pool.
        if (item) ObjectPool::Get().Recycle(item);
        return;
    }
    pickup->ThrowCoin(0, drop.typeItem, drop.itemDetail, catalogEntry->icon);
}

}  // namespace gb
