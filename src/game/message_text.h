// The text of a message box or caption, filled as sprintf would fill its
// pattern: each %s takes a text and each %d a number, in order. The text has a
// fixed capacity and lives where it is declared, so showing a message
// allocates nothing; a longer result is cut before the character that would
// not fit, never in the middle of a double-byte character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class MessageText {
public:
    static constexpr std::size_t kCapacity = 256;  // bytes, the final NUL included

    // One argument: a code page 932 text (its view ends at its first NUL) or a
    // number shown in decimal digits.
    class Arg {
    public:
        Arg(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}
        Arg(const char* text) : Arg(std::string_view(text != nullptr ? text : "")) {}
        Arg(std::int32_t number) : isNumber_(true), number_(number) {}

    private:
        friend class MessageText;
        std::string_view text_;
        bool isNumber_ = false;
        std::int32_t number_ = 0;
    };

    template <typename... Args>
    explicit MessageText(const char* pattern, const Args&... args) {
        const std::array<Arg, sizeof...(Args)> list{Arg(args)...};
        Fill(pattern, list.data(), list.size());
    }

    const char* c_str() const { return text_; }

private:
    void Fill(const char* pattern, const Arg* args, std::size_t count);
    bool Append(std::string_view bytes);

    char text_[kCapacity];
    std::size_t length_ = 0;
};

// The name held in a fixed-size field, up to its NUL or the end of the field.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    const std::string_view all(field, N);
    return all.substr(0, all.find('\0'));
}
