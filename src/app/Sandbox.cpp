/*
 * Builds a practice yard inside a scene and runs it as one mode of the program. RunSandbox turns
 * the command line into a SandboxDef, Sandbox::Build spawns floor, dummies and hero and ties them
 * to a SandboxController, and Runtime::Run then drives the frames. The controller compares the
 * hero's skill times on each update, holds the hero between the yard's edges and draws the
 * backdrop. Its counters are what Summary reports when the run ends. The yard object is activated
 * only after the controller has its hero, because the controller's start code reads it.
 */
#include "app/Sandbox.h"

#include "platform/animation/SkeletonData.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/AutoPlay.h"
#include "app/Runtime.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "enemies/TrainingDummy.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"
#include "world/CameraControl.h"

namespace gb {

namespace {

const Color kSkyTop = Color::FromHex(0x27345CFF);
const Color kSkyBottom = Color::FromHex(0xE7A86BFF);
const Color kHillFar = Color::FromHex(0x55608AFF);
const Color kHillNear = Color::FromHex(0x3E6B52FF);
const Color kGround = Color::FromHex(0x6B5236FF);
const Color kGroundDark = Color::FromHex(0x3F2F1FFF);
const Color kGrass = Color::FromHex(0x7FA34AFF);
const Color kFence = Color::FromHex(0x8A6240FF);
const Color kFenceEdge = Color::FromHex(0x3A2616FF);

}  // namespace

// --- the controller -----------------------------------------------------------

void SandboxController::OnEnabled() {
    SetDrawLayer(RenderLayer::World);
    // The same order as the sky, the rearmost of the layers that AppendGeometry draws.
    SetSortingOrder(-1000);
    SetDrawing(true);
}

void SandboxController::OnDisabled() { SetDrawing(false); }

// Takes over the skill times the hero already has, so that values present at the start are not
// counted as skills used.
void SandboxController::OnStart() {
    if (PlayerControl* me = hero.Get())
        for (size_t i = 0; i < lastUsedTime_.size() && i < me->listSkillHero.size(); ++i)
            lastUsedTime_[i] = me->listSkillHero[i].usedTime;
    StartRoutine(Enter());
}

Routine SandboxController::Enter() {
    // The hero's own first frame finds its skeleton; the entrance needs it.
    co_await NextFrame{};
    // Looked up after the wait, since the hero may have gone during that frame.
    PlayerControl* me = hero.Get();
    if (!me) co_return;
    if (GameManager::Ins)
        if (CameraControl* camera = GameManager::Ins->cameraControl.Get()) camera->Zoom(false, tuning.zoomInSeconds);
    // The zoom is started but not awaited, so the entrance begins in the same frame.
    me->StartAppear();
}

// Escape is checked before the hero, so quitting also works in a yard that has none.
void SandboxController::OnUpdate() {
    if (VirtualButtons::GetKeyDown(Key::Escape)) Engine::Get().RequestQuit(0);
    PlayerControl* me = hero.Get();
    if (!me) return;
    // A skill was started when its last-use time moves forward.
    for (size_t i = 0; i < used_.size() && i < me->listSkillHero.size(); ++i) {
        const float t = me->listSkillHero[i].usedTime;
        // A change to a negative time is remembered below but not counted. Going from 3.2 to 7.5
        // marks the skill as used; going from 7.5 to -1 does not.
        if (t != lastUsedTime_[i] && t >= 0.0f) {
            used_[i] = true;
            // Zero-based; ActiveSkill adds one. When two skills change in one frame, the higher
            // index is kept.
            lastStarted_ = static_cast<int>(i);
            // Screenshot runs pick their moment from these lines.
            Log::Info("Sandbox: skill ", i + 1, " started at ", Time::GameTime(), " s");
        }
        lastUsedTime_[i] = t;
    }
}

// Moves the hero back to the nearer edge and writes the position only when it changed. With edges
// at -9 and 9, an x of 9.4 becomes 9, while an x of 3 leaves the transform alone.
void SandboxController::OnLateUpdate() {
    PlayerControl* me = hero.Get();
    if (!me) return;
    glm::vec3 p = me->transform().position();
    const float clamped = std::fmin(std::fmax(p.x, leftEdge), rightEdge);
    if (clamped != p.x) {
        p.x = clamped;
        me->transform().SetPosition(p);
    }
}

int SandboxController::SkillsUsedCount() const {
    int n = 0;
    for (bool u : used_) n += u ? 1 : 0;
    return n;
}

// The hero only tells that some skill is running; which one comes from the last start OnUpdate
// saw. Index 2 is reported as button 3, and 0 means no hero, no running skill or none started yet.
int SandboxController::ActiveSkill() const {
    const PlayerControl* me = hero.Get();
    return me && me->isSkill && lastStarted_ >= 0 ? lastStarted_ + 1 : 0;
}

// Summed afresh from the live dummies on each call, so a dummy that is gone takes its count out of
// the total.
int SandboxController::Kills() const {
    int n = 0;
    for (const auto& d : dummies)
        if (const TrainingDummy* dummy = d.Get()) n += dummy->timesBeaten;
    return n;
}

float SandboxController::DamageDealt() const {
    float total = 0.0f;
    for (const auto& d : dummies)
        if (const TrainingDummy* dummy = d.Get()) total += dummy->damageTaken;
    return total;
}

// Draws in world units from back to front, with sorting orders rising from -1000 for the sky to
// -970 for the ground. Sky, hills and ground are sized from the camera's view, so they fill it
// wherever the camera stands; the fence is fixed to the yard.
void SandboxController::AppendGeometry(Renderer& renderer) {
    const Camera* camera = Camera::Main();
    const float floorTop = tuning.floorTop;
    const float halfWidth = tuning.yardHalfWidth;
    // Stands in when there is no main camera: a view of the standard size around x = 0 at the
    // tuned camera height.
    Rect view(-Camera::kViewWidth / 2, tuning.cameraHeight - Camera::kViewHeight / 2, Camera::kViewWidth,
              Camera::kViewHeight);
    if (camera) view = camera->ViewRect().ToRect();
    const DrawState sky(RenderLayer::World, -1000);
    renderer.FillRectGradient(sky, view, kSkyBottom, kSkyTop);

    // Two rows of hills, moving slower than the yard so it reads as depth.
    const DrawState hills(RenderLayer::World, -990);
    for (int row = 0; row < 2; ++row) {
        const float parallax = row == 0 ? 0.7f : 0.45f;
        const float height = row == 0 ? 2.4f : 1.5f;
        const float period = row == 0 ? 7.0f : 4.5f;
        const Color color = row == 0 ? kHillFar : kHillNear;
        // The hill pattern follows the camera by this share of its movement. When the camera moves
        // 1 unit, the far row slips 0.3 units across the view and the near row 0.55, while the
        // yard slips the full unit.
        const float shift = view.center().x * parallax;
        const int steps = 24;
        std::array<glm::vec2, 4> quad;
        for (int i = 0; i < steps; ++i) {
            const float x0 = view.x + view.width * static_cast<float>(i) / steps;
            const float x1 = view.x + view.width * static_cast<float>(i + 1) / steps;
            auto top = [&](float x) {
                const float u = (x - shift) / period;
                // The two waves together swing by at most 0.45 around 0.55, so a ridge stays
                // between 0.1 and 1.0 of its height: 0.24 to 2.4 units for the far row. The second
                // wave is about two and a half times as fast, which keeps the humps from all
                // looking alike.
                return floorTop + height * (0.55f + 0.3f * std::sin(u * 6.2831853f) + 0.15f * std::sin(u * 15.7f));
            };
            // Neighbouring slices work out the ridge at the same x, so their tops meet without a
            // step.
            quad = {glm::vec2(x0, floorTop), glm::vec2(x1, floorTop), glm::vec2(x1, top(x1)), glm::vec2(x0, top(x0))};
            renderer.FillPolygon(hills, quad.data(), 4, color);
        }
    }

    // The fence behind the yard: posts and two rails.
    const DrawState fence(RenderLayer::World, -980);
    // Each post is a dark rectangle with a smaller light one over it, which leaves an outline 0.03
    // wide at the sides and top. The dark one has to come first. A half width of 9 gives 14 posts,
    // from x = -10 to 9.5.
    for (float x = -halfWidth - 1.0f; x <= halfWidth + 1.0f; x += 1.5f) {
        renderer.FillRect(fence, Rect(x - 0.09f, floorTop, 0.18f, 1.05f), kFenceEdge);
        renderer.FillRect(fence, Rect(x - 0.06f, floorTop, 0.12f, 1.02f), kFence);
    }
    for (float y : {0.45f, 0.85f}) {
        renderer.FillRect(fence, Rect(-halfWidth - 1.2f, floorTop + y - 0.06f, 2 * halfWidth + 2.4f, 0.12f),
                          kFenceEdge);
        renderer.FillRect(fence, Rect(-halfWidth - 1.2f, floorTop + y - 0.04f, 2 * halfWidth + 2.4f, 0.08f),
                          kFence);
    }

    const DrawState ground(RenderLayer::World, -970);
    // Reaches down to the bottom of the view, but is never thinner than the floor itself. With the
    // floor at 0 and the view starting at -3.3, the depth is 3.3.
    const float depth = std::fmax(tuning.floorDepth, floorTop - view.y);
    renderer.FillRectGradient(ground, Rect(view.x, floorTop - depth, view.width, depth), kGroundDark, kGround);
    renderer.FillRect(ground, Rect(view.x, floorTop - 0.08f, view.width, 0.12f), kGrass);
}

// --- assembly ---------------------------------------------------------------

Sandbox Sandbox::Build(Scene& scene, const SandboxDef& def, std::string* error) {
    Sandbox s;
    // Comes first because it supplies the data, input and camera controls used further down.
    s.game = GameScene::Build(scene);
    const SandboxTuning& t = def.tuning;
    const float floorTop = t.floorTop;
    const float floorDepth = t.floorDepth;
    const float halfWidth = t.yardHalfWidth;

    GameObject* floor = scene.CreateObject("Land", nullptr, false);
    floor->tag = Config::TAG_LAND;
    floor->layer = Layers::NameToLayer("Ground");
    // Half the depth below the surface, so the box's upper edge lies at floorTop: a depth of 1
    // with the top at 0 puts the centre at -0.5.
    floor->transform().localPosition = {0.0f, floorTop - floorDepth * 0.5f, 0.0f};
    BoxColliderDef floorBox;
    // The floor runs 10 units past the fence on both sides, so a half width of 9 makes it 38 wide.
    floorBox.size = {2 * halfWidth + 20.0f, floorDepth};
    floor->AddComponent<BoxCollider>(floorBox);
    floor->SetActive(true);

    GameObject* yard = scene.CreateObject("Sandbox", nullptr, false);
    s.controller = yard->AddComponent<SandboxController>();
    s.controller->tuning = t;
    s.controller->leftEdge = -halfWidth;
    s.controller->rightEdge = halfWidth;

    const ObjectTemplate* dummyTemplate = TrainingDummy::RegisterTemplate();
    for (float x : t.dummyX) {
        GameObject* obj = ObjectPool::Get().Spawn(dummyTemplate, glm::vec3(x, floorTop, 0.0f));
        if (TrainingDummy* dummy = obj ? obj->GetComponent<TrainingDummy>() : nullptr) {
            dummy->hpStart = t.dummy.hpStart;
            dummy->level = t.dummy.level;
            dummy->respawnSeconds = t.dummy.respawnSeconds;
            dummy->downSeconds = t.dummy.downSeconds;
            dummy->pushSpeed = t.dummy.pushSpeed;
            // Follows hpStart and level, which the level formula needs. This health stays unless
            // the value based on the hero's attack replaces it below.
            dummy->SetFullHealth(0.0f);
            s.dummies.push_back(dummy);
            s.controller->dummies.push_back(dummy);
        }
    }

    HeroInfo* info = s.game.dataControl->FindHero(def.hero);
    const ObjectTemplate* heroTemplate = def.heroTemplate;
    // A template set in the def wins. The check before Find leaves the pointer null for an unknown
    // name, so the error below can say which template was lacking.
    if (!heroTemplate && info && ObjectTemplate::Contains(info->templateName))
        heroTemplate = ObjectTemplate::Find(info->templateName);
    GameObject* heroObject =
        heroTemplate ? ObjectPool::Get().Spawn(heroTemplate, glm::vec3(t.heroStartX, floorTop, 0.0f)) : nullptr;
    s.hero = heroObject ? heroObject->GetComponentInChildren<PlayerControl>() : nullptr;
    // The reason is chosen in the order in which the steps can fail: catalog entry, template, then
    // a spawned object without a PlayerControl. The caller must pass a string for `error`.
    if (!s.hero) {
        *error = !info           ? std::string("no hero ") + HeroName(def.hero) + " in the hero catalog"
                 : !heroTemplate ? "no object template \"" + info->templateName + "\" for hero " + HeroName(def.hero)
                                 : "template \"" + heroTemplate->name() + "\" made no hero " + HeroName(def.hero);
        Log::Error("Sandbox: ", *error);
        // The controller's methods check for a hero, so the yard can still be shown without one.
        yard->SetActive(true);
        return s;
    }
    // Done before the attack value and skill list are read below. With 10 hits per dummy and an
    // attack of 50, each dummy gets 500 health.
    s.hero->LoadDataHero();
    // Dummies as tough as a number of the hero's own hits, whatever its level.
    if (t.dummy.hpPerHeroAttack > 0.0f && s.hero->attackStart > 0.0f)
        for (TrainingDummy* dummy : s.dummies) dummy->SetFullHealth(t.dummy.hpPerHeroAttack * s.hero->attackStart);
    s.game.inputControl->LoadSkill(s.hero->listSkillHero, s.hero->iconAtk);
    // The hero walks through the dummies; only its hit boxes touch them.
    if (s.hero->boxCollision)
        for (TrainingDummy* dummy : s.dummies)
            if (Collider* body = dummy->GetComponent<Collider>()) PhysicsWorld::IgnoreCollision(*s.hero->boxCollision, *body);

    CameraControl& camera = *s.game.cameraControl;
    camera.SetTarget(&heroObject->transform());
    camera.CameraFollow(true, false);
    // The right bound goes first. A half width of 9 and a margin of 1 give 10 and -10.
    camera.SetBound(halfWidth + t.cameraBoundMargin, -halfWidth - t.cameraBoundMargin);
    s.game.camera->transform().localPosition = {t.heroStartX, t.cameraHeight, 0.0f};

    s.controller->hero = s.hero;
    yard->SetActive(true);

    if (def.autoplay) {
        GameObject* botObject = scene.CreateObject("AutoPlay", nullptr, false);
        s.bot = botObject->AddComponent<AutoPlay>();
        s.bot->hero = s.hero;
        botObject->SetActive(true);
    }
    return s;
}

RunSummary Sandbox::Summary() const {
    RunSummary r;
    r.result = "timeout";
    r.level = 0;
    r.hero = hero ? HeroName(hero->heroType) : "";
    r.gameSeconds = Time::GameTimeD();
    r.frames = Time::FrameCount();
    if (controller) {
        r.kills = controller->Kills();
        r.extra.emplace_back("skillsUsed", controller->SkillsUsedCount());
        // Rounded to a whole number, so 149.6 is reported as 150.
        r.extra.emplace_back("damageDealt", std::llround(controller->DamageDealt()));
        r.extra.emplace_back("skillActive", controller->ActiveSkill());
    }
    return r;
}

// `error` is written only on failure. It falls back to "none loaded" when the skeleton loader has
// no failure on record.
bool HeroSkeletonLoaded(const PlayerControl& hero, HeroType type, std::string* error) {
    if (hero.ani && hero.ani->valid()) return true;
    *error = std::string("hero ") + HeroName(type) + " has no usable skeleton (" +
             (SkeletonData::LastFailure().empty() ? "none loaded" : SkeletonData::LastFailure()) + ")";
    return false;
}

// Returns 1 before any frame runs when the hero or its skeleton cannot be made. Otherwise the
// status of the run is passed on unchanged.
int RunSandbox(Runtime& runtime) {
    const CommandLine& cl = runtime.services().commandLine();
    SandboxDef def;
    def.hero = cl.hero.empty() ? HeroType::Tempest : HeroTypeFromName(cl.hero);
    def.autoplay = cl.autoplay;
    std::string error;
    // On the heap: in a browser the frames, and this yard, outlive this call.
    auto sandbox = std::make_shared<Sandbox>(Sandbox::Build(runtime.engine().scene(), def, &error));
    if (!sandbox->hero) {
        std::fprintf(stderr, "gatebreak: sandbox: %s\n", error.c_str());
        return 1;
    }
    if (!HeroSkeletonLoaded(*sandbox->hero, def.hero, &error)) {
        std::fprintf(stderr, "gatebreak: sandbox: %s\n", error.c_str());
        return 1;
    }
    // The callback holds a share of the yard and copies of the hero type and summary flag, because
    // `def` ends with this call while the callback may run later.
    return runtime.Run({}, [sandbox, hero = def.hero, summary = cl.summary](int status) {
        if (summary) {
            RunSummary line = sandbox->Summary();
            line.hero = HeroName(hero);
            line.Print();
        }
        return status;
    });
}

}  // namespace gb
