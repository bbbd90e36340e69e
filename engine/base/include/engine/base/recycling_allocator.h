// An allocator for node-based containers (hash maps, lists) whose one-element blocks go onto a
// free list when released and are handed out again: a map that keeps gaining and losing entries
// allocates only while it grows past the most entries it has held. Larger blocks (a hash map's
// bucket array) come from the heap as usual. The blocks are owned by a `RecycledBlocks`, which
// must outlive every container that uses it; one thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class RecycledBlocks {
  public:
    RecycledBlocks() = default;
    RecycledBlocks(const RecycledBlocks&) = delete;
    RecycledBlocks& operator=(const RecycledBlocks&) = delete;
    ~RecycledBlocks();

    void* take(std::size_t size);
    void give(void* block, std::size_t size) noexcept;

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeList {
        std::size_t size;
        FreeBlock* head;
    };
    // One list per block size: a container asks for one or two sizes.
    std::vector<SizeList> lists_;
};

template <class T>
class RecyclingAllocator {
  public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "recycled blocks have the heap's own alignment");

    explicit RecyclingAllocator(RecycledBlocks& blocks) noexcept : blocks_(&blocks) {}
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>& other) noexcept : blocks_(other.blocks()) {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(blocks_->take(sizeof(T)));
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) {
            blocks_->give(p, sizeof(T));
        } else {
            std::allocator<T>{}.deallocate(p, n);
        }
    }

    RecycledBlocks* blocks() const noexcept { return blocks_; }
    friend bool operator==(const RecyclingAllocator& a, const RecyclingAllocator& b) noexcept {
        return a.blocks_ == b.blocks_;
    }

  private:
    RecycledBlocks* blocks_;
};

// A hash map whose entries live in recycled blocks:
//     RecycledBlocks entries;  // declared first, so it outlives the map
//     RecyclingHashMap<Id, Thing> things{RecyclingHashMap<Id, Thing>::allocator_type{entries}};
template <class Key, class Value>
using RecyclingHashMap = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                            RecyclingAllocator<std::pair<const Key, Value>>>;

}  // namespace engine
