// Code page 1251 <-> UTF-8: the files are 1251, the program's texts UTF-8.
#include "common/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1251, EveryDefinedByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // the one byte without a character
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ps::utf8ToCp1251(ps::cp1251ToUtf8(byte)), byte) << "byte " << b;
  }
}

TEST(Cp1251, MapsTheLettersAndSignsOfOurTexts) {
  struct Case {
    const char* utf8;
    const char* cp1251;
  };
  const Case cases[] = {
      {"А", "\xC0"}, {"я", "\xFF"}, {"Ё", "\xA8"}, {"ё", "\xB8"}, {"№", "\xB9"},
      {"€", "\x88"}, {"«»", "\xAB\xBB"}, {"\xC2\xA0", "\xA0"},  // no-break space
      {"ruk=1", "ruk=1"}, {"МО, % антэ", "\xCC\xCE, % \xE0\xED\xF2\xFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ps::utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
    EXPECT_EQ(ps::cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
  }
}

TEST(Cp1251, WhatItCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(ps::utf8ToCp1251("a→b"), "a?b");         // a character outside the code page
  EXPECT_EQ(ps::utf8ToCp1251("😀"), "?");            // four bytes of UTF-8, one character
  EXPECT_EQ(ps::utf8ToCp1251("x\xD0"), "x?");        // cut in the middle of a character
  EXPECT_EQ(ps::utf8ToCp1251("\xFF\xC0z"), "??z");   // not UTF-8 at all
  EXPECT_EQ(ps::cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

TEST(Utf8, AppendsEachCodePointInItsNumberOfBytes) {
  struct Case {
    char32_t codePoint;
    const char* utf8;
  };
  const Case cases[] = {
      {U'z', "z"},           {0x00A0, "\xC2\xA0"},        {0x0416, "Ж"},
      {0x2014, "\xE2\x80\x94"}, {0x1F600, "😀"},
      {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode: the replacement character
  };
  for (const auto& c : cases) {
    std::string out = "|";
    ps::appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, std::string("|") + c.utf8) << static_cast<unsigned>(c.codePoint);
  }
}

}  // namespace
