// The synthesizer every FluidSynth performance plays on, with its audio
// output. The output renders on a thread of its own; every call that touches
// the synthesizer or its MIDI players holds lock(), as the rendering does, so
// players can be made and dropped while the sound runs.
#pragma once

#include <fluidsynth.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fluidsynth/fluid_music.h"

namespace platform::fluid {

class FluidEngine {
public:
    // Null when none of the drivers opens: no music on this machine.
    static std::shared_ptr<FluidEngine> Open(const MusicOptions& options);
    ~FluidEngine();
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    std::mutex& lock() { return lock_; }
    fluid_synth_t* synth() { return synth_; }
    const std::string& driverName() const { return driverName_; }

    // Loads the SoundFont once; false when none can be loaded. Takes the lock.
    bool LoadSoundFont();

private:
    FluidEngine(std::string soundFont, fluid_settings_t* settings, fluid_synth_t* synth);
    bool StartOutput(const std::string& driver);
    static int Render(void* data, int frames, int nfx, float* fx[], int nout, float* out[]);
    void RenderSilently();

    std::mutex lock_;
    std::string soundFont_;
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    fluid_audio_driver_t* driver_ = nullptr;
    std::string driverName_;
    std::thread nullOutput_;
    std::atomic<bool> stopNullOutput_{false};
    int soundFontId_ = -1;
};

}  // namespace platform::fluid
