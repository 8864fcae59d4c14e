/*
 * Picks a framebuffer configuration, builds a 3.3 core context on an existing window and tears it
 * down again. PreferredVisualId and CreateContext search through the same ChooseConfig, so a
 * window made with the preferred visual finds a matching configuration later. X reports errors
 * asynchronously, so creation runs between syncs under a temporary error handler.
 */
#include "platform/gl/gl_context.h"

#include "platform/gl/gl_graphics_system.h"

namespace platform::gl {
namespace {

// Set from the handler and read by CreateContext; it means something only between the handler's
// installation and its removal.
bool g_xError = false;

// Xlib's default handler ends the process; this one lets a refused context become a plain false.
int RecordXError(Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}

}  // namespace

GLXFBConfig ChooseConfig(Display* display, int screen, VisualID visual) {
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              16,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    if (configs == nullptr) return nullptr;
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        int id = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
        // A configuration with visual id 0 cannot back a window. A requested visual of 0 takes the
        // first that has one.
        if (id != 0 && (visual == 0 || static_cast<VisualID>(id) == visual)) chosen = configs[i];
    }
    XFree(configs);
    return chosen;
}

unsigned long PreferredVisualId(void* display, int screen) {
    auto* x = static_cast<Display*>(display);
    GLXFBConfig config = ChooseConfig(x, screen, 0);
    if (config == nullptr) return 0;
    int id = 0;
    glXGetFBConfigAttrib(x, config, GLX_VISUAL_ID, &id);
    return static_cast<unsigned long>(id);
}

bool CreateContext(Display* display, ::Window window, GlContext* out) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    const int screen = XScreenNumberOfScreen(attributes.screen);
    if (!epoxy_has_glx_extension(display, screen, "GLX_ARB_create_context_profile")) return false;
    GLXFBConfig config = ChooseConfig(display, screen, XVisualIDFromVisual(attributes.visual));
    if (config == nullptr) return false;

    const int contextAttributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,    3,   GLX_CONTEXT_MINOR_VERSION_ARB, 3, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    // Errors of earlier requests must reach the previous handler, not be counted against this
    // context.
    XSync(display, False);
    g_xError = false;
    auto* previous = XSetErrorHandler(RecordXError);
    GLXContext context = glXCreateContextAttribsARB(display, config, nullptr, True, contextAttributes);
    XSync(display, False);
    const bool current = context != nullptr && !g_xError && glXMakeCurrent(display, window, context);
    XSync(display, False);
    XSetErrorHandler(previous);
    // The second sync may have brought an error after the context became current, so it is
    // released before it is destroyed.
    if (!current || g_xError) {
        if (context != nullptr) {
            glXMakeCurrent(display, None, nullptr);
            glXDestroyContext(display, context);
        }
        return false;
    }
    out->display = display;
    out->window = window;
    out->context = context;
    return true;
}

void DestroyContext(GlContext* context) {
    if (context->context == nullptr) return;
    // GLX puts off destroying a context that is still current.
    if (glXGetCurrentContext() == context->context) glXMakeCurrent(context->display, None, nullptr);
    glXDestroyContext(context->display, context->context);
    *context = GlContext{};
}

}  // namespace platform::gl
