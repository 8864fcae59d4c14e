// Text for the device: glyphs rendered once with Pango and Cairo into an
// atlas in memory, then copied onto the device's text overlay, so drawing a
// known text allocates nothing. Fontconfig resolves the Windows face names
// through our aliases.
#pragma once

#include <cstdint>

#include "platform/graphics_device.h"

namespace platform::gl {

class GlDevice;

HResult CreateGlFont(GlDevice* device, const FontDescription& description, Font** font);

// Loads our face aliases into fontconfig's configuration once; called
// before the first use of Pango.
void LoadFontAliases();

}  // namespace platform::gl
