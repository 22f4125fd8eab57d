#pragma once

#include <deque>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Transform;

// A queue of reusable objects. Our engine has no prefab cloning, so a template is a function that
// builds one copy under the given parent.
class ObjectPooling {
public:
    using ItemQueue = std::deque<WeakRef<GameObject>>;
    using ItemTemplate = std::function<GameObject&(Transform* parent)>;

    // Creates poolSize copies at the creation place's position, unrotated, under itemParent, each
    // queued and hidden. Nothing without a template or a creation place.
    static void InitializeObjectPooling(ItemQueue& queueToAdd, int poolSize, const ItemTemplate& itemToCreate,
                                        const Transform* creationTransform, Transform* itemParent);
    // The first queued item, shown; when the queue is empty a new copy, hidden (it joins the queue
    // only when returned). Null without a template or a creation place. Items destroyed while
    // queued (a scene change) are skipped.
    static GameObject* GetItemFromObjectPool(ItemQueue& queueOfItems, const ItemTemplate& itemToCreate,
                                             const Transform* creationTransform, Transform* itemParent);
    // Queues and hides the item; a missing item is ignored.
    static void ReturnItemItQueue(ItemQueue& queueOfItems, GameObject* itemToReturn);

private:
    static GameObject& Create(const ItemTemplate& itemToCreate, const Transform& creationTransform,
                              Transform* itemParent);
};
