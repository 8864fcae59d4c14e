// The cursor function: the only place where the game reads its input.
#include "game_frame.h"
#include "game_statics.h"
#include "input_events.h"
#include "platform/start_values.h"
#include "scene_description.h"

std::int32_t g_inputEvents = 0;
std::int32_t g_eventLatch = 0;
std::int32_t g_mouseX = 0;
std::int32_t g_mouseY = 0;

namespace {
platform::StartValues s_inputAtStart{g_inputEvents, g_eventLatch, g_mouseX, g_mouseY};
}  // namespace

void ResetCursorStatics() { s_inputAtStart.Restore(); }

std::int32_t GameFrame::UpdateCursor(GameState /*state*/) {
    // Columns run from right to left, 50 pixels each; rows are 37 pixels, the
    // first board row below the caption, the menu and a strip of the client
    // area. Nothing is clamped: the cursor may leave the grid.
    g_cursorColumn = 16 - g_mouseX / 50;
    g_cursorRow = g_mouseY / 37 - 2;

    // Each event word is handed out once; the latch opens again only once the
    // word has been read as empty (or a click clears it).
    std::int32_t events = 0;
    if (g_eventLatch == 0) {
        g_eventLatch = 1;
        events = g_inputEvents;
        if ((g_inputEvents & InputEvent::ChangeView) != 0) {
            const auto next = static_cast<std::int32_t>(g_viewpoint) + 1;
            g_viewpoint = static_cast<Viewpoint>(next >= 3 ? 0 : next);
        }
    }
    if ((g_inputEvents & 0xFFFF) == 0) g_eventLatch = 0;

    g_cursorInstance.x = static_cast<float>(g_cursorColumn * 20);
    g_cursorInstance.z = static_cast<float>(g_cursorRow * 20);
    return events;
}
