// The fixture every engine and shell test starts from: everything the program
// holds back at its start-up values, before the test and after it.
#pragma once

#include <gtest/gtest.h>

#include "app/program_statics.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramStatics(); }
    void TearDown() override { ResetProgramStatics(); }
};
