// The music performance service: a performance with its default audio path,
// a loader with a search folder, segments loaded from standard MIDI files,
// their download, play (with or without a segment state), repeats and loop
// points, stop one or all, whether one plays, and the close-down.
//
// Every object counts references: it is handed out with one, AddRef adds one,
// and Release on the last one frees it. A failing call leaves its out pointer
// null. Results are HResults (com.h): negative on failure.
#pragma once

#include <cstdint>

#include "com.h"
#include "window_handle.h"

namespace platform {

using MusicTime = std::int64_t;

// The default audio path of InitAudio: shared, stereo, with reverb.
inline constexpr std::uint32_t kMusicPathSharedStereoPlusReverb = 1;
// InitAudio's feature flags: every feature.
inline constexpr std::uint32_t kMusicAudioFeaturesAll = 0x0000003Fu;
// SetRepeats: repeat without end.
inline constexpr std::uint32_t kMusicRepeatInfinite = 0xFFFFFFFFu;
// SetParam's track group bits and track index: every group, every track.
inline constexpr std::uint32_t kMusicAllTrackGroups = 0xFFFFFFFFu;
inline constexpr std::uint32_t kMusicAllTracks = 0x80000000u;

// What a loader looks for, and what a search folder applies to.
enum class MusicObjectClass { AllTypes, Segment };

// Segment parameters the game sets.
enum class MusicParam {
    StandardMidiFile,  // the segment came from a standard MIDI file
};

class MusicObject {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~MusicObject() = default;
};

// One playing of a segment.
class MusicSegmentState : public MusicObject {};

// What a play hands back: asked for its segment state interface.
class MusicPlayHandle : public MusicObject {
public:
    // On success *out holds a reference of its own.
    virtual HResult QuerySegmentState(MusicSegmentState** out) = 0;
};

class MusicAudioPath : public MusicObject {};

class MusicPerformance;

class MusicSegment : public MusicObject {
public:
    virtual HResult SetParam(MusicParam param, std::uint32_t groupBits, std::uint32_t trackIndex, MusicTime time,
                             void* data) = 0;
    // Makes the segment's instruments available to the performance.
    virtual HResult Download(MusicPerformance* performance) = 0;
    virtual HResult Unload(MusicPerformance* performance) = 0;
    // The part that repeats, in music time; 0 to 0 is the whole segment.
    virtual HResult SetLoopPoints(MusicTime start, MusicTime end) = 0;
    // How many times the loop part plays again after the first time.
    virtual HResult SetRepeats(std::uint32_t repeats) = 0;
};

class MusicLoader : public MusicObject {
public:
    // Where relative file names are found; clearCache drops what was loaded.
    virtual HResult SetSearchDirectory(MusicObjectClass objectClass, const char16_t* folder, bool clearCache) = 0;
    // Loads a segment from a file, relative to the search folder.
    virtual HResult LoadObjectFromFile(MusicObjectClass objectClass, const char16_t* fileName,
                                       MusicSegment** out) = 0;
};

class MusicPerformance : public MusicObject {
public:
    // Opens the audio output tied to window, with a default audio path.
    virtual HResult InitAudio(WindowHandle window, std::uint32_t defaultPathType, std::uint32_t channelCount,
                              std::uint32_t features) = 0;
    virtual HResult GetDefaultAudioPath(MusicAudioPath** out) = 0;
    // Plays source on the default audio path from startTime (0: now). state
    // may be null; otherwise it receives the play's handle with a reference.
    virtual HResult PlaySegmentEx(MusicSegment* source, std::uint32_t flags, MusicTime startTime,
                                  MusicPlayHandle** state) = 0;
    // S_OK while the segment (or the state) plays, S_FALSE when not.
    virtual HResult IsPlaying(MusicSegment* segment, MusicSegmentState* state) = 0;
    // Stops what plays of the segment.
    virtual HResult StopEx(MusicSegment* segment, MusicTime stopTime, std::uint32_t flags) = 0;
    // Stops the segment or the state; with both null, everything.
    virtual HResult Stop(MusicSegment* segment, MusicSegmentState* state, MusicTime stopTime,
                         std::uint32_t flags) = 0;
    // Stops everything and closes the audio output; the object stays valid.
    virtual HResult CloseDown() = 0;
};

// Makes the objects; what a backend (or a test double) installs.
class MusicSystem {
public:
    virtual ~MusicSystem() = default;
    virtual HResult CreatePerformance(MusicPerformance** out) = 0;
    virtual HResult CreateLoader(MusicLoader** out) = 0;
};

// With none installed there is no music on this machine: creation fails with
// REGDB_E_CLASSNOTREG.
void SetMusicSystem(MusicSystem* system);
MusicSystem* GetMusicSystem();

HResult CreateMusicPerformance(MusicPerformance** out);
HResult CreateMusicLoader(MusicLoader** out);

}  // namespace platform
