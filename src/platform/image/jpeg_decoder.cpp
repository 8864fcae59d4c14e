/*
 * Decodes a JPEG held in memory to opaque RGBA through libjpeg, one scanline at a time. Library
 * failures do not come back as return values: the error handler jumps to the setjmp point in the
 * decoder, which releases the library's state and reports false. The image's size is set only
 * after the last row has been finished.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/image/image_decoder.h"

namespace platform::image {
namespace {

struct ErrorManager {
    // Must stay the first member, since OnError casts the library's pointer to it back to the
    // whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never return, and its default handler ends the process.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
// Replaces the default, which prints messages to stderr.
void OnMessage(j_common_ptr) {}

}  // namespace

bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, DecodedImage* image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    // Nothing with a destructor lives between here and a jump back.
    std::vector<std::uint8_t> rgb;
    // Set before the decompressor is created, because that call can already raise an error.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    // The output size and component count checked below are filled in by this call.
    jpeg_start_decompress(&info);
    const unsigned width = info.output_width;
    const unsigned height = info.output_height;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<std::size_t>(width) * 3);
    image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
    // The library advances output_scanline as it reads, so the row number is saved before the
    // call.
    while (info.output_scanline < height) {
        const unsigned row = info.output_scanline;
        JSAMPROW line = rgb.data();
        jpeg_read_scanlines(&info, &line, 1);
        std::uint8_t* out = &image->rgba[static_cast<std::size_t>(row) * width * 4];
        for (unsigned x = 0; x < width; ++x) {
            out[x * 4] = rgb[x * 3];
            out[x * 4 + 1] = rgb[x * 3 + 1];
            out[x * 4 + 2] = rgb[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    return true;
}

}  // namespace platform::image
