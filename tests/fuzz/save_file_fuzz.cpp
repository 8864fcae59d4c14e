// Loads a save file's bytes over the game and plays on from there to the
// result: the bytes after the record choose the game state the load happens
// in and script the mouse and clicks of the steps that follow; then every
// phase of the player's is ended at once and the computer plays its phases,
// until the game is over. A record the game cannot be in must be refused;
// one it takes must never crash a step nor overflow a sum.
#include <cstddef>
#include <cstdint>

#include "app/save_file.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "game/game_statics.h"
#include "game/input_events.h"
#include "media/media_statics.h"
#include "platform/message_box.h"
#include "platform/platform_statics.h"
#include "platform/window_messages.h"

namespace {

// Every box answers its default button at once, silently.
class SilentBoxes final : public platform::MessageBoxService {
public:
    int Show(platform::WindowHandle, const char*, const char*, unsigned style) override {
        return platform::DefaultMessageBoxAnswer(style);
    }
};

constexpr std::size_t kMaxSteps = 48;
constexpr std::int32_t kStateCount = 14;
// The steps given to reach the result after the scripted ones; a game that
// is not over by then has its result reckoned where it stands.
constexpr int kMaxFinishSteps = 48;

bool IsPlayersState(GameState state) {
    switch (state) {
        case GameState::PlayerPhaseStart:
        case GameState::PickUnit:
        case GameState::PickDestination:
        case GameState::Moving:
        case GameState::PickTarget:
        case GameState::Engagement: return true;
        default: return false;
    }
}

// On to the result as a player in a hurry gets there: the end-phase command
// in each of the player's phases (the menu's own handling of it).
void PlayToTheResult() {
    for (int step = 0; step < kMaxFinishSteps && g_gameState != GameState::GameOver; ++step) {
        if (IsPlayersState(g_gameState)) {
            g_inputEvents = InputEvent::Cancel;
            g_gameState = GameState::CpuPhaseStart;
        }
        g_game.Step(nullptr, nullptr, platform::WM_TIMER, 0, 0);
    }
    if (g_gameState != GameState::GameOver) {
        g_gameState = GameState::Result;
        g_game.Step(nullptr, nullptr, platform::WM_TIMER, 0, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    ResetGameStatics();
    ResetMediaStatics();
    platform::ResetPlatformStatics();
    g_game.SetupUnits();
    if (!LoadRecord(data, size)) return 0;

    const std::uint8_t* script = data + sizeof(SaveRecord);
    std::size_t left = size - sizeof(SaveRecord);
    if (left > 0) {
        g_gameState = static_cast<GameState>(script[0] % kStateCount);
        ++script;
        --left;
    }
    // Two bytes a step: the mouse cell's column and row; the high bit of the
    // first is a click.
    for (std::size_t step = 0; step < kMaxSteps; ++step) {
        if (left >= 2) {
            g_mouseX = 50 + (script[0] & 0x7F) % 16 * 50;
            g_mouseY = 111 + script[1] % 16 * 37;
            if ((script[0] & 0x80) != 0) {
                g_eventLatch = 0;
                g_inputEvents = InputEvent::Confirm;
            }
            script += 2;
            left -= 2;
        }
        g_game.Step(nullptr, nullptr, platform::WM_TIMER, 0, 0);
    }
    PlayToTheResult();
    return 0;
}
