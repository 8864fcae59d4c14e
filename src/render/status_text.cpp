// The prompt line, the information line and the two unit panels drawn over
// the scene.
#include <cstdio>

#include "game/game_globals.h"
#include "game/unit.h"
#include "platform/cp932_literal.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "render/text_format.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Prompts are centred on x = 600, the middle of 400 and 800; without clipping a long one may spill
// over both sides.
constexpr platform::Rect kPromptRect{400, 10, 800, 60};
constexpr platform::Rect kInfoRect{10, 10, 640, 290};
// Column units of GetPanelLineRect: 21 gives a left edge at 260 and 45 one at 500.
constexpr std::int32_t kFirstPanelColumn = 21;
constexpr std::int32_t kSecondPanelColumn = 45;
constexpr int kPanelLines = 7;

// States without a prompt of their own, Title and GameOver among them, get the default text.
const char* PromptFor(GameState state) {
    switch (state) {
        case GameState::PlayerPhaseStart:
        case GameState::PickUnit:
            return "◆◆駒を選んでください（SPACE、Z、ENTERで決定）◆◆"_sj;
        case GameState::PickDestination:
            return "◆◆移動先を選んでください（SPACE、Z、ENTERで決定、Xでキャンセル）◆◆"_sj;
        case GameState::Moving:
            return "●●移動中●●"_sj;
        case GameState::PickTarget:
            return "◆◆攻撃する相手を選んでください（SPACE、Z、ENTERで決定、Xでキャンセル）◆◆"_sj;
        case GameState::Engagement:
            return "●●戦闘中！！●●"_sj;
        case GameState::CpuPhaseStart:
        case GameState::CpuPhase:
            return "●●CPU思考中●●"_sj;
        case GameState::Result:
            return "●●ゲーム終了●●"_sj;
        default:
            return "▲▲未定義▲▲"_sj;
    }
}

// Line n of the panel of unit index; the buffer holds the longest name.
void FormatPanelLine(char* buffer, std::size_t size, std::int32_t index, int line) {
    // The index is used unchecked; DrawUnitPanels tests it with IsUnitIndex first.
    const Unit& unit = g_units[index];
    switch (line) {
        case 0:
            FormatText(buffer, size, "Ｎｏ．　： %03d"_sj, index);
            break;
        case 1:
            // The name field may lack its NUL in a damaged save; never read past it.
            FormatText(buffer, size, "艦名・拠点名： %.*s"_sj, static_cast<int>(sizeof unit.name), unit.name);
            break;
        case 2: {
            const auto cls = static_cast<std::int32_t>(unit.unitClass);
            // A class outside the name table prints as an empty name rather than indexing past
            // g_classNames.
            const char* name = cls >= 0 && cls < kClassCount ? g_classNames[cls] : "";
            FormatText(buffer, size, "クラス　　　： %s"_sj, name);
            break;
        }
        case 3:
            FormatText(buffer, size, "ＨＰ　　　　： %03d"_sj, unit.hp);
            break;
        case 4:
            FormatText(buffer, size, "航空機　　　： %03d"_sj, unit.aircraft);
            break;
        case 5:
            FormatText(buffer, size, "攻撃力　　　： %03d"_sj, unit.toHit);
            break;
        default:
            FormatText(buffer, size, "制圧回数　　： %03d"_sj, unit.suppressedTurns);
            break;
    }
}

bool IsUnitIndex(std::int32_t index) { return index >= 0 && index < kUnitCount; }

}  // namespace

void Renderer::GetPanelLineRect(platform::Rect* rect, std::int32_t column, std::int32_t line) {
    rect->left = 10 * column + 50;
    rect->top = 10 * line + 50;
    rect->right = 10 * column + 200;
    rect->bottom = 10 * line + 70;
}

void Renderer::DrawPanelText(const platform::Rect& rect, const char* text) {
    if (g_font == nullptr) return;  // start-up went on without a font
    // -1 tells DrawText to measure the text up to its NUL.
    g_font->DrawText(nullptr, text, -1, &rect, platform::DT_NOCLIP, kWhite);
}

void Renderer::DrawInfoLine(const char* text) { DrawPanelText(kInfoRect, text); }

// Both strings share one buffer: the prompt is drawn before the information line overwrites it.
// Without a font the second is still formatted, and DrawPanelText drops it.
void Renderer::DrawStatus() {
    char line[256];
    if (g_font != nullptr) {
        std::snprintf(line, sizeof line, "%s", PromptFor(g_gameState));
        g_font->DrawText(nullptr, line, -1, &kPromptRect, platform::DT_CENTER | platform::DT_NOCLIP, kWhite);
    }
    FormatText(line, sizeof line,
               "X:%02d Y:%02d ターン:%02d フェイズ:%01d 日本軍勝利得点:%03d 連合軍勝利得点:%03d "_sj,
               g_cursorColumn, g_cursorRow, g_turn, g_phase, g_japanPoints, g_alliedPoints);
    DrawInfoLine(line);
}

// Each panel is formatted and drawn line by line through one buffer and rectangle. An index out of
// range, such as -1 for no unit, draws nothing, and a pair holding the same unit twice shows it in
// the first panel alone.
void Renderer::DrawUnitPanels(std::int32_t first, std::int32_t second) {
    char line[256];
    platform::Rect rect;
    if (IsUnitIndex(first)) {
        for (int n = 0; n < kPanelLines; ++n) {
            GetPanelLineRect(&rect, kFirstPanelColumn, n);
            FormatPanelLine(line, sizeof line, first, n);
            DrawPanelText(rect, line);
        }
    }
    if (IsUnitIndex(second) && second != first) {
        for (int n = 0; n < kPanelLines; ++n) {
            GetPanelLineRect(&rect, kSecondPanelColumn, n);
            FormatPanelLine(line, sizeof line, second, n);
            DrawPanelText(rect, line);
        }
    }
}
