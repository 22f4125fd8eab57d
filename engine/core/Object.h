#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

// Base of scene objects and components. Each carries a life token: a WeakRef made from it
// answers null once the object is gone, so a tween or routine never touches a dead object.
class Object {
public:
    // Inline: every object, Transform and component of a scene is made through here.
    Object() : _instanceId(++_lastInstanceId) {}
    // Inline: every object and component of a scene goes through it (a call and a return each).
    // The token goes empty as the members go, right after the body.
    virtual ~Object() {
        if (_life) ++_watchedDeaths;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Every scene load makes and deletes a few thousand objects and components of a few dozen
    // sizes: their memory comes from free lists kept per size (in 16-byte steps) by the thread,
    // refilled a batch at a time, instead of a trip to the general allocator for each. Blocks go
    // back to the list of their size and are kept for the next scene. Sanitizer builds use the
    // general allocator, so that misuse of freed objects is still caught there.
    static void* operator new(std::size_t size) {
#if !defined(__SANITIZE_ADDRESS__)
        if (size <= kPooledLargest) {
            FreeBlock*& head = _freeBlocks[PoolClass(size)];
            if (FreeBlock* block = head) {
                head = block->next;
                return block;
            }
            return RefillPool(PoolClass(size));
        }
#endif
        return ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) noexcept {
#if !defined(__SANITIZE_ADDRESS__)
        if (size <= kPooledLargest) {
            FreeBlock*& head = _freeBlocks[PoolClass(size)];
            head = ::new (p) FreeBlock{head};
            return;
        }
#endif
        ::operator delete(p, size);
    }
    // Over-aligned types go to the general allocator.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    // Unique and increasing in creation order (used to break ties deterministically).
    std::uint64_t InstanceId() const { return _instanceId; }
    // The id of the newest object made so far (ids only grow).
    static std::uint64_t LastInstanceId() { return _lastInstanceId; }
    // Goes empty when the object is deleted. Made on the first ask: most scene objects are never
    // watched, and one allocation each for thousands of them weighed on every scene load.
    std::weak_ptr<const void> Life() const {
        if (!_life) _life = std::make_shared<const int>(0);
        return _life;
    }
    // Some WeakRef, tween or routine has asked for Life() (a routine's owner always has).
    bool Watched() const { return _life != nullptr; }
    // How many watched objects have been deleted so far: while it stands still, no life token
    // went empty (the routine scheduler looks for routines of dead owners only when it moved).
    static std::uint64_t WatchedDeaths() { return _watchedDeaths; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class SceneManager;
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kPoolStep = 16, kPooledLargest = 1024, kPoolClasses = kPooledLargest / kPoolStep;
    static constexpr std::size_t PoolClass(std::size_t size) { return (size + kPoolStep - 1) / kPoolStep - 1; }
    // Carves a new batch of blocks of the class, keeps all but one on its list, returns that one.
    static void* RefillPool(std::size_t poolClass);
    static inline constinit thread_local FreeBlock* _freeBlocks[kPoolClasses]{};
    static inline std::uint64_t _lastInstanceId = 0;
    static inline std::uint64_t _watchedDeaths = 0;
    mutable std::shared_ptr<const int> _life;
    std::uint64_t _instanceId;
    bool _destroyPending = false;
};

// A non-owning pointer that knows when its object has been deleted.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _ptr(object) {  // NOLINT: implicit from a pointer, like the engines we mimic
        if (object) _life = static_cast<const Object*>(object)->Life();
    }
    WeakRef(T& object) : WeakRef(&object) {}  // NOLINT

    T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return Get() == nullptr; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }
    // True when both refer to the same object (dead or alive).
    bool Is(const T* other) const { return _ptr == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};
