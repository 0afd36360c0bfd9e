// Check-box switches, legend recoding and the integer conversions.
#include "driver/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/encoding.h"
#include "common/record.h"
#include "platform/dialog.h"

namespace {

TEST(ConvertCheckState, OnlyTheLogicalTrueIsOn) {
  struct Case {
    int logical, expected;
  };
  // Only -1 maps to 1: plain 1 and 2 stay 0, so the check is for equality with -1, not for being
  // non-zero.
  for (const Case c : {Case{-1, 1}, Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{-2, 0}})
    EXPECT_EQ(ps::ConvertCheckState(c.logical), c.expected) << c.logical;
  // ConvertCheckState(1) is 0 above, yet true must give 1, so a bool argument cannot go through
  // the int path.
  EXPECT_EQ(ps::ConvertCheckState(true), 1);
  EXPECT_EQ(ps::ConvertCheckState(false), 0);
}

TEST(ConvertCheckState, TakesACheckBoxAsTheDialogGivesIt) {
  // Makes a dialog with a single check box, 1270, that is read below both as an int and as a bool.
  const auto def = ps::parseDialogDef("dialog 1 50 20 \"x\"\ncheck 1270 0 0 40 10 \"box\"\n", nullptr);
  ps::Dialog d;
  d.init(*def);
  int logical = 0;
  bool on = false;
  d.set(1270, true);
  d.get(1270, logical);
  d.get(1270, on);
  EXPECT_EQ(ps::ConvertCheckState(logical), 1);
  EXPECT_EQ(ps::ConvertCheckState(on), 1);
  d.set(1270, false);
  d.get(1270, logical);
  EXPECT_EQ(ps::ConvertCheckState(logical), 0);
}

// RecodeBytes works on the bytes of a code page text.
struct ByteCase {
  const char* name;
  std::string in;
  int mode;
  std::string expected;  // before the padding to 250
};

class RecodeBytes : public ::testing::TestWithParam<ByteCase> {};

// RecodeBytes always returns 250 bytes: the recoded text, then blanks. Input blanks at the end are
// lost in that padding.
TEST_P(RecodeBytes, MovesOnlyTheLettersAToP) {
  const ByteCase& c = GetParam();
  const std::string r = ps::RecodeBytes(c.in, c.mode);
  ASSERT_EQ(r.size(), 250u);
  EXPECT_EQ(r.substr(0, c.expected.size()), c.expected);
  // Starting at expected.size(), only blanks may follow. When expected is empty, this checks all
  // 250 bytes.
  EXPECT_EQ(r.find_first_not_of(' ', c.expected.size()), std::string::npos) << "blank-padded";
}

// Odd modes add 0x40 to 0x80..0xAF (0x80 becomes 0xC0, 0xAF becomes 0xEF). Even modes subtract
// 0x40 from 0xC0..0xEF. Other bytes stay, except 0xA8 in the odd direction. In the last case only
// byte 249 of the 300 is recoded.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecodeBytes,
    ::testing::Values(
        ByteCase{"866 to 1251: first and last letter", "\x80\xAF", -1, "\xC0\xEF"},
        ByteCase{"any odd mode goes 866 to 1251", "\x80", 3, "\xC0"},
        ByteCase{"866 to 1251 leaves 0xB0 and up and ASCII", "\xB0\xE0\xFF\x7F" "a1 ", 1,
                 "\xB0\xE0\xFF\x7F" "a1"},
        ByteCase{"1251 'Ё' becomes 'и' in that direction", "\xA8", -1, "\xE8"},
        ByteCase{"1251 to 866", "\xE0\xC0\xEF", 0, "\xA0\x80\xAF"},
        ByteCase{"any even mode goes 1251 to 866", "\xC0", -2, "\x80"},
        ByteCase{"1251 to 866 leaves 'р'..'я'", "\xF0\xFF\xBF", 2, "\xF0\xFF\xBF"},
        ByteCase{"inner blanks are kept", "\x80 \x80", -1, "\xC0 \xC0"},
        ByteCase{"empty", "", -1, ""}, ByteCase{"all blank", "     ", 0, ""},
        ByteCase{"300 characters are cut to 250, the 250th recoded",
                 std::string(249, 'x') + "\x80" + std::string(50, '\x80'), -1,
                 std::string(249, 'x') + "\xC0"}));

TEST(RecodeText, ALegendLineComesBackUnchanged) {
  for (const char* line : {" Обозначения:", " kb - число карт, совпадающих с открытой картой дилера",
                           "  + выгодно менять, - невыгодно, * обмен 1 карты", ""}) {
    std::string r = ps::RecodeText(line, -1);
    // utf8Length counts characters, so the padding brings a Cyrillic line to 250 letters even
    // though it has more bytes.
    EXPECT_EQ(ps::utf8Length(r), 250u) << "250 characters, not bytes";
    // For the empty line, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    r.erase(r.find_last_not_of(' ') + 1);
    EXPECT_EQ(r, line);
  }
}

TEST(RecodeText, RecodesTheCodePageCharactersOfAUtf8Text) {
  // "Ё" is 0xA8 in code page 1251 and turns into "и" (0xE8).
  std::string r = ps::RecodeText("Ёж", -1);
  r.erase(r.find_last_not_of(' ') + 1);
  EXPECT_EQ(r, "иж");
  // The other way, "А" (0xC0) becomes the byte 0x80, which reaches the file
  // as it is: the 866 "А".
  r = ps::RecodeText("Аб", 0);
  r.erase(r.find_last_not_of(' ') + 1);
  // The recoded bytes stand in the string as UTF-8, so utf8ToCp1251 turns them back into raw bytes
  // before comparing.
  EXPECT_EQ(ps::utf8ToCp1251(r), "\x80\xA1");
  // A long UTF-8 text is cut after 250 characters, never inside one.
  std::string longText, first250;
  for (int i = 0; i < 300; ++i) longText += "ж";
  for (int i = 0; i < 250; ++i) first250 += "ж";
  // With 300 letters and nothing to recode, the result is exactly the first 250 "ж" and gets no
  // padding.
  EXPECT_EQ(ps::RecodeText(longText, 1), first250);
}

// A number that fits comes back without leading blanks. One too wide gives width asterisks:
// 12345678901 has 11 digits, so it gives 10 asterisks, and "-123" has 4 characters against a width
// of 3.
TEST(IntegerText, RightAlignsThenLeftAdjusts) {
  struct Case {
    long long value;
    int width;
    const char* expected;
  };
  const Case cases[] = {{250, 10, "250"},
                        {-17, 10, "-17"},
                        {0, 10, "0"},
                        {1234567890, 10, "1234567890"},
                        {12345678901LL, 10, "**********"},
                        {-123, 3, "***"},
                        {99, 2, "99"},
                        {9000000000000000000LL, 19, "9000000000000000000"}};
  for (const auto& c : cases) EXPECT_EQ(ps::IntegerText(c.value, c.width), c.expected) << c.value;
  // The one-argument form takes some default width; 42 fits in it.
  EXPECT_EQ(ps::IntegerText(42), "42");
}

TEST(ReadInteger, ReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<long long> expected;
  };
  // A comma works as a decimal point, and "2.0" and "1e3" read because their values are whole.
  // "2.5" and out-of-range values give nullopt.
  const Case cases[] = {{"25", 25},   {"  -3 ", -3}, {"+7", 7},         {"2.0", 2},
                        {"2,0", 2},   {"1e3", 1000}, {"2.5", std::nullopt}, {"abc", std::nullopt},
                        {"", std::nullopt}, {"1e19", std::nullopt}, {"**", std::nullopt},
                        // the edges of the 64-bit range
                        {"9.22e18", 9220000000000000000LL}, {"-9223372036854775808", INT64_MIN},
                        {"9223372036854775808", std::nullopt}};
  for (const auto& c : cases) {
    const auto v = ps::ReadInteger(c.text);
    EXPECT_EQ(v.has_value(), c.expected.has_value()) << c.text;
    // The values are compared only when both sides hold one. A mismatch in presence is already
    // caught above.
    if (v && c.expected) {
      EXPECT_EQ(*v, *c.expected) << c.text;
    }
  }
}

}  // namespace
