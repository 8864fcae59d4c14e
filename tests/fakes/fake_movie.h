// A movie graph double: records every call on every graph in one log, in
// order ("RenderFile data\yamato.wmv", "Release VideoWindow", ...), keeps what
// each graph was told (owner, style, position, visibility, running), and fails
// the operations a test names. Each interface asked of a graph is an object
// of its own with its own reference count, so a test can see which were
// released. Objects are kept until the program ends (kept_objects.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fakes/kept_objects.h"
#include "platform/movie_graph.h"

namespace fakes {

struct FakeMovieLog {
    std::vector<std::string> calls;
    std::set<std::string> failing;    // operation names that return E_FAIL
    std::set<std::string> unplayable; // files RenderFile refuses
    std::int32_t videoWidth = 320;
    std::int32_t videoHeight = 240;
};

struct FakeMovieGraphState;

// One interface of a graph: its own count, its release logged under its name.
template <typename Interface>
class FakeMovieInterface : public Interface, public KeptObject {
public:
    FakeMovieInterface(const char* name, FakeMovieGraphState* graph) : name_(name), graph_(graph) {}
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;

    std::uint32_t refs = 1;
    std::uint32_t releases = 0;

protected:
    const char* name_;
    FakeMovieGraphState* graph_;
};

class FakeMovieControl final : public FakeMovieInterface<platform::MovieControl> {
public:
    using FakeMovieInterface::FakeMovieInterface;
    platform::HResult Run() override;
    platform::HResult Stop() override;
};

class FakeMovieEvent final : public FakeMovieInterface<platform::MovieEvent> {
public:
    using FakeMovieInterface::FakeMovieInterface;
};

class FakeVideoWindow final : public FakeMovieInterface<platform::VideoWindow> {
public:
    using FakeMovieInterface::FakeMovieInterface;
    platform::HResult put_Owner(platform::WindowHandle owner) override;
    platform::HResult put_WindowStyle(std::uint32_t style) override;
    platform::HResult SetWindowPosition(std::int32_t left, std::int32_t top, std::int32_t width,
                                        std::int32_t height) override;
    platform::HResult SetWindowForeground(bool focus) override;
    platform::HResult put_Visible(bool visible) override;
};

class FakeBasicVideo final : public FakeMovieInterface<platform::BasicVideo> {
public:
    using FakeMovieInterface::FakeMovieInterface;
    platform::HResult GetVideoSize(std::int32_t* width, std::int32_t* height) override;
};

class FakeMovieGraph final : public FakeMovieInterface<platform::MovieGraph> {
public:
    using FakeMovieInterface::FakeMovieInterface;
    platform::HResult RenderFile(const char16_t* file) override;
    platform::HResult QueryMediaControl(platform::MovieControl** out) override;
    platform::HResult QueryMediaEvent(platform::MovieEvent** out) override;
    platform::HResult QueryVideoWindow(platform::VideoWindow** out) override;
    platform::HResult QueryBasicVideo(platform::BasicVideo** out) override;
};

// What one graph was told, and its interfaces once asked for.
struct FakeMovieGraphState : KeptObject {
    std::shared_ptr<FakeMovieLog> log;
    FakeMovieGraph* graph = nullptr;
    FakeMovieControl* control = nullptr;
    FakeMovieEvent* event = nullptr;
    FakeVideoWindow* videoWindow = nullptr;
    FakeBasicVideo* basicVideo = nullptr;
    std::string file;  // what RenderFile built the graph for (UTF-8), if it succeeded
    bool running = false;
    platform::WindowHandle owner = nullptr;
    std::uint32_t style = 0;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool visible = false;

    // Logs the call; E_FAIL when the test made the operation fail.
    platform::HResult Enter(const std::string& call, const char* operation);
};

class FakeMovie final : public platform::MovieSystem {
public:
    // Installs itself; the destructor puts back what was installed before.
    FakeMovie();
    ~FakeMovie() override;
    FakeMovie(const FakeMovie&) = delete;
    FakeMovie& operator=(const FakeMovie&) = delete;

    platform::HResult CreateGraph(platform::MovieGraph** out) override;

    // The named operation ("CreateGraph", "RenderFile", "QueryVideoWindow",
    // "GetVideoSize", ...) returns E_FAIL.
    void Fail(const std::string& operation) { log_->failing.insert(operation); }
    // RenderFile of this file (as the game names it) fails.
    void Unplayable(const std::string& file) { log_->unplayable.insert(file); }
    void SetVideoSize(std::int32_t width, std::int32_t height) {
        log_->videoWidth = width;
        log_->videoHeight = height;
    }

    const std::vector<std::string>& calls() const { return log_->calls; }
    void ClearCalls() { log_->calls.clear(); }
    const std::vector<FakeMovieGraphState*>& graphs() const { return graphs_; }

private:
    std::shared_ptr<FakeMovieLog> log_;
    std::vector<FakeMovieGraphState*> graphs_;
    platform::MovieSystem* previous_;
};

}  // namespace fakes
