// The frame keeps cached answers (active-in-hierarchy, per-type lookups, which components have an
// Update): these check that every change that should refresh them does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// Shared by all the recording components below; each test that reads it clears it first, so
// nothing carries over from the test before.
std::vector<std::string> calls;

// Has a Start but no Update, so it shows whether Start depends on a component being in the update
// list.
struct StartOnly : Component {
    std::string tag;
    explicit StartOnly(std::string t) : tag(std::move(t)) {}
    void Start() override { calls.push_back(tag + ".Start"); }
};

struct Ticker : Component {
    std::string tag;
    explicit Ticker(std::string t) : tag(std::move(t)) {}
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".Late"); }
};

// Turns another component on from its Update: the other one gets Start and Update this frame.
struct Enabler : Component {
    Component* target = nullptr;
    void Update() override {
        if (target) target->SetEnabled(true);
        // Dropped after the first Update, so the switch happens once.
        target = nullptr;
    }
};

// Overrides no frame hook, which makes it a plain target for lookups.
struct Marker : Component {};

struct LateOnly : Component {
    std::string tag;
    explicit LateOnly(std::string t) : tag(std::move(t)) {}
    void LateUpdate() override { calls.push_back(tag + ".Late"); }
};

// Deletes an object at once from its Update, then makes a new ticker (which may land on the
// freed memory): neither the dead one nor the newcomer runs in this step.
struct Killer : Component {
    // Cleared once used, so later frames neither delete nor create anything.
    GameObject* victim = nullptr;
    void Update() override {
        if (!victim) return;
        GetGameObject().Manager().DestroyImmediate(*victim);
        victim = nullptr;
        GetGameObject().Manager().CreateObject("new").AddComponent<Ticker>("n");
    }
};

TEST(FrameCache, StartRunsWithoutUpdateAndTickersKeepTheirOrder) {
    calls.clear();
    HeadlessApp h;
    GameObject& a = h.Make("a");
    a.AddComponent<Ticker>("a");
    a.AddComponent<StartOnly>("s");
    GameObject& b = h.Make("b");
    Enabler& enabler = b.AddComponent<Enabler>();
    GameObject& c = h.Make("c");
    Ticker& late = c.AddComponent<Ticker>("c");
    // Off before the first frame, so its Update there can come only from the Enabler, which sits
    // on an earlier object.
    late.SetEnabled(false);
    enabler.target = &late;
    h.app.RunFrame(0.01);
    // Start takes the component's own place in the update walk, between a and c, and the late
    // updates follow in a second walk over the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "s.Start", "c.Update", "a.Late", "c.Late"}));
    calls.clear();
    h.app.RunFrame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "c.Update", "a.Late", "c.Late"}));
    // A component added later still gets its Start before the next Update.
    calls.clear();
    // Added last, but to the middle object: t.Start still comes before c.Update, so the order goes
    // by the object's place and not by when the component was added.
    b.AddComponent<StartOnly>("t");
    h.app.RunFrame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "t.Start", "c.Update", "a.Late", "c.Late"}));
}

TEST(FrameCache, ComponentsDeletedDuringTheStepAreSkipped) {
    calls.clear();
    HeadlessApp h;
    h.Make("a").AddComponent<Ticker>("a");
    Killer& killer = h.Make("k").AddComponent<Killer>();
    GameObject& victim = h.Make("v");
    victim.AddComponent<Ticker>("v");
    h.Make("b").AddComponent<Ticker>("b");
    killer.victim = &victim;
    h.app.RunFrame(0.01);
    // The victim's turn would have come after the killer's, yet it gets neither Update nor
    // LateUpdate. The new ticker is also left out of the late walk of the frame it was made in.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.Late", "b.Late"}));
    calls.clear();
    h.app.RunFrame(0.01);
    // From the next frame on the newcomer runs, last because its object was made last.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "n.Update", "a.Late", "b.Late", "n.Late"}));
}

// Mixes types with no hook, Start alone and LateUpdate alone on one object, first while the types
// are new and then when they are known. Being skipped for one hook must not cost a type its other
// hook.
TEST(FrameCache, TypesSeenWithoutFrameHooksLeaveOtherTypesTheirHooks) {
    calls.clear();
    HeadlessApp h;
    std::vector<Component*> late;
    // The second round's types are known by then.
    for (const std::string& round : {std::string("1"), std::string("2")}) {
        GameObject& o = h.Make(round.c_str());
        o.AddComponent<Marker>();
        o.AddComponent<StartOnly>("s" + round);
        late.push_back(&o.AddComponent<LateOnly>("l" + round));
        // A second Marker that is switched off adds a disabled component without hooks to the mix.
        o.AddComponent<Marker>().SetEnabled(false);
        h.app.RunFrame(0.01);
    }
    // Each Start appears once, in its own round, while l1 runs late in both frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"s1.Start", "l1.Late", "s2.Start", "l1.Late", "l2.Late"}));
    calls.clear();
    // Switched off and on between frames, l1 must be listed once and still come before l2.
    late[0]->SetEnabled(false);
    late[0]->SetEnabled(true);
    h.Make("3").AddComponent<StartOnly>("s3");
    h.app.RunFrame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"s3.Start", "l1.Late", "l2.Late"}));
}

TEST(FrameCache, ActiveInHierarchyFollowsEveryChange) {
    HeadlessApp h;
    GameObject& root = h.Make("root");
    GameObject& mid = h.Make("mid", &root.GetTransform());
    GameObject& leaf = h.Make("leaf", &mid.GetTransform());
    GameObject& other = h.Make("other");
    // Reading the answer first gives it a chance to be stored, so the checks after each change
    // would catch a stale one.
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    // Two levels below the change, so the refresh has to reach the whole subtree and not just the
    // direct children.
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(mid.ActiveInHierarchy());
    leaf.GetTransform().SetParent(&other.GetTransform());  // out from under the inactive root
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    other.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Without a parent an object's own switch decides, and leaf was never switched off itself.
    leaf.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    mid.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(mid.ActiveInHierarchy());
    root.SetActive(true);
    other.SetActive(true);
    // Rebuilds the chain root, mid, leaf, so that switching off the middle can be checked
    // downwards and upwards: leaf goes off, root stays on.
    mid.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&mid.GetTransform());
    mid.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(root.ActiveInHierarchy());
    GameObject& late = h.Make("late", &mid.GetTransform());  // made under an inactive parent
    GameObject& deep = h.Make("deep", &late.GetTransform());
    // An object made under an inactive parent starts out inactive in the hierarchy, though its own
    // switch is on.
    EXPECT_FALSE(deep.ActiveInHierarchy());
    late.SetActive(false);
    // Switching mid on reaches leaf but stops at late, whose own switch is off, so deep below it
    // stays off too.
    mid.SetActive(true);  // an inactive child keeps its subtree off
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(late.ActiveInHierarchy());
    EXPECT_FALSE(deep.ActiveInHierarchy());
    late.SetActive(true);
    EXPECT_TRUE(deep.ActiveInHierarchy());
}

TEST(FrameCache, FindObjectsOfTypeSeesAddsRemovalsAndActivation) {
    HeadlessApp h;
    SceneManager& s = h.scenes();
    GameObject& a = h.Make("a");
    GameObject& b = h.Make("b");
    Marker& mb = b.AddComponent<Marker>();
    // Filled before a gets its Marker, so the next lookup has to place an addition in front of a
    // known entry.
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&mb}));
    Marker& ma = a.AddComponent<Marker>();  // an earlier object comes first
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&ma, &mb}));
    a.SetActive(false);
    // A plain lookup skips inactive objects; passing true takes them in, and a then comes first
    // again.
    EXPECT_EQ(s.FindObjectOfType<Marker>(), &mb);
    EXPECT_EQ(s.FindObjectOfType<Marker>(true), &ma);
    // Deletes the component and not its object, which is why b is still counted by the last check.
    s.DestroyImmediate(mb);
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), std::vector<Marker*>{});
    EXPECT_EQ(s.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&ma}));
    GameObject& c = h.Make("c");
    Marker& mc = c.AddComponent<Marker>();
    EXPECT_EQ(s.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&ma, &mc}));
    // In a frame a destroyed one disappears from lookups at once, though it lives to the frame's end.
    s.BeginFrame();
    s.Destroy(c);
    // Asked between BeginFrame and EndFrame, where Destroy is put off: the lookup must leave the
    // object out before it is really deleted.
    EXPECT_EQ(s.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&ma}));
    s.EndFrame();
    s.DestroyImmediate(a);
    EXPECT_EQ(s.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(s.FindObjectsOfType<Transform>().size(), 1u);  // b is left
}

// The per-type lists, once made, take in objects and components made later (in creation order)
// and let go of a destroyed subtree.
TEST(FrameCache, TypeListsFollowObjectsMadeAfterTheFirstLookup) {
    HeadlessApp h;
    SceneManager& s = h.scenes();
    GameObject& a = h.Make("a");
    EXPECT_EQ(s.FindObjectsOfType<Transform>(), (std::vector<Transform*>{&a.GetTransform()}));
    // An empty answer is a list as well, and the Marker added later has to find its way into it.
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), std::vector<Marker*>{});
    GameObject& b = h.Make("b");
    GameObject& child = h.Make("child");
    child.GetTransform().SetParent(&b.GetTransform(), false);
    // The child's Marker is added before a's, yet a's comes first below, because lists go by the
    // order of the objects.
    Marker& mc = child.AddComponent<Marker>();
    Marker& ma = a.AddComponent<Marker>();
    EXPECT_EQ(s.FindObjectsOfType<Transform>(),
              (std::vector<Transform*>{&a.GetTransform(), &b.GetTransform(), &child.GetTransform()}));
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&ma, &mc}));
    // Deleting b takes its child along, so both lists lose entries from an object that was not
    // named in the call.
    s.DestroyImmediate(b);
    EXPECT_EQ(s.FindObjectsOfType<Transform>(), (std::vector<Transform*>{&a.GetTransform()}));
    EXPECT_EQ(s.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&ma}));
}

// What an engine learnt of a component type is its own: the next engine (its manager perhaps
// where the last one was) learns the type afresh and keeps its components in its own lists.
TEST(FrameCache, AnEngineAfterAnotherKeepsATypesComponentsInItsOwnLists) {
    // Each round builds and tears down a whole engine, so a type learnt by one is met again by the
    // next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HeadlessApp h;
        SceneManager& s = h.scenes();
        // Must be empty before anything is made: an entry here would be left over from the engine
        // of the round before.
        EXPECT_EQ(s.FindObjectsOfType<Marker>(), std::vector<Marker*>{});
        Marker& m = h.Make("m").AddComponent<Marker>();
        EXPECT_EQ(s.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&m}));
    }
}

// Every hook, with an optional action run from Awake, OnEnable or OnDisable.
struct Scripted : Component {
    std::string tag;
    std::function<void()> onAwake, onEnable, onDisable;
    explicit Scripted(std::string t) : tag(std::move(t)) {}
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".Late"); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
    // The hook is recorded before its action runs, so whatever the action sets off is listed after
    // it. The action may delete this very component, so nothing here touches a member afterwards.
    void Note(const char* hook, const std::function<void()>& action) {
        calls.push_back(tag + "." + hook);
        if (action) action();
    }
};

// Switched off, a component keeps its place in the steps: on again it runs there, with no
// second Start; deleted while off it is gone from them.
TEST(FrameCache, SwitchedOffAndOnAComponentKeepsItsPlaceInTheSteps) {
    calls.clear();
    HeadlessApp h;
    h.Make("a").AddComponent<Ticker>("a");
    GameObject& bo = h.Make("b");
    Scripted& b = bo.AddComponent<Scripted>("b");
    h.Make("c").AddComponent<Ticker>("c");
    b.SetEnabled(false);
    b.SetEnabled(true);
    h.app.RunFrame(0.01);
    // The first four entries come straight from adding and switching, before any frame. The frame
    // then gives one Start, at b's place between a and c.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnEnable", "a.Update",
                                               "b.Start", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    calls.clear();
    b.SetEnabled(false);
    h.app.RunFrame(0.01);
    b.SetEnabled(true);
    h.app.RunFrame(0.01);
    // The first frame passes over b entirely. Switched on again it gets OnEnable but neither Awake
    // nor Start, and returns between a and c, not at the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnDisable", "a.Update", "c.Update", "a.Late", "c.Late", "b.OnEnable",
                                               "a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    calls.clear();
    b.SetEnabled(false);
    h.scenes().DestroyImmediate(bo);
    h.app.RunFrame(0.01);
    // OnDisable comes from the switch; the deletion adds OnDestroy but no second OnDisable, since
    // the component was already off.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "a.Update", "c.Update", "a.Late",
                                               "c.Late"}));
}

// Switching a subtree on or off walks on over the rest when a hook deletes part of it at once.
TEST(FrameCache, ASwitchWalksOnWhenAHookDeletesPartOfTheSubtree) {
    // One switch of the root over the children a (with two components), v and z. The script sets
    // which hook deletes what, and expected lists the hooks in order.
    struct Case {
        const char* name;
        bool switchOn;
        std::function<void(Scripted& a, Scripted& alsoOnA, GameObject& v)> script;
        std::vector<std::string> expected;
        // The root has three children, so 2 means that v was deleted and 3 that just a component
        // was.
        int childrenLeft;
    };
    const std::vector<Case> cases = {
        {"off: a later object", false,
         [](Scripted& a, Scripted&, GameObject& v) {
             // v is still on when a's hook deletes it, so it gets OnDisable and OnDestroy in the
             // middle of the walk, before a2 has its turn. The walk then has to pass the gap and
             // reach z.
             a.onDisable = [&v] { v.Manager().DestroyImmediate(v); };
         },
         {"a.OnDisable", "v.OnDisable", "v.OnDestroy", "a2.OnDisable", "z.OnDisable"},
         2},
        {"off: the next component of the same object", false,
         [](Scripted& a, Scripted& a2, GameObject&) {
             // Here the object stays and loses the component that is next in line, so the walk
             // over a's components shrinks under way. a2 must get its OnDisable once, from the
             // deletion.
             a.onDisable = [&a2] { a2.GetGameObject().Manager().DestroyImmediate(a2); };
         },
         {"a.OnDisable", "a2.OnDisable", "a2.OnDestroy", "v.OnDisable", "z.OnDisable"},
         3},
        {"on: a later object", true,
         [](Scripted& a, Scripted&, GameObject& v) {
             // v is deleted before the switch reaches it, so it was never awake and none of its
             // hooks run, not even OnDestroy.
             a.onEnable = [&v] { v.Manager().DestroyImmediate(v); };
         },
         {"a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "z.Awake", "z.OnEnable"},
         2},
        {"on: its own object from OnEnable", true,
         [](Scripted&, Scripted&, GameObject& v) {
             // By the time of OnEnable both starting hooks have run, so the deletion answers with
             // both closing hooks, OnDisable and OnDestroy.
             auto* s = v.GetComponent<Scripted>();
             s->onEnable = [&v] { v.Manager().DestroyImmediate(v); };
         },
         {"a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "v.Awake", "v.OnEnable", "v.OnDisable", "v.OnDestroy",
          "z.Awake", "z.OnEnable"},
         2},
        {"on: its own object from Awake", true,
         [](Scripted&, Scripted&, GameObject& v) {
             // Deleted from Awake, v was never enabled: OnEnable does not follow, and the deletion
             // calls OnDestroy without OnDisable.
             auto* s = v.GetComponent<Scripted>();
             s->onAwake = [&v] { v.Manager().DestroyImmediate(v); };
         },
         {"a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "v.Awake", "v.OnDestroy", "z.Awake", "z.OnEnable"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        GameObject& root = h.Make("root");
        // Switched off before the children are made, so that their Awake and OnEnable wait for the
        // switch under test.
        if (c.switchOn) root.SetActive(false);
        GameObject& ao = h.Make("a", &root.GetTransform());
        Scripted& a = ao.AddComponent<Scripted>("a");
        Scripted& a2 = ao.AddComponent<Scripted>("a2");
        GameObject& v = h.Make("v", &root.GetTransform());
        v.AddComponent<Scripted>("v");
        h.Make("z", &root.GetTransform()).AddComponent<Scripted>("z");
        c.script(a, a2, v);
        // Drops what building the tree recorded; in the cases that switch off, the components have
        // already had Awake and OnEnable.
        calls.clear();
        root.SetActive(c.switchOn);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(root.GetTransform().ChildCount(), c.childrenLeft);
    }
}

TEST(FrameCache, LookupsOfNoneSeeComponentsAddedLater) {
    HeadlessApp h;
    GameObject& o = h.Make("o");
    // Asking first lets the answer "none" be remembered; the Marker added later must replace it,
    // for the single lookup and for the list.
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(o.GetComponents<Marker>().empty());
    // A component of another type in between must not count as the Marker.
    o.AddComponent<Ticker>("t");
    Marker& m = o.AddComponent<Marker>();
    Marker& m2 = o.AddComponent<Marker>();
    EXPECT_EQ(o.GetComponent<Marker>(), &m);
    EXPECT_EQ(o.GetComponents<Marker>(), (std::vector<Marker*>{&m, &m2}));
    h.scenes().DestroyImmediate(m);
    // The first match is gone, so a remembered pointer to it would dangle; the lookup has to move
    // on to the second.
    EXPECT_EQ(o.GetComponent<Marker>(), &m2);
}

// A component whose Component part does not start it: its look-ups must land on the T inside.
struct Payload {
    // The virtual destructor makes this a polymorphic base with data of its own, which keeps it
    // from being an empty base without a size.
    virtual ~Payload() = default;
    double weight = 1.5;
};
// With Payload first, the Component part lies further inside the object. A lookup that took the
// component's address for the whole object's would be off by that distance.
struct Carried : Payload, Marker {};
// The plain counterpart: one more level of inheritance, with no other base in front.
struct Special : Ticker {
    Special() : Ticker("s") {}
};

TEST(FrameCache, TypeLookupsAnswerAsTheCastWouldForEveryPairOfTypes) {
    HeadlessApp h;
    GameObject& o = h.Make("o");
    Carried& carried = o.AddComponent<Carried>();
    Special& special = o.AddComponent<Special>();
    // Seen through the base type, so the As calls below have to find the real type at run time.
    Component& asComponent = special;
    // Each pair twice: the first answer is learnt, the second read back.
    for (int round = 0; round < 2; ++round) {
        // The cast shifts the pointer to the Marker part, so this compares against the right
        // address inside Carried.
        EXPECT_EQ(o.GetComponent<Marker>(), static_cast<Marker*>(&carried));
        EXPECT_EQ(o.GetComponent<Carried>(), &carried);
        EXPECT_EQ(o.GetComponent<Ticker>(), static_cast<Ticker*>(&special));
        EXPECT_EQ(o.GetComponent<Special>(), &special);
        // A type that is absent from the object has to stay absent when the answer is read back in
        // the second round.
        EXPECT_EQ(o.GetComponent<StartOnly>(), nullptr);
        EXPECT_EQ(GameObject::As<Special>(asComponent), &special);
        EXPECT_EQ(GameObject::As<Carried>(asComponent), nullptr);
        EXPECT_EQ(GameObject::As<Component>(asComponent), &asComponent);
        EXPECT_EQ(GameObject::As<Transform>(o.GetTransform()), &o.GetTransform());
        EXPECT_EQ(h.scenes().FindObjectOfType<Marker>(), static_cast<Marker*>(&carried));
        // A lookup by base type finds the derived component, in the scene's lists as well as on
        // the object.
        EXPECT_EQ(h.scenes().FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{&special}));
    }
    // Reads a member through the pointer found: a wrongly shifted one would hardly give 1.5.
    EXPECT_EQ(o.GetComponent<Carried>()->weight, 1.5);
}

TEST(FrameCache, MainCameraFollowsTagEnableAndDestroy) {
    HeadlessApp h;
    GameObject& first = h.Make("first");
    Camera& plain = first.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &plain);
    GameObject& second = h.Make("second");
    Camera& tagged = second.AddComponent<Camera>();
    // Two untagged cameras: the earlier object keeps the role.
    EXPECT_EQ(Camera::Main(), &plain);
    second.SetTag("MainCamera");
    // The tag wins over the order, and it is set after Main was already answered, so setting a tag
    // has to refresh the answer.
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    tagged.SetEnabled(true);
    // The component is on again but its object is off, which rules the camera out just as
    // disabling it did.
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(), &plain);
    h.scenes().DestroyImmediate(first);
    // The first camera is deleted and the second is still inactive, so there is none, and the
    // deleted one must not be returned.
    EXPECT_EQ(Camera::Main(), nullptr);
    second.SetActive(true);
    EXPECT_EQ(Camera::Main(), &tagged);
}

}  // namespace
