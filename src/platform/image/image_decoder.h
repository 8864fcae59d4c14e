// The image file decoder: PNG, JPEG and BMP files, told apart by their first
// bytes, decoded to RGBA.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/texture_loader.h"

namespace platform::image {

class FileImageDecoder final : public ImageFileDecoder {
public:
    bool Decode(const char* gamePath, DecodedImage* image) override;
};

// The decoders by format, over bytes in memory.
bool DecodePng(const std::vector<std::uint8_t>& bytes, DecodedImage* image);
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, DecodedImage* image);
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, DecodedImage* image);

}  // namespace platform::image
