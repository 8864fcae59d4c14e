// The movie graph service: a graph built for one movie file, with its
// playback control, its event source, the video window it shows the picture
// in (a child area at the top-left of a window of ours) and the video's
// native size.
//
// Every object counts references: it is handed out with one, AddRef adds one,
// and Release on the last one frees it. A graph and the interfaces asked of it
// are one object underneath: it lives while any of them is held. A failing
// call leaves its out pointer null. Results are HResults (result_codes.h).
#pragma once

#include <cstdint>

#include "result_codes.h"
#include "window_handle.h"

namespace platform {

// The file cannot be found, or nothing installed can play what it holds.
inline constexpr HResult VFW_E_NOT_FOUND = static_cast<HResult>(0x80040216u);
inline constexpr HResult VFW_E_CANNOT_RENDER = static_cast<HResult>(0x80040218u);

class MovieObject {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~MovieObject() = default;
};

class MovieControl : public MovieObject {
public:
    virtual HResult Run() = 0;
    virtual HResult Stop() = 0;
};

// The graph's notifications (the end of the clip, errors). Nothing reads them.
class MovieEvent : public MovieObject {};

class VideoWindow : public MovieObject {
public:
    // The window the picture is shown inside; null detaches it.
    virtual HResult put_Owner(WindowHandle owner) = 0;
    virtual HResult put_WindowStyle(std::uint32_t style) = 0;
    // The picture's place and size in the owner's client area, in pixels.
    virtual HResult SetWindowPosition(std::int32_t left, std::int32_t top, std::int32_t width,
                                      std::int32_t height) = 0;
    virtual HResult SetWindowForeground(bool focus) = 0;
    virtual HResult put_Visible(bool visible) = 0;
};

class BasicVideo : public MovieObject {
public:
    // The video's native size in pixels; fails when the graph has no video.
    virtual HResult GetVideoSize(std::int32_t* width, std::int32_t* height) = 0;
};

class MovieGraph : public MovieObject {
public:
    // Builds the complete graph for the file (a game path, "data\x.wmv");
    // fails when the file is missing or cannot be played with what is installed.
    virtual HResult RenderFile(const char16_t* file) = 0;
    virtual HResult QueryMediaControl(MovieControl** out) = 0;
    virtual HResult QueryMediaEvent(MovieEvent** out) = 0;
    virtual HResult QueryVideoWindow(VideoWindow** out) = 0;
    virtual HResult QueryBasicVideo(BasicVideo** out) = 0;
};

// Makes graphs; what a backend (or a test double) installs.
class MovieSystem {
public:
    virtual ~MovieSystem() = default;
    virtual HResult CreateGraph(MovieGraph** out) = 0;
};

// Null puts back the built-in system, whose graphs can play nothing (as a
// machine without codecs): every RenderFile fails, there is no video window.
void SetMovieSystem(MovieSystem* system);
MovieSystem& GetMovieSystem();

HResult CreateFilterGraph(MovieGraph** out);

}  // namespace platform
