#include <gtest/gtest.h>

#include <cstdint>

#include "fakes/scripted_random.h"
#include "platform/platform_statics.h"
#include "platform/random.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetPlatformStatics(); }
    void TearDown() override { platform::ResetPlatformStatics(); }
};

// The formula, written out independently of the generator's code.
std::uint32_t Advance(std::uint32_t x) { return x * 214013u + 2531011u; }

TEST_F(RandomTest, FirstValuesFollowTheFormulaForAKnownSeed) {
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        platform::SeedRandom(seed);
        std::uint32_t x = seed;
        for (int i = 0; i < 8; ++i) {
            x = Advance(x);
            EXPECT_EQ(platform::NextRandom(), static_cast<int>((x >> 16) & 0x7FFF)) << "seed " << seed;
        }
    }
}

TEST_F(RandomTest, UnseededSequenceIsTheRuntimeDefault) {
    // The well-known first values of the runtime's generator before any seed.
    EXPECT_EQ(platform::NextRandom(), 41);
    EXPECT_EQ(platform::NextRandom(), 18467);
    EXPECT_EQ(platform::NextRandom(), 6334);
}

TEST_F(RandomTest, ScriptedSourceTakesOverAndHandsBack) {
    {
        fakes::ScriptedRandom scripted;
        scripted.Queue(7);
        EXPECT_EQ(platform::NextRandom(), 7);
        EXPECT_EQ(scripted.draws(), 1);
    }
    EXPECT_EQ(platform::NextRandom(), 41);
}

}  // namespace
