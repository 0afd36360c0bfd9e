#pragma once
// Code page 1251 <-> UTF-8. Texts live in UTF-8 in the program; files are
// written in code page 1251.
#include <string>
#include <string_view>

namespace ps {

// Characters that code page 1251 lacks become '?'.
std::string utf8ToCp1251(std::string_view utf8);
std::string cp1251ToUtf8(std::string_view cp1251);

// Appends one Unicode code point in UTF-8; one beyond U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace ps
