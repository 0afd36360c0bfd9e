// The one number reader of every dialog field.
#include "common/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// One text and what the reader should give for it; an empty expected value means the text must be
// refused.
struct Case {
  std::string text;
  std::optional<double> expected;
};

// Each Case of the two suites below runs once through ReadsOrRefuses.
class ReadNumber : public ::testing::TestWithParam<Case> {};

TEST_P(ReadNumber, ReadsOrRefuses) {
  const Case& c = GetParam();
  const auto v = ps::readNumber(c.text);
  // An assert, not an expect, so a text read where a refusal was expected stops here, before the
  // empty expected value is dereferenced.
  ASSERT_EQ(v.has_value(), c.expected.has_value()) << '"' << c.text << '"';
  if (v) {
    // Compares within a few units in the last place, so "12.3457" or "1E-2" need not match the
    // literal bit for bit.
    EXPECT_DOUBLE_EQ(*v, *c.expected) << '"' << c.text << '"';
  }
}

// Named so the refusals of the second suite read as such.
const std::optional<double> unreadable;

// Blanks around the number, a comma or a point as the mark, a sign, digits on one side of the mark
// only, and an exponent are all read.
INSTANTIATE_TEST_SUITE_P(
    Readable, ReadNumber,
    ::testing::Values(Case{"2", 2}, Case{"  2 ", 2}, Case{"\t7\t", 7}, Case{"1.5", 1.5},
                      Case{"1,5", 1.5}, Case{"-3", -3}, Case{"+4", 4}, Case{".5", 0.5},
                      Case{"5.", 5}, Case{"-,25", -0.25}, Case{"007", 7}, Case{"1e3", 1000},
                      Case{"1E-2", 0.01}, Case{"2,5e+1", 25}, Case{"1.e2", 100},
                      Case{"0.000", 0}, Case{"12.3457", 12.3457},
                      // Too small for a double: zero, not a failure.
                      Case{"1e-400", 0}, Case{"-1e-400", 0},
                      Case{"0." + std::string(400, '0') + "1", 0}));

// The whole text must be one decimal number: inner blanks, a second mark, trailing letters, hex,
// inf, nan and a value too large for a double are refused.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, ReadNumber,
    ::testing::Values(Case{"abc", unreadable}, Case{"", unreadable}, Case{"   ", unreadable},
                      Case{"1 000", unreadable}, Case{"1.2.3", unreadable},
                      Case{"1,5,", unreadable}, Case{"--1", unreadable}, Case{"+", unreadable},
                      Case{".", unreadable}, Case{",", unreadable}, Case{"1e", unreadable},
                      Case{"1e+", unreadable}, Case{"e5", unreadable}, Case{"12abc", unreadable},
                      Case{"0x10", unreadable}, Case{"inf", unreadable}, Case{"nan", unreadable},
                      Case{"1d3", unreadable}, Case{"5%", unreadable},
                      // A field that overflowed when it was written reads back as nothing.
                      Case{"**********", unreadable},
                      // Too large for a double.
                      Case{"1e400", unreadable}, Case{"-1e400", unreadable},
                      Case{"1" + std::string(400, '0'), unreadable},
                      Case{"1" + std::string(400, '0') + "e-10", unreadable}));

TEST(ReadNumber, KeepsTheSignOfAnUnderflowedZero) {
  // -1e-999 reads as -0.0, which equals 0 under ==, so only the sign bit tells it from +0.
  EXPECT_TRUE(std::signbit(*ps::readNumber("-1e-999")));
  EXPECT_FALSE(std::signbit(*ps::readNumber("1e-999")));
}

}  // namespace
