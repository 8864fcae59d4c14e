// The movie player: builds the graph for one of the four clips, shows its
// video in a child area at the top-left of a given window, fits that window
// to the video, and starts and stops it.
#pragma once

#include <cstdint>

#include "platform/movie_graph.h"
#include "platform/window_handle.h"

class MoviePlayer {
public:
    // Initialises COM for the program; the process ends (exit code 0) when
    // that fails.
    MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;
    ~MoviePlayer();

    // The destructor's work: releases the graph and undoes the start-up
    // initialisation once. The game object's teardown calls it directly and
    // the destructor repeats it, the second time without effect.
    void Teardown();

    // Gives up the graph: the video window stopped, hidden and detached, then
    // every interface released. Always 1; nothing happens the second time.
    std::int32_t ReleaseGraph();
    // A new graph with its control and event interfaces; the process ends when
    // no graph can be made. 1 when both interfaces were had, else 0.
    std::int32_t CreateGraph();
    // Builds the graph for the clip numbered movie and shows it in window,
    // sized to the video. name is only tested for null. 1 when the window was
    // set up (or the clip has no video window), 0 when name is null or the
    // file cannot be played (after a message box saying so).
    std::int32_t Open(const char* name, platform::WindowHandle window, std::int32_t movie);
    // Run and Stop on the graph: 1, or 0 without a graph.
    std::int32_t Play();
    std::int32_t Stop();

    platform::MovieGraph* m_graph = nullptr;
    platform::MovieControl* m_control = nullptr;
    platform::MovieEvent* m_event = nullptr;
    platform::VideoWindow* m_videoWindow = nullptr;
    platform::BasicVideo* m_basicVideo = nullptr;

private:
    bool m_comInitialised = false;
};
