// The fixture every engine test starts from: all of the game's statics back
// at their start-up values.
#pragma once

#include <gtest/gtest.h>

#include "game/game_statics.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameStatics(); }
    void TearDown() override { ResetGameStatics(); }
};
