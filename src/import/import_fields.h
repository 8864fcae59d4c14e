// The pieces the import reads its text with: comma-separated fields, numbers
// read the way atoi reads them, and text copied into fixed fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace import_fields {

// Fields of a text separated by commas. A run of commas is one separator, so
// there are no empty fields; any other byte, line breaks included, belongs to
// its field.
class CommaFields {
public:
    explicit CommaFields(std::string_view text) : text_(text) {}
    // The next field; false when there is none.
    bool Next(std::string_view& field);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// atoi: leading white space (line breaks included) is skipped, an optional
// sign and the digits after it count, anything else ends the number, no
// digits give 0. A value beyond 32 bits gives the nearest of INT32_MIN and
// INT32_MAX, as the runtime the files were made for does.
std::int32_t ReadNumber(std::string_view field);

// Copies text into a field of `size` bytes, cut on a character boundary to
// leave room for the NUL; the rest of the field is zeroed.
void CopyText(char* field, std::size_t size, std::string_view text);

}  // namespace import_fields
