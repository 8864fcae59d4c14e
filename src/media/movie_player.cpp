#include "movie_player.h"

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer() { Teardown(); }

void MoviePlayer::Teardown() {}
