// The three-card settings dialog: defaults, the row routines, and the
// reading of the settings with its refusals.
#include <gtest/gtest.h>

#include <string>

#include "../support/recording_shell.h"
#include "platform/dialog.h"
#include "threecard/threecard_dialogs.h"
#include "threecard_test.h"

namespace {

using tctest::checked;
using tctest::text;

// Each test gets a freshly prepared settings dialog. The recording shell is declared first, so it
// is built before the dialog and destroyed after it; it collects the messages shown, which one
// test expects to stay empty.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.init(ps::kThreeCardSettingsDialog));
    ps::PrepareThreeCardSettings(d);
  }
  // The message of reading the dialog, or "" when it reads.
  std::string readError() {
    ps::ThreeCardSettings s;
    // An empty result means the settings were read; otherwise it holds the refusal text.
    auto e = ps::ReadThreeCardSettings(d, s);
    return e ? *e : std::string();
  }
  pstest::RecordingShell shell;
  ps::Dialog d;
};

TEST_F(SettingsDialogTest, Defaults) {
  EXPECT_EQ(d.caption(), "3-карточный покер");
  struct TextCase {
    int id;
    const char* value;
  } texts[] = {{1003, "1"},    {1065, "1.0"}, {1064, "1.0"}, {1066, "1.0"}, {1202, "1.0"}, {1062, ""},
               {1405, "1.0"},  {1399, "1.0"}, {1391, ""},    {1035, "0.0"}, {1170, "1.0"}, {1172, "3.0"},
               {1174, "4.0"},  {1177, ""},    {1220, "4"},   {1241, "4"},   {1071, "1"},   {1002, "0"},
               {1191, "Q"},    {1194, "3"},   {1193, "2"},   {1074, "1"},   {1007, "1"}};
  for (const TextCase& c : texts) EXPECT_EQ(text(d, c.id), c.value) << c.id;
  for (int id : {1073, 1112, 1113, 1077, 1082, 1083, 1087, 1109, 1085, 1094, 1110}) EXPECT_FALSE(checked(d, id)) << id;
  for (int id : {1491, 1275, 1334}) EXPECT_TRUE(checked(d, id)) << id;
  // List 1191 offers 11 ranks, and control 1280 tops out at 1000, the same bound the accuracy
  // field is refused beyond.
  int n = 0;
  d.get(1191, n, ps::Attr::ItemCount);
  EXPECT_EQ(n, 11);
  d.get(1280, n, ps::Attr::RangeMax);
  EXPECT_EQ(n, 1000);

  ps::ThreeCardSettings s;
  ASSERT_FALSE(ps::ReadThreeCardSettings(d, s));
  // The qualifier packs its three ranks as 100 + top + second/100 + third/10000: Q-3-2 gives 100 +
  // 12 + 0.03 + 0.0002 = 112.0302.
  EXPECT_EQ(s.qualifier, ps::HighCardValue(12, 3, 2));
  EXPECT_NEAR(s.qualifier, 112.0302, 1e-9);
  EXPECT_EQ(s.qualifierTop(), 12);
  EXPECT_EQ(s.bet, 1.0);
  EXPECT_EQ(s.anteBonus, (std::array<double, 8>{0, 0, 0, 0, 1, 3, 4, 4}));
  EXPECT_EQ(s.deckSize(), 52);
  EXPECT_EQ(s.accuracy, 1);
  EXPECT_EQ(s.exchangePruning, 1);
  EXPECT_EQ(s.writeFiles, 1);
  EXPECT_EQ(s.anteBonusOnLoss, 1);
  // No exchange box is checked by default, so the largest exchange is 0.
  EXPECT_EQ(s.largestExchange(), 0);
}

TEST_F(SettingsDialogTest, QualifierFromThreeLists) {
  ASSERT_EQ(d.userSelect(1191, "K"), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1194, "6"), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1193, "4"), ps::UserResult::Ok);
  ps::ThreeCardSettings s;
  ASSERT_FALSE(ps::ReadThreeCardSettings(d, s));
  EXPECT_NEAR(s.qualifier, 113.0604, 1e-9);
  // The lists are independent: a second rank above the top is taken as chosen.
  ASSERT_EQ(d.userSelect(1191, "4"), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1194, "K"), ps::UserResult::Ok);
  ASSERT_FALSE(ps::ReadThreeCardSettings(d, s));
  // 4, K, 4 packs to 100 + 4 + 0.13 + 0.0004 = 104.1304, and the top rank is still read from the
  // first list alone.
  EXPECT_NEAR(s.qualifier, 104.1304, 1e-9);
  EXPECT_EQ(s.qualifierTop(), 4);
}

TEST_F(SettingsDialogTest, ForAllRowsCopyTheirText) {
  // Text typed into 1391 is copied to every Bet-pay row and text typed into 1177 to every
  // ante-bonus row, an empty text included. The "2." copied here is read later as a pay of 2.
  ASSERT_EQ(d.userText(1391, "2."), ps::UserResult::Ok);
  for (int id : {1405, 1404, 1403, 1402, 1401, 1400, 1399}) EXPECT_EQ(text(d, id), "2.") << id;
  ASSERT_EQ(d.userText(1177, "x"), ps::UserResult::Ok);
  for (int id : {1035, 1034, 1033, 1170, 1172, 1173, 1174}) EXPECT_EQ(text(d, id), "x") << id;
  ASSERT_EQ(d.userText(1177, ""), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1174), "");
  ASSERT_EQ(d.userText(1177, "0"), ps::UserResult::Ok);

  // The shared routines of the exchange grid and the accuracy.
  ASSERT_EQ(d.userCheck(1082, true), ps::UserResult::Ok);
  for (int id : {1112, 1113, 1077}) EXPECT_TRUE(checked(d, id)) << id;
  ASSERT_EQ(d.userText(1202, "0.25"), ps::UserResult::Ok);
  for (int id : {1065, 1064, 1066}) EXPECT_EQ(text(d, id), "0.25") << id;
  ASSERT_EQ(d.userCheck(1083, true), ps::UserResult::Ok);
  for (int id : {1087, 1090, 1093}) EXPECT_TRUE(checked(d, id)) << id;
  EXPECT_FALSE(checked(d, 1109));
  ASSERT_EQ(d.userCheck(1110, true), ps::UserResult::Ok);
  for (int id : {1085, 1088, 1091, 1094}) EXPECT_TRUE(checked(d, id)) << id;
  EXPECT_TRUE(shell.messages.empty());
  // Typing the accuracy also moves control 1280 to the same position.
  ASSERT_EQ(d.userText(1071, "250"), ps::UserResult::Ok);
  int position = 0;
  d.get(1280, position);
  EXPECT_EQ(position, 250);
  // The box lists are independent: 3 to 2 stays as chosen.
  ASSERT_EQ(d.userSelect(1074, 3), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1007, 2), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1007), "2");

  ps::ThreeCardSettings s;
  ASSERT_FALSE(ps::ReadThreeCardSettings(d, s));
  // Checking 1082 offered exchanges one to three, leaving slot 0 off, and the cost 0.25 typed into
  // 1202 reached the exchange-two cost, slot 2.
  EXPECT_EQ(s.exchangeAvailable, (std::array<bool, 4>{false, true, true, true}));
  EXPECT_EQ(s.exchangeCost[2], 0.25);
  EXPECT_EQ(s.anteNotPaid, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(s.blindExchange, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(s.betPay[7], 2.0);
  EXPECT_EQ(s.accuracy, 250);
  EXPECT_EQ(s.boxesFrom, 3);
  EXPECT_EQ(s.boxesTo, 2);
}

// Every refusal names the field and computes nothing.
TEST_F(SettingsDialogTest, BadInputIsRefusedWithItsField) {
  struct Case {
    int id;
    const char* typed;
    const char* inMessage;
  } cases[] = {
      {1003, "abc", "«Bet»"},
      {1003, "", "«Bet»"},
      {1405, "1,0x", "Выплаты по Bet, старшая карта"},
      {1174, "-", "Премия к Ante, роял"},
      {1237, "5", "состав колоды, 10"},
      {1241, "-1", "вне допустимых значений 0..4"},
      {1220, "2.5", "целое"},
      {1071, "0", "вне допустимых значений 1..1000"},
      {1071, "1001", "вне допустимых значений 1..1000"},
      {1071, "", "«точность»"},
      // A Bet, and a cost, whose sign has no meaning.
      {1003, "-1", "«Bet»: «-1»: допускается только число больше нуля"},
      {1003, "0", "«Bet»: «0»: допускается"},
      {1003, "2e6", "слишком велико"},
  };
  // Each case sets its bad text, reads, and expects both its field fragment and the closing
  // "Расчет не выполнен". It then restores the old text so that every case fails on its own value
  // only; the final empty read proves the restores were complete.
  for (const Case& c : cases) {
    std::string old = text(d, c.id);
    d.set(c.id, c.typed);
    const std::string message = readError();
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << c.id << " " << c.typed << ": " << message;
    EXPECT_NE(message.find("Расчет не выполнен"), std::string::npos);
    d.set(c.id, old);
  }
  EXPECT_EQ(readError(), "");
  // A decimal comma reads.
  d.set(1003, "1,5");
  EXPECT_EQ(readError(), "");
}

// A cost is read only while its exchange is offered: "?" in 1064 passes until 1113 is checked.
// Unlike the Bet, a cost of zero is accepted and only a negative one is refused.
TEST_F(SettingsDialogTest, CostIsReadOnlyForOfferedExchanges) {
  d.set(1064, "?");
  EXPECT_EQ(readError(), "");
  d.set(1113, true);
  EXPECT_NE(readError().find("Стоимость обмена, обмен2"), std::string::npos);
  d.set(1064, "-0.5");
  EXPECT_NE(readError().find("«Стоимость обмена, обмен2»: «-0.5» меньше нуля"), std::string::npos);
  d.set(1064, "0");
  EXPECT_EQ(readError(), "");
}

// Pays keep their sign: a negative pay is a rule, not a typing error.
TEST_F(SettingsDialogTest, PaysKeepTheirSign) {
  d.set(1405, "-1");
  d.set(1035, "-0.5");
  ps::ThreeCardSettings s;
  ASSERT_FALSE(ps::ReadThreeCardSettings(d, s));
  EXPECT_EQ(s.betPay[1], -1.0);
  EXPECT_EQ(s.anteBonus[1], -0.5);
}

// Three cards a box, three for the dealer and the cards an exchange draws.
TEST_F(SettingsDialogTest, DeckTooSmallForTheCardsDealt) {
  // The deck fields in rank order; the first eleven are zeroed, leaving 4 + 3 = 7 cards, enough
  // for one box of three and the dealer's three.
  const int deck[13] = {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241};
  for (int i = 0; i < 11; ++i) d.set(deck[i], "0");
  d.set(1240, "4");
  d.set(1241, "3");  // seven cards
  EXPECT_EQ(readError(), "");
  d.set(1077, true);  // an exchange of three needs nine
  EXPECT_NE(readError().find("нужно не меньше 9"), std::string::npos);
  d.set(1077, false);
  d.set(1007, 2);  // two boxes need nine
  EXPECT_NE(readError().find("нужно не меньше 9"), std::string::npos);
  // With boxes from 3 to 2 no pass runs, so the two-box size check no longer applies.
  d.set(1074, 3);  // 3 to 2: no pass runs, nothing is dealt
  EXPECT_EQ(readError(), "");
}

// The third argument appears in 1009 as "1.26". The no-game share 0.304066 shows as the percent
// 30.407, and category shares show as percents with five decimals (0.000181 becomes 0.01810).
// Standing, 1301, is what the exchange shares leave of 100: 100 - 12.48872 - 0.92308 - 0 =
// 86.5882.
TEST(ThreeCardResults, FiguresAndFormats) {
  ps::Dialog d;
  ASSERT_TRUE(d.init(ps::kThreeCardResultsDialog));
  ps::ThreeCardPassFigures f;
  f.expectedValue = -3.37374;
  f.standardDeviation = 1.63912;
  f.noGameShare = 0.304066;
  f.playerCategoryShare = {0, 0.7438914, 0.1694118, 0.0495928, 0.0325792, 0.0023529, 0.0019910, 0.000181};
  f.kindOfPlayShare = {0, 12.48872, 0.92308, 0};
  f.kindOfPlayGain = {0, 2.81243, 0.00244, 0};
  ps::FillThreeCardResults(d, f, 1.257);
  struct Case {
    int id;
    const char* value;
  } cases[] = {{1005, "-3.374"},   {1006, "1.639"},    {1489, "30.407"},   {1009, "1.26"},
               {1284, "74.38914"}, {1290, "0.01810"},  {1301, "86.5882"},  {1302, "12.4887"},
               {1303, "0.9231"},   {1304, "0.0000"},   {1073, "2.8124"},   {1307, "0.0024"},
               {1306, "0.0000"},   {1064, ""},         {1063, ""}};
  for (const Case& c : cases) EXPECT_EQ(text(d, c.id), c.value) << c.id;
  // No pass: zeros, and standing is the whole play.
  ps::Dialog empty;
  ASSERT_TRUE(empty.init(ps::kThreeCardResultsDialog));
  // Default-constructed figures have every exchange share at zero, so standing takes the whole
  // 100.
  ps::FillThreeCardResults(empty, ps::ThreeCardPassFigures{}, 0);
  EXPECT_EQ(text(empty, 1005), "0.000");
  EXPECT_EQ(text(empty, 1301), "100.0000");
}

}  // namespace
