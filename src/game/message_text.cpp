#include "message_text.h"

#include <algorithm>
#include <charconv>

namespace {

// A lead byte of a double-byte character in code page 932.
bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

bool MessageText::Append(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t width =
            IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        if (length_ + width >= kCapacity) return false;
        for (std::size_t k = 0; k < width; ++k) text_[length_++] = bytes[i + k];
        i += width;
    }
    return true;
}

void MessageText::Fill(const char* pattern, const Arg* args, std::size_t count) {
    const std::string_view source(pattern != nullptr ? pattern : "");
    length_ = 0;
    std::size_t next = 0;
    std::size_t i = 0;
    bool room = true;
    while (room && i < source.size()) {
        // '%' is never the second byte of a double-byte character, so the
        // plain runs between directives split no character.
        const std::size_t mark = std::min(source.find('%', i), source.size());
        if (mark > i) {
            room = Append(source.substr(i, mark - i));
            i = mark;
            continue;
        }
        const char kind = i + 1 < source.size() ? source[i + 1] : '\0';
        if ((kind == 's' || kind == 'd') && next < count) {
            const Arg& arg = args[next++];
            if (arg.isNumber_) {
                char digits[12];
                const auto result = std::to_chars(digits, digits + sizeof(digits), arg.number_);
                room = Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
            } else {
                room = Append(arg.text_);
            }
        } else if (kind == '%') {
            room = Append("%");
        } else {
            // A directive with no argument left stays as written.
            room = Append(source.substr(i, kind != '\0' ? 2 : 1));
        }
        i += kind != '\0' ? 2 : 1;
    }
    text_[length_] = '\0';
}
