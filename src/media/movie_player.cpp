/*
 * Plays a numbered clip through a filter graph whose video window becomes a child of the caller's
 * window. Open drops the previous graph, builds a new one, loads the clip and fits the window;
 * Play and Stop then act on the control interface it left behind. The interface pointers are owned
 * here and are null when not held, which ReleaseGraph, Play and Stop rely on.
 */
#include "movie_player.h"

#include "platform/com.h"
#include "platform/cp932_literal.h"
#include "platform/dialog_service.h"
#include "platform/message_box.h"
#include "platform/process_exit.h"
#include "platform/window_geometry.h"

namespace {

// The clips by movie number.
constexpr const char16_t* kMovieFiles[] = {
    u"data\\hakkan2.wmv",
    u"data\\ZTakeOff.wmv",
    u"data\\yamato.wmv",
    u"data\\hikouzyou1.wmv",
};
// Must equal the number of entries in kMovieFiles, as Open checks its index against it.
constexpr std::int32_t kMovieCount = 4;

// The size the window is fitted to when the video's cannot be had.
constexpr std::int32_t kFallbackWidth = 80;
constexpr std::int32_t kFallbackHeight = 60;

template <typename Interface>
void ReleaseAndClear(Interface*& pointer) {
    if (pointer == nullptr) return;
    pointer->Release();
    pointer = nullptr;
}

}  // namespace

MoviePlayer::MoviePlayer() {
    if (platform::Failed(platform::CoInitialize())) platform::ExitProcess(0);
    m_comInitialised = true;
}

MoviePlayer::~MoviePlayer() { Teardown(); }

void MoviePlayer::Teardown() {
    // The interfaces are released before COM is undone, as they may not be used afterwards. The
    // flag makes a second call skip CoUninitialize.
    ReleaseGraph();
    if (m_comInitialised) {
        m_comInitialised = false;
        platform::CoUninitialize();
    }
}

std::int32_t MoviePlayer::ReleaseGraph() {
    ReleaseAndClear(m_basicVideo);
    if (m_videoWindow != nullptr) {
        if (m_control != nullptr) m_control->Stop();
        m_videoWindow->put_Visible(false);
        // The owner is cleared before the release, so the video window is no longer tied to the
        // caller's window.
        m_videoWindow->put_Owner(nullptr);
        ReleaseAndClear(m_videoWindow);
    }
    ReleaseAndClear(m_event);
    ReleaseAndClear(m_control);
    ReleaseAndClear(m_graph);
    return 1;
}

std::int32_t MoviePlayer::CreateGraph() {
    if (platform::Failed(platform::CreateFilterGraph(&m_graph))) platform::ExitProcess(0);
    if (platform::Failed(m_graph->QueryMediaControl(&m_control))) return 0;
    return platform::Succeeded(m_graph->QueryMediaEvent(&m_event)) ? 1 : 0;
}

std::int32_t MoviePlayer::Open(const char* name, platform::WindowHandle window, std::int32_t movie) {
    if (name == nullptr) return 0;
    ReleaseGraph();
    CreateGraph();

    if (movie >= 0 && movie < kMovieCount && platform::Failed(m_graph->RenderFile(kMovieFiles[movie]))) {
        platform::ShowMessageBox(nullptr, "未対応のフォーマットか適切なコーデックがない。"_sj, "ロード失敗。"_sj,
                                 platform::MB_TOPMOST);
        return 0;
    }

    // A clip without a video window still counts as opened: the window keeps its size, and Play
    // can run the graph.
    if (platform::Failed(m_graph->QueryVideoWindow(&m_videoWindow))) return 1;
    m_videoWindow->put_Owner(window);
    m_videoWindow->put_WindowStyle(platform::WS_CHILD | platform::WS_CLIPSIBLINGS);

    std::int32_t width = kFallbackWidth;
    std::int32_t height = kFallbackHeight;
    if (platform::Succeeded(m_graph->QueryBasicVideo(&m_basicVideo))) {
        std::int32_t videoWidth = 0;
        std::int32_t videoHeight = 0;
        if (platform::Succeeded(m_basicVideo->GetVideoSize(&videoWidth, &videoHeight))) {
            width = videoWidth;
            height = videoHeight;
        }
    }

    // The outer size for a caption frame alone: the dialog's own sizing frame
    // is thicker, so the video's right and bottom edges end up cut off a little.
    platform::WindowRect outer{0, 0, width, height};
    platform::AdjustWindowRect(&outer, platform::WS_CAPTION, false);
    // AdjustWindowRect moves left and top below 0, so the size is a difference: for width 80, left
    // -3 and right 83 would give 86. SWP_NOMOVE makes the 0, 0 position ignored.
    platform::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                           platform::SWP_NOMOVE);

    // As a child, the video is placed in the window's client coordinates, so 0, 0 is the client
    // area's top-left corner.
    m_videoWindow->SetWindowPosition(0, 0, width, height);
    m_videoWindow->SetWindowForeground(true);
    m_videoWindow->put_Visible(true);
    return 1;
}

std::int32_t MoviePlayer::Play() {
    if (m_control == nullptr) return 0;
    m_control->Run();
    return 1;
}

std::int32_t MoviePlayer::Stop() {
    if (m_control == nullptr) return 0;
    m_control->Stop();
    return 1;
}
