/*
 * Turns the pickup tuning into four object templates that are registered by name and built on
 * demand. The tuning is read from the packed file or falls back to the built-in values, and
 * RegisterAll copies it into the builder closures, so a later change to it has no effect until the
 * templates are registered again. Coin and item share one builder and differ in the component it
 * adds; the "+N" and the glow have short builders of their own. The results are also stored in
 * TemplateControl, where a landing ItemInGame finds its glow. The collision rules are applied by a
 * separate call.
 */
#include "world/PickupTemplates.h"

#include "core/TuningLimits.h"

#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteShape.h"
#include "platform/system/Storage.h"
#include "world/FloatingText.h"
#include "world/CoinInGame.h"
#include "world/ItemInGame.h"

namespace gb {

namespace {

constexpr const char* kGroundLayer = "Ground";
constexpr float kTextOutline = 0.03f;
constexpr Color kTextOutlineColor(0.2f, 0.1f, 0.0f, 0.95f);
constexpr int kTextSortingOrder = 510;

// Body and collider sit on the root and the sprite on a child, so the drawn scale leaves the
// physics alone: with scale 0.45 and radius 0.3 the collider still has radius 0.3. Pickup has to
// offer the CoinInGame fields that are filled in at the end.
template <class Pickup>
GameObject* BuildPickup(Scene& scene, const char* name, const PickupBodyTuning& t) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);
    root->tag = "Item";
    // An unknown layer name gives a negative index; max turns it into layer 0, so the object still
    // has a valid layer.
    root->layer = std::max(0, Layers::NameToLayer(PickupTemplates::kLayer));
    BodyDef body;
    body.kinematic = true;  // still until thrown
    body.gravityScale = t.gravityScale;
    body.linearDamping = t.linearDamping;
    body.mass = t.mass;
    auto* rib = root->AddComponent<Body>(body);
    CircleColliderDef shape;
    shape.radius = t.radius;
    shape.bounciness = t.bounciness;
    shape.friction = t.friction;
    auto* col = root->AddComponent<CircleCollider>(shape);
    GameObject* art = scene.CreateObject("sprite", &root->transform());
    art->transform().localScale = glm::vec3(t.scale, t.scale, 1.0f);
    auto* sprite = art->AddComponent<SpriteShape>();
    sprite->SetSprite(t.sprite);
    sprite->SetSortingOrder(t.sortingOrder);
    auto* pickup = root->AddComponent<Pickup>();
    pickup->imageCoin = t.sprite;
    pickup->timetxt = t.timetxt;
    pickup->timeDestroy = t.timeDestroy;
    pickup->rib = rib;
    pickup->col = col;
    pickup->spriteRender = sprite;
    pickup->myTranform = &root->transform();
    return root;
}

void CheckBody(RecordCheck& check, const std::string& where, PickupBodyTuning& t) {
    using namespace tuning;
    check.Clamp(where + ".scale", t.scale, 0.0f, kMaxFactor);
    // Positive runs before Clamp because the clamp's range includes 0: it would let a zero radius
    // pass and turn a negative one into zero.
    check.Positive(where + ".radius", t.radius);
    check.Clamp(where + ".radius", t.radius, 0.0f, kMaxWorldUnits);
    // The throw is an impulse: without mass it has no speed.
    check.Positive(where + ".mass", t.mass);
    check.Clamp(where + ".mass", t.mass, 0.0f, kMaxAmount);
    check.Clamp(where + ".gravityScale", t.gravityScale, -kMaxFactor, kMaxFactor);
    check.Clamp(where + ".linearDamping", t.linearDamping, 0.0f, kMaxFactor);
    check.Clamp(where + ".bounciness", t.bounciness, 0.0f, 1.0f);
    check.Clamp(where + ".friction", t.friction, 0.0f, kMaxFactor);
    check.Clamp(where + ".sortingOrder", t.sortingOrder, -kMaxSortingOrder, kMaxSortingOrder);
    check.Clamp(where + ".timetxt", t.timetxt, 0.0f, kMaxSeconds);
    check.Clamp(where + ".timeDestroy", t.timeDestroy, 0.0f, kMaxSeconds);
}

}  // namespace

void CheckRecord(const Json&, PickupTuning& v, RecordCheck& check) {
    using namespace tuning;
    CheckBody(check, "coin", v.coin);
    CheckBody(check, "item", v.item);
    // A negative offset is allowed: MoveY is relative and flips its sign after each half, so such
    // an item sinks first and then rises.
    check.Clamp("itemOffsetY", v.itemOffsetY, -kMaxWorldUnits, kMaxWorldUnits);
    // The bob goes up and down for ever, one tween per half: each must take time.
    check.Positive("itemTimeMove", v.itemTimeMove);
    check.Clamp("itemTimeMove", v.itemTimeMove, 0.0f, kMaxSeconds);
    check.Clamp("textSize", v.textSize, 0.0f, kMaxWorldUnits);
    check.Clamp("textColor", v.textColor, 0.0f, 1.0f);
}

void PickupTemplates::RegisterAll(const PickupTuning& tuning, TemplateControl* templates) {
    const ObjectTemplate* coin = ObjectTemplate::Register(
        kCoin, [t = tuning.coin](Scene& scene) { return BuildPickup<CoinInGame>(scene, kCoin, t); });
    // Captures the whole tuning, since the bob values lie outside tuning.item. They are set while
    // the object is built because the landing contact starts the bob with them.
    const ObjectTemplate* item = ObjectTemplate::Register(kItem, [tuning](Scene& scene) {
        GameObject* root = BuildPickup<ItemInGame>(scene, kItem, tuning.item);
        auto* pickup = root->GetComponent<ItemInGame>();
        pickup->offsetY = tuning.itemOffsetY;
        pickup->timeMove = tuning.itemTimeMove;
        return root;
    });
    const ObjectTemplate* text = ObjectTemplate::Register(kText, [tuning](Scene& scene) {
        GameObject* root = ObjectTemplate::CreateRoot(scene, kText);
        auto* label = root->AddComponent<FloatingText>();
        label->style.size = tuning.textSize;
        label->style.color =
            Color(tuning.textColor[0], tuning.textColor[1], tuning.textColor[2], tuning.textColor[3]);
        label->style.bold = true;
        label->style.alignH = TextAlignH::Center;
        label->style.alignV = TextAlignV::Middle;
        label->style.wrap = false;
        label->style.richText = false;
        label->style.effect = TextEffect::Outline;
        label->style.effectColor = kTextOutlineColor;
        label->style.effectSize = kTextOutline;
        label->SetDrawLayer(RenderLayer::World);
        label->SetSortingOrder(kTextSortingOrder);
        return root;
    });
    const ObjectTemplate* glow = ObjectTemplate::Register(kGlow, [preset = tuning.glowPreset](Scene& scene) {
        GameObject* root = ObjectTemplate::CreateRoot(scene, kGlow);
        root->AddComponent<ParticleSystem>(preset);
        return root;
    });
    // Without a TemplateControl the four templates are still registered under their names; just
    // these pointers are left out.
    if (!templates) return;
    templates->itemCoin = coin;
    templates->itemInGame = item;
    templates->txtCoinInGame = text;
    templates->effectItemDrop = glow;
}

// Starts from the defaults written in the tuning structs. A missing storage is treated like a
// missing file: both leave `text` empty and end in the warning.
PickupTuning PickupTemplates::LoadTuning() {
    PickupTuning tuning;
    std::optional<std::string> text = Storage::Exists() ? Storage::Get().ReadPacked(kTuningResource) : std::nullopt;
    std::string error;
    std::vector<std::string> notes;
    if (!text)
        Log::Warning("PickupTemplates: no ", kTuningResource, "; using the built-in pickup values");
    else if (!ParseChecked(*text, tuning, &error, &notes))
        Log::Error("PickupTemplates: ", kTuningResource, " is unusable (", error, "); using the built-in pickup values");
    // Logged whether or not the parse succeeded, so the notes of a rejected file are seen too.
    for (const std::string& note : notes) Log::Warning("PickupTemplates: ", kTuningResource, ": ", note);
    return tuning;
}

void PickupTemplates::RegisterFromAssets(TemplateControl* templates) { RegisterAll(LoadTuning(), templates); }

// Sets the pickup layer's pair with each layer, itself included. The flag is true (ignore) except
// for the ground, where false switches contact on; ItemInGame depends on touching land to stop its
// fall and start bobbing. Does nothing when the pickup layer is unknown.
void PickupTemplates::ApplyLayerRules() {
    const int item = Layers::NameToLayer(kLayer);
    const int ground = Layers::NameToLayer(kGroundLayer);
    if (item < 0) return;
    for (int other = 0; other < Layers::kCount; ++other)
        PhysicsWorld::IgnoreLayerCollision(item, other, other != ground);
}

}  // namespace gb
