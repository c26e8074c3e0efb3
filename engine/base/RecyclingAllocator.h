#pragma once

#include <cstddef>
#include <new>

namespace engine {

// An allocator that keeps single objects it freed and hands them out again: the blocks of a
// type that is made and dropped every frame (a shared pointer's control block) cost nothing
// once the busiest moment has been seen. Main thread only; the kept blocks are never returned.
template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && freeList()) {
            Block* block = freeList();
            freeList() = block->next;
            return static_cast<T*>(static_cast<void*>(block));
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        freeList() = new (static_cast<void*>(p)) Block{freeList()};
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const RecyclingAllocator<U>&) const noexcept {
        return false;
    }

private:
    // A freed block carries the link to the next one in its own storage.
    struct Block {
        Block* next;
    };
    static_assert(sizeof(T) >= sizeof(Block), "a block must hold its link");

    static Block*& freeList() {
        static Block* head = nullptr;
        return head;
    }
};

}  // namespace engine
