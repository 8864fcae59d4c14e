// The Windows face names the game asks for, mapped onto Japanese faces that
// Debian ships (fonts-ipafont-gothic and -mincho, Noto CJK second).
#include <fontconfig/fontconfig.h>

#include "platform/gl/gl_font.h"

namespace platform::gl {
namespace {

constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>ＭＳ ゴシック</family>
    <prefer><family>IPAGothic</family><family>Noto Sans CJK JP</family></prefer></alias>
  <alias binding="same"><family>MS Gothic</family>
    <prefer><family>IPAGothic</family><family>Noto Sans CJK JP</family></prefer></alias>
  <alias binding="same"><family>ＭＳ 明朝</family>
    <prefer><family>IPAMincho</family><family>Noto Serif CJK JP</family></prefer></alias>
  <alias binding="same"><family>MS Mincho</family>
    <prefer><family>IPAMincho</family><family>Noto Serif CJK JP</family></prefer></alias>
</fontconfig>
)";

}  // namespace

void LoadFontAliases() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    FcInit();
    FcConfig* config = FcConfigGetCurrent();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
}

}  // namespace platform::gl
