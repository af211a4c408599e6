#include "engine/physics/bullet/bullet_memory.h"

// Not packed under the address sanitizer, so that Bullet's blocks stay checked there, nor in the
// web build, which has no addresses to spare for a reserve.
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
#define SF_PACK_BULLET 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_PACK_BULLET 0
#endif
#endif
#ifndef SF_PACK_BULLET
#define SF_PACK_BULLET 1
#endif

#if SF_PACK_BULLET

#include <LinearMath/btAlignedAllocator.h>
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Blocks of up to LARGEST bytes, in steps of a cache line, each size in pages of its own: a
// block's size is its page's, so no block needs a header, and blocks of one size (a compound's
// tree nodes, the boxes, the bodies) lie side by side. Larger ones (the solver's pools, the pair
// arrays) are whole runs of lines already and stay malloc's. Bullet is built and stepped on one
// thread, so nothing here is locked.
constexpr size_t LINE = 64;
constexpr size_t LARGEST = 4096;
constexpr size_t SIZES = LARGEST / LINE;
constexpr size_t PAGE = 64 * 1024;
constexpr size_t REGION = size_t{1} << 32;   // addresses only: a page is committed when touched

struct FreeBlock {
    FreeBlock* next;
};

struct Region {
    char* base = nullptr;
    char* top = nullptr;   // the first page no size has taken yet
    std::array<uint8_t, REGION / PAGE> sizeOfPage{};
    std::array<FreeBlock*, SIZES> freed{};
    std::array<char*, SIZES> next{};   // what is left of each size's newest page
    std::array<char*, SIZES> end{};

    bool Owns(const void* block) const {
        return reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(base) < REGION;
    }
};

// Nothing in it is ever destroyed, so blocks freed as the process ends (a world held by a
// static) still find their pages.
constinit Region s_region;

// Bullet's own layout, for the blocks it does not pack and for any it made before the packing
// began: malloc's block, its address kept just before the aligned one.
void* AllocateApart(size_t size, int alignment) {
    const size_t align = alignment < 1 ? 1 : static_cast<size_t>(alignment);
    char* real = static_cast<char*>(std::malloc(size + sizeof(void*) + align - 1));
    if (!real) return nullptr;
    const uintptr_t first = reinterpret_cast<uintptr_t>(real + sizeof(void*));
    char* aligned = reinterpret_cast<char*>((first + align - 1) & ~(uintptr_t{align} - 1));
    reinterpret_cast<void**>(aligned)[-1] = real;
    return aligned;
}

void* Allocate(size_t size, int alignment) {
    if (size > LARGEST || alignment > static_cast<int>(LINE)) return AllocateApart(size, alignment);
    Region& r = s_region;
    const size_t index = size == 0 ? 0 : (size - 1) / LINE;
    if (FreeBlock* block = r.freed[index]) {
        r.freed[index] = block->next;
        return block;
    }
    const size_t bytes = (index + 1) * LINE;
    if (!r.next[index] || r.next[index] + bytes > r.end[index]) {
        if (r.top == r.base + REGION) return AllocateApart(size, alignment);
        r.sizeOfPage[static_cast<size_t>(r.top - r.base) / PAGE] = static_cast<uint8_t>(index);
        r.next[index] = r.top;
        r.end[index] = r.top + PAGE;
        r.top += PAGE;
    }
    void* block = r.next[index];
    r.next[index] += bytes;
    return block;
}

void Free(void* block) {
    if (!block) return;
    Region& r = s_region;
    if (!r.Owns(block)) {
        std::free(reinterpret_cast<void**>(block)[-1]);
        return;
    }
    const size_t index = r.sizeOfPage[static_cast<size_t>(static_cast<char*>(block) - r.base) / PAGE];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = r.freed[index];
    r.freed[index] = freed;
}

}  // namespace

bool BulletMemory::Pack() {
    static const bool packed = [] {
        void* region = mmap(nullptr, REGION, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region == MAP_FAILED) return false;   // malloc's blocks, as before
        Region& r = s_region;
        r.base = static_cast<char*>(region);
        r.top = r.base;
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    return packed;
}

#else

bool BulletMemory::Pack() { return false; }

#endif
