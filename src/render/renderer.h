// The renderer: draws the scene description and the text over it. It holds
// no data of its own; its operations read the game's static data.
#pragma once

class Renderer {
public:
};
