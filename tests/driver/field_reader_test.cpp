// The field reader of every settings dialog: what reads, what is refused and
// in which words, and that the first error wins.
#include "driver/field_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/dialog.h"
#include "platform/dialog_def.h"

namespace {

using ps::Sign;

const ps::DialogDef& definition() {
  static const ps::DialogDef def = *ps::parseDialogDef(R"(dialog 9003 200 120 "ПОЛЯ"
edit 1001 10 10 40 12 ""
edit 1002 10 30 40 12 ""
list 1003 10 50 40 60 ""
check 1004 10 70 60 10 "писать в файл"
)",
                                                       nullptr);
  return def;
}

struct FieldReaderTest : ::testing::Test {
  void SetUp() override {
    d.init(definition());
    d.set(1003, 3, ps::Attr::ItemCount);
    for (int i = 1; i <= 3; ++i) d.set(1003, std::to_string(i + 3), i);
    d.set(1003, 2);
  }
  // Reads edit 1001 typed as `text` by `read`; the message, "" when it reads.
  template <typename Read>
  std::string typed(const std::string& text, Read read) {
    d.set(1001, text);
    ps::FieldReader r(d);
    read(r);
    return r.message();
  }
  ps::Dialog d;
};

TEST_F(FieldReaderTest, NumbersReadAsTypedWithinTheirRules) {
  struct Case {
    const char* text;
    Sign sign;
    double value;  // NaN: refused
    const char* message;
  };
  const double refused = std::nan("");
  const Case cases[] = {
      {" 2,5 ", Sign::Any, 2.5, ""},
      {"-1", Sign::Any, -1.0, ""},
      {"1e6", Sign::Any, 1e6, ""},
      {"-1e6", Sign::Any, -1e6, ""},
      {"0", Sign::NotNegative, 0.0, ""},
      {"-0", Sign::NotNegative, 0.0, ""},
      {"0.25", Sign::Positive, 0.25, ""},
      {"два", Sign::Any, refused, "Поле «выплата»: «два» не читается как число. Расчет не выполнен."},
      {"", Sign::Any, refused, "Поле «выплата»: «» не читается как число. Расчет не выполнен."},
      {"1000001", Sign::Any, refused,
       "Поле «выплата»: «1000001» слишком велико: допускается не больше 1000000 по величине. Расчет не выполнен."},
      {"-1e300", Sign::Any, refused,
       "Поле «выплата»: «-1e300» слишком велико: допускается не больше 1000000 по величине. Расчет не выполнен."},
      {"-0.01", Sign::NotNegative, refused,
       "Поле «выплата»: «-0.01» меньше нуля: допускается 0 или больше. Расчет не выполнен."},
      {"0", Sign::Positive, refused,
       "Поле «выплата»: «0»: допускается только число больше нуля. Расчет не выполнен."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 77;
    const std::string message = typed(c.text, [&](ps::FieldReader& r) { r.read({{1001, &value, "выплата", c.sign}}); });
    EXPECT_EQ(message, c.message);
    if (std::isnan(c.value)) {
      EXPECT_EQ(value, 77.0) << "a refused field keeps its value";
    } else {
      EXPECT_EQ(value, c.value);
    }
  }
}

// One rule for whole numbers: a number without a fraction, in range.
TEST_F(FieldReaderTest, WholeNumbersHaveNoFractionAndARange) {
  struct Case {
    const char* text;
    int value;  // -99: refused
    const char* problem;
  };
  const Case cases[] = {
      {"5", 5, ""},
      {"5,0", 5, ""},
      {"1e3", 1000, ""},
      {"5.5", -99, "«5.5» не целое число"},
      {"1e30", -99, "«1e30» вне допустимых значений 1..1000"},
      {"0", -99, "«0» вне допустимых значений 1..1000"},
      {"x", -99, "«x» не читается как число"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int value = -99;
    const std::string message = typed(c.text, [&](ps::FieldReader& r) { r.read({{1001, &value, "точность", 1, 1000}}); });
    EXPECT_EQ(value, c.value);
    if (*c.problem) {
      EXPECT_EQ(message, std::string("Поле «точность»: ") + c.problem + ". Расчет не выполнен.");
    } else {
      EXPECT_EQ(message, "");
    }
  }
  // A list of numbers reads by its selected item's text.
  int cards = 0;
  ps::FieldReader r(d);
  r.read({{1003, &cards, "число карт", 4, 6}});
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(cards, 5);
  EXPECT_EQ(r.item(1003), 2);
}

// A message quotes at most the first 40 characters of a bad text (letters,
// not bytes).
TEST_F(FieldReaderTest, ALongBadTextIsQuotedShort) {
  const std::string longText(45, 'x');
  double value = 0;
  EXPECT_EQ(typed(longText, [&](ps::FieldReader& r) { r.read({{1001, &value, "Bet"}}); }),
            "Поле «Bet»: «" + std::string(40, 'x') + "…» не читается как число. Расчет не выполнен.");
  std::string cyrillic;
  for (int i = 0; i < 41; ++i) cyrillic += "ы";
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "ы";
  EXPECT_EQ(ps::quotedText(cyrillic), "«" + forty + "…»");
  EXPECT_EQ(ps::quotedText(forty), "«" + forty + "»");
}

TEST_F(FieldReaderTest, TheFirstErrorWinsAndLaterFieldsAreStillRead) {
  d.set(1001, "abc");
  d.set(1002, "-3");
  d.set(1004, true);
  double first = 1, second = 1;
  int box = 0;
  ps::FieldReader r(d);
  r.read({{1001, &first, "первое"}, {1002, &second, "второе", Sign::Positive}});
  r.read({{1004, &box}});
  r.refuse("третье", "не годится");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "Поле «первое»: «abc» не читается как число. Расчет не выполнен.");
  EXPECT_EQ(box, 1);
  EXPECT_EQ(r.check(1004), 1);

  ps::FieldReader other(d);
  other.refuseAll("В колоде 7 карт, а нужно не меньше 9.");
  other.refuse("поле", "после");
  EXPECT_EQ(other.message(), "В колоде 7 карт, а нужно не меньше 9. Расчет не выполнен.");
}

// A control the dialog lacks leaves its field as it was, without a word.
TEST_F(FieldReaderTest, AMissingControlIsSkipped) {
  double value = 3;
  int whole = 4, box = 1;
  ps::FieldReader r(d);
  r.read({{4242, &value, "нет такого"}});
  r.read({{4243, &whole, "нет такого", 0, 1}});
  r.read({{4244, &box}});
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(whole, 4);
  EXPECT_EQ(box, 1);
  EXPECT_EQ(r.item(4245), 0);
}

// A check box read into a flag or into a number takes the box's state, both
// ways; a missing box leaves either as it was.
TEST_F(FieldReaderTest, ACheckBoxReadsIntoAFlagOrANumber) {
  for (const bool checked : {true, false}) {
    d.set(1004, checked);
    bool flag = !checked, kept = true;
    int number = checked ? 0 : 1, keptNumber = 7;
    ps::FieldReader r(d);
    r.read({{1004, &flag}, {4244, &kept}});
    r.read({{1004, &number}, {4244, &keptNumber}});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(flag, checked);
    EXPECT_EQ(number, checked ? 1 : 0);
    EXPECT_TRUE(kept);
    EXPECT_EQ(keptNumber, 7);
  }
}

}  // namespace
