/*
 * Finds a game file, reads it whole into memory and passes the bytes to the decoder that their
 * opening signature selects.
 */
#include "platform/image/image_decoder.h"

#include "platform/file_paths.h"
#include "platform/regular_file.h"

namespace platform::image {
namespace {

// The limit is 64 MiB, or 67,108,864 bytes, applied to the file as stored and not to the decoded
// pixels.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

bool ReadAll(const char* gamePath, std::vector<std::uint8_t>* bytes) {
    const std::string path = FindFile(gamePath);
    return !path.empty() && ReadWholeRegularFile(path, kMaxFileBytes, *bytes);
}

}  // namespace

bool FileImageDecoder::Decode(const char* gamePath, DecodedImage* image) {
    std::vector<std::uint8_t> bytes;
    // Requiring four bytes up front lets the signature tests index 0 to 3 unchecked.
    if (gamePath == nullptr || !ReadAll(gamePath, &bytes) || bytes.size() < 4) return false;
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return DecodePng(bytes, image);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, image);
    if (bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, image);
    return false;
}

}  // namespace platform::image
