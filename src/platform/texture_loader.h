// Texture loading: an image file (PNG, JPEG or BMP) made into a texture of
// the device, at the file's size or one the caller asks for, with an
// optional colour key.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics_device.h"

namespace platform {

struct DecodedImage {
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows from the top
    int width = 0;
    int height = 0;
};

class ImageFileDecoder {
public:
    virtual ~ImageFileDecoder() = default;
    // Decodes the file a game path names; false when it is missing or is no
    // image this decoder reads.
    virtual bool Decode(const char* gamePath, DecodedImage* image) = 0;
};

void SetImageFileDecoder(ImageFileDecoder* decoder);
ImageFileDecoder* GetImageFileDecoder();

// The size argument that keeps the file's own size.
inline constexpr std::uint32_t kDefaultSize = 0xFFFFFFFFu;

// At the file's size, no colour key.
HResult CreateTextureFromFile(GraphicsDevice* device, const char* gamePath, Texture** texture);
// width and height kDefaultSize for the file's own; another size places the
// picture at the top left, unscaled, cut off or padded with transparent
// black. A non-zero colour key (ARGB) makes every pixel of exactly that
// colour transparent black.
HResult CreateTextureFromFileEx(GraphicsDevice* device, const char* gamePath, std::uint32_t width,
                                std::uint32_t height, std::uint32_t colorKey, Texture** texture);

}  // namespace platform
