// The random generator the rules roll their dice with: the C runtime's
// generator as the game was written against it (x := x * 214013 + 2531011,
// yielding bits 16..30), shared by every caller in one sequence.
#pragma once

#include <cstdint>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    // 0 to 32767.
    virtual int Next() = 0;
};

// The generator itself; its state is the 32-bit x above.
class LcgRandom final : public RandomSource {
public:
    static constexpr std::uint32_t kMultiplier = 214013u;
    static constexpr std::uint32_t kIncrement = 2531011u;
    static constexpr std::uint32_t kDefaultSeed = 1u;  // the state before any seed

    void Seed(std::uint32_t seed) override { state_ = seed; }
    int Next() override {
        state_ = state_ * kMultiplier + kIncrement;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = kDefaultSeed;
};

// srand and rand of the game. They go to the installed source, by default one
// LcgRandom for the whole run.
void SeedRandom(std::uint32_t seed);
int NextRandom();

// Tests install a scripted source; nullptr puts the built-in generator back.
void SetRandomSource(RandomSource* source);

}  // namespace platform
