/*
 * Turns a decoded picture into a device texture: the RGBA rows are copied unscaled into a zeroed
 * buffer of the requested size, the colour key is applied there, and the device builds the texture
 * from the result. Both public loaders meet in CreateTextureFromFileEx, which checks the arguments
 * and runs DecodeTexture inside OutOfMemoryAsResult. The decoder is shared state that must be set
 * before the first load; until then a load with valid arguments returns E_FAIL.
 */
#include "texture_loader.h"

#include <algorithm>
#include <cstring>

#include "out_of_memory.h"

namespace platform {
namespace {
// Not owned: nothing here deletes it, so the installer keeps it alive while loads may run.
ImageFileDecoder* g_imageFileDecoder = nullptr;

// Textures larger than this on a side are refused rather than allocated.
constexpr std::uint32_t kMaxTextureSide = 8192;
}  // namespace

void SetImageFileDecoder(ImageFileDecoder* decoder) { g_imageFileDecoder = decoder; }
ImageFileDecoder* GetImageFileDecoder() { return g_imageFileDecoder; }

HResult CreateTextureFromFile(GraphicsDevice* device, const char* gamePath, Texture** texture) {
    return CreateTextureFromFileEx(device, gamePath, kDefaultSize, kDefaultSize, 0, texture);
}

namespace {

HResult DecodeTexture(GraphicsDevice* device, const char* gamePath, std::uint32_t width, std::uint32_t height,
                      std::uint32_t colorKey, Texture** texture) {
    DecodedImage image;
    // The row copies below rely on this size check: a 2 by 3 image must bring exactly 24 bytes.
    if (!g_imageFileDecoder->Decode(gamePath, &image) || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return D3DXERR_INVALIDDATA;

    const std::uint32_t w = width == kDefaultSize ? static_cast<std::uint32_t>(image.width) : width;
    const std::uint32_t h = height == kDefaultSize ? static_cast<std::uint32_t>(image.height) : height;
    // Tested after kDefaultSize is replaced, so the limit also binds the file's own size.
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide) return D3DERR_INVALIDCALL;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    const std::uint32_t copyW = std::min<std::uint32_t>(w, static_cast<std::uint32_t>(image.width));
    const std::uint32_t copyH = std::min<std::uint32_t>(h, static_cast<std::uint32_t>(image.height));
    for (std::uint32_t row = 0; row < copyH; ++row) {
        // The two strides differ: with a 4-wide image in an 8-wide texture, row 1 is read from
        // byte 16 and written at byte 32.
        std::memcpy(&pixels[static_cast<std::size_t>(row) * w * 4],
                    &image.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) * 4],
                    static_cast<std::size_t>(copyW) * 4);
    }
    if (colorKey != 0) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Bytes lie as R, G, B, A, but the key is ARGB: opaque red, 255 0 0 255, gives
            // 0xFFFF0000. Alpha counts in the match.
            const std::uint32_t argb = (std::uint32_t{pixels[i + 3]} << 24) |
                                       (std::uint32_t{pixels[i]} << 16) |
                                       (std::uint32_t{pixels[i + 1]} << 8) | std::uint32_t{pixels[i + 2]};
            if (argb == colorKey) std::memset(&pixels[i], 0, 4);
        }
    }
    const ImageView view{pixels.data(), static_cast<int>(w), static_cast<int>(h)};
    const HResult created = device->CreateTexture(view, texture);
    if (Failed(created)) *texture = nullptr;
    return created;
}

}  // namespace

HResult CreateTextureFromFileEx(GraphicsDevice* device, const char* gamePath, std::uint32_t width,
                                std::uint32_t height, std::uint32_t colorKey, Texture** texture) {
    if (device == nullptr || gamePath == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (g_imageFileDecoder == nullptr) return E_FAIL;
    // The texture is made last: a failure before it leaves nothing behind.
    return OutOfMemoryAsResult([&] { return DecodeTexture(device, gamePath, width, height, colorKey, texture); });
}

}  // namespace platform
