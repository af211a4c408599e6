#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/physics/bullet/bullet_memory.h"

namespace {

struct Block {
    unsigned char* data;
    size_t size;
    unsigned char fill;
};

Block Make(size_t size, int alignment, unsigned char fill) {
    auto* data = static_cast<unsigned char*>(btAlignedAlloc(size, alignment));
    std::memset(data, fill, size);
    return {data, size, fill};
}

bool Intact(const Block& block) {
    for (size_t i = 0; i < block.size; ++i) {
        if (block.data[i] != block.fill) return false;
    }
    return true;
}

}  // namespace

// Sizes on both sides of a cache line, of the largest packed block and far beyond it, at every
// alignment Bullet asks: no block may overlap another (its fill would be overwritten), a freed
// block must come back whole to the next of its size, and a block Bullet made before the packing
// began must still be freed the way it was made.
TEST(BulletMemory, EveryBlockIsItsOwnBeforeAndAfterBlocksAreFreed) {
    Block before = Make(100, 16, 0xAB);   // before the packing, when this test runs alone
    const bool packed = BulletMemory::Pack();

    const size_t sizes[] = {0, 1, 48, 63, 64, 65, 700, 4095, 4096, 4097, 70000};
    const int alignments[] = {1, 16, 64, 128};
    std::vector<Block> blocks;
    unsigned char fill = 1;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : sizes) {
            for (int alignment : alignments) {
                blocks.push_back(Make(size, alignment, fill++));
                EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().data) % static_cast<uintptr_t>(alignment), 0u)
                    << size << " bytes aligned to " << alignment;
            }
        }
    }
    for (const Block& block : blocks) EXPECT_TRUE(Intact(block)) << block.size << " bytes";

    // Every other block freed and made again: the new ones reuse the room and overlap none kept.
    for (size_t i = 0; i < blocks.size(); i += 2) btAlignedFree(blocks[i].data);
    for (size_t i = 0; i < blocks.size(); i += 2) blocks[i] = Make(blocks[i].size, 16, fill++);
    for (const Block& block : blocks) EXPECT_TRUE(Intact(block)) << block.size << " bytes";

    EXPECT_TRUE(Intact(before));
    btAlignedFree(before.data);
    for (const Block& block : blocks) btAlignedFree(block.data);

    // Contacts come and go all battle long: their blocks must be taken again, not piled up
    // (malloc's under the address sanitizer are held back on purpose, to catch late writes).
    if (!packed) return;
    for (size_t size : sizes) {
        std::set<void*> seen;
        for (int i = 0; i < 1000; ++i) {
            void* block = btAlignedAlloc(size, 16);
            seen.insert(block);
            btAlignedFree(block);
        }
        EXPECT_LE(seen.size(), 2u) << size << " bytes";
    }
}
