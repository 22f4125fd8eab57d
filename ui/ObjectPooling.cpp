/*
 * Hands out reusable objects from a queue the caller owns and builds new ones when it runs dry.
 * Items are taken from the front and returned to the back, so the one waiting longest is reused
 * first. The queue holds weak references and does not keep its items alive.
 */
#include "ui/ObjectPooling.h"

#include "engine/core/Transform.h"

GameObject& ObjectPooling::Create(const ItemTemplate& itemToCreate, const Transform& creationTransform,
                                  Transform* itemParent) {
    GameObject& item = itemToCreate(itemParent);
    Transform& t = item.GetTransform();
    // Covers a template that ignored the parent it was given.
    if (t.Parent() != itemParent) t.SetParent(itemParent, false);
    t.SetPosition(creationTransform.Position());
    t.SetEulerAngles(Vector3::Zero());
    return item;
}

void ObjectPooling::InitializeObjectPooling(ItemQueue& queueToAdd, int poolSize,
                                            const ItemTemplate& itemToCreate,
                                            const Transform* creationTransform, Transform* itemParent) {
    if (poolSize <= 0 || !itemToCreate || !creationTransform) return;
    for (int i = 0; i < poolSize; ++i) {
        GameObject& item = Create(itemToCreate, *creationTransform, itemParent);
        item.SetActive(false);
        queueToAdd.emplace_back(item);
    }
}

GameObject* ObjectPooling::GetItemFromObjectPool(ItemQueue& queueOfItems, const ItemTemplate& itemToCreate,
                                                 const Transform* creationTransform, Transform* itemParent) {
    if (!itemToCreate || !creationTransform) return nullptr;
    while (!queueOfItems.empty()) {
        GameObject* item = queueOfItems.front().Get();
        queueOfItems.pop_front();
        // The reference was already popped, so skipping a dead item also removes it from the
        // queue.
        if (!item || item->IsDestroyPending()) continue;
        // A reused item is not moved to creationTransform; it keeps the position and rotation it
        // was returned with, so the caller places it.
        item->SetActive(true);
        return item;
    }
    GameObject& fresh = Create(itemToCreate, *creationTransform, itemParent);
    // Unlike a reused item, a fresh one comes back inactive, so a caller that wants it seen must
    // activate it.
    fresh.SetActive(false);
    return &fresh;
}

void ObjectPooling::ReturnItemItQueue(ItemQueue& queueOfItems, GameObject* itemToReturn) {
    if (!itemToReturn) return;
    // The scan covers the whole queue, so returning an item costs more as the pool grows.
    for (const auto& queued : queueOfItems)
        if (queued.Get() == itemToReturn) {
            // Already back: queuing it twice would hand one object to two users.
            itemToReturn->SetActive(false);
            return;
        }
    queueOfItems.emplace_back(itemToReturn);
    itemToReturn->SetActive(false);
}
