/*
 * Gives out movie graphs from the installed system, or from a built-in one that is used whenever
 * none is set. The built-in graph has control and event interfaces, so callers can go through the
 * usual sequence, but it refuses to render and has no video interfaces.
 */
#include "movie_graph.h"

#include "ref_counted.h"

namespace platform {
namespace {

// A graph that renders nothing: it can be run and stopped, and it has no video.
class EmptyGraph final : public RefCounted<MovieGraph, MovieControl, MovieEvent> {
public:
    HResult RenderFile(const char16_t* /*file*/) override { return VFW_E_CANNOT_RENDER; }
    HResult QueryMediaControl(MovieControl** out) override { return HandOut<MovieControl>(out); }
    HResult QueryMediaEvent(MovieEvent** out) override { return HandOut<MovieEvent>(out); }
    HResult QueryVideoWindow(VideoWindow** out) override { return Refuse(out); }
    HResult QueryBasicVideo(BasicVideo** out) override { return Refuse(out); }
    HResult Run() override { return S_OK; }
    HResult Stop() override { return S_OK; }

private:
    // Clears the out pointer before failing, so the caller is not left with a stale interface to
    // release.
    template <typename Interface>
    static HResult Refuse(Interface** out) {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        return E_NOINTERFACE;
    }
};

class EmptyMovieSystem final : public MovieSystem {
public:
    HResult CreateGraph(MovieGraph** out) override {
        if (out == nullptr) return E_POINTER;
        *out = new EmptyGraph();
        return S_OK;
    }
};

// Has static lifetime, so GetMovieSystem has an object to refer to even when none is installed.
EmptyMovieSystem g_emptySystem;
// Not owned; an installed system must outlive its use here.
MovieSystem* g_movieSystem = nullptr;

}  // namespace

void SetMovieSystem(MovieSystem* system) { g_movieSystem = system; }

MovieSystem& GetMovieSystem() { return g_movieSystem != nullptr ? *g_movieSystem : g_emptySystem; }

HResult CreateFilterGraph(MovieGraph** out) {
    // Checked and cleared here as well, so the null rule does not rest on each installed system.
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return GetMovieSystem().CreateGraph(out);
}

}  // namespace platform
