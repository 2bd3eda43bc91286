#include "platform/LifeToken.h"

#include <cstddef>
#include <new>

namespace eng {
namespace {

// A freed cell waiting for reuse, linked through its own storage.
struct FreeCell {
    FreeCell* next;
};
constexpr std::size_t kMaxFreeCells = 4096;  // beyond a few decks' worth the heap takes them

// Gives out single blocks of T from the cells of freed ones; anything else goes to the heap.
// The lists are plain thread-local data, so a token may still end after the thread's
// destructors have run; a thread that ends hands its cells back to the heap first (a worker
// thread's list would otherwise be lost with it), and its later frees go straight there.
template <class T>
struct CellAllocator {
    inline static thread_local FreeCell* tFreeCells = nullptr;
    inline static thread_local std::size_t tFreeCount = 0;

    struct ListOwner {
        ~ListOwner() {
            while (tFreeCells) {
                FreeCell* cell = tFreeCells;
                tFreeCells = cell->next;
                ::operator delete(cell);
            }
            tFreeCount = kMaxFreeCells;
        }
    };
    inline static thread_local ListOwner tListOwner;

    using value_type = T;
    CellAllocator() = default;
    template <class U>
    CellAllocator(const CellAllocator<U>&) {}

    T* allocate(std::size_t n) {
        static_assert(sizeof(T) >= sizeof(FreeCell) && alignof(T) <= alignof(std::max_align_t));
        if (n == 1 && tFreeCells) {
            FreeCell* cell = tFreeCells;
            tFreeCells = cell->next;
            --tFreeCount;
            return reinterpret_cast<T*>(cell);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1 && tFreeCount < kMaxFreeCells) {
            if (!tFreeCells) (void)&tListOwner;  // its destructor runs when the thread ends
            tFreeCells = ::new (static_cast<void*>(p)) FreeCell{tFreeCells};
            ++tFreeCount;
            return;
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const CellAllocator<U>&) const {
        return true;
    }
};

}  // namespace

std::shared_ptr<char> newLifeToken() {
    return std::allocate_shared<char>(CellAllocator<char>{}, 0);
}

}  // namespace eng
