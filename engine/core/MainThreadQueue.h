#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Work finished on another thread (HTTP, files) hands its result back here; the frame loop
// drains the queue on the main thread, so game state is only ever touched there.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance() {
        static MainThreadQueue queue;
        return queue;
    }

    void Post(std::function<void()> work) {
        std::function<void()> wake;
        {
            std::lock_guard lock(_mutex);
            _pending.push_back(std::move(work));
            _count.store(_pending.size(), std::memory_order_release);
            wake = _onPost;
        }
        if (wake) wake();
    }

    // Called (on the posting thread) after each Post: the frame loop uses it to wake a back-end
    // that is sleeping until the next event.
    void SetOnPost(std::function<void()> onPost) {
        std::lock_guard lock(_mutex);
        _onPost = std::move(onPost);
    }

    // Runs everything posted so far, in posting order. Returns how many ran.
    int Drain() {
        // Nearly every frame finds nothing: no lock and no list made for those. Work posted
        // while this looks is seen by the next frame (the post wakes the loop for it).
        if (Empty()) return 0;
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
            _count.store(0, std::memory_order_release);
        }
        for (auto& work : ready) work();
        return static_cast<int>(ready.size());
    }

    bool Empty() const { return _count.load(std::memory_order_acquire) == 0; }

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _pending;
    std::atomic<std::size_t> _count{0};  // _pending's size, read without the lock
    std::function<void()> _onPost;
};
