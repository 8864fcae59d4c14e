/*
 * Opens an X window with a visual fit for the OpenGL device and answers the platform's surface
 * query with it, then offers pixel counts and PNG output for pictures. g_window points the static
 * query at the window, so only one can serve at a time. If the display or visual is not to be had,
 * the constructor returns early with window_ at 0 and no query registered.
 */
#include "support/gl_window.h"

#include <X11/Xutil.h>
#include <png.h>

#include "platform/gl/gl_graphics_system.h"

namespace {
GlTestWindow* g_window = nullptr;
}  // namespace

GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const int screen = DefaultScreen(display_);
    const unsigned long visualId = platform::gl::PreferredVisualId(display_, screen);
    XVisualInfo wanted{};
    wanted.visualid = visualId;
    int count = 0;
    // A visual id of 0 skips the lookup and ends the constructor the same way as a lookup that
    // finds nothing.
    XVisualInfo* info = visualId != 0 ? XGetVisualInfo(display_, VisualIDMask, &wanted, &count) : nullptr;
    if (info == nullptr) return;
    colormap_ = XCreateColormap(display_, RootWindow(display_, screen), info->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    // Needed although the border is 0 wide: when the visual's depth differs from the root's, the
    // default border copied from the parent makes XCreateWindow fail with BadMatch.
    attributes.border_pixel = 0;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, info->depth, InputOutput, info->visual,
                            CWColormap | CWBorderPixel, &attributes);
    XFree(info);
    XMapWindow(display_, window_);
    // Waits until the server has handled the requests, so the window exists there before the query
    // hands it out.
    XSync(display_, False);
    g_window = this;
    platform::SetNativeSurfaceQuery(&GlTestWindow::Query);
}

GlTestWindow::~GlTestWindow() {
    // The query goes first, so that it cannot hand out a window already destroyed.
    platform::SetNativeSurfaceQuery(nullptr);
    g_window = nullptr;
    if (window_ != 0) XDestroyWindow(display_, window_);
    if (colormap_ != 0) XFreeColormap(display_, colormap_);
    // The display stays open: closing it unloads the GL driver, whose
    // allocations kept until exit the leak checker could then not name.
    if (display_ != nullptr) XSync(display_, False);
}

bool GlTestWindow::Query(platform::WindowHandle window, platform::NativeSurface* surface) {
    // For a foreign handle the surface is left untouched.
    if (g_window == nullptr || window != g_window->handle()) return false;
    surface->display = g_window->display_;
    surface->window = g_window->window_;
    surface->width = g_window->width_;
    surface->height = g_window->height_;
    return true;
}

int Picture::CountBright(int left, int top, int right, int bottom, int level) const {
    int count = 0;
    // The right and bottom edges are outside the count: 0, 0, 2, 2 looks at four pixels. The
    // rectangle must lie within the picture, as At does not check its coordinates.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint8_t* p = At(x, y);
            if (p[0] >= level && p[1] >= level && p[2] >= level) ++count;
        }
    return count;
}

void Picture::SavePng(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> opaque = rgba;
    // Alpha is every fourth byte from index 3. It is set in a copy, so the saved image is opaque
    // while the picture keeps its own alpha.
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 0xFF;
    png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr);
}
