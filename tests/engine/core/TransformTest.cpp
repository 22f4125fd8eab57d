// Transform maths: points to and from a chain of parents that are moved, turned and scaled
// (flat ones too), a kept world position that follows every change above it, and a touch area's
// test of a point against its box.

#include <gtest/gtest.h>

#include <functional>

#include "HeadlessApp.h"
#include "engine/core/BoxCollider2D.h"
#include "engine/core/GameObject.h"

namespace {

// Local pose of one link in a parent chain, with the turn in degrees. The tests brace-fill it by
// position, so the order position, euler, scale matters.
struct Level {
    Vector3 position, euler, scale;
};

TEST(TransformMaths, PointsGoThereAndBackThroughMovedTurnedAndScaledParents) {
    HeadlessApp h;
    const Level plain{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    const Level moved{{2, -1, 5}, {0, 0, 0}, {1, 1, 1}};
    const Level turned{{-3, 4, 0}, {0, 0, 30}, {1, 1, 1}};
    const Level scaled{{1, 1, 0}, {0, 0, 0}, {0.75f, 0.75f, 0.75f}};
    const Level both{{0.5f, 0, 0}, {0, 0, -90}, {2, 0.5f, 1}};
    // Each chain runs from the topmost object down, and its last entry is the transform under
    // test. In {both, moved, turned} a 30° turn sits below a (2, 0.5) scale, which shears the
    // result: no single position, turn and scale can express it, so the way back has to undo the
    // chain properly.
    const std::vector<std::vector<Level>> chains = {
        {plain}, {moved, plain}, {plain, turned, scaled}, {both, moved, turned}, {scaled, both, scaled, turned}};
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Transform* parent = nullptr;
        for (const Level& l : chains[c]) {
            // The previous link is passed as the parent. The first link gets null and becomes a
            // root.
            GameObject& o = GameObject::Create("level", parent);
            Transform& t = o.GetTransform();
            t.SetLocalPosition(l.position);
            t.SetLocalEulerAngles(l.euler);
            t.SetLocalScale(l.scale);
            parent = &t;
        }
        const Vector3 local{0.3f, -1.7f, 0};
        const Vector3 world = parent->TransformPoint(local);
        const Vector3 back = parent->InverseTransformPoint(world);
        EXPECT_NEAR(back.x, local.x, 1e-4f) << "chain " << c;
        EXPECT_NEAR(back.y, local.y, 1e-4f) << "chain " << c;
        // The overload that also reports the scale must agree with the plain one and with
        // LossyScale(), so no tolerance is given here, unlike the round trip above.
        Vector3 scale;
        const Vector3 again = parent->InverseTransformPoint(world, scale);
        EXPECT_EQ(again, back) << "chain " << c;
        EXPECT_EQ(scale, parent->LossyScale()) << "chain " << c;
        // A root has no parent to go through, so its local position already is its world position.
        EXPECT_EQ(parent->Position(), parent->Parent() ? parent->Parent()->TransformPoint(parent->LocalPosition())
                                                       : parent->LocalPosition());
    }
}

// The position walked up the parents afresh, without anything kept.
Vector3 WalkedPosition(const Transform& t) {
    // Position() is not called here, so the check does not simply compare a kept value with
    // itself.
    return t.Parent() ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition();
}

TEST(TransformMaths, AKeptPositionFollowsEveryMoveTurnScaleAndParentChangeAbove) {
    HeadlessApp h;
    struct Change {
        const char* name;
        // The tip is not handed over: it is never changed directly and has to follow what happens
        // above it.
        std::function<void(Transform& top, Transform& mid, Transform& leaf)> apply;
    };
    // Passing false to SetParent keeps the local pose, so the world position jumps: the mid, at
    // (1.5, 1.75) under the top, lands on (0.5, -0.25) once it has no parent.
    const std::vector<Change> changes = {
        {"top moved", [](Transform& top, Transform&, Transform&) { top.SetLocalPosition({4, -2, 1}); }},
        {"mid placed in the world", [](Transform&, Transform& mid, Transform&) { mid.SetPosition({-1, 3, 0}); }},
        {"top turned", [](Transform& top, Transform&, Transform&) { top.SetLocalEulerAngles({0, 0, 45}); }},
        {"mid turned in the world", [](Transform&, Transform& mid, Transform&) { mid.SetEulerAngles({0, 0, -60}); }},
        {"mid scaled", [](Transform&, Transform& mid, Transform&) { mid.SetLocalScale({2, 0.5f, 1}); }},
        {"leaf to the top, kept where it was",
         [](Transform& top, Transform&, Transform& leaf) { leaf.SetParent(&top, true); }},
        {"leaf to the top, its local pose kept",
         [](Transform& top, Transform&, Transform& leaf) { leaf.SetParent(&top, false); }},
        {"mid to no parent", [](Transform&, Transform& mid, Transform&) { mid.SetParent(nullptr, false); }},
    };
    // Positions are read before the change so that there is something kept to go stale. Each
    // change is tried after both ways of reading, on a new chain of four.
    for (const bool askAll : {true, false}) {
        for (const Change& change : changes) {
            GameObject& top = GameObject::Create("top");
            GameObject& mid = GameObject::Create("mid", &top.GetTransform());
            GameObject& leaf = GameObject::Create("leaf", &mid.GetTransform());
            GameObject& tip = GameObject::Create("tip", &leaf.GetTransform());
            // The offsets below the top are non-zero so that a turn or scale above really moves
            // the lower objects; at zero offset they would stay put and a stale position could
            // pass.
            top.GetTransform().SetLocalPosition({1, 2, 0});
            mid.GetTransform().SetLocalPosition({0.5f, -0.25f, 0});
            mid.GetTransform().SetLocalEulerAngles({0, 0, 30});
            leaf.GetTransform().SetLocalPosition({3, 1, 0});
            leaf.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
            tip.GetTransform().SetLocalPosition({-2, 0.75f, 0});
            const std::vector<Transform*> all = {&top.GetTransform(), &mid.GetTransform(), &leaf.GetTransform(),
                                                 &tip.GetTransform()};
            // Asked from the bottom only, the levels above were never asked for theirs.
            if (askAll)
                for (Transform* t : all) t->Position();
            else
                tip.GetTransform().Position();
            change.apply(top.GetTransform(), mid.GetTransform(), leaf.GetTransform());
            for (Transform* t : all)
                EXPECT_EQ(t->Position(), WalkedPosition(*t))
                    << change.name << ", " << t->Name() << (askAll ? "" : ", the tip asked alone");
        }
    }
}

TEST(TransformMaths, ATouchAreaScaledFlatAnywhereAboveIsHitByNothing) {
    HeadlessApp h;
    GameObject& top = GameObject::Create("top");
    GameObject& card = GameObject::Create("card", &top.GetTransform());
    card.GetTransform().SetLocalPosition({1, 0, 0});
    card.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& area = card.AddComponent<BoxCollider2D>();
    area.Size = {2, 4};
    // Relative to the card the point is (1.9, 0.5), which unturned by 90° is (0.5, -1.9), inside
    // the half size of 1 by 2. The next point becomes (1.5, 0), outside the short side.
    EXPECT_TRUE(area.OverlapPoint({2.9f, 0.5f}));  // turned: the long side lies along x
    EXPECT_FALSE(area.OverlapPoint({1, 1.5f}));
    // The point asked below is the card's own centre, so only the flat scale can make it miss.
    // World y is the card's local x after the turn.
    top.GetTransform().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(area.OverlapPoint({1, 0}));
    // The parent's scale is restored first, so that the next miss comes from the card's own zero
    // scale alone.
    top.GetTransform().SetLocalScale({1, 1, 1});
    card.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(area.OverlapPoint({1, 0}));
}

}  // namespace
