#include "engine/core/Object.h"

#include <algorithm>

void* Object::RefillPool(std::size_t poolClass) {
    // A batch of about 8 KB (at least 4 blocks): a scene's build takes hundreds of the common
    // sizes. The batches are never handed back; the lists keep the blocks for the next scene.
    const std::size_t size = (poolClass + 1) * kPoolStep;
    const std::size_t count = std::max<std::size_t>(4, 8192 / size);
    char* batch = static_cast<char*>(::operator new(size * count));
    FreeBlock*& head = _freeBlocks[poolClass];
    for (std::size_t i = count - 1; i >= 1; --i) {
        head = ::new (batch + i * size) FreeBlock{head};
    }
    return batch;
}
