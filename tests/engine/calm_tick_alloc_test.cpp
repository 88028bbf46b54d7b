// Counts every allocation of this test binary (global operator new is replaced here) to show
// that a calm tick allocates nothing: the engine's scratch lists are members reused each tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/test_board.h"

namespace {

std::atomic<long> gAllocations{0};

void* countedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return countedAlignedAlloc(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return countedAlignedAlloc(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bonbon {
namespace {

TEST(CalmTick, AllocatesNothing) {
    test::TestBoard b(test::calmBoardText(9, 9, true));
    b.del.randomRefill = true;
    // A few ticks first, so that every scratch list has grown to its size.
    for (int i = 0; i < 3; ++i) {
        b.core.tick(test::kFrame);
    }
    ASSERT_TRUE(b.core.checkAllNormal());
    const long before = gAllocations.load();
    for (int i = 0; i < 100; ++i) {
        b.core.tick(test::kFrame);
    }
    const long after = gAllocations.load();
    EXPECT_EQ(after - before, 0);
    EXPECT_TRUE(b.core.checkAllNormal());
    // The counter does see allocations.
    auto* probe = new int(1);
    EXPECT_GT(gAllocations.load(), after);
    delete probe;
}

}  // namespace
}  // namespace bonbon
