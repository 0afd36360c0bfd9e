// The record writer: Fortran-style fields, free-format lines and FieldText.
#include "common/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct FCase {
  double value;
  int width, decimals;
  const char* expected;
};

class FormatF : public ::testing::TestWithParam<FCase> {};

TEST_P(FormatF, WritesTheField) {
  const FCase& c = GetParam();
  EXPECT_EQ(ps::formatF(c.value, c.width, c.decimals), c.expected)
      << "F" << c.width << "." << c.decimals << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatF,
    ::testing::Values(
        // Statistics cells: 11 wide, 4 decimals.
        FCase{12.34567, 11, 4, "    12.3457"}, FCase{0.0, 11, 4, "     0.0000"},
        // The result line's figures and the time estimate.
        FCase{-2.3456, 7, 3, " -2.346"}, FCase{1.2345, 6, 3, " 1.234"},
        FCase{12.3456, 9, 2, "    12.35"}, FCase{7.0, 9, 2, "     7.00"},
        // Exactly filled, then one too narrow: asterisks over the whole width.
        FCase{1234.5678, 7, 2, "1234.57"}, FCase{1234.5678, 6, 2, "******"},
        FCase{-1234.5, 7, 1, "-1234.5"}, FCase{-1234.5, 6, 1, "******"},
        FCase{1e300, 10, 2, "**********"},
        // Rounding that carries into a new digit can overflow the field.
        FCase{9.9999, 5, 2, "10.00"}, FCase{9.9999, 4, 2, "****"},
        // Below one: the leading zero goes only when the field needs the room.
        FCase{0.5, 4, 2, "0.50"}, FCase{0.5, 3, 2, ".50"}, FCase{0.5, 2, 2, "**"},
        FCase{-0.5, 5, 2, "-0.50"}, FCase{-0.5, 4, 2, "-.50"}, FCase{-0.5, 3, 2, "***"},
        FCase{-0.07, 6, 3, "-0.070"},
        // A negative number that rounds to zero has no sign.
        FCase{-0.0004, 6, 3, " 0.000"}, FCase{-0.0, 5, 1, "  0.0"},
        // Exact halves round away from zero; others to the nearest.
        FCase{0.125, 5, 2, " 0.13"}, FCase{-0.125, 6, 2, " -0.13"}, FCase{2.5, 3, 0, " 3."},
        FCase{0.0625, 6, 3, " 0.063"}, FCase{99.5, 3, 0, "***"}, FCase{99.5, 4, 0, "100."},
        FCase{9.995, 5, 2, " 9.99"},  // 9.995 is a little below the half in binary
        FCase{1.0 / 3.0, 20, 17, " 0.33333333333333331"},
        // Without decimals the point is still written.
        FCase{3.0, 5, 0, "   3."}, FCase{0.3, 2, 0, "0."}, FCase{-2.7, 4, 0, " -3."},
        // Not a number at all.
        FCase{std::nan(""), 6, 2, "******"},
        FCase{std::numeric_limits<double>::infinity(), 4, 1, "****"},
        FCase{1.0, 0, 2, ""}));

struct ICase {
  std::int64_t value;
  int width;
  const char* expected;
};

class FormatI : public ::testing::TestWithParam<ICase> {};

TEST_P(FormatI, WritesTheField) {
  const ICase& c = GetParam();
  EXPECT_EQ(ps::formatI(c.value, c.width), c.expected) << "I" << c.width << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatI,
                         ::testing::Values(ICase{5, 3, "  5"}, ICase{0, 1, "0"}, ICase{-12, 3, "-12"},
                                           ICase{-123, 3, "***"}, ICase{1234, 3, "***"},
                                           ICase{INT64_MIN, 20, "-9223372036854775808"},
                                           ICase{7, 0, ""}));

struct ACase {
  const char* text;
  int width;
  const char* expected;
};

class FormatA : public ::testing::TestWithParam<ACase> {};

TEST_P(FormatA, WritesTheField) {
  const ACase& c = GetParam();
  EXPECT_EQ(ps::formatA(c.text, c.width), c.expected) << "A" << c.width << " of " << c.text;
}

// Widths count characters: a Cyrillic letter is two bytes of UTF-8 but one
// character of the code page 1251 file.
INSTANTIATE_TEST_SUITE_P(Cases, FormatA,
                         ::testing::Values(ACase{"abc", 5, "  abc"}, ACase{"abcdef", 3, "abc"},
                                           ACase{"2s", 3, " 2s"}, ACase{"", 2, "  "},
                                           ACase{"пара", 6, "  пара"}, ACase{"пара", 4, "пара"},
                                           ACase{"стрит-флеш", 5, "стрит"},
                                           ACase{"фул", 1, "ф"}, ACase{"x", 0, ""}));

TEST(Record, BuildsTheResultLineFromItsFields) {
  const std::string line = ps::Record()
                               .A("ruk=").I(3, 1).X(4)
                               .A("MO=").F(-2.3456, 7, 3).A("%").X(2)
                               .A("CKO=", 5).F(1.2345, 6, 3);
  EXPECT_EQ(line, "ruk=3    MO= -2.346%   CKO= 1.234");
}

TEST(FreeLine, JoinsTextsAndSetsNumbersOff) {
  struct Case {
    ps::FreeLine line;
    const char* expected;
  };
  Case cases[] = {
      {ps::FreeLine(), ""},
      {ps::FreeLine() << "", " "},
      {ps::FreeLine() << "Обозначения:", " Обозначения:"},
      {ps::FreeLine() << "  Обмен " << "1" << " карты", "   Обмен 1 карты"},
      {ps::FreeLine() << "karaul" << 5 << -7, " karaul 5 -7"},
      {ps::FreeLine() << 12 << "kombin", " 12 kombin"},
      {ps::FreeLine() << "snos=0" << 1.5 << 0.1, " snos=0 1.5 0.1"},
      {ps::FreeLine() << 'x' << 'y', " xy"},
      {ps::FreeLine() << std::string("a") << std::int64_t{10000000000}, " a 10000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line.str(), c.expected);
}

TEST(FieldText, LeftAdjustsIntoFiftyCharacters) {
  EXPECT_EQ(ps::fieldText(ps::formatF(12.34567, 11, 4)), "12.3457");
  EXPECT_EQ(ps::fieldText(ps::formatI(-5, 10)), "-5");
  EXPECT_EQ(ps::fieldText("   "), "");
  EXPECT_EQ(ps::fieldText("  a b  "), "a b");
  const std::string xs(49, 'x');
  EXPECT_EQ(ps::fieldText("  " + xs + "яzz"), xs + "я");
}

TEST(Utf8Length, CountsCharacters) {
  EXPECT_EQ(ps::utf8Length(""), 0u);
  EXPECT_EQ(ps::utf8Length("AK"), 2u);
  EXPECT_EQ(ps::utf8Length("А-К"), 3u);
  EXPECT_EQ(ps::utf8Length("№ €"), 3u);
}

}  // namespace
