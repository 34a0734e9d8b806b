/*
 * Shows the packed skeletons on a small physics stage or, without a window, plays their animations
 * through as a check. RunGallery picks between the two: headless it calls CheckAllSkeletons and
 * returns, otherwise it builds camera, floor, trigger zone and a GalleryController and enters the
 * main loop. The controller reads keys in OnUpdate, swaps the character through ShowSkeleton and
 * ShowAnimation, and paints stage and overlay in AppendGeometry from the indices those methods
 * keep in range. The trigger zone reaches the overlay through the file-wide pointer g_zone, which
 * is set while the stage is built and cleared when the run ends.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Runtime.h"
#include "platform/animation/AnimationState.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/system/Storage.h"
#include "platform/render/Text.h"
#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"

namespace gb {

namespace {

// Layout of the stage, in world units.
constexpr float kFloorTop = 0.0f;
constexpr float kFloorHalfWidth = 40.0f;
constexpr float kCameraY = 2.0f;
constexpr float kCrateSize = 0.6f;
constexpr float kCrateDropHeight = 5.5f;
// The zone spans x from 2.4 to 4.0, while crates are dropped between -1.5 and 1.5, so a crate has
// to be pushed or roll along the floor to enter it.
constexpr float kTriggerZoneX = 3.2f;
constexpr glm::vec2 kTriggerZoneSize{1.6f, 2.4f};

// The longest a one-shot play-through may take in the headless check.
constexpr float kMaxCheckedSeconds = 60.0f;
// A fixed step makes the check independent of the machine's speed. With the limit above, an
// animation gets about 3600 steps before it counts as never ending.
constexpr float kCheckStep = 1.0f / 60.0f;

constexpr float kFlashSeconds = 1.2f;

const Color kSkyTop = Color::FromHex(0x2B3A67FF);
const Color kSkyBottom = Color::FromHex(0x8EA6D8FF);
const Color kFloorColor = Color::FromHex(0x4E5B3AFF);
const Color kFloorEdge = Color::FromHex(0x9DB36BFF);
const Color kCrateColor = Color::FromHex(0xB9844AFF);
const Color kCrateEdge = Color::FromHex(0x3A2714FF);
const Color kSolidOutline = Color::FromHex(0x4FE3FFFF);
const Color kTriggerOutline = Color::FromHex(0xFFB030FF);
const Color kFlashColor = Color::FromHex(0xFFE066FF);

// Skeleton files hold "bones"; the index files that sit beside them
// (which skeleton a hero uses, and the like) are not skeletons.
bool IsSkeletonFile(const std::string& name) {
    // Expects the name without its extension. The length test guards the subtraction, which would
    // wrap for a name shorter than the suffix: for "hero_index" it compares the 6 characters from
    // position 4.
    const std::string suffix = "_index";
    return !(name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

std::vector<std::string> ListSkeletons() {
    std::vector<std::string> names;
    for (const std::string& file : Storage::Get().ListPacked("skeletons", ".json")) {
        // Cuts off the 5 characters of ".json", the ending the listing was asked for.
        std::string name = file.substr(0, file.size() - 5);
        if (IsSkeletonFile(name)) names.push_back(name);
    }
    return names;
}

// Catches NaN and infinity in world positions, so UpdateWorldTransform has to run first. The cast
// is there to reach bones(); the loop itself just reads.
bool Finite(const Skeleton& skeleton) {
    for (const Bone& b : const_cast<Skeleton&>(skeleton).bones())
        if (!std::isfinite(b.worldX) || !std::isfinite(b.worldY)) return false;
    return true;
}

// A static trigger box that counts what enters it, so the gallery shows
// trigger notifications working.
class GalleryTriggerZone : public Behaviour {
public:
    // Counts entrances and never goes down, so a crate that leaves and comes back counts twice.
    int enters = 0;

protected:
    void OnTriggerEntered(Collider&) override { ++enters; }
};

// Null when no gallery stage is up; the overlay then leaves out its line about triggers and
// crates.
GalleryTriggerZone* g_zone = nullptr;

}  // namespace

// Stops at the first failure and names the file, and the animation where one is at fault. The
// count is written only when everything passed, and its pointer may be null; error must not be.
bool CheckAllSkeletons(const std::string& folder, std::string* error, int* animationsPlayed) {
    int played = 0;
    std::vector<std::string> files;
    for (const std::string& f : Storage::Get().ListPacked(folder, ".json"))
        if (IsSkeletonFile(f.substr(0, f.size() - 5))) files.push_back(f);
    // Finding nothing is a failure; otherwise an empty or wrong folder would pass the check.
    if (files.empty()) {
        *error = "no skeleton files under " + Storage::Get().assetsDir() + "/" + folder;
        return false;
    }
    for (const std::string& file : files) {
        const std::string path = Storage::Get().assetsDir() + "/" + folder + "/" + file;
        std::shared_ptr<const SkeletonData> data;
        try {
            data = SkeletonData::LoadFile(path);
        } catch (const std::exception& e) {
            *error = e.what();
            return false;
        }
        if (data->animations.empty()) {
            *error = file + ": has no animations";
            return false;
        }
        for (const auto& animation : data->animations) {
            // A fresh skeleton and state for each animation, so that no pose or track left by the
            // one before can hide or cause a failure.
            Skeleton skeleton(data);
            AnimationState state(data);
            // Started without looping: the check wants a single play-through that reports its end
            // through the listener below.
            if (!state.SetAnimation(0, animation->name, false)) {
                *error = file + ": animation " + animation->name + " cannot be started";
                return false;
            }
            bool completed = false;
            state.AddCompleteListener([&](TrackEntry&) { completed = true; });
            float elapsed = 0.0f;
            while (!completed && elapsed < kMaxCheckedSeconds) {
                // Time moves on, the pose goes onto the bones, then world positions are worked
                // out. The test after that would see the previous step's positions if the
                // transform were skipped.
                state.Update(kCheckStep);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                if (!Finite(skeleton)) {
                    *error = file + ": animation " + animation->name + " poses a bone at a non-finite position";
                    return false;
                }
                elapsed += kCheckStep;
            }
            // Reached either by completion or by running out of the time limit; the flag tells
            // which.
            if (!completed) {
                *error = file + ": animation " + animation->name + " never completes";
                return false;
            }
            ++played;
        }
    }
    if (animationsPlayed) *animationsPlayed = played;
    return true;
}

void GalleryController::OnEnabled() {
    SetDrawLayer(RenderLayer::World);
    SetSortingOrder(-100);
    SetDrawing(true);
}

// Undoes the SetDrawing(true) of OnEnabled, so a disabled gallery stops drawing.
void GalleryController::OnDisabled() { SetDrawing(false); }

// Needs skeletonNames filled beforehand, which is why RunGallery sets the list before it activates
// the object.
void GalleryController::OnStart() { ShowSkeleton(0); }

// Replaces the character on stage and starts its first animation. An empty list returns at once,
// which also keeps the modulo below from dividing by zero.
void GalleryController::ShowSkeleton(int index) {
    if (skeletonNames.empty()) return;
    const int n = static_cast<int>(skeletonNames.size());
    // Wraps in both directions. C++ keeps the sign in a remainder, so with 5 skeletons index -1
    // gives -1, then 4 after adding 5; index 5 gives 0.
    skeletonIndex_ = ((index % n) + n) % n;
    if (character_) scene().Destroy(&character_->gameObject());
    // Cleared before loading, so that after a failed load the other methods find null here and do
    // nothing instead of using the destroyed character.
    character_ = nullptr;
    flashes_.clear();
    // The new skeleton may have fewer skins than the last, and the overlay uses this index without
    // checking it.
    skinIndex_ = 0;
    data_ = SkeletonData::Get(skeletonNames[skeletonIndex_]);
    if (!data_) {
        loadError_ = skeletonNames[skeletonIndex_] + ": cannot be loaded (see the log)";
        animationName_.clear();
        return;
    }
    loadError_.clear();
    // Created switched off and activated once its position and animation component are in place.
    GameObject* obj = scene().CreateObject(skeletonNames[skeletonIndex_], nullptr, false);
    obj->transform().localPosition = {0.0f, kFloorTop, 0.0f};
    character_ = obj->AddComponent<SkeletonAnimation>(data_);
    obj->SetActive(true);
    character_->state()->AddEventListener(
        [this](TrackEntry&, const AnimationEvent& e) { flashes_.push_back({e.name(), 0.0f}); });
    ShowAnimation(0);
}

// Wraps the index as ShowSkeleton does, so the arrow keys can step past either end. The tracks are
// cleared first, so the new loop starts with nothing left on them from the old one.
void GalleryController::ShowAnimation(int index) {
    if (!character_ || !data_ || data_->animations.empty()) return;
    const int n = static_cast<int>(data_->animations.size());
    animationIndex_ = ((index % n) + n) % n;
    animationName_ = data_->animations[animationIndex_]->name;
    character_->ClearTracks();
    character_->SetAnimation(0, animationName_, true);
}

// With 3 skins the index goes 0, 1, 2, 0. The test for an empty list also protects the modulo.
void GalleryController::NextSkin() {
    if (!character_ || !data_ || data_->skins.empty()) return;
    skinIndex_ = (skinIndex_ + 1) % static_cast<int>(data_->skins.size());
    character_->SetSkin(data_->skins[skinIndex_]->name);
}

void GalleryController::DropCrate() {
    GameObject* crate = scene().CreateObject("crate", nullptr, false);
    const float x = Random::Get().Range(-1.5f, 1.5f);
    crate->transform().localPosition = {x, kCrateDropHeight, 0.0f};
    // A square looks the same after a quarter turn, so 0 to 90 degrees covers every way it can
    // lie.
    crate->transform().SetLocalEulerAngles({0.0f, 0.0f, Random::Get().Range(0.0f, 90.0f)});
    BodyDef body;
    body.mass = 2.0f;
    crate->AddComponent<Body>(body);
    BoxColliderDef box;
    box.size = {kCrateSize, kCrateSize};
    box.bounciness = 0.2f;
    crate->AddComponent<BoxCollider>(box);
    crate->SetActive(true);
    // Kept for drawing: AppendGeometry paints the crates from this list and drops destroyed ones
    // from it.
    crates_.push_back(crate);
}

void GalleryController::OnUpdate() {
    if (VirtualButtons::GetKeyDown(Key::Right)) ShowSkeleton(skeletonIndex_ + 1);
    if (VirtualButtons::GetKeyDown(Key::Left)) ShowSkeleton(skeletonIndex_ - 1);
    if (VirtualButtons::GetKeyDown(Key::Up)) ShowAnimation(animationIndex_ - 1);
    if (VirtualButtons::GetKeyDown(Key::Down)) ShowAnimation(animationIndex_ + 1);
    if (VirtualButtons::GetKeyDown(Key::S)) NextSkin();
    if (VirtualButtons::GetKeyDown(Key::C)) DropCrate();
    if (VirtualButtons::GetKeyDown(Key::F3)) showColliders_ = !showColliders_;
    if (VirtualButtons::GetKeyDown(Key::Escape)) Engine::Get().RequestQuit(0);

    // Unscaled time lets the names fade at the same pace whatever the game's time scale. New
    // entries join at the back with age 0 and all age alike, so the oldest is at the front and
    // removing from there is enough.
    for (Flash& f : flashes_) f.age += Time::UnscaledDeltaTime();
    while (!flashes_.empty() && flashes_.front().age > kFlashSeconds) flashes_.erase(flashes_.begin());
}

// Paints the whole gallery except the character. The numbers in the draw states set the depth: sky
// -200, floor -150, crates 50, collider outlines 900, with the text on the overlay layer.
void GalleryController::AppendGeometry(Renderer& renderer) {
    const Camera* camera = Camera::Main();
    // A fallback for when there is no main camera: 12.8 by 7.2 units centred on the height where
    // RunGallery puts its camera.
    Rect view(-6.4f, kCameraY - 3.6f, 12.8f, 7.2f);
    if (camera) view = camera->ViewRect().ToRect();
    const DrawState back(RenderLayer::World, -200);
    renderer.FillRectGradient(back, view, kSkyBottom, kSkyTop);
    const DrawState floor(RenderLayer::World, -150);
    // The floor's body is one unit deep; its picture runs to the bottom of the view.
    const float floorDepth = std::max(1.0f, kFloorTop - view.y);
    // In the fallback view the bottom lies at 2 - 3.6 = -1.6, so the floor is drawn 1.6 deep; a
    // view that ends higher still gets the full unit.
    renderer.FillRectGradient(floor, Rect(-kFloorHalfWidth, kFloorTop - floorDepth, 2 * kFloorHalfWidth, floorDepth),
                              kFloorColor * Color(0.55f, 0.55f, 0.55f, 1.0f), kFloorColor);
    renderer.FillRect(floor, Rect(-kFloorHalfWidth, kFloorTop - 0.06f, 2 * kFloorHalfWidth, 0.06f), kFloorEdge);

    // Crates above the character, each a turned square.
    const DrawState crates(RenderLayer::World, 50);
    // The list holds plain pointers, so destroyed crates are taken out before the loop below
    // follows them. Converting to a Handle tells whether the object still lives.
    crates_.erase(std::remove_if(crates_.begin(), crates_.end(), [](GameObject* c) { return !Handle<GameObject>(c); }),
                  crates_.end());
    for (GameObject* crate : crates_) {
        const glm::vec3 p = crate->transform().position();
        const float a = glm::radians(crate->transform().eulerAngles().z);
        // The crate's own axes after its turn. At angle 0 they are (1, 0) and (0, 1), and the
        // corners run counter-clockwise from the lower left.
        const glm::vec2 u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
        glm::vec2 corners[4];
        const float h = kCrateSize * 0.5f;
        const glm::vec2 c(p.x, p.y);
        corners[0] = c - u * h - v * h;
        corners[1] = c + u * h - v * h;
        corners[2] = c + u * h + v * h;
        corners[3] = c - u * h + v * h;
        renderer.FillPolygon(crates, corners, 4, kCrateEdge);
        glm::vec2 inner[4];
        // Shrinks the corners towards the centre: the half side goes from 0.3 to 0.246, which
        // leaves a border about 0.054 wide in the edge colour.
        for (int i = 0; i < 4; ++i) inner[i] = c + (corners[i] - c) * 0.82f;
        renderer.FillPolygon(crates, inner, 4, kCrateColor);
        renderer.DrawLine(crates, inner[0], inner[2], 0.05f, kCrateEdge);
    }

    if (showColliders_ && PhysicsWorld::Current()) {
        const DrawState lines(RenderLayer::World, 900);
        PhysicsWorld::Current()->ForEachOutline([&](const ColliderOutline& o) {
            const Color color = o.isTrigger ? kTriggerOutline : kSolidOutline;
            if (o.isCircle)
                renderer.DrawCircle(lines, o.center, o.radius, 0.04f, color);
            else
                renderer.DrawPolyline(lines, o.points, o.pointCount, 0.04f, color, true);
        });
    }

    // The overlay, in canvas pixels.
    const DrawState text(RenderLayer::Overlay, 10);
    TextStyle title;
    title.size = 44.0f;
    title.bold = true;
    title.effect = TextEffect::Outline;
    TextStyle body = title;
    body.size = 32.0f;
    body.bold = false;
    const int n = static_cast<int>(skeletonNames.size());
    std::string head = "Gallery  <color=#FFE066>" + (skeletonNames.empty() ? std::string("(no skeletons)")
                                                                          : skeletonNames[skeletonIndex_]) +
                       "</color>  " + std::to_string(n ? skeletonIndex_ + 1 : 0) + "/" + std::to_string(n);
    Text::Draw(renderer, text, head, title, Rect(40, 30, 1840, 60));
    std::string line;
    // After a failed load there is no data to describe, so the reason takes the place of the
    // animation line.
    if (!loadError_.empty()) {
        line = "<color=#FF6060>" + loadError_ + "</color>";
    } else if (data_) {
        line = "animation <color=#9EE7FF>" + animationName_ + "</color> " + std::to_string(animationIndex_ + 1) + "/" +
               std::to_string(data_->animations.size());
        if (!data_->skins.empty()) line += "    skin <color=#9EE7FF>" + data_->skins[skinIndex_]->name + "</color>";
    }
    Text::Draw(renderer, text, line, body, Rect(40, 90, 1840, 50));
    if (g_zone) {
        Text::Draw(renderer, text, "trigger enters: " + std::to_string(g_zone->enters) + "    crates: " +
                                       std::to_string(crates_.size()),
                   body, Rect(40, 140, 1840, 50));
    }
    TextStyle flash = title;
    flash.color = kFlashColor;
    flash.alignH = TextAlignH::Right;
    float y = 30.0f;
    for (const Flash& f : flashes_) {
        // Fades in a straight line: at age 0.3 of 1.2 seconds the alpha is 0.75. OnUpdate removes
        // older entries, which keeps the value from going below 0.
        flash.color.a = 1.0f - f.age / kFlashSeconds;
        Text::Draw(renderer, text, f.name, flash, Rect(1000, y, 880, 56));
        y += 54.0f;
    }
    TextStyle help = body;
    help.size = 28.0f;
    help.alignH = TextAlignH::Center;
    help.color = Color(1, 1, 1, 0.85f);
    Text::Draw(renderer, text,
               "Left/Right skeleton    Up/Down animation    S skin    C crate    F3 colliders    Esc quit", help,
               Rect(0, 1020, 1920, 40));
}

// Returns the exit status: headless 0 or 1 from the check, without building a stage, otherwise
// what the main loop ends with.
int RunGallery(Runtime& runtime) {
    if (runtime.headless()) {
        std::string error;
        int played = 0;
        if (!CheckAllSkeletons("skeletons", &error, &played)) {
            std::fprintf(stderr, "gatebreak: gallery: %s\n", error.c_str());
            return 1;
        }
        std::printf("gallery: every animation played (%d)\n", played);
        return 0;
    }

    Scene& scene = runtime.engine().scene();
    GameObject* cameraObj = scene.CreateObject("camera");
    cameraObj->transform().localPosition = {0.0f, kCameraY, 0.0f};
    cameraObj->AddComponent<Camera>()->isMain = true;

    GameObject* floor = scene.CreateObject("floor", nullptr, false);
    floor->tag = "Land";
    // The box is one unit high and centred on its object, so half a unit down puts its top edge
    // exactly at kFloorTop, where the characters stand.
    floor->transform().localPosition = {0.0f, kFloorTop - 0.5f, 0.0f};
    BoxColliderDef floorBox;
    floorBox.size = {2 * kFloorHalfWidth, 1.0f};
    floor->AddComponent<BoxCollider>(floorBox);
    floor->SetActive(true);

    GameObject* zone = scene.CreateObject("trigger zone", nullptr, false);
    // Lifted off the floor so the two never touch: only crates should enter it.
    zone->transform().localPosition = {kTriggerZoneX, kFloorTop + 0.1f + kTriggerZoneSize.y * 0.5f, 0.0f};
    // The centre set above is 0.1 + 1.2 = 1.3, so the zone reaches from 0.1 to 2.5. It gets no
    // Body, so it stays where it is put.
    BoxColliderDef zoneBox;
    zoneBox.size = kTriggerZoneSize;
    zoneBox.isTrigger = true;
    zone->AddComponent<BoxCollider>(zoneBox);
    g_zone = zone->AddComponent<GalleryTriggerZone>();
    zone->SetActive(true);

    GameObject* gallery = scene.CreateObject("gallery", nullptr, false);
    auto* controller = gallery->AddComponent<GalleryController>();
    controller->skeletonNames = ListSkeletons();
    gallery->SetActive(true);

    // The callback drops the pointer to the zone, so that nothing can read it after the stage is
    // gone, and hands the status on unchanged.
    return runtime.Run({}, [](int status) {
        g_zone = nullptr;
        return status;
    });
}

}  // namespace gb
