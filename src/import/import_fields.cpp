/*
 * Cuts text at commas, turns a field into a 32-bit number and fills fixed-size buffers. The fields
 * handed out are views into the source text, so that text must outlive them.
 */
#include "import_fields.h"

#include <cstring>
#include <limits>

#include "platform/cp932_chars.h"

namespace import_fields {

bool CommaFields::Next(std::string_view& field) {
    while (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    // Trailing commas end here too: "a,,b," gives "a", "b", then false, with the caller's field
    // left unchanged.
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find(',', pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    field = text_.substr(pos_, stop - pos_);
    // Stops on the comma itself; the next call skips it.
    pos_ = stop;
    return true;
}

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::int32_t ReadNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsCSpace(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // The cap is 2147483648, one past the maximum, so that "-2147483648" still comes out
        // exact, and value * 10 can't overflow 64 bits however many digits follow.
        if (value > kMax + 1) value = kMax + 1;  // enough to saturate either way
    }
    if (negative) value = -value;
    if (value > kMax) return static_cast<std::int32_t>(kMax);
    if (value < kMin) return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(value);
}

void CopyText(char* field, std::size_t size, std::string_view text) {
    if (size == 0) return;
    // With one byte held back, the memset below has at least the NUL to write.
    const std::size_t length = text::Cp932FitLength(text.data(), text.size(), size - 1);
    if (length > 0) std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

}  // namespace import_fields
