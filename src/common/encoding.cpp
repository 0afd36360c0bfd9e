/*
 * Converts between code page 1251 bytes and UTF-8. Decoding maps each byte to a code point and
 * appends it as UTF-8. ASCII passes as is, 0xC0..0xFF map by arithmetic, and 0x80..0xBF go through
 * a 64-entry table. Encoding decodes each UTF-8 sequence and then searches the same mapping
 * backwards, writing '?' for malformed sequences and for characters with no byte.
 */
#include "common/encoding.h"

#include <cstdint>

namespace ps {

namespace {

// Unicode code points of the bytes 0x80..0xBF of code page 1251
// (0xC0..0xFF are U+0410..U+044F).
constexpr std::uint16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

std::uint32_t cp1251ToCodePoint(unsigned char c) {
  if (c < 0x80) return c;
  if (c >= 0xC0) return 0x0410 + (c - 0xC0);
  std::uint32_t u = kHigh[c - 0x80];
  // A zero table entry marks a byte with no character; it reads as U+FFFD.
  return u ? u : 0xFFFD;
}

int codePointToCp1251(std::uint32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(0xC0 + (u - 0x0410));
  // Other code points are found by a linear scan of the table; -1 means no byte stands for them.
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == u && u != 0) return 0x80 + i;
  return -1;
}

}  // namespace

void appendUtf8(std::string& out, char32_t u) {
  if (u > 0x10FFFF) u = 0xFFFD;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // Example: U+0410 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::string cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Cyrillic letters take two UTF-8 bytes each, so twice the input size usually suffices.
  out.reserve(cp1251.size() * 2);
  for (unsigned char c : cp1251) appendUtf8(out, cp1251ToCodePoint(c));
  return out;
}

std::string utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = utf8[i];
    std::uint32_t u;
    int extra;
    // The lead byte gives the count of continuation bytes and the payload bits; a stray
    // continuation byte or a byte from 0xF8 up becomes one '?'.
    if (c < 0x80) { u = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { u = c & 0x07; extra = 3; }
    else { out += '?'; ++i; continue; }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) { ok = false; break; }
      u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // A broken or truncated sequence costs only its lead byte, so decoding resumes at the next
    // byte.
    if (!ok) { out += '?'; ++i; continue; }
    i += extra + 1;
    int b = codePointToCp1251(u);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace ps
