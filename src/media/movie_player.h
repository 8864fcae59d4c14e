// The movie player: plays one of the four clips in a window.
#pragma once

class MoviePlayer {
public:
    MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;
    ~MoviePlayer();

    // The destructor's work: releases the graph and undoes the start-up
    // initialisation once. The game object's teardown calls it directly and
    // the destructor repeats it, the second time without effect.
    void Teardown();
};
