// An X window of the size of the game's 3D view with the visual the OpenGL
// device draws with, given to the device through the native surface query.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/native_surface.h"

class GlTestWindow {
public:
    GlTestWindow(int width, int height);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // False when there is no display, or it cannot show OpenGL.
    bool ok() const { return window_ != 0; }
    platform::WindowHandle handle() const { return reinterpret_cast<platform::WindowHandle>(0x3D); }

private:
    static bool Query(platform::WindowHandle window, platform::NativeSurface* surface);

    Display* display_ = nullptr;
    ::Window window_ = 0;
    Colormap colormap_ = 0;
    int width_;
    int height_;
};

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // Pixels in the rectangle whose red, green and blue all reach the level.
    int CountBright(int left, int top, int right, int bottom, int level) const;
    void SavePng(const std::string& path) const;
};
