// The music segment player.
#pragma once

#include "platform/music_performance.h"

class CDXAudio {
public:
    CDXAudio() = default;
    CDXAudio(const CDXAudio&) = delete;
    CDXAudio& operator=(const CDXAudio&) = delete;
    virtual ~CDXAudio();

    // Undoes Init; safe to repeat.
    void Shutdown();

    platform::MusicPerformance* m_performance = nullptr;
    platform::MusicAudioPath* m_audioPath = nullptr;
    platform::MusicLoader* m_loader = nullptr;
};
