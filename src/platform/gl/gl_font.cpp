/*
 * Draws code page 932 text by turning each character into a coverage cell once and copying the
 * cells to the device's overlay. DrawText walks the string twice: the first pass measures it and
 * has GlyphOf render the characters it has not met, and the second looks up the finished cells and
 * blits them. The atlas fills in rows from the top left and gives nothing back, so a cell's index
 * stays good for the font's life. Initialise must succeed before the first DrawText, since it
 * makes the Pango objects, the atlas and the code table.
 */
#include "platform/gl/gl_font.h"

#include <pango/pangocairo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_device.h"
#include "platform/text_encoding.h"

namespace platform::gl {
namespace {

constexpr int kAtlasSize = 1024;
// Indices run up to 4095, so they fit the 16-bit entries of glyphIndex_ with -1 left free as the
// unknown mark.
constexpr int kMaxGlyphs = 4096;
constexpr int kCodeCount = 65536;  // one- and two-byte code page 932 codes

struct Glyph {
    int x, y;   // its cell in the atlas
    int width;  // cell width in pixels = advance
};

class GlFont final : public Font {
public:
    GlFont(GlDevice* device, int pixelHeight) : device_(device), cellHeight_(pixelHeight) {}
    ~GlFont() override;
    bool Initialise(const FontDescription& description);
    // The sprite is ignored, DT_CENTER is the one format flag read, and of the rectangle only
    // left, top and right matter: text is not clipped or wrapped to it here.
    int DrawText(Sprite* sprite, const char* text, int count, const Rect* rect, std::uint32_t format,
                 std::uint32_t color) override;
    void Release() override { delete this; }

private:
    // The glyph of one code page 932 character, rendered on first use; -1
    // when the atlas is full.
    int GlyphOf(std::uint32_t code, const char* bytes, int length);

    // Borrowed, not owned: DrawText calls it, so the device has to outlive the drawing.
    GlDevice* device_;
    int cellHeight_;
    std::unique_ptr<std::uint8_t[]> atlas_;  // coverage, kAtlasSize square
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    PangoFontDescription* font_ = nullptr;
    std::unique_ptr<std::int16_t[]> glyphIndex_;  // by code, -1 unknown
    std::vector<Glyph> glyphs_;
    // The top left of the next free cell; penX_ moves along the row and penY_ moves down when a
    // row is full.
    int penX_ = 0;
    int penY_ = 0;
};

GlFont::~GlFont() {
    // The null tests matter because Initialise can return before the context and the description
    // exist.
    if (font_ != nullptr) pango_font_description_free(font_);
    if (context_ != nullptr) g_object_unref(context_);
    if (fontMap_ != nullptr) g_object_unref(fontMap_);
}

bool GlFont::Initialise(const FontDescription& description) {
    LoadFontAliases();
    // A face name may fill all 32 bytes without a NUL, so the length is bounded by the array.
    const std::string face = text::Cp932ToUtf8(
        std::string_view(description.faceName, strnlen(description.faceName, sizeof description.faceName)));
    fontMap_ = pango_cairo_font_map_new();
    if (fontMap_ == nullptr) return false;
    context_ = pango_font_map_create_context(fontMap_);
    pango_context_set_language(context_, pango_language_from_string("ja-jp"));
    font_ = pango_font_description_new();
    pango_font_description_set_family(font_, face.c_str());
    // The cell height the game asks for holds ascent and descent: one em of
    // a Japanese face.
    pango_font_description_set_absolute_size(font_, cellHeight_ * PANGO_SCALE);
    pango_font_description_set_weight(font_,
                                      description.weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    if (description.italic != 0) pango_font_description_set_style(font_, PANGO_STYLE_ITALIC);

    atlas_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::fill_n(atlas_.get(), static_cast<std::size_t>(kAtlasSize) * kAtlasSize, std::uint8_t{0});
    glyphIndex_ = std::make_unique<std::int16_t[]>(kCodeCount);
    std::fill_n(glyphIndex_.get(), kCodeCount, std::int16_t{-1});
    glyphs_.reserve(kMaxGlyphs);
    return true;
}

// A refusal is not recorded in glyphIndex_, so a character that found no room is tried again at
// the next draw.
int GlFont::GlyphOf(std::uint32_t code, const char* bytes, int length) {
    if (glyphIndex_[code] >= 0) return glyphIndex_[code];
    if (static_cast<int>(glyphs_.size()) >= kMaxGlyphs) return -1;

    const std::string utf8 = text::Cp932ToUtf8(std::string_view(bytes, static_cast<std::size_t>(length)));
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font_);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // At least one pixel, so that a character without extent still gets a valid cell and surface.
    const int width = std::max(logical.width, 1);
    // Two spare rows below the cell height take ink that hangs lower; DrawText blits the same
    // cellHeight_ + 2 rows, so the two must change together.
    const int height = cellHeight_ + 2;
    // One empty column and row separate neighbouring cells. With a cell height of 12 and glyphs 12
    // wide, each takes 13 columns: 78 fit in a row, and the next starts 15 rows lower.
    if (penX_ + width + 1 > kAtlasSize) {
        penX_ = 0;
        penY_ += height + 1;
    }
    if (penY_ + height > kAtlasSize) {
        g_object_unref(layout);
        return -1;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Centre the face's line in the cell, as a Windows face fills it.
    cairo_move_to(cr, 0, static_cast<double>(cellHeight_ - logical.height) / 2.0);
    pango_cairo_show_layout(cr, layout);
    // Cairo may hold drawing back, so it is flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // Cairo pads its rows, so its stride can exceed the width and each row is copied separately.
    for (int y = 0; y < height; ++y)
        std::memcpy(
            &atlas_[static_cast<std::size_t>(penY_ + y) * kAtlasSize + static_cast<std::size_t>(penX_)],
            pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(layout);

    glyphs_.push_back({penX_, penY_, width});
    penX_ += width + 1;
    const auto index = static_cast<std::int16_t>(glyphs_.size() - 1);
    glyphIndex_[code] = index;
    return index;
}

// The byte length of the code page 932 character at text.
int CharLength(const unsigned char* text, const unsigned char* end) {
    const unsigned char lead = text[0];
    // Bytes 0xA0 to 0xDF lie between the two lead ranges and stand alone, as half-width katakana
    // do.
    const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    // A lead byte cut off by the end or followed by NUL counts as one byte, which keeps callers
    // from reading past the text.
    return doubleByte && text + 1 < end && text[1] != 0 ? 2 : 1;
}

int GlFont::DrawText(Sprite*, const char* text, int count, const Rect* rect, std::uint32_t format,
                     std::uint32_t color) {
    if (text == nullptr || rect == nullptr) return 0;
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    const unsigned char* end = begin + length;

    // First the width, for centring; glyphs are rendered on the way.
    int width = 0;
    for (const unsigned char* p = begin; p < end;) {
        const int n = CharLength(p, end);
        // The lead byte goes high: bytes 0x82 0xA0 give code 0x82A0. Two bytes cannot exceed
        // 0xFFFF, so the code always lies within glyphIndex_.
        const std::uint32_t code = n == 2 ? (std::uint32_t{p[0]} << 8) | p[1] : p[0];
        const int glyph = GlyphOf(code, reinterpret_cast<const char*>(p), n);
        if (glyph >= 0) width += glyphs_[static_cast<std::size_t>(glyph)].width;
        p += n;
    }
    int x = rect->left;
    // A rectangle from 100 to 300 with text 60 wide starts at 100 + (200 - 60) / 2 = 170. Text
    // wider than the rectangle starts left of it.
    if ((format & DT_CENTER) != 0) x += (rect->right - rect->left - width) / 2;
    for (const unsigned char* p = begin; p < end;) {
        const int n = CharLength(p, end);
        const std::uint32_t code = n == 2 ? (std::uint32_t{p[0]} << 8) | p[1] : p[0];
        p += n;
        const std::int16_t index = glyphIndex_[code];
        // Characters without a cell added nothing to the width above and are skipped here too, so
        // centring stays right.
        if (index < 0) continue;
        const Glyph& g = glyphs_[static_cast<std::size_t>(index)];
        device_->BlitCoverage(
            &atlas_[static_cast<std::size_t>(g.y) * kAtlasSize + static_cast<std::size_t>(g.x)], kAtlasSize,
            g.width, cellHeight_ + 2, x, rect->top, color);
        x += g.width;
    }
    return cellHeight_;
}

}  // namespace

HResult CreateGlFont(GlDevice* device, const FontDescription& description, Font** font) {
    // The sign of the height is dropped, so -16 and 16 give the same font, and 0 becomes 12.
    const int height = description.height < 0 ? -description.height : description.height;
    auto created = std::make_unique<GlFont>(device, height > 0 ? height : 12);
    // On failure the unique_ptr destroys the half-made font and *font is left untouched.
    if (!created->Initialise(description)) return E_FAIL;
    *font = created.release();
    return S_OK;
}

}  // namespace platform::gl
