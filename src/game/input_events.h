// The input the game reads: the mouse position over the main window and the
// event word that the window procedure writes and the cursor function hands
// out once.
#pragma once

#include <cstdint>

// Bits of g_inputEvents. Only Confirm (left button) and Cancel (the end-phase
// commands) are ever raised; the player's states take any bit of ConfirmMask
// as a confirm, and ChangeView advances the viewpoint when it is read.
namespace InputEvent {
inline constexpr std::int32_t Confirm = 0x10;
inline constexpr std::int32_t Confirm2 = 0x20;
inline constexpr std::int32_t Cancel = 0x40;
inline constexpr std::int32_t Confirm3 = 0x100;
inline constexpr std::int32_t ChangeView = 0x200;
inline constexpr std::int32_t ConfirmMask = Confirm | Confirm2 | Confirm3;
}  // namespace InputEvent

// The event word. Each writer replaces the whole word (a left click stores
// Confirm, an end-phase command Cancel); reading it never clears it.
extern std::int32_t g_inputEvents;
// 1 once the current event word has been handed out; a left click clears it
// together with storing its event.
extern std::int32_t g_eventLatch;

// The mouse position in pixels from the top-left corner of the main window's
// outer rectangle (caption and menu bar included); 0 until the first move.
extern std::int32_t g_mouseX;
extern std::int32_t g_mouseY;

// Sub-state of a move: 0 plan, 1 stepping, 2 final facing.
extern std::int32_t g_moveState;
