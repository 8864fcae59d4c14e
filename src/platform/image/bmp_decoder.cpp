// Windows bitmaps: uncompressed 8-bit (palette), 24-bit and 32-bit, rows
// bottom-up or top-down. A 32-bit bitmap's fourth byte is not trusted as
// alpha: bitmaps are opaque.
#include <cstdlib>

#include "platform/image/image_decoder.h"

namespace platform::image {
namespace {

// Assembles a little-endian value byte by byte, so neither host byte order nor alignment matters;
// bytes 01 02 00 00 give 513. The caller must ensure that at + 3 lies within the vector.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

bool DecodeBmp(const std::vector<std::uint8_t>& bytes, DecodedImage* image) {
    // 54 bytes cover the 14-byte file header and the 40-byte info header, which makes every fixed
    // offset read below valid.
    if (bytes.size() < 54) return false;
    const std::uint32_t dataOffset = Read32(bytes, 10);
    const std::uint32_t headerSize = Read32(bytes, 14);
    if (headerSize < 40 || 14u + headerSize > bytes.size()) return false;
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(Read32(bytes, 22));
    const std::uint16_t bits = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    // INT32_MIN must be ruled out before std::abs and the negation below, because it has no
    // positive counterpart.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || width > 16384 ||
        std::abs(rawHeight) > 16384)
        return false;
    if (compression != 0 || (bits != 8 && bits != 24 && bits != 32)) return false;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;

    // A count of zero in an 8-bit file means the full 256 entries.
    std::uint32_t colours = Read32(bytes, 46);
    if (bits == 8 && colours == 0) colours = 256;
    const std::size_t paletteAt = 14 + headerSize;
    if (bits == 8 && (colours > 256 || paletteAt + colours * 4 > bytes.size())) return false;

    // Rows are padded to whole 4-byte units: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes, 9 of them pixels.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // Testing the offset first keeps the subtraction from wrapping.
    if (dataOffset > bytes.size() || stride * static_cast<std::size_t>(height) > bytes.size() - dataOffset)
        return false;

    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
    for (std::int32_t y = 0; y < height; ++y) {
        // Output is top-down, so with height 3 a bottom-up file supplies output row 0 from stored
        // row 2.
        const std::size_t row = dataOffset + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        std::uint8_t* out = &image->rgba[static_cast<std::size_t>(y) * width * 4];
        for (std::int32_t x = 0; x < width; ++x) {
            std::size_t at;
            if (bits == 8) {
                const std::uint8_t index = bytes[row + x];
                // A failure here leaves the image partly written, so its contents count only when
                // the result is true.
                if (index >= colours) return false;
                at = paletteAt + std::size_t{index} * 4;
            } else {
                at = row + static_cast<std::size_t>(x) * (bits / 8);
            }
            // Palette entries and direct pixels both store blue, green, red, so one swap serves
            // both; alpha keeps the 0xFF from the assign.
            out[x * 4] = bytes[at + 2];
            out[x * 4 + 1] = bytes[at + 1];
            out[x * 4 + 2] = bytes[at];
        }
    }
    return true;
}

}  // namespace platform::image
