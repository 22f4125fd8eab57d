#pragma once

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
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
        }
        for (auto& work : ready) work();
        return static_cast<int>(ready.size());
    }

    bool Empty() const {
        std::lock_guard lock(_mutex);
        return _pending.empty();
    }

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _pending;
    std::function<void()> _onPost;
};
