// The renderer: draws the scene description and the text over it. It holds
// no data of its own; its operations read the game's static data.
#pragma once

#include <cstdint>

class Renderer {
public:
    // The pair of units shown in the two unit panels: operation 0 clears the
    // pair to -1 and reads it back into first and second, 1 stores first and
    // second as the pair, any other value reads the pair into them.
    void AccessPanelUnits(std::int32_t& first, std::int32_t& second, std::int32_t operation);
};
