// The music performance service over FluidSynth. One synthesizer, with a
// General MIDI SoundFont, serves every performance; each segment played gets
// a MIDI player of its own. Without an audio output no performance can be
// created, which the game takes as a machine without music.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/music_performance.h"

namespace platform::fluid {

struct MusicOptions {
    // Audio drivers tried in order; the first that opens is kept. "null"
    // renders in real time on a thread of ours and discards the sound (the
    // MIDI players advance as with a device): for tests and silent runs.
    std::vector<std::string> drivers = {"pulseaudio", "pipewire", "alsa", "sdl2", "oss", "jack"};
    // Empty: the first of Debian's General MIDI SoundFonts that is installed.
    std::string soundFont;
};

// Install the result with SetMusicSystem; it must outlive that installation
// (the objects it made keep what they need of it).
std::unique_ptr<MusicSystem> CreateMusicSystem(MusicOptions options = {});

// Debian's General MIDI SoundFonts, in the order they are preferred.
std::vector<std::string> DefaultSoundFonts();

}  // namespace platform::fluid
