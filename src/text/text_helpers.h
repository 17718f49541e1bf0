// Small text operations in the column terms the line shapes are described in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Characters from 1-based column `first`, at most `count` of them; empty when
// `first` lies beyond the text.
std::string_view Columns(std::string_view text, std::size_t first, std::size_t count);

// Upper-cases the letters a to z only.
std::string UpperCase(std::string_view text);

// `text` repeated `count` times (none for count <= 0).
std::string Repeat(std::string_view text, int count);
std::string Blanks(int count);

// Decimal text of a number.
std::string Decimal(std::int64_t value);

// Reads a signed decimal integer as a whole text ("+12", "-3", "7");
// nothing for an empty text, other characters or a value beyond 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace text
