// What the combat tests share: units made from their class statistics, and
// the boxes expected, written in UTF-8 and compared as code page 932 bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fakes/cp932.h"
#include "fakes/fake_message_box.h"
#include "fakes/scripted_random.h"
#include "game/game_frame.h"
#include "support/game_test.h"

struct ExpectedBox {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    unsigned style = platform::MB_OK;
    platform::WindowHandle owner = nullptr;
};

// A unit of a class at full strength, on the board at (column, row).
inline Unit MakeUnit(UnitType type, UnitClass unitClass, std::int32_t side, const char* utf8Name,
                     std::int32_t column = 5, std::int32_t row = 5) {
    Unit unit{};
    unit.type = type;
    unit.unitClass = unitClass;
    unit.flags = side;
    unit.initialSide = side;
    unit.column = column;
    unit.row = row;
    unit.presence = PresenceState::OnBoard;
    const std::string name = Sj(utf8Name);
    std::snprintf(unit.name, sizeof(unit.name), "%s", name.c_str());
    g_game.SetClassStatistics(unit);
    return unit;
}

// The boxes shown, in order, against the expected ones.
inline void ExpectBoxes(const fakes::FakeMessageBox& boxes, const std::vector<ExpectedBox>& expected) {
    const auto& shown = boxes.boxes();
    ASSERT_EQ(shown.size(), expected.size())
        << "first box: " << (shown.empty() ? "" : text::Cp932ToUtf8(shown[0].text));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text::Cp932ToUtf8(shown[i].text), expected[i].text);
        EXPECT_EQ(shown[i].text, Sj(expected[i].text.c_str()));
        EXPECT_EQ(shown[i].caption, Sj(expected[i].caption.c_str()));
        EXPECT_EQ(shown[i].style, expected[i].style);
        EXPECT_EQ(shown[i].owner, expected[i].owner);
    }
}

class CombatTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::SetRandomSource(&random);  // the reset put the built-in one back
        g_turn = 2;
    }
    void TearDown() override {
        EXPECT_TRUE(random.exhausted()) << "dice left unrolled";
        GameTest::TearDown();
    }
    void QueueDice(std::initializer_list<int> faces) {
        for (const int face : faces) random.QueueDie(face);
    }

    fakes::FakeMessageBox boxes;
    fakes::ScriptedRandom random;
};
