#include "engine/base/recycling_allocator.h"

#include <algorithm>

namespace engine {
namespace {

// A block also holds the free list's link while it waits.
std::size_t blockSize(std::size_t size) {
    return std::max(size, sizeof(void*));
}

}  // namespace

RecycledBlocks::~RecycledBlocks() {
    for (SizeList& list : lists_) {
        while (list.head) {
            FreeBlock* next = list.head->next;
            ::operator delete(list.head);
            list.head = next;
        }
    }
}

void* RecycledBlocks::take(std::size_t size) {
    size = blockSize(size);
    for (SizeList& list : lists_) {
        if (list.size != size || !list.head) continue;
        FreeBlock* block = list.head;
        list.head = block->next;
        return block;
    }
    return ::operator new(size);
}

void RecycledBlocks::give(void* block, std::size_t size) noexcept {
    if (!block) return;
    size = blockSize(size);
    auto list = std::find_if(lists_.begin(), lists_.end(),
                             [size](const SizeList& l) { return l.size == size; });
    if (list == lists_.end()) {
        // Adding a size happens once per container kind; if even that fails, the block goes
        // back to the heap.
        try {
            lists_.push_back({size, nullptr});
        } catch (...) {
            ::operator delete(block);
            return;
        }
        list = lists_.end() - 1;
    }
    list->head = new (block) FreeBlock{list->head};
}

}  // namespace engine
