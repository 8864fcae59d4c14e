/*
 * Checks the text the renderer draws: the two unit panels and the pair of status lines. Each test
 * writes its inputs straight into the game's global state, calls the draw methods and reads back
 * the strings, rectangles and formats that the recording device kept. Drawing text needs a font,
 * so the fixture here creates one before each of its tests, while the last test uses the plain
 * fixture and has none. Expected strings are compared as code page 932 bytes.
 */
#include <cstring>

#include "fakes/cp932.h"
#include "game/game_globals.h"
#include "game/unit.h"
#include "platform/cp932_literal.h"
#include "render_test_support.h"

namespace {

class StatusTextTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // Text is drawn only once a font exists; without this step the draw calls would leave
        // nothing to compare.
        ASSERT_EQ(renderer.CreateTextFont(&device), platform::S_OK);
        device.log.clear();
    }

    std::vector<int> PanelLefts() const {
        std::vector<int> lefts;
        for (const auto& t : device.texts) lefts.push_back(t.rect.left);
        return lefts;
    }
};

TEST_F(StatusTextTest, APanelShowsTheUnitsSevenLinesInItsColumn) {
    // The index itself is printed as the unit's number, so unit 5 gives 005 on the first line.
    Unit& unit = g_units[5];
    std::strcpy(unit.name, "赤城"_sj);
    unit.unitClass = UnitClass::JapaneseFleetCarrier;
    unit.hp = 80;
    unit.aircraft = 6;
    unit.toHit = 90;
    unit.suppressedTurns = 0;

    renderer.DrawUnitPanels(5, -1);

    ASSERT_EQ(device.texts.size(), 7u);
    const std::string lines[] = {
        Sj("Ｎｏ．　： 005"),     Sj("艦名・拠点名： 赤城"), Sj("クラス　　　： 日本正規空母"),
        Sj("ＨＰ　　　　： 080"), Sj("航空機　　　： 006"),  Sj("攻撃力　　　： 090"),
        Sj("制圧回数　　： 000")};
    for (int n = 0; n < 7; ++n) {
        const fakes::DrawnText& t = device.texts[n];
        EXPECT_EQ(t.text, lines[n]) << n;
        EXPECT_EQ(t.rect.left, 260);
        EXPECT_EQ(t.rect.top, 50 + 10 * n);
        EXPECT_EQ(t.rect.right, 410);
        EXPECT_EQ(t.rect.bottom, 70 + 10 * n);
        EXPECT_EQ(t.format, platform::DT_NOCLIP);
        EXPECT_EQ(t.color, 0xFFFFFFFFu);
    }
}

TEST_F(StatusTextTest, WhichPanelsAreDrawnForThePair) {
    struct Case {
        std::int32_t first, second;
        std::vector<int> lefts;  // of the first line of each panel drawn
    };
    const Case cases[] = {
        {3, 3, {260}},       // the same unit twice: the first panel only
        {-1, 7, {500}},      // only the second panel
        {-1, -1, {}},        // none
        {2, 9, {260, 500}},  // both
        {48, 1000, {}},      // no unit index: nothing read past the roster
    };
    for (const Case& c : cases) {
        device.texts.clear();
        renderer.DrawUnitPanels(c.first, c.second);
        std::vector<int> firstLines;
        // Seven texts make a panel, so every seventh one is a panel's first line: the pair 2 and 9
        // gives 14 texts, and entries 0 and 7 have the lefts 260 and 500.
        for (std::size_t i = 0; i < device.texts.size(); i += 7)
            firstLines.push_back(device.texts[i].rect.left);
        EXPECT_EQ(firstLines, c.lefts) << c.first << "," << c.second;
        EXPECT_EQ(device.texts.size() % 7, 0u);
    }
}

TEST_F(StatusTextTest, TheInformationLineAndThePromptOfTheLiveState) {
    struct Case {
        std::int32_t column, row;
        GameState state;
        const char* info;  // UTF-8; null where the line is not checked
        std::string prompt;
    };
    // Numbers are padded to a least width, not cut to it: column 3 prints as 03, -1 fills its two
    // places with the sign, and row 123 runs to three. States without a prompt of their own share
    // one fallback text.
    const Case cases[] = {
        {3, 12, GameState::PickUnit, "X:03 Y:12 ターン:01 フェイズ:2 日本軍勝利得点:015 連合軍勝利得点:000 ",
         Sj("◆◆駒を選んでください（SPACE、Z、ENTERで決定）◆◆")},
        {-1, 123, GameState::TurnStart,
         "X:-1 Y:123 ターン:01 フェイズ:2 日本軍勝利得点:015 連合軍勝利得点:000 ", Sj("▲▲未定義▲▲")},
        {3, 12, GameState::NewGame, nullptr, Sj("▲▲未定義▲▲")},
        {3, 12, static_cast<GameState>(7), nullptr, Sj("▲▲未定義▲▲")},
        {3, 12, static_cast<GameState>(99), nullptr, Sj("▲▲未定義▲▲")},
        {3, 12, GameState::PickDestination, nullptr,
         Sj("◆◆移動先を選んでください（SPACE、Z、ENTERで決定、Xでキャンセル）◆◆")},
        {3, 12, GameState::Moving, nullptr, Sj("●●移動中●●")},
        {3, 12, GameState::PickTarget, nullptr,
         Sj("◆◆攻撃する相手を選んでください（SPACE、Z、ENTERで決定、Xでキャンセル）◆◆")},
        {3, 12, GameState::Engagement, nullptr, Sj("●●戦闘中！！●●")},
        {3, 12, GameState::CpuPhaseStart, nullptr, Sj("●●CPU思考中●●")},
        {3, 12, GameState::CpuPhase, nullptr, Sj("●●CPU思考中●●")},
        {3, 12, GameState::Result, nullptr, Sj("●●ゲーム終了●●")},
        {3, 12, GameState::PlayerPhaseStart, nullptr, Sj("◆◆駒を選んでください（SPACE、Z、ENTERで決定）◆◆")},
    };
    g_turn = 1;
    g_phase = 2;
    g_japanPoints = 15;
    g_alliedPoints = 0;
    for (const Case& c : cases) {
        device.texts.clear();
        g_cursorColumn = c.column;
        g_cursorRow = c.row;
        g_gameState = c.state;
        renderer.DrawStatus();
        ASSERT_EQ(device.texts.size(), 2u);
        // The prompt is drawn before the information line, and the two indices rely on that order.
        const fakes::DrawnText& prompt = device.texts[0];
        EXPECT_EQ(prompt.text, c.prompt) << static_cast<int>(c.state);
        EXPECT_EQ(prompt.rect.left, 400);
        EXPECT_EQ(prompt.rect.top, 10);
        EXPECT_EQ(prompt.rect.right, 800);
        EXPECT_EQ(prompt.rect.bottom, 60);
        EXPECT_EQ(prompt.format, platform::DT_CENTER | platform::DT_NOCLIP);
        const fakes::DrawnText& info = device.texts[1];
        if (c.info != nullptr) {
            // The table holds this line as UTF-8, so it is converted here; the prompts were
            // converted in the table.
            EXPECT_EQ(info.text, Sj(c.info));
        }
        EXPECT_EQ(info.rect.left, 10);
        EXPECT_EQ(info.rect.top, 10);
        EXPECT_EQ(info.rect.right, 640);
        EXPECT_EQ(info.rect.bottom, 290);
        EXPECT_EQ(info.format, platform::DT_NOCLIP);
    }
}

TEST_F(RendererTest, WithoutAFontTheTextIsSkipped) {
    renderer.DrawStatus();
    renderer.DrawUnitPanels(0, 1);
    EXPECT_TRUE(device.log.empty());
}

}  // namespace
