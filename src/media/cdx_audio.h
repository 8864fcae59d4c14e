// The music segment player: one performance with its default audio path and
// a loader that finds files in the current folder. The caller loads, downloads,
// plays, stops and unloads segments through it; the segments are the caller's.
#pragma once

#include <cstdint>

#include "platform/com.h"
#include "platform/music_performance.h"
#include "platform/window_handle.h"

class CDXAudio {
public:
    CDXAudio() = default;
    CDXAudio(const CDXAudio&) = delete;
    CDXAudio& operator=(const CDXAudio&) = delete;
    virtual ~CDXAudio();

    // Creates the performance (tied to window), its audio path and the loader,
    // whose search folder becomes the current folder. 1 on success, else 0;
    // what was made before a failing step stays until Shutdown.
    virtual std::int32_t Init(platform::WindowHandle window);
    virtual platform::HResult Stop(platform::MusicSegment* segment);
    virtual platform::HResult StopAll();
    // Loads the file (code page 932 path, relative to the search folder) into
    // *segment. 1 on success, else 0 with *segment untouched.
    virtual std::int32_t LoadSegment(platform::MusicSegment** segment, const char* path);
    // LoadSegment, then marks the segment as a standard MIDI file.
    virtual std::int32_t LoadMidi(platform::MusicSegment** segment, const char* path);
    virtual std::int32_t Download(platform::MusicSegment* segment);
    virtual platform::HResult Unload(platform::MusicSegment* segment);
    // With state non-null the caller receives the play's segment state, with
    // one reference; otherwise none is kept.
    virtual std::int32_t Play(platform::MusicSegment* segment, std::uint32_t flags,
                              platform::MusicSegmentState** state);
    virtual std::int32_t IsPlaying(platform::MusicSegment* segment);

    // Undoes Init: closes the performance down, releases the loader, the audio
    // path and the performance, and undoes Init's COM initialisation once.
    // Safe to repeat.
    void Shutdown();

    platform::MusicPerformance* m_performance = nullptr;
    platform::MusicAudioPath* m_audioPath = nullptr;
    platform::MusicLoader* m_loader = nullptr;

private:
    bool m_comInitialised = false;
};
