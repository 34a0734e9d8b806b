#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>* journal, std::string id) : journal_(journal), id_(std::move(id)) {}

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) { journal_->push_back(id_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

TEST(Scene, LifecycleOrderOverFrames) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("a");
    obj->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enabled"}));

    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enabled", "a:start", "a:update", "a:late"}));

    log.clear();
    obj->SetActive(false);
    engine.Step(1.0f / 60);
    obj->SetActive(true);
    engine.Step(1.0f / 60);
    // Start runs only once; created never again.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disabled", "a:enabled", "a:update", "a:late"}));

    log.clear();
    engine.scene().Destroy(obj);
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    engine.Step(1.0f / 60);
    // Once destruction is asked for, the object gets no more frames.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
}

TEST(Scene, ChildrenOfADestroyedObjectAreNotSwitchedBackOn) {
    // Enabling hooks do real work (a popup saves progress when it opens), so
    // a child must not be enabled again on its way out.
    std::vector<std::string> log;
    Engine engine;
    GameObject* parent = engine.scene().CreateObject("parent");
    GameObject* child = engine.scene().CreateObject("child", &parent->transform());
    GameObject* grandchild = engine.scene().CreateObject("grandchild", &child->transform());
    child->AddComponent<Recorder>(&log, "c");
    grandchild->AddComponent<Recorder>(&log, "g");
    engine.Step(1.0f / 60);
    log.clear();
    engine.scene().Destroy(parent);
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disabled", "g:disabled", "g:destroyed", "c:destroyed"}));
    log.clear();
    GameObject* other = engine.scene().CreateObject("other");
    engine.scene().CreateObject("leaf", &other->transform())->AddComponent<Recorder>(&log, "l");
    log.clear();
    engine.scene().DestroyAll();
    EXPECT_EQ(log, (std::vector<std::string>{"l:disabled", "l:destroyed"}));
}

TEST(Scene, InactiveParentHoldsBackChildHooks) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* parent = engine.scene().CreateObject("parent", nullptr, false);
    GameObject* child = engine.scene().CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(log.empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:created", "c:enabled"}));
    // A child switched off by itself stays off when the parent toggles.
    log.clear();
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disabled"}));
}

TEST(Scene, DisabledBehaviourGetsNoFrames) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("a");
    auto* r = obj->AddComponent<Recorder>(&log, "a");
    r->SetEnabled(false);
    log.clear();
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    r->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enabled", "a:start", "a:update", "a:late"}));
}

TEST(Scene, HandlesReadEmptyAfterDestruction) {
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("doomed");
    GameObject* child = engine.scene().CreateObject("child", &obj->transform());
    Handle<GameObject> handle(obj);
    Handle<GameObject> childHandle(child);
    engine.scene().Destroy(obj);
    EXPECT_TRUE(handle);  // still there until the frame ends
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* other = engine.scene().CreateObject("other");
    EXPECT_FALSE(handle);
    EXPECT_EQ(Handle<GameObject>(other).Get(), other);
}

TEST(Scene, ComponentsAddedBeforeActivationSeeEachOther) {
    struct Needy : Behaviour {
        bool sawSibling = false;
        void OnCreated() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("t", nullptr, false);
    auto* needy = obj->AddComponent<Needy>();
    obj->AddComponent<Recorder>(&log, "r");
    obj->SetActive(true);
    EXPECT_TRUE(needy->sawSibling);
}

TEST(Transform, ParentChildAndFlip) {
    Engine engine;
    GameObject* parent = engine.scene().CreateObject("p");
    GameObject* child = engine.scene().CreateObject("c", &parent->transform());
    parent->transform().localPosition = {2, 1, 0};
    child->transform().localPosition = {1, 0, 0};
    EXPECT_NEAR(child->transform().position().x, 3.0f, 1e-5f);
    // Half a turn about y faces the other way: the child ends up on the left.
    parent->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_NEAR(child->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(parent->transform().right().x, -1.0f, 1e-5f);
    glm::vec3 e = parent->transform().localEulerAngles();
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    // A z tilt round-trips through the Euler helpers.
    child->transform().SetLocalEulerAngles({0, 0, 30});
    EXPECT_NEAR(child->transform().localEulerAngles().z, 30.0f, 1e-3f);
    // Re-parenting keeps the world position.
    const glm::vec3 before = child->transform().position();
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(glm::distance(child->transform().position(), before), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace gb
