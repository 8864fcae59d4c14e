/*
 * Implements the music interfaces on FluidSynth: the loader reads a MIDI file into a segment, and
 * a performance plays segments through players on the shared engine. InitAudio has to succeed
 * before a performance plays anything or hands out its audio path. Each playing segment has one
 * entry in a performance's list, which holds its player and a reference to the segment. Players
 * are made, queried and deleted under the engine's lock, because the audio thread is advancing
 * them at the same time.
 */
#include "platform/fluidsynth/fluid_music.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/fluidsynth/fluid_engine.h"
#include "platform/file_paths.h"
#include "platform/ref_counted.h"
#include "platform/regular_file.h"
#include "platform/wide_text.h"

namespace platform::fluid {
namespace {

// Larger files are not music the game would play.
constexpr std::size_t kMaxMidiBytes = 8u << 20;

// Holds the bytes of a MIDI file and its repeat count. It knows nothing of players, so one segment
// can be played by several performances.
class FluidSegment final : public RefCounted<MusicSegment> {
public:
    explicit FluidSegment(std::vector<char> midi) : midi_(std::move(midi)) {}

    HResult SetParam(MusicParam param, std::uint32_t, std::uint32_t, MusicTime, void*) override {
        // A standard MIDI file is all this backend loads; the mark changes nothing.
        return param == MusicParam::StandardMidiFile ? S_OK : E_INVALIDARG;
    }
    HResult Download(MusicPerformance* performance) override;
    HResult Unload(MusicPerformance* performance) override { return performance != nullptr ? S_OK : E_POINTER; }
    HResult SetLoopPoints(MusicTime start, MusicTime end) override {
        // The players repeat whole files only.
        return start == 0 && end == 0 ? S_OK : E_NOTIMPL;
    }
    HResult SetRepeats(std::uint32_t repeats) override {
        repeats_ = repeats;
        return S_OK;
    }

    const std::vector<char>& midi() const { return midi_; }
    // The player's loop count: how many times the file plays, -1 for ever.
    int PlayerLoops() const {
        // The game counts repeats after the first pass, the player counts passes: 0 gives 1 and 2
        // gives 3. Counts from INT_MAX up become endless, since adding one would overflow an int.
        if (repeats_ == kMusicRepeatInfinite || repeats_ >= static_cast<std::uint32_t>(INT_MAX)) return -1;
        return static_cast<int>(repeats_) + 1;
    }

private:
    std::vector<char> midi_;
    std::uint32_t repeats_ = 0;
};

// Names a segment so that IsPlaying and Stop can find its play. It holds a reference, so the
// segment outlives the state even when the caller has released it.
class FluidSegmentState final : public RefCounted<MusicSegmentState> {
public:
    explicit FluidSegmentState(FluidSegment* segment) : segment_(segment) { segment_->AddRef(); }
    ~FluidSegmentState() override { segment_->Release(); }
    FluidSegment* segment() const { return segment_; }

private:
    FluidSegment* segment_;
};

// What PlaySegmentEx gives back. It refers to the segment rather than to the player, so it stays
// valid after the play has stopped.
class FluidPlayHandle final : public RefCounted<MusicPlayHandle> {
public:
    explicit FluidPlayHandle(FluidSegment* segment) : segment_(segment) { segment_->AddRef(); }
    ~FluidPlayHandle() override { segment_->Release(); }
    HResult QuerySegmentState(MusicSegmentState** out) override {
        if (out == nullptr) return E_POINTER;
        *out = new FluidSegmentState(segment_);
        return S_OK;
    }

private:
    FluidSegment* segment_;
};

// Has no settings of its own; it gives the caller an object to hold.
class FluidAudioPath final : public RefCounted<MusicAudioPath> {};

// Goes from new to ready through InitAudio and to closed through CloseDown, after which InitAudio
// refuses. The engine's mutex is not recursive, so methods that take it call only StopLocked and
// PlaysOn while holding it.
class FluidPerformance final : public RefCounted<MusicPerformance> {
public:
    explicit FluidPerformance(std::shared_ptr<FluidEngine> engine) : engine_(std::move(engine)) {}
    ~FluidPerformance() override {
        // The players must go while the synthesizer still exists. engine_ is released only after
        // this body, and that may delete the synthesizer.
        StopAll();
        if (path_ != nullptr) path_->Release();
    }

    HResult InitAudio(WindowHandle, std::uint32_t, std::uint32_t, std::uint32_t) override {
        if (closed_) return E_FAIL;
        // LoadSoundFont takes the engine's lock itself, so it must be called without it.
        if (!engine_->LoadSoundFont()) return E_FAIL;
        ready_ = true;
        return S_OK;
    }

    HResult GetDefaultAudioPath(MusicAudioPath** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!ready_) return E_FAIL;
        // Made on first request and then shared. path_ keeps one reference until the destructor,
        // and the AddRef below is the caller's.
        if (path_ == nullptr) path_ = new FluidAudioPath();
        path_->AddRef();
        *out = path_;
        return S_OK;
    }

    HResult PlaySegmentEx(MusicSegment* source, std::uint32_t, MusicTime, MusicPlayHandle** state) override {
        if (state != nullptr) *state = nullptr;
        if (source == nullptr) return E_POINTER;
        if (!ready_) return E_FAIL;
        // The cast is unchecked: the segment must be one that this backend's loader made.
        auto* segment = static_cast<FluidSegment*>(source);
        {
            const std::lock_guard<std::mutex> hold(engine_->lock());
            // Playing a segment again restarts it. This also keeps at most one entry per segment,
            // which IsPlaying and StopLocked rely on.
            StopLocked(segment);
            fluid_player_t* player = new_fluid_player(engine_->synth());
            if (player == nullptr) return E_OUTOFMEMORY;
            // The steps run in order and stop at the first failure. The player is not in the list
            // yet, so it has to be deleted here.
            if (fluid_player_add_mem(player, segment->midi().data(), segment->midi().size()) != FLUID_OK ||
                fluid_player_set_loop(player, segment->PlayerLoops()) != FLUID_OK ||
                fluid_player_play(player) != FLUID_OK) {
                delete_fluid_player(player);
                return E_FAIL;
            }
            // The reference belongs to the list entry and is given back in StopLocked, so the
            // caller may release the segment while it plays.
            segment->AddRef();
            plays_.push_back({segment, player, segment->PlayerLoops()});
        }
        if (state != nullptr) *state = new FluidPlayHandle(segment);
        return S_OK;
    }

    HResult IsPlaying(MusicSegment* segment, MusicSegmentState* state) override {
        // The segment wins when both are given; the state is only asked when there is none.
        MusicSegment* which = segment != nullptr ? segment : SegmentOf(state);
        if (which == nullptr) return E_POINTER;
        const std::lock_guard<std::mutex> hold(engine_->lock());
        for (const Play& play : plays_) {
            if (play.segment == which) return PlaysOn(play) ? S_OK : S_FALSE;
        }
        return S_FALSE;
    }

    // Stops at once, whatever time is asked for. A segment that is not playing also gives S_OK.
    HResult StopEx(MusicSegment* segment, MusicTime, std::uint32_t) override {
        if (segment == nullptr) return E_POINTER;
        const std::lock_guard<std::mutex> hold(engine_->lock());
        StopLocked(segment);
        return S_OK;
    }

    HResult Stop(MusicSegment* segment, MusicSegmentState* state, MusicTime time, std::uint32_t flags) override {
        MusicSegment* which = segment != nullptr ? segment : SegmentOf(state);
        // StopEx and StopAll each take the lock, so it is not held here. With neither a segment
        // nor a state, everything this performance plays is stopped.
        if (which != nullptr) return StopEx(which, time, flags);
        StopAll();
        return S_OK;
    }

    HResult CloseDown() override {
        StopAll();
        closed_ = true;
        ready_ = false;
        return S_OK;
    }

private:
    struct Play {
        FluidSegment* segment;  // holds a reference while its player lives
        fluid_player_t* player;
        int loops;  // as the player was given them
    };

    // The player keeps its status until the synthesizer falls silent, which
    // with a second segment sounding may be never; a segment played once has
    // ended when its player has passed the file's last tick.
    static bool PlaysOn(const Play& play) {
        if (fluid_player_get_status(play.player) != FLUID_PLAYER_PLAYING) return false;
        // A player that repeats has further passes to play after the last tick, so only its status
        // counts.
        if (play.loops != 1) return true;
        // No length yet: the player reads the file on its first tick.
        const int total = fluid_player_get_total_ticks(play.player);
        // With 1920 ticks in all, tick 1919 still plays and tick 1920 has ended.
        return total == 0 || fluid_player_get_current_tick(play.player) < total;
    }

    static MusicSegment* SegmentOf(MusicSegmentState* state) {
        return state != nullptr ? static_cast<FluidSegmentState*>(state)->segment() : nullptr;
    }

    void StopAll() {
        // The lock is held across the whole loop. Each pass removes the last segment's entry, so
        // the list shrinks until it is empty.
        const std::lock_guard<std::mutex> hold(engine_->lock());
        while (!plays_.empty()) StopLocked(plays_.back().segment);
    }

    // The lock is held.
    void StopLocked(MusicSegment* segment) {
        for (auto it = plays_.begin(); it != plays_.end(); ++it) {
            if (it->segment != segment) continue;
            fluid_player_stop(it->player);
            delete_fluid_player(it->player);
            // A deleted player sends no more note-offs, so notes it left held would sound on.
            // Channel -1 means all channels.
            fluid_synth_all_notes_off(engine_->synth(), -1);
            // This may be the last reference, so the segment is not used after it.
            it->segment->Release();
            plays_.erase(it);
            return;
        }
    }

    // Shared with the music system and its other performances; the engine lives until the last of
    // them lets go.
    std::shared_ptr<FluidEngine> engine_;
    bool ready_ = false;
    bool closed_ = false;
    FluidAudioPath* path_ = nullptr;
    std::vector<Play> plays_;
};

HResult FluidSegment::Download(MusicPerformance* performance) {
    if (performance == nullptr) return E_POINTER;
    // The instruments are the performance's SoundFont, loaded by InitAudio.
    return S_OK;
}

// The standard MIDI file at path, or nothing when it cannot be read or is not one.
bool ReadMidiFile(const std::string& path, std::vector<char>& data) {
    std::vector<std::uint8_t> bytes;
    // 14 bytes is a whole MIDI header chunk: the 4-byte tag, a 4-byte length and 6 bytes of data.
    // The size is tested first, so memcmp never reads past a short file.
    if (!ReadWholeRegularFile(path, kMaxMidiBytes, bytes) || bytes.size() < 14 ||
        std::memcmp(bytes.data(), "MThd", 4) != 0) {
        return false;
    }
    data.assign(bytes.begin(), bytes.end());
    return true;
}

// Finds files by name, relative to a search folder once one is set, and turns them into segments.
class FluidLoader final : public RefCounted<MusicLoader> {
public:
    HResult SetSearchDirectory(MusicObjectClass, const char16_t* folder, bool) override {
        if (folder == nullptr) return E_POINTER;
        searchFolder_ = WideToUtf8(folder);
        return S_OK;
    }

    HResult LoadObjectFromFile(MusicObjectClass objectClass, const char16_t* fileName, MusicSegment** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (fileName == nullptr) return E_POINTER;
        if (objectClass != MusicObjectClass::Segment) return E_INVALIDARG;
        std::string path = ToHostPath(WideToUtf8(fileName).c_str());
        // Only relative names get the folder: data and bgm\a.mid give data/bgm/a.mid. Backslashes
        // in the folder itself are converted later, in FindFile.
        if (!path.empty() && path[0] != '/' && !searchFolder_.empty()) path = searchFolder_ + "/" + path;
        const std::string found = FindFile(path.c_str());
        std::vector<char> midi;
        // A missing file and one that is not MIDI give the same result, and out stays null.
        if (found.empty() || !ReadMidiFile(found, midi)) return E_FAIL;
        *out = new FluidSegment(std::move(midi));
        return S_OK;
    }

private:
    std::string searchFolder_;
};

// Opens the engine when the first performance is asked for, so creating the system alone starts no
// audio output.
class FluidMusicSystem final : public MusicSystem {
public:
    explicit FluidMusicSystem(MusicOptions options) : options_(std::move(options)) {}

    HResult CreatePerformance(MusicPerformance** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // All performances share this engine. When opening fails the pointer stays null, so the
        // next call tries the drivers again.
        if (engine_ == nullptr) engine_ = FluidEngine::Open(options_);
        if (engine_ == nullptr) return REGDB_E_CLASSNOTREG;
        *out = new FluidPerformance(engine_);
        return S_OK;
    }

    HResult CreateLoader(MusicLoader** out) override {
        if (out == nullptr) return E_POINTER;
        *out = new FluidLoader();
        return S_OK;
    }

private:
    MusicOptions options_;
    std::shared_ptr<FluidEngine> engine_;
};

}  // namespace

std::unique_ptr<MusicSystem> CreateMusicSystem(MusicOptions options) {
    return std::make_unique<FluidMusicSystem>(std::move(options));
}

}  // namespace platform::fluid
