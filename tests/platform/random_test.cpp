/*
 * Checks the numbers NextRandom draws, from the built-in generator and from a scripted source. The
 * generator's state outlives a test, so the fixture resets it before and after each one; without
 * that, the unseeded checks would depend on what ran earlier. A scripted source takes the
 * generator's place for as long as it lives.
 */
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

// The runtime generator's known first values after srand(seed).
TEST_F(RandomTest, FirstValuesForKnownSeedsAreTheRuntimes) {
    struct Case {
        std::uint32_t seed;
        int values[8];
    };
    const Case cases[] = {
        {0u, {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285}},
        {1u, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}},
        {12345u, {7584, 19164, 25795, 22125, 5828, 23405, 27477, 5413}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308, 7870, 5253, 2445}},
    };
    // Each row seeds afresh, so no draw carries over from the row before.
    for (const Case& c : cases) {
        platform::SeedRandom(c.seed);
        for (int expected : c.values) EXPECT_EQ(platform::NextRandom(), expected) << "seed " << c.seed;
    }
}

// The same start as seed 1 in the table above.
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
    // Still the first unseeded value: the scripted draw did not advance the generator.
    EXPECT_EQ(platform::NextRandom(), 41);
}

}  // namespace
