/*
 * Checks when the runtime calls a component's lifecycle methods, and how nodes are activated,
 * copied, moved and destroyed. Recorder components append their steps to one journal owned by the
 * fixture, so a single comparison covers both which steps ran and in what order across nodes.
 * Steps such as Awake follow directly from a call on a node, while Start and the updates need
 * RunFrames, so the tests look at the journal before and after running frames.
 */
#include <string>
#include <vector>

#include "platform/runtime/ComponentRegistry.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Writes every lifecycle step into a shared journal as "<name>.<step>".
class Recorder : public Component {
public:
    // The journal is borrowed and must outlive the component. An instantiated copy keeps both the
    // pointer and the name, so copies write to the same journal as their template would.
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string name = "") : journal_(journal), name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* step) {
        // A recorder built with the default arguments has no journal and stays silent.
        if (journal_) journal_->push_back(name_ + "." + step);
    }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// Fixed steps too, apart: most journals are read at frame rates without a fixed step.
class FixedRecorder : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

// Holds plain data, to show that a copy takes over field values and then lives apart from the
// other copies.
struct Named : Component {
    std::string label;
};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom in update"); }
};

class Counter : public Component {
public:
    // Update does not check for null, so this must be set before the next frame runs.
    int* updates = nullptr;

protected:
    void Update() override { ++*updates; }
};

using Steps = std::vector<std::string>;

class RuntimeLifecycle : public test::TestApp {
protected:
    // Shuts the app down while journal still exists. Members are destroyed before the base class
    // destructor runs, so recorders noting their last steps from there would write into a dead
    // vector.
    ~RuntimeLifecycle() override { Shutdown(); }
    Steps journal;
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and is not repeated in the second.
TEST_F(RuntimeLifecycle, ActiveNodeAwakesAtCreationAndStartsBeforeItsFirstUpdate) {
    Node* n = rt().Scene().CreateChild("a");
    n->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Steps{"a.Awake", "a.OnEnable"}));
    RunFrames(2);
    EXPECT_EQ(journal, (Steps{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// A frame of 0.05 s holds two steps of 0.02 s, and the 0.01 s left over makes no third. Start must
// come before them, not just before Update.
TEST_F(RuntimeLifecycle, StartComesBeforeTheFirstFixedStep) {
    rt().Scene().CreateChild("a")->AddComponent<FixedRecorder>(&journal, "a");
    RunFrames(1, 0.05);  // two fixed steps of 0.02 s fit
    EXPECT_EQ(journal, (Steps{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                              "a.LateUpdate"}));
}

// Being active itself is not enough for a node: as long as its parent is inactive, even Awake is
// held back. It then runs inside SetActive on the parent, not in the next frame.
TEST_F(RuntimeLifecycle, ChildUnderInactiveParentWaitsForActivation) {
    Node* parent = rt().Scene().CreateChild("parent");
    parent->SetActive(false);
    Node* child = parent->CreateChild("child");
    child->AddComponent<Recorder>(&journal, "child");
    RunFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Steps{"child.Awake", "child.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(journal.back(), "child.LateUpdate");
}

// The node is owned by the unique_ptr and is not attached to the scene, so its component is never
// woken. Instantiate relies on this to use such nodes as templates.
TEST_F(RuntimeLifecycle, TemplateOutsideTheSceneRunsNothing) {
    auto tmpl = std::make_unique<Node>("template");
    tmpl->AddComponent<Recorder>(&journal, "t");
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RuntimeLifecycle, SetActiveFalseDisablesSubtreeAndStopsUpdates) {
    Node* parent = rt().Scene().CreateChild("parent");
    parent->AddComponent<Recorder>(&journal, "p");
    parent->CreateChild("child")->AddComponent<Recorder>(&journal, "c");
    RunFrames(1);
    journal.clear();
    parent->SetActive(false);
    // Parents come before their children, both when disabling and when enabling.
    EXPECT_EQ(journal, (Steps{"p.OnDisable", "c.OnDisable"}));
    RunFrames(1);
    EXPECT_EQ(journal, (Steps{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);  // Awake is not repeated
    EXPECT_EQ(journal, (Steps{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(RuntimeLifecycle, DestroyDetachesAtOnceAndFreesAtTheEndOfTheFrame) {
    Node* parent = rt().Scene().CreateChild("parent");
    parent->AddComponent<Recorder>(&journal, "p");
    parent->CreateChild("child")->AddComponent<Recorder>(&journal, "c");
    Node* sibling = rt().Scene().CreateChild("sibling");
    RunFrames(1);
    journal.clear();

    // Taken before Destroy, for code that holds on to a node pointer. It reports the node dead as
    // soon as Destroy is called, although the memory stays until the frame ends.
    LivenessToken life = parent->Liveness();
    Node::Destroy(parent);
    EXPECT_EQ(journal, (Steps{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(life.alive());
    // The sibling was created second and had index 1; it moves up without waiting for the frame to
    // end.
    EXPECT_EQ(sibling->GetSiblingIndex(), 0) << "a destroyed node no longer counts as a sibling";
    EXPECT_EQ(rt().Scene().Find("parent"), nullptr);

    // From here on parent points to freed memory and must not be used.
    RunFrames(1);
    EXPECT_EQ(journal, (Steps{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(RuntimeLifecycle, DestroyInsideUpdateIsSafeForTheRestOfTheFrame) {
    struct Killer : Component {
        Node* victim = nullptr;
        void Update() override {
            if (victim) Node::Destroy(victim);
            // Cleared so that the second frame does not destroy a node already freed at the end of
            // the first.
            victim = nullptr;
        }
    };
    // The order matters: a is created first and updates first, so b is gone before its own turn in
    // the very first frame.
    Node* a = rt().Scene().CreateChild("a");
    Node* b = rt().Scene().CreateChild("b");
    int updates = 0;
    b->AddComponent<Counter>()->updates = &updates;
    a->AddComponent<Killer>()->victim = b;
    RunFrames(3);
    EXPECT_EQ(updates, 0) << "a component whose node was destroyed earlier in the frame must not update";
}

// The throwing node is created first, so its exception comes before the counter's turn in each
// frame. Three updates in three frames show that it cuts none of them short.
TEST_F(RuntimeLifecycle, ThrowingUpdateIsLoggedAndTheNextComponentStillUpdates) {
    rt().Scene().CreateChild("bad")->AddComponent<Thrower>();
    int updates = 0;
    rt().Scene().CreateChild("good")->AddComponent<Counter>()->updates = &updates;
    RunFrames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(log.Contains("boom in update"));
}

TEST_F(RuntimeLifecycle, InstantiateCopiesTreeAndStartsItsLifecycle) {
    auto tmpl = std::make_unique<Node>("card");
    tmpl->AddComponent<Named>()->label = "hello";
    tmpl->CreateChild("title")->AddComponent<Recorder>(&journal, "title");

    Node* a = Node::Instantiate(*tmpl, &rt().Scene());
    Node* b = Node::Instantiate(*tmpl, &rt().Scene());
    ASSERT_NE(a, b);
    // Two entries per copy and none from the template, which stays outside the scene.
    EXPECT_EQ(journal, (Steps{"title.Awake", "title.OnEnable", "title.Awake", "title.OnEnable"}));
    ASSERT_NE(a->GetComponent<Named>(), nullptr);
    EXPECT_EQ(a->GetComponent<Named>()->label, "hello");
    a->GetComponent<Named>()->label = "changed";
    EXPECT_EQ(b->GetComponent<Named>()->label, "hello") << "copies are independent";
    EXPECT_NE(a->Find("title"), b->Find("title"));
    EXPECT_EQ(a->Find("title")->parent(), a);
}

// The children go from a, b, c to b, c, a, then to c, b, a. After that a moves under b, so putting
// b under a would make b its own ancestor.
TEST_F(RuntimeLifecycle, SiblingIndexMovesWithinTheParent) {
    Node* root = rt().Scene().CreateChild("root");
    Node* a = root->CreateChild("a");
    Node* b = root->CreateChild("b");
    Node* c = root->CreateChild("c");
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->Find("a"), a);
    a->SetParent(b);
    EXPECT_EQ(root->Find("b/a"), a);
    b->SetParent(a);  // a cycle is refused
    EXPECT_EQ(b->parent(), root);
}

// Pausing and resuming arrive as one callback with a flag. The second Quit changes nothing, so a
// component can do its closing work there without guarding against a repeat.
TEST_F(RuntimeLifecycle, QuitAndPauseReachEveryActiveComponent) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* app = rt().Scene().CreateChild("app")->AddComponent<App>();
    rt().SetPaused(true);
    rt().SetPaused(false);
    rt().Quit();
    rt().Quit();
    EXPECT_EQ(app->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(rt().quitRequested());
}

// Copies go through the registry, as layout components do.
FOLIMO_REGISTER_COMPONENT(Recorder);
// Recorder and Named are the types that sit on templates passed to Instantiate. The other
// components here are added straight to scene nodes and need no entry; a new type used in a
// template does.
FOLIMO_REGISTER_COMPONENT(Named);

}  // namespace
