/*
 * Passes the creation of performances and loaders to the installed music system, which is held by
 * a bare pointer and not owned.
 */
#include "music_performance.h"

namespace platform {
namespace {
MusicSystem* g_musicSystem = nullptr;
}  // namespace

void SetMusicSystem(MusicSystem* system) { g_musicSystem = system; }

MusicSystem* GetMusicSystem() { return g_musicSystem; }

HResult CreateMusicPerformance(MusicPerformance** out) {
    // A null out is refused first, so E_POINTER comes back even when no system is installed.
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return g_musicSystem != nullptr ? g_musicSystem->CreatePerformance(out) : REGDB_E_CLASSNOTREG;
}

HResult CreateMusicLoader(MusicLoader** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return g_musicSystem != nullptr ? g_musicSystem->CreateLoader(out) : REGDB_E_CLASSNOTREG;
}

}  // namespace platform
