/*
 * Checks the item pool and the singleton lookup against real scene objects. Each pool test holds
 * its own queue and hands it to the pooling functions with a template callback, a place and a
 * parent, so that queue carries the pool from one call to the next. An item leaves the queue when
 * it is taken and rejoins it through the return call. The template counts its calls, which tells a
 * reused item from a newly made one.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/ObjectPooling.h"
#include "ui/Singleton.h"

namespace {

class PoolTest : public UiTest {
protected:
    ObjectPooling::ItemTemplate Template() {
        // The callback captures the fixture, so it must not be called after the test has ended.
        return [this](Transform* parent) -> GameObject& {
            ++made;
            return GameObject::Create("Item", parent);
        };
    }
    int made = 0;
};

TEST_F(PoolTest, FilledPoolHandsOutShownItemsAndTakesThemBack) {
    GameObject& place = GameObject::Create("Place");
    place.GetTransform().SetPosition({3, 4, 0});
    // The place is turned on purpose: at zero rotation the angle check below would pass even if
    // items copied it.
    place.GetTransform().SetEulerAngles({0, 0, 45});
    GameObject& parent = GameObject::Create("Parent");
    ObjectPooling::ItemQueue queue;
    ObjectPooling::InitializeObjectPooling(queue, 5, Template(), &place.GetTransform(),
                                           &parent.GetTransform());
    ASSERT_EQ(queue.size(), 5u);
    for (const auto& item : queue) {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(item->GetTransform().Parent(), &parent.GetTransform());
        EXPECT_EQ(item->GetTransform().Position(), (Vector3{3, 4, 0}));
        EXPECT_EQ(item->GetTransform().EulerAngles(), Vector3::Zero());  // without the place's rotation
    }

    // Remember the front before taking, because taking removes it. Items leave at the front and
    // come back at the back.
    GameObject* first = queue.front().Get();
    GameObject* taken = ObjectPooling::GetItemFromObjectPool(queue, Template(), &place.GetTransform(),
                                                             &parent.GetTransform());
    EXPECT_EQ(taken, first);
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_EQ(queue.size(), 4u);

    ObjectPooling::ReturnItemItQueue(queue, taken);
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(queue.back().Get(), taken);
    // Given back twice, it is still queued once (two takers would share it otherwise).
    ObjectPooling::ReturnItemItQueue(queue, taken);
    EXPECT_EQ(queue.size(), 5u);
    ObjectPooling::ReturnItemItQueue(queue, nullptr);
    EXPECT_EQ(queue.size(), 5u);
    EXPECT_EQ(made, 5);
}

TEST_F(PoolTest, EmptyPoolMakesAHiddenCopyThatJoinsOnlyWhenReturned) {
    GameObject& place = GameObject::Create("Place");
    ObjectPooling::ItemQueue queue;
    GameObject* fresh =
        ObjectPooling::GetItemFromObjectPool(queue, Template(), &place.GetTransform(), nullptr);
    ASSERT_NE(fresh, nullptr);
    // Unlike an item taken from a filled queue, a new copy comes out hidden, so the taker has to
    // show it.
    EXPECT_FALSE(fresh->ActiveSelf());
    EXPECT_TRUE(queue.empty());
    ObjectPooling::ReturnItemItQueue(queue, fresh);
    EXPECT_EQ(queue.size(), 1u);
}

TEST_F(PoolTest, NothingWithoutTemplateOrPlaceAndDeadItemsAreSkipped) {
    GameObject& place = GameObject::Create("Place");
    ObjectPooling::ItemQueue queue;
    // Each of these calls lacks one thing: the template, the place, then the count. The null
    // parent is not the reason nothing is made, as the fill of two further down passes it too.
    ObjectPooling::InitializeObjectPooling(queue, 3, {}, &place.GetTransform(), nullptr);
    ObjectPooling::InitializeObjectPooling(queue, 3, Template(), nullptr, nullptr);
    ObjectPooling::InitializeObjectPooling(queue, 0, Template(), &place.GetTransform(), nullptr);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(ObjectPooling::GetItemFromObjectPool(queue, {}, &place.GetTransform(), nullptr), nullptr);
    EXPECT_EQ(ObjectPooling::GetItemFromObjectPool(queue, Template(), nullptr, nullptr), nullptr);

    ObjectPooling::InitializeObjectPooling(queue, 2, Template(), &place.GetTransform(), nullptr);
    GameObject* doomed = queue.front().Get();
    GameObject* survivor = queue.back().Get();
    // The front item dies while still queued, so taking must step over its entry and hand out the
    // second.
    app->GetEngine().Scenes().DestroyImmediate(*doomed);
    EXPECT_EQ(ObjectPooling::GetItemFromObjectPool(queue, Template(), &place.GetTransform(), nullptr),
              survivor);
}

class Keeper : public Component, public Singleton<Keeper> {};

TEST_F(PoolTest, SingletonFindsTheSceneObjectAndForgetsItWhenGone) {
    EXPECT_EQ(Keeper::GetInstance(), nullptr);
    GameObject& object = GameObject::Create("Keeper");
    object.SetActive(false);
    Keeper& keeper = object.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::GetInstance(), &keeper);  // inactive ones count
    // Destroyed at once, because the lookup is checked on the next line with no frame run between.
    app->GetEngine().Scenes().DestroyImmediate(object);
    EXPECT_EQ(Keeper::GetInstance(), nullptr);
}

}  // namespace
