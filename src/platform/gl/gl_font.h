// Text for the device: glyphs rendered once with Pango and Cairo onto an
// atlas texture, then drawn as quads, so drawing a known text allocates
// nothing. Fontconfig resolves the Windows face names through our aliases.
#pragma once

#include <cstdint>

#include "platform/graphics_device.h"

namespace platform::gl {

class GlDevice;

// The most glyph vertices one DrawText call draws (6 a character).
inline constexpr std::uint32_t kMaxTextVertices = 6 * 512;

HResult CreateGlFont(GlDevice* device, const FontDescription& description, Font** font);

// Loads our face aliases into fontconfig's configuration once; called
// before the first use of Pango.
void LoadFontAliases();

}  // namespace platform::gl
