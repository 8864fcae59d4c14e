// A new game: the cursor in the middle of the board, the units from the
// set-up table, and the background music looping on a performance of its own.
#include "game_frame.h"
#include "platform/com.h"
#include "platform/current_directory.h"
#include "platform/wide_text.h"

namespace {

constexpr unsigned kMaxPath = 260;
constexpr std::uint32_t kPerformanceChannels = 64;
// The background music, looked up in the current folder.
constexpr const char* kBackgroundMusic = "rbutai.mid";

}  // namespace

void GameFrame::StartNewGame() {
    g_cursorColumn = 8;
    g_cursorRow = 8;
    SetupUnits();

    // Each step that fails ends the music's set-up silently; what was made
    // before it stays held, and the game goes on without music.
    using platform::Failed;
    if (Failed(platform::CoInitialize())) return;
    if (Failed(platform::CreateMusicPerformance(&m_musicPerformance))) return;
    if (Failed(m_musicPerformance->InitAudio(m_hwnd, platform::kMusicPathSharedStereoPlusReverb,
                                             kPerformanceChannels, platform::kMusicAudioFeaturesAll))) {
        return;
    }
    if (Failed(m_musicPerformance->GetDefaultAudioPath(&m_musicAudioPath))) return;
    if (Failed(platform::CreateMusicLoader(&m_musicLoader))) return;

    char folder[kMaxPath];
    const unsigned length = platform::GetCurrentDirectory(kMaxPath, folder);
    if (length == 0 || length > kMaxPath) return;
    char16_t wideFolder[kMaxPath];
    if (platform::MultiByteToWideChar(folder, wideFolder, kMaxPath) == 0) return;
    if (Failed(m_musicLoader->SetSearchDirectory(platform::MusicObjectClass::AllTypes, wideFolder, false)))
        return;

    // Three segments of the same file; only the first plays.
    for (platform::MusicSegment*& segment : m_musicSegments) {
        char16_t wideName[kMaxPath];
        if (platform::MultiByteToWideChar(kBackgroundMusic, wideName, kMaxPath) == 0) return;
        if (Failed(
                m_musicLoader->LoadObjectFromFile(platform::MusicObjectClass::Segment, wideName, &segment))) {
            return;
        }
        if (Failed(segment->Download(m_musicPerformance))) return;
    }

    platform::MusicSegment* music = m_musicSegments[0];
    if (Failed(music->SetLoopPoints(0, 0))) return;  // the whole segment
    if (Failed(music->SetRepeats(platform::kMusicRepeatInfinite))) return;
    m_musicPerformance->PlaySegmentEx(music, 0, 0, nullptr);
}
