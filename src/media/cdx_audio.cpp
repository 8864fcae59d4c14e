/*
 * Plays music segments through a performance, a loader and an audio path that Init creates and
 * Shutdown releases. A segment is loaded, downloaded to the performance and then played, and the
 * caller keeps the pointer, as no method here stores it. Before a successful creation or after
 * Shutdown the null checks turn calls into failures: 0 from the methods that answer 1 or 0,
 * E_POINTER from those that return an HResult.
 */
#include "cdx_audio.h"

#include "platform/current_directory.h"
#include "platform/wide_text.h"

namespace {

constexpr unsigned kMaxPath = 260;
constexpr std::uint32_t kPerformanceChannels = 64;

}  // namespace

// Harmless after an explicit Shutdown, which leaves nothing for a second call to release.
CDXAudio::~CDXAudio() { Shutdown(); }

// Gives 1 only if every step succeeds. A failed step returns at once and leaves what was already
// created in the members, for Shutdown to release.
std::int32_t CDXAudio::Init(platform::WindowHandle window) {
    if (platform::Failed(platform::CoInitialize())) return 0;
    // Both S_OK and S_FALSE count once, to be undone once by Shutdown.
    m_comInitialised = true;

    if (platform::Failed(platform::CreateMusicPerformance(&m_performance))) return 0;
    if (platform::Failed(m_performance->InitAudio(window, platform::kMusicPathSharedStereoPlusReverb,
                                                  kPerformanceChannels, platform::kMusicAudioFeaturesAll))) {
        return 0;
    }
    if (platform::Failed(m_performance->GetDefaultAudioPath(&m_audioPath))) return 0;
    if (platform::Failed(platform::CreateMusicLoader(&m_loader))) return 0;

    char folder[kMaxPath];
    const unsigned length = platform::GetCurrentDirectory(kMaxPath, folder);
    // As with the Windows call, 0 means failure and a value above the buffer size means the folder
    // did not fit, so the buffer must not be read.
    if (length == 0 || length > kMaxPath) return 0;
    char16_t wideFolder[kMaxPath];
    if (platform::MultiByteToWideChar(folder, wideFolder, kMaxPath) == 0) return 0;
    // File names without a folder are looked up in the directory that was current at this moment;
    // a later change of directory does not move the search.
    return platform::Succeeded(
               m_loader->SetSearchDirectory(platform::MusicObjectClass::AllTypes, wideFolder, false))
               ? 1
               : 0;
}

platform::HResult CDXAudio::Stop(platform::MusicSegment* segment) {
    if (m_performance == nullptr || segment == nullptr) return platform::E_POINTER;
    return m_performance->StopEx(segment, 0, 0);
}

platform::HResult CDXAudio::StopAll() {
    if (m_performance == nullptr) return platform::E_POINTER;
    // A null segment and a null state stand for everything that is playing.
    return m_performance->Stop(nullptr, nullptr, 0, 0);
}

std::int32_t CDXAudio::LoadSegment(platform::MusicSegment** segment, const char* path) {
    if (m_loader == nullptr || segment == nullptr || path == nullptr) return 0;
    char16_t widePath[kMaxPath];
    if (platform::MultiByteToWideChar(path, widePath, kMaxPath) == 0) return 0;
    // The caller's pointer changes only when a segment was loaded.
    platform::MusicSegment* loaded = nullptr;
    if (platform::Failed(m_loader->LoadObjectFromFile(platform::MusicObjectClass::Segment, widePath, &loaded))) {
        return 0;
    }
    *segment = loaded;
    return 1;
}

std::int32_t CDXAudio::LoadMidi(platform::MusicSegment** segment, const char* path) {
    if (LoadSegment(segment, path) == 0) return 0;
    // Marks the loaded segment as a standard MIDI file, which must happen before Download so that
    // the right instruments are used.
    return platform::Succeeded((*segment)->SetParam(platform::MusicParam::StandardMidiFile,
                                                    platform::kMusicAllTrackGroups, platform::kMusicAllTracks, 0,
                                                    nullptr))
               ? 1
               : 0;
}

std::int32_t CDXAudio::Download(platform::MusicSegment* segment) {
    if (m_performance == nullptr || segment == nullptr) return 0;
    return platform::Succeeded(segment->Download(m_performance)) ? 1 : 0;
}

platform::HResult CDXAudio::Unload(platform::MusicSegment* segment) {
    if (m_performance == nullptr || segment == nullptr) return platform::E_POINTER;
    return segment->Unload(m_performance);
}

// The state is optional: with a null pointer the segment just plays and nothing is queried.
std::int32_t CDXAudio::Play(platform::MusicSegment* segment, std::uint32_t flags,
                            platform::MusicSegmentState** state) {
    if (m_performance == nullptr || segment == nullptr) return 0;
    platform::MusicPlayHandle* played = nullptr;
    if (platform::Failed(m_performance->PlaySegmentEx(segment, flags, 0, &played))) return 0;
    std::int32_t result = 1;
    if (state != nullptr && played != nullptr && platform::Failed(played->QuerySegmentState(state))) result = 0;
    // The play handle serves only to ask for the state, so its reference is given back whether or
    // not that query succeeded.
    if (played != nullptr) played->Release();
    return result;
}

std::int32_t CDXAudio::IsPlaying(platform::MusicSegment* segment) {
    if (m_performance == nullptr || segment == nullptr) return 0;
    // Compared with S_OK because a segment that isn't playing gives S_FALSE, which is also a
    // success code and would pass a Succeeded test.
    return m_performance->IsPlaying(segment, nullptr) == platform::S_OK ? 1 : 0;
}

// Works after a complete, partial or failed Init, since each part is checked first. Pointers are
// nulled and the COM flag cleared, so repeated calls do nothing.
void CDXAudio::Shutdown() {
    // The performance is closed down while the objects it works with still exist, and before its
    // own release.
    if (m_performance != nullptr) m_performance->CloseDown();
    if (m_loader != nullptr) {
        m_loader->Release();
        m_loader = nullptr;
    }
    if (m_audioPath != nullptr) {
        m_audioPath->Release();
        m_audioPath = nullptr;
    }
    if (m_performance != nullptr) {
        m_performance->Release();
        m_performance = nullptr;
    }
    // Comes last, as COM must stay initialised until the interfaces above are released.
    if (m_comInitialised) {
        m_comInitialised = false;
        platform::CoUninitialize();
    }
}
