// The hold'em settings dialog: its defaults, the three rule presets and the
// routines of the bet grid and the pay rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/recording_shell.h"
#include "holdem/holdem_dialog.h"
#include "holdem_test.h"

namespace {

using hetest::checked;
using hetest::enabled;
using hetest::text;

// The four pay rows are aligned by column, so index k of a "есть игра" row and index k of its "нет
// игры" row are twins. For example, 1050 and 1027 are both at index 5, and
// PayRowsCopyIntoTheirTwins relies on that pairing.
constexpr int kBlindGame[11] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1078, 1079};
constexpr int kBlindNoGame[11] = {1014, 1023, 1024, 1025, 1026, 1027, 1029, 1030, 1037, 1032, 1043};
constexpr int kAnteGame[11] = {1368, 1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378};
constexpr int kAnteNoGame[11] = {1357, 1358, 1359, 1360, 1361, 1362, 1363, 1364, 1365, 1366, 1367};
constexpr int kBetPays[11] = {1406, 1405, 1404, 1403, 1402, 1401, 1400, 1399, 1398, 1397, 1391};
constexpr int kDeck[13] = {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241};

// Every TEST_F starts from a freshly initialised dialog that PrepareHoldemSettings has filled, so
// one test's edits never leak into another. shell is declared before d, so it is constructed
// before the dialog and destroyed after it.
class HoldemDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.init(ps::holdem::kSettingsDialog));
    ps::PrepareHoldemSettings(d);
  }
  // The texts are collected in array order, so a comparison with a Row constant checks both the
  // values and the column they sit in.
  std::vector<std::string> row(const int (&ids)[11]) const {
    std::vector<std::string> texts;
    for (int id : ids) texts.push_back(text(d, id));
    return texts;
  }
  pstest::RecordingShell shell;
  ps::Dialog d;
};

using Row = std::vector<std::string>;
// Each Row has 11 entries, one per column of the pay rows. kCasinoAnte is the ante pattern that
// both ante rows hold under the default casino rules.
const Row kZeros(11, "0.0");
const Row kOnes(11, "1.0");
const Row kCasinoAnte{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "2.0", "3.0", "10.0", "20.0", "100.0"};

// Pairs a control id with its expected text, so a failing EXPECT can stream the id and show which
// control differed.
struct TextCase {
  int id;
  const char* value;
};
struct CheckCase {
  int id;
  bool on;
};

// Checks the state straight after SetUp, before any user action. The later tests start from these
// values, so changing a default here affects their expectations too.
TEST_F(HoldemDialogTest, OpensWithTheCasinoHoldemDefaults) {
  EXPECT_EQ(d.caption(), "ТЕХАС");
  const TextCase texts[] = {{1316, "casinoholdem"}, {1352, "1"},   {1342, "0"},    {1409, "0"},    {1343, "2"},
                            {1344, "0"},            {1345, "0"},   {1346, "0"},    {1194, "4-4"},  {1193, "4-4"},
                            {1207, "4-4"},          {1191, "4-4"}, {1410, "bet flop втемную"},     {1321, ""},
                            {1379, ""},             {1323, ""},    {1322, ""},     {1396, ""},     {1065, "1.0"},
                            {1064, "1.0"},          {1074, "1"},   {1007, "1"},    {1071, "1"},    {1178, "1000"}};
  for (const TextCase& c : texts) EXPECT_EQ(text(d, c.id), c.value) << c.id;
  const CheckCase checks[] = {{1336, true},  {1339, true},  {1276, true},  {1275, true},  {1335, false}, {1337, false},
                              {1338, false}, {1347, false}, {1353, false}, {1354, false}, {1355, false}, {1356, false},
                              {1348, false}, {1349, false}, {1350, false}, {1351, false}, {1111, false}, {1085, false},
                              {1088, false}, {1091, false}, {1112, false}, {1113, false}, {1334, false}};
  for (const CheckCase& c : checks) EXPECT_EQ(checked(d, c.id), c.on) << c.id;
  // These three controls exist but start disabled under the casino defaults.
  for (int id : {1354, 1352, 1356}) EXPECT_FALSE(enabled(d, id)) << id;
  for (int id : kDeck) EXPECT_EQ(text(d, id), "4") << id;
  EXPECT_EQ(row(kAnteGame), kCasinoAnte);
  EXPECT_EQ(row(kAnteNoGame), kCasinoAnte);
  EXPECT_EQ(row(kBlindGame), kZeros);
  EXPECT_EQ(row(kBlindNoGame), kZeros);
  EXPECT_EQ(row(kBetPays), kOnes);

  // The four minimum-game lists share this 15-item list, and items are addressed from 1. Item k is
  // therefore minGame[k - 1]; for example, "2-2" is item 3.
  const std::vector<std::string> minGame{"x",   "AK",  "2-2", "3-3",   "4-4", "5-5", "6-6", "7-7",
                                         "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"};
  for (int id : {1194, 1193, 1207, 1191}) {
    int n = 0;
    // get with Attr::ItemCount writes the list's length into n rather than its text.
    d.get(id, n, ps::Attr::ItemCount);
    ASSERT_EQ(n, 15) << id;
    std::string item;
    for (int k = 1; k <= n; ++k) {
      d.get(id, item, k);
      EXPECT_EQ(item, minGame[k - 1]) << id << " item " << k;
    }
  }
  int n = 0;
  d.get(1316, n, ps::Attr::ItemCount);
  EXPECT_EQ(n, 3);
  d.get(1074, n, ps::Attr::ItemCount);
  EXPECT_EQ(n, 8);
  d.get(1280, n, ps::Attr::RangeMax);
  EXPECT_EQ(n, 1000);
  // These controls must be hidden in the settings dialog.
  for (int id : {2, 1544, 1281}) {
    bool visible = true;
    d.get(id, visible, ps::Attr::Visible);
    EXPECT_FALSE(visible) << id;
  }
}

// Each preset sets every rule it names, on top of the casino game, from
// whatever state the dialog was in.
TEST_F(HoldemDialogTest, PresetsResetTheRulesAndLeaveTheRunSettings) {
  // item is the index selected in list 1316, which has 3 entries. boxesEnabled is whether 1074 and
  // 1007 stay enabled after the preset.
  struct Preset {
    int item;
    std::vector<TextCase> texts;
    std::vector<CheckCase> checks;
    Row anteGame, anteNoGame, blindGame, blindNoGame;
    bool boxesEnabled;
  };
  const Row ultimateBlind{"0.0", "0.0", "0.0", "0.0", "0.0", "1.0", "1.5", "3.0", "10.0", "50.0", "500.0"};
  const Row bonusAnte{"0.0", "0.0", "0.0", "0.0", "0.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
  // The order is 2, 3, 1. Presets 3 and 1 are therefore applied on top of another preset's state,
  // and the casino preset last brings the dialog back to its default rules.
  const Preset presets[] = {
      {2,
       {{1410, "bet preflop втемную"}, {1342, "1"}, {1409, "4"}, {1343, "2"}, {1344, "0"}, {1345, "1"},
        {1207, "x"}, {1194, "2-2"}, {1193, "x"}, {1191, "x"}},
       {{1353, true}, {1335, true}, {1336, true}, {1337, false}, {1338, true}, {1348, true}, {1349, true},
        {1350, false}, {1351, false}, {1339, true}},
       kOnes, kZeros, ultimateBlind, kZeros, false},
      {3,
       {{1410, "bet preflop втемную"}, {1342, "0"}, {1409, "2"}, {1343, "1"}, {1344, "1"}, {1345, "0"},
        {1207, "x"}, {1194, "x"}, {1193, "x"}, {1191, "x"}},
       {{1353, false}, {1335, true}, {1336, true}, {1337, true}, {1338, false}, {1348, false}, {1349, true},
        {1350, true}, {1351, false}, {1339, false}},
       bonusAnte, kZeros, kZeros, kZeros, false},
      {1,
       {{1410, "bet flop втемную"}, {1342, "0"}, {1409, "0"}, {1343, "2"}, {1344, "0"}, {1345, "0"},
        {1207, "4-4"}, {1194, "4-4"}, {1193, "4-4"}, {1191, "4-4"}},
       {{1353, false}, {1335, false}, {1336, true}, {1337, false}, {1338, false}, {1348, false}, {1349, false},
        {1350, false}, {1351, false}, {1339, true}},
       kCasinoAnte, kCasinoAnte, kZeros, kZeros, true},
  };
  for (const Preset& p : presets) {
    SCOPED_TRACE("preset " + std::to_string(p.item));
    // Edits the preset must undo, and run settings it must keep.
    for (int id : {1220, 1241, 1346, 1178, 1065, 1014, 1045, 1406, 1357}) ASSERT_EQ(d.userText(id, "3"), ps::UserResult::Ok);
    for (int id : {1347, 1111, 1085, 1088, 1112, 1113, 1091, 1353, 1334}) ASSERT_EQ(d.userCheck(id, true), ps::UserResult::Ok);
    ASSERT_EQ(d.userCheck(1276, false), ps::UserResult::Ok);
    ASSERT_EQ(d.userText(1071, "7"), ps::UserResult::Ok);
    ASSERT_EQ(d.userText(1396, "2.5"), ps::UserResult::Ok);
    // After presets 2 and 3 these boxes are disabled, so the selections only run while the dialog
    // still allows them. On the first pass that is the default state.
    if (enabled(d, 1074)) {
      ASSERT_EQ(d.userSelect(1074, 3), ps::UserResult::Ok);
      ASSERT_EQ(d.userSelect(1007, 5), ps::UserResult::Ok);
    }
    // Selecting the preset happens after all the edits above, so every expectation below shows
    // what the preset overrides and what it leaves alone.
    ASSERT_EQ(d.userSelect(1316, p.item), ps::UserResult::Ok);

    for (const TextCase& c : p.texts) EXPECT_EQ(text(d, c.id), c.value) << c.id;
    for (const CheckCase& c : p.checks) EXPECT_EQ(checked(d, c.id), c.on) << c.id;
    for (int id : {1347, 1111, 1085, 1088, 1091, 1112, 1113}) EXPECT_FALSE(checked(d, id)) << id;
    for (int id : kDeck) EXPECT_EQ(text(d, id), "4") << id;
    // These ids were all set to "3", or to other values, before the preset; each must return to
    // its default.
    for (const TextCase& c : std::vector<TextCase>{{1346, "0"}, {1178, "1000"}, {1065, "1.0"}, {1074, "1"}, {1007, "1"}})
      EXPECT_EQ(text(d, c.id), c.value) << c.id;
    EXPECT_EQ(row(kAnteGame), p.anteGame);
    EXPECT_EQ(row(kAnteNoGame), p.anteNoGame);
    EXPECT_EQ(row(kBlindGame), p.blindGame);
    EXPECT_EQ(row(kBlindNoGame), p.blindNoGame);
    EXPECT_EQ(row(kBetPays), kOnes);
    EXPECT_EQ(enabled(d, 1074), p.boxesEnabled);
    EXPECT_EQ(enabled(d, 1007), p.boxesEnabled);
    // Not the preset's: the run settings and the "для всех" pay edits.
    EXPECT_EQ(text(d, 1071), "7");
    EXPECT_EQ(text(d, 1396), "2.5");
    EXPECT_FALSE(checked(d, 1276));
    EXPECT_TRUE(checked(d, 1334));
    ASSERT_EQ(d.userCheck(1276, true), ps::UserResult::Ok);
    ASSERT_EQ(d.userCheck(1334, false), ps::UserResult::Ok);
  }
}

// The label of the blind first bet follows the first street with a bet;
// the "для всех" box of the bets copies without renaming.
TEST_F(HoldemDialogTest, BlindBetLabelFollowsTheFirstStreetWithABet) {
  // label is the expected text of 1410 after box id is set to on.
  struct Step {
    int id;
    bool on;
    const char* label;
  };
  // The four street boxes, in order preflop to river, are 1335, 1336, 1337 and 1338; the label
  // names the first one checked. Starting from the default, where only 1336 is checked, turning
  // 1336 off leaves none, and the label falls back to preflop. The last two steps use 1347, which
  // changes the boxes but not the label.
  const Step steps[] = {
      {1336, false, "bet preflop втемную"},  // no street bet at all
      {1337, true, "bet tern втемную"},      {1338, true, "bet tern втемную"},   {1336, true, "bet flop втемную"},
      {1335, true, "bet preflop втемную"},   {1335, false, "bet flop втемную"},  {1336, false, "bet tern втемную"},
      {1337, false, "bet river втемную"},    {1347, true, "bet river втемную"},  {1347, false, "bet river втемную"},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(d.userCheck(s.id, s.on), ps::UserResult::Ok) << s.id;
    EXPECT_EQ(text(d, 1410), s.label) << "after " << s.id << (s.on ? " on" : " off");
  }
  // 1347 on checked all four streets, off unchecked them.
  for (int id : {1335, 1336, 1337, 1338}) EXPECT_FALSE(checked(d, id)) << id;
}

// Each "для всех" control copies into the four street controls but not into the extra one (1355 or
// 1342). Text is copied verbatim: " 1,5" keeps its space and comma.
TEST_F(HoldemDialogTest, ForAllColumnFillsTheStreets) {
  ASSERT_EQ(d.userCheck(1111, true), ps::UserResult::Ok);
  for (int id : {1348, 1349, 1350, 1351}) EXPECT_TRUE(checked(d, id)) << id;
  EXPECT_FALSE(checked(d, 1355));
  ASSERT_EQ(d.userText(1346, " 1,5"), ps::UserResult::Ok);
  for (int id : {1409, 1343, 1344, 1345}) EXPECT_EQ(text(d, id), " 1,5") << id;
  EXPECT_EQ(text(d, 1342), "0");
  ASSERT_EQ(d.userSelect(1191, "Q-Q"), ps::UserResult::Ok);
  for (int id : {1194, 1193, 1207}) EXPECT_EQ(text(d, id), "Q-Q") << id;
}

TEST_F(HoldemDialogTest, PayRowsCopyIntoTheirTwins) {
  // A "есть игра" pay goes into the "нет игры" pay of its column; not back.
  ASSERT_EQ(d.userText(1050, "2.5"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1027), "2.5");
  ASSERT_EQ(d.userText(1027, "7"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1050), "2.5");
  ASSERT_EQ(d.userText(1378, "250"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1367), "250");
  ASSERT_EQ(d.userText(1360, "9"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1371), "1.0");

  // A row-wide edit fills all 11 columns of its own row only. Twin copying does not run for it, so
  // 1027 keeps "7".
  ASSERT_EQ(d.userText(1323, "3"), ps::UserResult::Ok);
  EXPECT_EQ(row(kBlindGame), Row(11, "3"));
  EXPECT_EQ(text(d, 1027), "7");  // the row edit alone, not its twins
  ASSERT_EQ(d.userText(1322, "-1"), ps::UserResult::Ok);
  EXPECT_EQ(row(kBlindNoGame), Row(11, "-1"));
  ASSERT_EQ(d.userText(1321, "2"), ps::UserResult::Ok);
  EXPECT_EQ(row(kAnteGame), Row(11, "2"));
  ASSERT_EQ(d.userText(1379, "0"), ps::UserResult::Ok);
  EXPECT_EQ(row(kAnteNoGame), Row(11, "0"));
  // The row-wide edit copies any text, even non-numeric text, without checking it.
  ASSERT_EQ(d.userText(1396, "abc"), ps::UserResult::Ok);
  EXPECT_EQ(row(kBetPays), Row(11, "abc"));
}

// Only a number above 4 is reset to 4. Smaller numbers and non-numeric text stay as typed.
TEST_F(HoldemDialogTest, DeckCountsAboveFourGoBackToFour) {
  ASSERT_EQ(d.userText(1237, "5"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1237), "4");
  ASSERT_EQ(d.userText(1225, "3"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1225), "3");
  ASSERT_EQ(d.userText(1225, "x"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1225), "x");
}

// Typing into 1071 moves control 1280 to that position, and selecting item 4 in 1074 writes "4"
// into 1007.
TEST_F(HoldemDialogTest, AccuracyAndBoxesFollowEachOther) {
  ASSERT_EQ(d.userText(1071, "25"), ps::UserResult::Ok);
  int position = 0;
  d.get(1280, position);
  EXPECT_EQ(position, 25);
  ASSERT_EQ(d.userSelect(1074, 4), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1007), "4");
}

// The preset list through the menu, as a user meets it.
TEST(HoldemDialogScript, PresetsThroughTheMenu) {
  // Runs the dialog through a script: choose Ultimate Hold'em and dump its controls, switch back
  // to the casino preset, then use the row edit 1323.
  const pstest::ScriptRun r = hetest::runHoldem(
      "select 1316 \"ultimateholdem\"\n"
      "dump 1342 1409 1343 1345 1194 1207 1079 1074 1007\n"
      "select 1316 \"casinoholdem\"\n"
      "dump 1074 1007\n"
      "text 1323 \"3\"\n"
      "dump 1045 1050 1079\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The dump lists the controls in ascending id order whatever order they were requested in. A
  // list line shows the selected index, the text and the item count; for example, 1194 shows item
  // 3, "2-2", out of 15.
  EXPECT_TRUE(hetest::contains(r.out,
                               "dialog 115 \"ТЕХАС\"\n"
                               "1007 list disabled 1 \"1\" 8\n"
                               "1074 list disabled 1 \"1\" 8\n"
                               "1079 edit enabled \"500.0\"\n"
                               "1194 list enabled 3 \"2-2\" 15\n"
                               "1207 list enabled 1 \"x\" 15\n"
                               "1342 edit enabled \"1\"\n"
                               "1343 edit enabled \"2\"\n"
                               "1345 edit enabled \"1\"\n"
                               "1409 edit enabled \"4\"\n"))
      << r.out;
  // Going back to casino hold'em re-enables both boxes, which Ultimate Hold'em had disabled.
  EXPECT_TRUE(hetest::contains(r.out, "1007 list enabled 1 \"1\" 8\n1074 list enabled 1 \"1\" 8\n")) << r.out;
  // 1045, 1050 and 1079 are the first, middle and last columns of kBlindGame, so all three showing
  // "3" confirms the row edit reached the whole row.
  EXPECT_TRUE(hetest::contains(r.out, "1045 edit enabled \"3\"\n1050 edit enabled \"3\"\n1079 edit enabled \"3\"\n"))
      << r.out;
}

}  // namespace
