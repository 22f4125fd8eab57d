#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneInstance.h"

namespace {

std::vector<std::string> hooks;

struct Hooked : Component {
    std::string tag;
    explicit Hooked(std::string t = "h") : tag(std::move(t)) {}
    void Awake() override { hooks.push_back(tag + ".Awake"); }
    void OnEnable() override { hooks.push_back(tag + ".OnEnable"); }
    void Start() override { hooks.push_back(tag + ".Start"); }
    void Update() override { hooks.push_back(tag + ".Update"); }
    void LateUpdate() override { hooks.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { hooks.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { hooks.push_back(tag + ".OnDestroy"); }
};

struct Marker : Component {};

TEST(Lifecycle, HooksRunInOrderAndFollowActivation) {
    hooks.clear();
    HeadlessApp h;
    GameObject& o = h.Make();
    o.AddComponent<Hooked>();
    h.app.RunFrame(0.01);
    o.SetActive(false);
    h.app.RunFrame(0.01);
    o.SetActive(true);
    h.app.RunFrame(0.01);
    Destroy(o);
    EXPECT_EQ(hooks, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate",
                                               "h.OnDisable", "h.OnEnable", "h.Update", "h.LateUpdate",
                                               "h.OnDisable", "h.OnDestroy"}));
}

TEST(Lifecycle, InactiveParentDefersAwakeAndDisabledComponentSkipsUpdate) {
    hooks.clear();
    HeadlessApp h;
    GameObject& parent = h.Make("parent");
    parent.SetActive(false);
    GameObject& child = h.Make("child", &parent.GetTransform());
    child.AddComponent<Hooked>("c");
    h.app.RunFrame(0.01);
    EXPECT_TRUE(hooks.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    child.GetComponent<Hooked>()->SetEnabled(false);
    h.app.RunFrame(0.01);
    EXPECT_EQ(hooks.back(), "c.OnDisable");
}

// A branch switched off itself sleeps through its parent's switches and wakes when switched on.
TEST(Lifecycle, ABranchSwitchedOffItselfSleepsThroughItsParentsSwitches) {
    hooks.clear();
    HeadlessApp h;
    GameObject& parent = h.Make("parent");
    h.Make("a", &parent.GetTransform()).AddComponent<Hooked>("a");
    GameObject& off = h.Make("off", &parent.GetTransform());
    off.SetActive(false);
    off.AddComponent<Hooked>("b");
    h.Make("c", &off.GetTransform()).AddComponent<Hooked>("c");
    h.Make("d", &parent.GetTransform()).AddComponent<Hooked>("d");
    hooks.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "d.OnDisable", "a.OnEnable", "d.OnEnable"}));
    hooks.clear();
    off.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(hooks, (std::vector<std::string>{"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "a.OnDisable",
                                               "b.OnDisable", "c.OnDisable", "d.OnDisable"}));
}

// Every hook of a switch sees the new answer of ActiveInHierarchy all over the subtree (deeper
// objects, a branch switched off itself), and a hook that switches a deeper object meanwhile is
// followed by the rest of the walk.
TEST(Lifecycle, HooksOfASwitchSeeTheSubtreesNewAnswers) {
    struct Looks : Component {
        std::vector<GameObject*> seen;
        GameObject* hideOnEnable = nullptr;
        std::vector<std::string> looks;
        void Look(const char* hook) {
            std::string look = hook;
            for (GameObject* o : seen) look += o->ActiveInHierarchy() ? " on" : " off";
            looks.push_back(look);
        }
        void OnEnable() override {
            Look("enable");
            if (hideOnEnable) hideOnEnable->SetActive(false);
        }
        void OnDisable() override { Look("disable"); }
    };
    hooks.clear();
    HeadlessApp h;
    GameObject& top = h.Make("top");
    GameObject& mid = h.Make("mid", &top.GetTransform());
    GameObject& leaf = h.Make("leaf", &mid.GetTransform());
    GameObject& off = h.Make("off", &mid.GetTransform());
    off.SetActive(false);
    leaf.AddComponent<Hooked>("leaf");
    Looks& looks = mid.AddComponent<Looks>();
    looks.seen = {&top, &mid, &leaf, &off};
    top.SetActive(false);
    top.SetActive(true);
    looks.hideOnEnable = &leaf;
    mid.SetActive(false);
    mid.SetActive(true);
    EXPECT_EQ(looks.looks, (std::vector<std::string>{"enable", "disable off off off off",
                                                     "enable on on on off", "disable on off off off",
                                                     "enable on on on off"}));
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(mid.ActiveInHierarchy());
    // Hidden by the hook before the walk reached it, the leaf is not woken again.
    EXPECT_EQ(hooks, (std::vector<std::string>{"leaf.Awake", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable",
                                               "leaf.OnDisable"}));
}

TEST(Destroy, DuringAFrameTakesEffectAtItsEnd) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(*victim);
            sawVictimAfterDestroy = GetGameObject().Manager().Find("victim") == nullptr &&
                                    victim->GetComponent<Marker>() == nullptr && victim->IsDestroyPending();
            victim = nullptr;
        }
    };
    HeadlessApp h;
    GameObject& victim = h.Make("victim");
    victim.AddComponent<Marker>();
    GameObject& child = h.Make("child", &victim.GetTransform());
    WeakRef<GameObject> victimRef(victim), childRef(child);
    Killer& killer = h.Make("killer").AddComponent<Killer>();
    killer.victim = &victim;
    const std::size_t before = h.scenes().ObjectCount();
    h.app.RunFrame(0.01);
    EXPECT_TRUE(killer.sawVictimAfterDestroy);  // hidden from lookups, still in memory during the frame
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(h.scenes().ObjectCount(), before - 2);
}

TEST(Destroy, AComponentAloneGoesAndItsObjectStays) {
    hooks.clear();
    HeadlessApp h;
    GameObject& o = h.Make();
    Hooked& c = o.AddComponent<Hooked>();
    o.AddComponent<Marker>();
    Destroy(c);  // outside a frame: at once
    EXPECT_EQ(o.GetComponent<Hooked>(), nullptr);
    EXPECT_NE(o.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(hooks.back(), "h.OnDestroy");
}

// An object keeps its components in attach order whether they fit inside it or not, through
// removals anywhere and additions after them.
TEST(Destroy, ComponentsKeepTheirOrderThroughRemovalsAtAnyPlace) {
    struct Numbered : Component {
        int n;
        explicit Numbered(int v) : n(v) {}
    };
    HeadlessApp h;
    for (int count : {1, 3, 4, 7})
        for (int removed = 0; removed < count; ++removed) {
            GameObject& o = h.Make();
            std::vector<Numbered*> made;
            for (int i = 0; i < count; ++i) made.push_back(&o.AddComponent<Numbered>(i));
            h.scenes().DestroyImmediate(*made[static_cast<std::size_t>(removed)]);
            o.AddComponent<Numbered>(count);
            std::vector<int> expected, got;
            for (int i = 0; i <= count; ++i)
                if (i != removed) expected.push_back(i);
            for (Numbered* c : o.GetComponents<Numbered>()) got.push_back(c->n);
            EXPECT_EQ(got, expected) << count << " components, the one at " << removed << " removed";
            EXPECT_EQ(o.Components().size(), expected.size());
            EXPECT_EQ(o.GetComponent<Numbered>()->n, expected.front());
            h.scenes().DestroyImmediate(o);
        }
}

// A component carrying `Bytes` of a value, aligned to `Align`.
template <std::size_t Bytes, std::size_t Align = alignof(std::max_align_t)>
struct alignas(Align) Filled : Component {
    std::array<unsigned char, Bytes> bytes;
    explicit Filled(unsigned char v) { bytes.fill(v); }
    bool Holds(unsigned char v) const {
        return std::all_of(bytes.begin(), bytes.end(), [v](unsigned char b) { return b == v; }) &&
               reinterpret_cast<std::uintptr_t>(this) % Align == 0;
    }
};

// Objects and components of every size share the engine's free lists: what each holds stays its
// own while others of its size and of other sizes (past the pooled ones, over-aligned) come and go
// around it, and memory handed back is handed out again whole.
TEST(Destroy, ComponentsOfEverySizeKeepTheirContentsWhileOthersComeAndGo) {
    HeadlessApp h;
    struct Made {
        GameObject* object;
        unsigned char value;
    };
    std::vector<Made> made;
    unsigned char next = 1;
    auto make = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            GameObject& o = h.Make();
            o.AddComponent<Filled<1>>(next);
            o.AddComponent<Filled<200>>(next);
            o.AddComponent<Filled<1000>>(next);
            o.AddComponent<Filled<3000>>(next);
            o.AddComponent<Filled<40, 64>>(next);
            made.push_back({&o, next});
        }
    };
    auto holds = [](const Made& m) {
        const GameObject& o = *m.object;
        return o.GetComponent<Filled<1>>()->Holds(m.value) && o.GetComponent<Filled<200>>()->Holds(m.value) &&
               o.GetComponent<Filled<1000>>()->Holds(m.value) && o.GetComponent<Filled<3000>>()->Holds(m.value) &&
               o.GetComponent<Filled<40, 64>>()->Holds(m.value);
    };
    make(120);
    for (int round = 0; round < 3; ++round) {
        // Every other one goes, a third of the rest swap a component for a new one, then more come.
        std::vector<Made> kept;
        for (std::size_t i = 0; i < made.size(); ++i) {
            GameObject& o = *made[i].object;
            if (i % 2 == 0) {
                h.scenes().DestroyImmediate(o);
                continue;
            }
            if (i % 3 == 0) {
                h.scenes().DestroyImmediate(*o.GetComponent<Filled<200>>());
                o.AddComponent<Filled<200>>(made[i].value);
            }
            kept.push_back(made[i]);
        }
        made = kept;
        make(80);
        for (const Made& m : made) EXPECT_TRUE(holds(m)) << "the object of value " << int(m.value) << " in round " << round;
    }
}

class Scenes : public ::testing::Test {
protected:
    HeadlessApp h;
    std::vector<std::string> loaded;
    Event<const std::string&>::Subscription sub;

    void SetUp() override {
        h.scenes().Register("Main_Menu",
                            [](SceneManager& s) { s.CreateObject("menu").AddComponent<Marker>(); });
        h.scenes().Register("Rummy", [](SceneManager& s) {
            s.CreateObject("table");
            s.CreateObject("deck", &s.CreateObject("table root").GetTransform());
        });
        sub = h.scenes().OnSceneLoaded().Subscribe([this](const std::string& n) { loaded.push_back(n); });
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (GameObject* o : h.scenes().Objects()) out.push_back(o->Name());
        return out;
    }
};

TEST_F(Scenes, LoadDuringAFrameReplacesAllButSurvivorsAtItsEnd) {
    struct Loader : Component {
        std::vector<std::string> seenInFrame;
        bool ask = false;
        void Update() override {
            if (!ask) return;
            ask = false;
            LoadScene("Rummy");
            for (GameObject* o : GetGameObject().Manager().Objects()) seenInFrame.push_back(o->Name());
        }
    };
    h.scenes().LoadScene("Main_Menu");
    GameObject& keeper = h.Make("keeper");
    h.Make("kept child", &keeper.GetTransform());
    DontDestroyOnLoad(keeper);
    Loader& loader = keeper.AddComponent<Loader>();
    loader.ask = true;
    h.app.RunFrame(0.01);
    EXPECT_EQ(loader.seenInFrame, (std::vector<std::string>{"menu", "keeper", "kept child"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"keeper", "kept child", "table", "table root", "deck"}));
    EXPECT_EQ(h.scenes().ActiveSceneName(), "Rummy");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main_Menu", "Rummy"}));
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}

// A scene change tears down root after root; a hook of one may already have taken a later one.
TEST_F(Scenes, ARootDeletedByAnotherRootsHookIsTornDownOnce) {
    struct TakesOther : Hooked {
        GameObject* other = nullptr;
        TakesOther() : Hooked("a") {}
        void OnDestroy() override {
            Hooked::OnDestroy();
            if (other) GetGameObject().Manager().DestroyImmediate(*other);
        }
    };
    h.scenes().Register("Two", [](SceneManager& s) {
        GameObject& a = s.CreateObject("a");
        GameObject& b = s.CreateObject("b");
        s.CreateObject("b child", &b.GetTransform()).AddComponent<Hooked>("c");
        b.AddComponent<Hooked>("b");
        a.AddComponent<TakesOther>().other = &b;
    });
    h.scenes().LoadScene("Two");
    hooks.clear();
    h.scenes().LoadScene("Main_Menu");
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "c.OnDisable",
                                               "b.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"menu"});
}

// The roots' objects are let go of together after every root's hooks: a later root's hook that
// reaches an earlier root finds it dying, and destroying it again runs none of its hooks twice.
// What a hook makes goes with a dying parent, and stays when it is a root of its own.
TEST_F(Scenes, ALaterRootsHookFindsAnEarlierRootDyingAndItsHooksRunOnce) {
    struct ReachesBack : Hooked {
        GameObject* earlier = nullptr;
        ReachesBack() : Hooked("b") {}
        void OnDestroy() override {
            Hooked::OnDestroy();
            SceneManager& scenes = GetGameObject().Manager();
            hooks.push_back(earlier->IsDestroyPending() ? "a is dying" : "a is alive");
            scenes.DestroyImmediate(*earlier);
            scenes.CreateObject("late child", &GetTransform()).AddComponent<Hooked>("late");
            scenes.CreateObject("survivor");
        }
    };
    h.scenes().Register("Two", [](SceneManager& s) {
        GameObject& a = s.CreateObject("a");
        a.AddComponent<Hooked>("a");
        s.CreateObject("a child", &a.GetTransform()).AddComponent<Hooked>("ac");
        s.CreateObject("b").AddComponent<ReachesBack>().earlier = &a;
    });
    h.scenes().LoadScene("Two");
    hooks.clear();
    h.scenes().LoadScene("Main_Menu");
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "ac.OnDisable", "a.OnDestroy", "ac.OnDestroy",
                                               "b.OnDisable", "b.OnDestroy", "a is dying", "late.Awake",
                                               "late.OnEnable"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"survivor", "menu"}));
}

// A hook that destroys at once the tree being torn down (its own object, a child, itself) leaves
// it to the teardown in progress, which goes on over live objects; what the hook makes anew stays.
TEST_F(Scenes, AHookDestroyingItsOwnTreeAtOnceLeavesItToTheTeardown) {
    struct RemakesItself : Hooked {
        GameObject* child = nullptr;
        RemakesItself() : Hooked("a") {}
        void OnDestroy() override {
            Hooked::OnDestroy();
            SceneManager& scenes = GetGameObject().Manager();
            scenes.DestroyImmediate(*child);
            scenes.DestroyImmediate(static_cast<Component&>(*this));
            scenes.DestroyImmediate(GetGameObject());
            scenes.CreateObject("again");
        }
    };
    for (const bool sceneChange : {true, false}) {
        SCOPED_TRACE(sceneChange ? "scene change" : "destroyed at once");
        h.scenes().Register("One", [](SceneManager& s) {
            GameObject& a = s.CreateObject("a");
            GameObject& child = s.CreateObject("a child", &a.GetTransform());
            child.AddComponent<Hooked>("c");
            a.AddComponent<RemakesItself>().child = &child;
            a.AddComponent<Hooked>("a2");
        });
        h.scenes().LoadScene("One");
        hooks.clear();
        if (sceneChange) h.scenes().LoadScene("Main_Menu");
        else h.scenes().DestroyImmediate(*h.scenes().Find("a"));
        EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "a2.OnDisable", "c.OnDisable", "a.OnDestroy",
                                                   "a2.OnDestroy", "c.OnDestroy"}));
        EXPECT_EQ(Names(), sceneChange ? (std::vector<std::string>{"again", "menu"})
                                       : (std::vector<std::string>{"again"}));
    }
}

// What a hook moves into a dying tree goes with it; what it moves out stays.
TEST_F(Scenes, WhatATeardownHookMovesInGoesAndWhatItMovesOutStays) {
    struct Mover : Component {
        Transform* in = nullptr;
        Transform* out = nullptr;
        Transform* keeper = nullptr;
        void OnDisable() override {
            in->SetParent(&GetTransform());
            out->SetParent(keeper);
        }
    };
    GameObject* keeper = nullptr;
    h.scenes().Register("Moves", [&keeper](SceneManager& s) {
        keeper = &s.CreateObject("keeper");
        s.DontDestroyOnLoad(*keeper);
        GameObject& in = s.CreateObject("in", &keeper->GetTransform());
        GameObject& a = s.CreateObject("a");
        GameObject& out = s.CreateObject("out", &a.GetTransform());
        Mover& m = a.AddComponent<Mover>();
        m.in = &in.GetTransform();
        m.out = &out.GetTransform();
        m.keeper = &keeper->GetTransform();
    });
    h.scenes().LoadScene("Moves");
    h.scenes().LoadScene("Main_Menu");
    EXPECT_EQ(Names(), (std::vector<std::string>{"keeper", "out", "menu"}));
    EXPECT_EQ(keeper->GetTransform().ChildCount(), 1);
}

// A scene whose early root gets many children late (as the card views come under "Cards"), with
// a kept object made among them: every object of the scene goes, the kept ones stay, and the
// per-type lists hold only what is left.
TEST_F(Scenes, ASceneWithManyLateChildrenOfAnEarlyRootGoesWhole) {
    h.scenes().Register("Wide", [](SceneManager& s) {
        GameObject& early = s.CreateObject("early");
        for (int i = 0; i < 5; ++i) s.CreateObject("root").AddComponent<Marker>();
        for (int i = 0; i < 150; ++i) {
            s.CreateObject("late", &early.GetTransform()).AddComponent<Marker>();
            if (i == 70) {
                GameObject& keeper = s.CreateObject("keeper");
                s.CreateObject("kept child", &keeper.GetTransform()).AddComponent<Marker>();
                s.DontDestroyOnLoad(keeper);
            }
        }
    });
    h.scenes().LoadScene("Wide");
    ASSERT_EQ(FindObjectsOfType<Marker>().size(), 156u);
    h.scenes().LoadScene("Main_Menu");
    EXPECT_EQ(Names(), (std::vector<std::string>{"keeper", "kept child", "menu"}));
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
}

// Kept objects made before any scene (as the app's own are) stay first: every change takes the
// rest whole. The kept ones go on stepping, stay in the per-type lists and can be torn down later;
// a dying component switched off (a hole in the step lists) goes too.
TEST_F(Scenes, KeptObjectsMadeFirstGoOnWhileEachSceneGoesWhole) {
    GameObject& keeper = h.Make("keeper");
    keeper.AddComponent<Hooked>("k");
    keeper.AddComponent<Marker>();
    DontDestroyOnLoad(keeper);
    h.scenes().Register("Stepped", [](SceneManager& s) {
        GameObject& a = s.CreateObject("a");
        a.AddComponent<Hooked>("a");
        a.AddComponent<Marker>();
        s.CreateObject("a child", &a.GetTransform()).AddComponent<Hooked>("off");
    });
    ASSERT_EQ(FindObjectsOfType<Marker>().size(), 1u);  // the per-type list is made now
    for (const char* scene : {"Stepped", "Main_Menu", "Stepped", "Rummy"}) {
        SCOPED_TRACE(scene);
        h.scenes().LoadScene(scene);
        h.app.RunFrame(0.01);
        if (GameObject* child = h.scenes().Find("a child")) child->GetComponent<Hooked>()->SetEnabled(false);
        h.app.RunFrame(0.01);
        hooks.clear();
        h.app.RunFrame(0.01);
        const bool stepped = std::string(scene) == "Stepped";
        EXPECT_EQ(hooks, stepped ? (std::vector<std::string>{"k.Update", "a.Update", "k.LateUpdate", "a.LateUpdate"})
                                 : (std::vector<std::string>{"k.Update", "k.LateUpdate"}));
        EXPECT_EQ(FindObjectsOfType<Marker>().size(), std::string(scene) == "Rummy" ? 1u : 2u);
        EXPECT_EQ(Names().front(), "keeper");
    }
    hooks.clear();
    h.scenes().DestroyImmediate(keeper);
    h.app.RunFrame(0.01);
    EXPECT_EQ(hooks, (std::vector<std::string>{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"table", "table root", "deck"}));
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
}

TEST_F(Scenes, UnknownSceneChangesNothing) {
    h.scenes().LoadScene("Main_Menu");
    h.scenes().LoadScene("Nowhere");
    EXPECT_EQ(h.scenes().ActiveSceneName(), "Main_Menu");
    EXPECT_EQ(Names(), std::vector<std::string>{"menu"});
}

struct Manager : Component, SceneInstance<Manager> {};

TEST_F(Scenes, GetInstanceFindsTheOneInTheSceneAndForgetsItWhenItDies) {
    h.scenes().Register("Lobby", [](SceneManager& s) {
        GameObject& o = s.CreateObject("manager");
        o.AddComponent<Manager>();
        o.SetActive(false);  // inactive ones count
    });
    EXPECT_EQ(Manager::GetInstance(), nullptr);
    h.scenes().LoadScene("Lobby");
    Manager* m = Manager::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "manager");
    h.scenes().LoadScene("Main_Menu");
    EXPECT_EQ(Manager::GetInstance(), nullptr);
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    HeadlessApp h;
    Transform& parent = h.Make("p").GetTransform();
    Transform& child = h.Make("c").GetTransform();
    parent.SetPosition({2, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetPosition({2, 2, 0});
    ASSERT_TRUE(child.SetParent(&parent));
    EXPECT_NEAR(child.Position().x, 2, 1e-5);
    EXPECT_NEAR(child.Position().y, 2, 1e-5);
    EXPECT_NEAR(child.LocalPosition().x, 1, 1e-5);  // (0, 2) unturned by 90° and halved
    EXPECT_NEAR(child.LocalPosition().y, 0, 1e-5);
    EXPECT_FALSE(parent.SetParent(&child));
    EXPECT_EQ(parent.Find("c"), &child);
    child.SetParent(nullptr, false);
    EXPECT_NEAR(child.Position().x, 1, 1e-5);
}

}  // namespace
