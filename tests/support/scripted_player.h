// A player for headless games: before each tick it looks at what the screen
// shows (the game state, the units, the range markers) and moves the mouse
// and clicks as a player would. Only legal input reaches the game: the mouse
// position, the left click and, where the player could not go on otherwise,
// the end-phase command of the menu.
#pragma once

#include <cstdint>

namespace fakes {

class ScriptedPlayer {
public:
    enum class Style {
        Steady,  // engages whatever it can reach, first in index order
        Random,  // random picks, destinations, targets, stray clicks, early phase ends
    };

    ScriptedPlayer(Style style, std::uint32_t seed) : style_(style), state_(seed) {}

    // Sets the mouse and the event word for the coming tick.
    void BeforeTick();

    // The menu's end-phase command, as the window procedure carries it out.
    static void EndPhaseCommand();
    static void PointAt(std::int32_t column, std::int32_t row);
    static void Click();

    // A fair coin from the player's own generator (for answers to questions).
    bool Coin() { return Next(2) == 1; }

    int endPhaseCommands() const { return endPhaseCommands_; }

private:
    std::uint32_t Next(std::uint32_t bound);  // 0 .. bound - 1
    bool Chance(std::uint32_t percent) { return Next(100) < percent; }

    void PickUnit();
    void PickDestination();
    void PickTarget();

    Style style_;
    std::uint32_t state_;
    int stalledTicks_ = 0;
    int lastDone_ = -1;
    int endPhaseCommands_ = 0;
};

}  // namespace fakes
