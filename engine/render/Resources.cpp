/*
 * Keeps the pictures by path and paints them in batches. Registering a known path changes the
 * existing Picture in place, so pointers from Load stay valid and the generation stays put; only a
 * new path moves it here. PaintMany does the slow painting on several threads, then hands the
 * results to the pictures on the calling thread.
 */
#include "engine/render/Resources.h"

#include <algorithm>
#include <atomic>
#include <thread>

Resources& Resources::Instance() {
    static Resources resources;
    return resources;
}

Picture& Resources::Register(const std::string& path, int width, int height, float pixelsPerUnit,
                             Picture::Painter painter) {
    auto& slot = _pictures[path];
    if (slot) {
        *slot = Picture(path, width, height, pixelsPerUnit, std::move(painter));  // same object, new version
    } else {
        slot = std::make_unique<Picture>(path, width, height, pixelsPerUnit, std::move(painter));
        ++_generation;
    }
    return *slot;
}

Picture& Resources::RegisterPixels(const std::string& path, int width, int height, float pixelsPerUnit,
                                   std::vector<std::uint8_t> rgba) {
    auto& slot = _pictures[path];
    if (slot) {
        slot->Replace(width, height, std::move(rgba));  // keeps pointers held by sprites valid
    } else {
        slot = std::make_unique<Picture>(path, width, height, pixelsPerUnit, std::move(rgba));
        ++_generation;
    }
    return *slot;
}

// The map's transparent hash and comparison let a string_view be looked up without building a
// string.
const Picture* Resources::Load(std::string_view path) const {
    auto it = _pictures.find(path);
    return it == _pictures.end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(_pictures.size());
    for (const auto& [path, picture] : _pictures) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

void Resources::PaintAll() const {
    std::vector<const Picture*> all;
    all.reserve(_pictures.size());
    // The paths come from the map itself, so each find succeeds; sorting them makes the order
    // repeatable.
    for (const std::string& path : Paths()) all.push_back(_pictures.find(path)->second.get());
    PaintMany(all);
}

void Resources::PaintMany(const std::vector<const Picture*>& pictures) {
    std::vector<const Picture*> todo;
    // Drops nulls, painted pictures and repeats; a repeated picture would otherwise be painted by
    // two workers.
    for (const Picture* p : pictures)
        if (p && !p->Painted() && std::find(todo.begin(), todo.end(), p) == todo.end()) todo.push_back(p);
    if (todo.empty()) return;
    std::vector<std::vector<std::uint8_t>> results(todo.size());
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Counts the calling thread too: 5 pictures on 4 cores give 4 workers, of which 3 are new
    // threads.
    const std::size_t workers = std::min<std::size_t>({todo.size(), cores, 8});
    if (workers <= 1 || todo.size() < 3) {
        for (const Picture* p : todo) p->Pixels();
        return;
    }
    std::vector<std::vector<std::uint8_t>> halves(todo.size());
    std::vector<std::pair<int, int>> halfSizes(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker, which writes only that index's slots,
        // so no lock is needed.
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            results[i] = todo[i]->PaintCopy();
            auto& [hw, hh] = halfSizes[i];
            halves[i] = Picture::Halve(results[i], todo[i]->Width(), todo[i]->Height(), hw, hh);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // Runs after every join, so the pictures are changed by this thread alone.
    for (std::size_t i = 0; i < todo.size(); ++i) todo[i]->Adopt(std::move(results[i]), std::move(halves[i]), halfSizes[i]);
}
