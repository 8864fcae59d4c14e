/*
 * Sends seeding and drawing to the current random source, which is the built-in generator until
 * another is set.
 */
#include "random.h"

#include "platform/platform_statics.h"
#include "platform/start_values.h"

namespace platform {
namespace {
LcgRandom g_builtInRandom;
RandomSource* g_randomSource = &g_builtInRandom;
// Defined after the two it takes, since statics in one file are initialised in order.
StartValues s_randomAtStart{g_builtInRandom, g_randomSource};
}  // namespace

void SeedRandom(std::uint32_t seed) { g_randomSource->Seed(seed); }

int NextRandom() { return g_randomSource->Next(); }

void SetRandomSource(RandomSource* source) {
    // Null selects the built-in generator, so the pointer can be used without a check.
    g_randomSource = source != nullptr ? source : &g_builtInRandom;
}

void ResetRandom() { s_randomAtStart.Restore(); }

}  // namespace platform
