/*
 * Opens a synthesizer, tries the requested outputs in turn, and keeps the first that starts. Audio
 * is pulled through Render, either by the FluidSynth driver or by a thread that discards what it
 * renders. Both paths take the engine's mutex inside Render, so callers must not already hold it.
 * The SoundFont path is picked on opening, but the file is loaded only when LoadSoundFont is
 * called.
 */
#include "platform/fluidsynth/fluid_engine.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"

namespace platform::fluid {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kNullPeriodFrames = 441;  // 10 ms

// FluidSynth reports every driver it fails to open; those are expected here.
void QuietLog(int /*level*/, const char* /*message*/, void* /*data*/) {}

void SilenceLibrary() {
    // The static initializer runs once even when several threads arrive together, so the log
    // functions are replaced a single time.
    static const bool once = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, QuietLog, nullptr);
        }
        return true;
    }();
    (void)once;
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (const std::string& path : candidates) {
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

}  // namespace

std::vector<std::string> DefaultSoundFonts() {
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
            "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};
}

std::shared_ptr<FluidEngine> FluidEngine::Open(const MusicOptions& options) {
    SilenceLibrary();
    const std::string soundFont =
        options.soundFont.empty() ? FirstExisting(DefaultSoundFonts()) : options.soundFont;

    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    // From here on the engine owns settings and synth, so if no driver starts, its destructor
    // deletes both. The constructor is private, which rules out make_shared.
    std::shared_ptr<FluidEngine> engine(new FluidEngine(soundFont, settings, synth));
    for (const std::string& driver : options.drivers) {
        if (engine->StartOutput(driver)) return engine;
    }
    std::fprintf(stderr, "no audio output could be opened; the music is off\n");
    return nullptr;
}

FluidEngine::FluidEngine(std::string soundFont, fluid_settings_t* settings, fluid_synth_t* synth)
    : soundFont_(std::move(soundFont)), settings_(settings), synth_(synth) {}

FluidEngine::~FluidEngine() {
    // The output goes first: nothing may render from a synthesizer being deleted.
    if (driver_ != nullptr) delete_fluid_audio_driver(driver_);
    // The thread must have ended before the synthesizer it renders from is deleted, and destroying
    // a joinable std::thread would terminate the program. The flag is seen after at most about one
    // period.
    if (nullOutput_.joinable()) {
        stopNullOutput_ = true;
        nullOutput_.join();
    }
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

bool FluidEngine::StartOutput(const std::string& driver) {
    // This name is handled here and never reaches FluidSynth. It needs no device, so drivers
    // listed after it are not tried.
    if (driver == "null") {
        nullOutput_ = std::thread([this] { RenderSilently(); });
        driverName_ = driver;
        return true;
    }
    if (fluid_settings_setstr(settings_, "audio.driver", driver.c_str()) != FLUID_OK) return false;
    driver_ = new_fluid_audio_driver2(settings_, &FluidEngine::Render, this);
    if (driver_ == nullptr) return false;
    driverName_ = driver;
    return true;
}

int FluidEngine::Render(void* data, int frames, int nfx, float* fx[], int nout, float* out[]) {
    auto* engine = static_cast<FluidEngine*>(data);
    const std::lock_guard<std::mutex> hold(engine->lock_);
    // Without effect buffers of its own, the call gets the left and right outputs twice, so reverb
    // and chorus are mixed into the dry sound instead of being lost.
    if (nfx == 0 && nout >= 2) {
        float* effects[4] = {out[0], out[1], out[0], out[1]};
        return fluid_synth_process(engine->synth_, frames, 4, effects, nout, out);
    }
    return fluid_synth_process(engine->synth_, frames, nfx, fx, nout, out);
}

// Real-time pacing without a device: the MIDI players' clock is the audio
// rendered, so rendering must go on at the pace of the sound.
void FluidEngine::RenderSilently() {
    std::vector<float> left(kNullPeriodFrames), right(kNullPeriodFrames);
    // 441 frames at 44100 Hz come to 10000 microseconds.
    const auto period = std::chrono::microseconds(static_cast<long>(kNullPeriodFrames * 1e6 / kSampleRate));
    auto next = std::chrono::steady_clock::now();
    while (!stopNullOutput_) {
        // fluid_synth_process adds to its buffers, so they are cleared before each period;
        // otherwise the old sound would pile up.
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        float* out[2] = {left.data(), right.data()};
        Render(this, kNullPeriodFrames, 0, nullptr, 2, out);
        // The deadline moves by whole periods from the start time, so the time spent rendering
        // does not slow the clock down.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

bool FluidEngine::LoadSoundFont() {
    const std::lock_guard<std::mutex> hold(lock_);
    // -1 means no SoundFont is loaded yet. A failed load leaves it so, and the next call tries
    // again.
    if (soundFontId_ != -1) return true;
    // FluidSynth opens the path itself: only a regular file is handed over.
    if (soundFont_.empty() || !IsRegularFile(soundFont_)) return false;
    const int id = fluid_synth_sfload(synth_, soundFont_.c_str(), 1);
    if (id == FLUID_FAILED) return false;
    soundFontId_ = id;
    return true;
}

}  // namespace platform::fluid
