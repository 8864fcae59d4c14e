/*
 * Decodes a PNG held in memory to RGBA through libpng's simplified API. The header is read first
 * and the size checked, and only then is the pixel buffer allocated and filled.
 */
#include <png.h>

#include "platform/image/image_decoder.h"

namespace platform::image {

bool DecodePng(const std::vector<std::uint8_t>& bytes, DecodedImage* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return false;
    png.format = PNG_FORMAT_RGBA;
    // Checked before the buffer is sized: at the limit, 16384 x 16384 pixels of 4 bytes already
    // take 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        png_image_free(&png);
        return false;
    }
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace platform::image
