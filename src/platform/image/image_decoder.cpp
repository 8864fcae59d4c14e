#include "platform/image/image_decoder.h"

#include <cstdio>

#include "platform/file_paths.h"

namespace platform::image {
namespace {

constexpr long kMaxFileBytes = 64L * 1024 * 1024;

bool ReadAll(const char* gamePath, std::vector<std::uint8_t>* bytes) {
    std::FILE* file = OpenFile(gamePath, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

}  // namespace

bool FileImageDecoder::Decode(const char* gamePath, DecodedImage* image) {
    std::vector<std::uint8_t> bytes;
    if (gamePath == nullptr || !ReadAll(gamePath, &bytes) || bytes.size() < 4) return false;
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return DecodePng(bytes, image);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, image);
    if (bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, image);
    return false;
}

}  // namespace platform::image
