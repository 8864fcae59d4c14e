#include "random.h"

namespace platform {
namespace {
LcgRandom g_builtInRandom;
RandomSource* g_randomSource = &g_builtInRandom;
}  // namespace

void SeedRandom(std::uint32_t seed) { g_randomSource->Seed(seed); }

int NextRandom() { return g_randomSource->Next(); }

void SetRandomSource(RandomSource* source) {
    g_randomSource = source != nullptr ? source : &g_builtInRandom;
}

void ResetRandom() {
    g_builtInRandom.Seed(LcgRandom::kDefaultSeed);
    g_randomSource = &g_builtInRandom;
}

}  // namespace platform
