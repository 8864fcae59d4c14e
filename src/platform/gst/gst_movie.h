// The movie graph service over GStreamer: a playbin per graph, prerolled by
// RenderFile, its video shown by a gtksink widget placed in the owner
// dialog's child area. A missing decoder is a file that cannot be rendered.
#pragma once

#include <memory>
#include <string>

#include "platform/movie_graph.h"

namespace platform::gst {

struct MovieOptions {
    // The sinks made for every graph: gtksink gives the widget shown in the
    // owner window; tests pass "fakesink" for both.
    std::string videoSink = "gtksink";
    std::string audioSink = "autoaudiosink";
    // How long RenderFile waits for the graph to be ready, in milliseconds.
    int prerollTimeout = 10000;
};

// Initialises GStreamer; null when it cannot start. Install the result with
// SetMovieSystem; it must outlive that installation.
std::unique_ptr<MovieSystem> CreateMovieSystem(MovieOptions options = {});

}  // namespace platform::gst
