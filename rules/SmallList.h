#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>

// A list of trivially copyable values (card and group pointers) that keeps its first N elements
// inside the object, so the hand passes work without touching the heap. Longer lists spill to
// the heap and keep working.
template <typename T, std::size_t N>
class SmallList {
    static_assert(std::is_trivially_copyable_v<T>, "SmallList holds plain values only");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() noexcept {}
    SmallList(std::initializer_list<T> items) {
        for (const T& v : items) push_back(v);
    }
    explicit SmallList(std::span<const T> items) : SmallList(items.begin(), items.end()) {}
    template <typename It>
    SmallList(It first, It last) {
        if constexpr (std::contiguous_iterator<It>) {
            Assign(std::to_address(first), static_cast<std::size_t>(last - first));
        } else {
            for (; first != last; ++first) push_back(*first);
        }
    }
    SmallList(const SmallList& other) { CopyFrom(other); }
    SmallList& operator=(const SmallList& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    SmallList(SmallList&& other) noexcept { MoveFrom(other); }
    SmallList& operator=(SmallList&& other) noexcept {
        if (this != &other) MoveFrom(other);
        return *this;
    }
    ~SmallList() = default;

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::size_t capacity() const { return _capacity; }

    T* data() { return _data; }
    const T* data() const { return _data; }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }

    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[_size - 1]; }
    const T& back() const { return data()[_size - 1]; }

    void clear() { _size = 0; }
    void reserve(std::size_t n) {
        if (n > _capacity) Grow(n);
    }
    void push_back(const T& v) {
        if (_size == _capacity) Grow(_capacity * 2);
        data()[_size++] = v;
    }
    void pop_back() { --_size; }
    // Appends the items in one copy.
    void append(std::span<const T> items) {
        const std::size_t n = items.size();
        if (_size + n > _capacity) Grow(std::max(_capacity * 2, _size + n));
        if (n) std::memcpy(static_cast<void*>(data() + _size), items.data(), n * sizeof(T));
        _size += n;
    }

    // Inserts before position pos (0..size).
    void insert(std::size_t pos, const T& v) {
        if (_size == _capacity) Grow(_capacity * 2);
        T* d = data();
        std::memmove(static_cast<void*>(d + pos + 1), d + pos, (_size - pos) * sizeof(T));
        d[pos] = v;
        ++_size;
    }
    // A literal 0 would match both the position and the iterator forms.
    void insert(int pos, const T& v) { insert(static_cast<std::size_t>(pos), v); }
    iterator insert(const_iterator where, const T& v) {
        std::size_t pos = static_cast<std::size_t>(where - data());
        insert(pos, v);
        return data() + pos;
    }
    void erase(std::size_t pos) {
        T* d = data();
        std::memmove(static_cast<void*>(d + pos), d + pos + 1, (_size - pos - 1) * sizeof(T));
        --_size;
    }
    void erase(int pos) { erase(static_cast<std::size_t>(pos)); }
    iterator erase(const_iterator where) {
        std::size_t pos = static_cast<std::size_t>(where - data());
        erase(pos);
        return data() + pos;
    }

    // Position of the first element equal to v, or -1.
    int IndexOf(const T& v) const {
        const T* d = data();
        for (std::size_t i = 0; i < _size; ++i)
            if (d[i] == v) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T& v) const { return IndexOf(v) >= 0; }
    // Removes every element the predicate picks, keeping the order of the rest. The predicate
    // sees each element once, front to back, so it may keep count. Returns how many went.
    template <typename Pred>
    std::size_t RemoveIf(Pred pick) {
        T* d = data();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _size; ++i)
            if (!pick(d[i])) d[kept++] = d[i];
        const std::size_t removed = _size - kept;
        _size = kept;
        return removed;
    }
    // Removes the first element equal to v; true when one was removed.
    bool Remove(const T& v) {
        int i = IndexOf(v);
        if (i < 0) return false;
        erase(static_cast<std::size_t>(i));
        return true;
    }

    friend bool operator==(const SmallList& a, const SmallList& b) {
        return a._size == b._size && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    void CopyFrom(const SmallList& other) {
        if (!_heap && !other._heap) {
            // Both inline: one copy of the whole buffer, of a size known when compiling, costs
            // less than a copy sized at run time.
            std::memcpy(static_cast<void*>(_inline), other._inline, sizeof(_inline));
            _size = other._size;
            return;
        }
        _size = 0;
        Assign(other.data(), other._size);
    }
    // A spilled list hands its heap buffer over; an inline one is copied. The source is left
    // empty and usable.
    void MoveFrom(SmallList& other) noexcept {
        if (other._heap) {
            _heap = std::move(other._heap);
            _data = _heap.get();
            _capacity = other._capacity;
            _size = other._size;
            other._data = other._inline;
        } else {
            CopyFromInline(other);
        }
        other._size = 0;
        other._capacity = N;
    }
    void CopyFromInline(const SmallList& other) noexcept {
        if (!_heap) {
            std::memcpy(static_cast<void*>(_inline), other._inline, sizeof(_inline));
        } else if (other._size) {
            std::memcpy(static_cast<void*>(_heap.get()), other._inline, other._size * sizeof(T));
        }
        _size = other._size;
    }
    void Assign(const T* src, std::size_t n) {
        reserve(n);
        if (n) std::memcpy(static_cast<void*>(data()), src, n * sizeof(T));
        _size = n;
    }
    void Grow(std::size_t n) {
        if (n < N) n = N;
        auto fresh = std::make_unique<T[]>(n);
        // The inline buffer never holds more than N; saying so lets the optimiser see the copy
        // stays inside it (g++ otherwise warns of a read past it on the spill path).
        const std::size_t used = _heap ? _size : std::min(_size, N);
        if (used) std::memcpy(static_cast<void*>(fresh.get()), data(), used * sizeof(T));
        _heap = std::move(fresh);
        _data = _heap.get();
        _capacity = n;
    }

    // Left uninitialised: only [0, size) is ever read, and zeroing it would cost every copy.
    T _inline[N];
    std::unique_ptr<T[]> _heap;
    T* _data = _inline;  // _inline or _heap: read on every access, so kept rather than chosen each time
    std::size_t _size = 0;
    std::size_t _capacity = N;
};
