/*
 * Plays the part of a movie graph by bookkeeping alone. CreateGraph makes one state record per
 * graph, and the graph and the interfaces queried from it all write into that record. Operations
 * pass through Enter before they change the state, so one that a test makes fail is logged but
 * leaves the state as it was. The log is held by shared_ptr from every state, so a graph still in
 * use after its FakeMovie has gone can go on logging.
 */
#include "fakes/fake_movie.h"

#include "platform/wide_text.h"

namespace fakes {
namespace {

using platform::E_FAIL;
using platform::E_POINTER;
using platform::HResult;
using platform::S_OK;

// Shared body of the Query methods. The first successful request creates the object, whose count
// already starts at 1; later ones return the same object with one more reference, so each success
// must be matched by one Release. The out pointer is cleared before the failure check, so a failed
// query leaves null there.
template <typename Concrete, typename Interface>
HResult Hand(FakeMovieGraphState& state, const char* operation, Concrete*& slot, Interface** out,
             const char* name) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (const HResult hr = state.Enter(operation, operation); platform::Failed(hr)) return hr;
    if (slot == nullptr) {
        slot = KeepForever<Concrete>(name, &state);
    } else {
        slot->AddRef();
    }
    *out = slot;
    return S_OK;
}

}  // namespace

// The logged text may carry details, while failure is looked up by the bare operation name:
// "put_Visible 1" is logged, but "put_Visible" is what a test makes fail.
HResult FakeMovieGraphState::Enter(const std::string& call, const char* operation) {
    log->calls.push_back(call);
    return log->failing.count(operation) != 0 ? E_FAIL : S_OK;
}

template <typename Interface>
std::uint32_t FakeMovieInterface<Interface>::Release() {
    graph_->log->calls.push_back(std::string("Release ") + name_);
    ++releases;
    // The count stops at 0 instead of wrapping, while releases keeps counting, so surplus releases
    // stay visible to a test.
    if (refs > 0) --refs;
    return refs;
}

// Release is defined in this source file and not in the header, so each interface type must be
// instantiated here for other files to link.
template class FakeMovieInterface<platform::MovieControl>;
template class FakeMovieInterface<platform::MovieEvent>;
template class FakeMovieInterface<platform::VideoWindow>;
template class FakeMovieInterface<platform::BasicVideo>;
template class FakeMovieInterface<platform::MovieGraph>;

HResult FakeMovieControl::Run() {
    if (const HResult hr = graph_->Enter("Run", "Run"); platform::Failed(hr)) return hr;
    graph_->running = true;
    return S_OK;
}

HResult FakeMovieControl::Stop() {
    if (const HResult hr = graph_->Enter("Stop", "Stop"); platform::Failed(hr)) return hr;
    graph_->running = false;
    return S_OK;
}

HResult FakeVideoWindow::put_Owner(platform::WindowHandle owner) {
    // Clearing the owner gets its own log text, so a test can check that it happened and where it
    // came in the order.
    if (const HResult hr = graph_->Enter(owner != nullptr ? "put_Owner" : "put_Owner null", "put_Owner");
        platform::Failed(hr)) {
        return hr;
    }
    graph_->owner = owner;
    return S_OK;
}

HResult FakeVideoWindow::put_WindowStyle(std::uint32_t style) {
    if (const HResult hr = graph_->Enter("put_WindowStyle", "put_WindowStyle"); platform::Failed(hr)) return hr;
    graph_->style = style;
    return S_OK;
}

HResult FakeVideoWindow::SetWindowPosition(std::int32_t left, std::int32_t top, std::int32_t width,
                                           std::int32_t height) {
    if (const HResult hr = graph_->Enter("SetWindowPosition", "SetWindowPosition"); platform::Failed(hr)) return hr;
    graph_->left = left;
    graph_->top = top;
    graph_->width = width;
    graph_->height = height;
    return S_OK;
}

HResult FakeVideoWindow::SetWindowForeground(bool /*focus*/) {
    return graph_->Enter("SetWindowForeground", "SetWindowForeground");
}

HResult FakeVideoWindow::put_Visible(bool visible) {
    if (const HResult hr = graph_->Enter(visible ? "put_Visible 1" : "put_Visible 0", "put_Visible");
        platform::Failed(hr)) {
        return hr;
    }
    graph_->visible = visible;
    return S_OK;
}

HResult FakeBasicVideo::GetVideoSize(std::int32_t* width, std::int32_t* height) {
    if (const HResult hr = graph_->Enter("GetVideoSize", "GetVideoSize"); platform::Failed(hr)) return hr;
    if (width == nullptr || height == nullptr) return E_POINTER;
    *width = graph_->log->videoWidth;
    *height = graph_->log->videoHeight;
    return S_OK;
}

HResult FakeMovieGraph::RenderFile(const char16_t* file) {
    const std::string name = platform::WideToUtf8(file);
    if (const HResult hr = graph_->Enter("RenderFile " + name, "RenderFile"); platform::Failed(hr)) return hr;
    if (file == nullptr) return E_POINTER;
    // Gives a different code from the E_FAIL of a failed operation, so callers can be tested
    // against both. The name must match the converted path exactly.
    if (graph_->log->unplayable.count(name) != 0) return platform::VFW_E_CANNOT_RENDER;
    graph_->file = name;
    return S_OK;
}

HResult FakeMovieGraph::QueryMediaControl(platform::MovieControl** out) {
    return Hand(*graph_, "QueryMediaControl", graph_->control, out, "Control");
}

HResult FakeMovieGraph::QueryMediaEvent(platform::MovieEvent** out) {
    return Hand(*graph_, "QueryMediaEvent", graph_->event, out, "Event");
}

HResult FakeMovieGraph::QueryVideoWindow(platform::VideoWindow** out) {
    return Hand(*graph_, "QueryVideoWindow", graph_->videoWindow, out, "VideoWindow");
}

HResult FakeMovieGraph::QueryBasicVideo(platform::BasicVideo** out) {
    return Hand(*graph_, "QueryBasicVideo", graph_->basicVideo, out, "BasicVideo");
}

FakeMovie::FakeMovie() : log_(std::make_shared<FakeMovieLog>()), previous_(&platform::GetMovieSystem()) {
    platform::SetMovieSystem(this);
}

FakeMovie::~FakeMovie() { platform::SetMovieSystem(previous_); }

HResult FakeMovie::CreateGraph(platform::MovieGraph** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The state comes first because Enter needs its log. If creation fails, the state is never
    // added to graphs_, so that list holds only graphs that were handed out.
    auto* state = KeepForever<FakeMovieGraphState>();
    state->log = log_;
    if (const HResult hr = state->Enter("CreateGraph", "CreateGraph"); platform::Failed(hr)) return hr;
    state->graph = KeepForever<FakeMovieGraph>("Graph", state);
    graphs_.push_back(state);
    *out = state->graph;
    return S_OK;
}

}  // namespace fakes
