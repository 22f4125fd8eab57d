#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

// A list of listeners. Subscribing returns a Subscription that removes the listener when it is
// destroyed, so a component that subscribes in Start cannot be called after it is gone.
// Listeners run in the order they subscribed; a listener may unsubscribe itself or others
// while the event is being raised.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                _list = std::move(other._list);
                _id = other._id;
                other._id = 0;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto list = _list.lock()) list->erase(_id);
            _list.reset();
            _id = 0;
        }
        bool Active() const { return !_list.expired(); }

    private:
        friend class Event;
        Subscription(std::weak_ptr<std::map<std::uint64_t, Listener>> list, std::uint64_t id)
            : _list(std::move(list)), _id(id) {}
        std::weak_ptr<std::map<std::uint64_t, Listener>> _list;
        std::uint64_t _id = 0;
    };

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t id = ++_nextId;
        _listeners->emplace(id, std::move(listener));
        return Subscription(_listeners, id);
    }

    // Raise the event. Listeners added during the call are not called this time.
    void Invoke(Args... args) const {
        auto snapshot = _listeners;  // keeps the map alive if the owner goes away mid-call
        const std::uint64_t last = _nextId;
        for (auto it = snapshot->begin(); it != snapshot->end();) {
            const std::uint64_t id = it->first;
            if (id > last) break;
            Listener copy = it->second;
            copy(args...);
            it = snapshot->upper_bound(id);
        }
    }

    std::size_t ListenerCount() const { return _listeners->size(); }
    void Clear() { _listeners->clear(); }

private:
    std::shared_ptr<std::map<std::uint64_t, Listener>> _listeners =
        std::make_shared<std::map<std::uint64_t, Listener>>();
    std::uint64_t _nextId = 0;
};
