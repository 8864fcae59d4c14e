// A random source that hands out the values a test queues, then falls back to
// the real generator.
#pragma once

#include <deque>

#include "platform/random.h"

namespace fakes {

class ScriptedRandom final : public platform::RandomSource {
public:
    ScriptedRandom() { platform::SetRandomSource(this); }
    ~ScriptedRandom() override { platform::SetRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Seed(std::uint32_t seed) override { fallback_.Seed(seed); }
    int Next() override {
        ++draws_;
        if (values_.empty()) return fallback_.Next();
        const int value = values_.front();
        values_.pop_front();
        return value;
    }

    // Queues raw generator values (0..32767).
    void Queue(int value) { values_.push_back(value); }
    // Queues the value that makes RandomInRange(1, 6) roll this face.
    void QueueDie(int face) { Queue(RawForFace(face)); }
    static int RawForFace(int face) { return ((face - 1) * 32768 + 5) / 6; }

    int draws() const { return draws_; }
    bool exhausted() const { return values_.empty(); }

private:
    std::deque<int> values_;
    platform::LcgRandom fallback_;
    int draws_ = 0;
};

}  // namespace fakes
