// A board for engine tests (see engine_harness.h) whose ticks check the board's invariants.
//
//   TestBoard b(R"(
//       r^ g^ b^
//       r  g  y
//       y  r  r )");
//   b.del.script = "rgb";
//   b.swap({0, 0}, {1, 0});
//   int ticks = b.settle();
//   EXPECT_EQ(b.picture(), ...);
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "tests/engine/engine_harness.h"

namespace bonbon::test {

class TestBoard : public EngineHarness {
  public:
    explicit TestBoard(std::string_view text, PresenterTiming timing = PresenterTiming::Instant)
        : TestBoard(boardFromText(text), timing) {}
    // A drawn board with portals or rules set on the description.
    explicit TestBoard(LevelMeta m, PresenterTiming timing = PresenterTiming::Instant,
                       std::uint32_t seed = 0)
        : EngineHarness(std::move(m), timing, seed) {
        EXPECT_TRUE(status.ok()) << status.error();
    }

    // One engine tick of `delta` seconds; the board's invariants must hold after it.
    void tick(float delta = kFrame) {
        step(delta);
        ASSERT_TRUE(invariants.check(ctx)) << invariants.failure() << "\n" << picture();
    }

    // Ticks until the board is at rest; returns the ticks taken (maxTicks + 1 if it never was).
    int settle(int maxTicks = 2000) {
        for (int i = 1; i <= maxTicks; ++i) {
            tick();
            if (testing::Test::HasFatalFailure()) {
                return maxTicks + 1;
            }
            if (core.checkAllNormal()) {
                return i;
            }
        }
        return maxTicks + 1;
    }
};

}  // namespace bonbon::test
