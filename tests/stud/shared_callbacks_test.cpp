// The settings-dialog routines every game shares: accuracy and boxes, the
// second buy, the pay twins, the no-game "для всех" and the deck limits, in
// the stud dialog and in dialogs that carry the other games' ids.
#include <gtest/gtest.h>

#include "driver/settings_callbacks.h"
#include "platform/dialog_def.h"
#include "stud_script.h"

namespace {

using studtest::runCases;
using studtest::runStud;

// Each case runs its own script through runStud and then compares only the listed controls of the
// settings dialog, so controls a case does not name are not checked. For example, selecting "8" in
// 1007 and then "3" in 1074 leaves 1007 at "3" and resets 1009 to "0".
TEST(SharedCallbacks, AccuracyAndBoxesInTheStudDialog) {
  runCases({
      {"typed accuracy moves the bar", "text 1071 \"250\"\n", {"1280 enabled 250", "1071 enabled \"250\""}},
      {"the bar rewrites the accuracy", "scroll 1280 250\n", {"1071 enabled \"250\"", "1280 enabled 250"}},
      {"an unreadable accuracy leaves the bar", "scroll 1280 40\ntext 1071 \"abc\"\n",
       {"1280 enabled 40", "1071 enabled \"abc\""}},
      {"an accuracy beyond the range puts the bar at its end", "text 1071 \"5000\"\n",
       {"1280 enabled 1000", "1071 enabled \"5000\""}},
      {"a lower first box count pulls the last one down", "select 1007 \"8\"\nselect 1074 \"3\"\n",
       {"1007 enabled \"3\"", "1009 enabled \"0\""}},
      {"a higher first box count pushes the last one up", "select 1074 \"6\"\n", {"1007 enabled \"6\""}},
      {"additional cards go back to 0 at every change of the boxes",
       "select 1074 \"3\"\nselect 1009 \"2\"\nselect 1074 \"4\"\n", {"1009 enabled \"0\""}},
      {"one box disables the additional cards", "select 1074 \"3\"\nselect 1009 \"2\"\nselect 1074 \"1\"\n",
       {"1009 disabled \"0\"", "1007 enabled \"1\""}},
      {"full information with two boxes takes back the discards",
       "check 1271 on\nselect 1074 \"2\"\n", {"1271 disabled off"}},
      {"showdowns only give the discards back, still unchecked",
       "check 1271 on\nselect 1074 \"2\"\nselect 1254 \"только вскрышки\"\n", {"1271 enabled off"}},
      {"showdowns only keep the box as it is", "select 1254 2\ncheck 1271 on\nselect 1074 \"3\"\n",
       {"1271 enabled on"}},
      {"one box keeps the discards whatever the information",
       "check 1271 on\nselect 1254 2\nselect 1254 1\n", {"1271 enabled on"}},
      {"only the first box count matters", "select 1007 \"5\"\ncheck 1271 on\nselect 1254 2\nselect 1254 1\n",
       {"1271 enabled on", "1007 enabled \"5\""}},
  });
}

// List 1251 is selected both by item number and by item text. After item 2 the cost shows "0.0",
// and item "платная" keeps that "0.0". Item 3, chosen straight from the defaults, shows "2.0".
TEST(SharedCallbacks, SecondBuyCost) {
  runCases({
      {"a bonus second buy is free", "select 1251 \"бонусная(русский)\"\n", {"1027 disabled \"0.0\""}},
      {"no second buy keeps the bonus's zero", "select 1251 2\nselect 1251 \"нет\"\n", {"1027 disabled \"0.0\""}},
      {"a paid second buy shows the cost it had", "select 1251 2\nselect 1251 \"платная\"\n",
       {"1027 enabled \"0.0\""}},
      {"a paid second buy from the defaults", "select 1251 3\n", {"1027 enabled \"2.0\""}},
      {"no second buy keeps a typed cost", "select 1251 3\ntext 1027 \"3.5\"\nselect 1251 1\n",
       {"1027 disabled \"3.5\""}},
  });
}

TEST(SharedCallbacks, EveryNoExchangePayFillsItsTwinOnly) {
  // Each pair is a pay edit and the edit that receives its text. Two of these pairs, 1010/1070 and
  // 1075, come back in the joker test below.
  const std::vector<std::pair<int, int>> twins = {
      {1538, 1022}, {1012, 1031}, {1013, 1038}, {1015, 1039}, {1016, 1040}, {1019, 1041},
      {1018, 1028}, {1017, 1042}, {1021, 1044}, {1020, 1072}, {1010, 1070}, {1011, 1075}};
  // Each pay gets a separate script, so the later count sees only the text typed into that pay.
  for (const auto& [pay, twin] : twins) {
    // Two decks make the five-of-a-kind pays editable.
    const auto run = runStud("select 1005 \"2\"\ntext " + std::to_string(pay) + " \"12.5 x\"\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // This is the settings dialog as the script left it, the same object runCases checks after
    // each run.
    const ps::Dialog& d = ps::settingsDialog();
    std::string text;
    d.get(twin, text);
    EXPECT_EQ(text, "12.5 x") << pay;  // any text is copied as typed
    // Counting every control whose text matches shows that exactly the pay and its twin hold it. A
    // third copy anywhere else in the dialog would fail the test.
    int copies = 0;
    for (const auto& c : d.controls())
      if (c.text == "12.5 x") ++copies;
    EXPECT_EQ(copies, 2) << pay;
  }
  // Nothing is copied back, and the twin stays editable on its own.
  runCases({{"the after-exchange line is its own", "text 1010 \"150\"\ntext 1070 \"90\"\n",
             {"1010 enabled \"150\"", "1070 enabled \"90\""}}});
}

// Typing into 1320 sets eleven pays plus 1203 to "0". 1203 stays disabled, so twelve pays in all.
// 1538 and 1022 keep "1.0", which shows the routine does not touch them.
TEST(SharedCallbacks, NoGameForAllFillsTheTwelveStudPays) {
  runCases({{"no-game for all", "text 1320 \"0\"\n",
             {"1036 enabled \"0\"", "1035 enabled \"0\"", "1034 enabled \"0\"", "1033 enabled \"0\"",
              "1170 enabled \"0\"", "1172 enabled \"0\"", "1173 enabled \"0\"", "1174 enabled \"0\"",
              "1175 enabled \"0\"", "1176 enabled \"0\"", "1177 enabled \"0\"", "1203 disabled \"0\"",
              "1320 enabled \"0\"", "1538 enabled \"1.0\"", "1022 enabled \"1.0\""}}});
}

// A dialog with the ids the joker, hold'em and Omaha dialogs give these
// fields, so the routines are seen acting on ids alone.
const ps::DialogDef& otherGameDialog() {
  // The definition is parsed on the first call and kept for every later test. It has one blank
  // edit per id, a scroll bar and two lists, and no routine of its own.
  static const ps::DialogDef def = [] {
    std::string text = "dialog 900 200 200 \"test\"\n";
    for (int id : {1071, 1023, 1024, 1075, 1323, 1010, 1070, 1320, 1036, 1035, 1034, 1033, 1170, 1172, 1173,
                   1174, 1175, 1176, 1177, 1203, 1180, 1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237,
                   1238, 1239, 1240, 1241, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511})
      text += "edit " + std::to_string(id) + " 0 0 10 10 \"\"\n";
    text += "scroll 1280 0 0 10 10 \"\"\nlist 1074 0 0 10 10 \"\"\nlist 1007 0 0 10 10 \"\"\n";
    std::string error;
    auto parsed = ps::parseDialogDef(text, &error);
    EXPECT_TRUE(parsed) << error;
    return *parsed;
  }();
  return def;
}

// Item k holds the text of k, and the list starts on item 1. This makes a selected number and its
// text agree, as the read of 1007 into an int relies on.
void fillNumbers(ps::Dialog& d, int id) {
  d.set(id, 8, ps::Attr::ItemCount);
  for (int k = 1; k <= 8; ++k) d.set(id, std::to_string(k), k);
  d.set(id, 1);
}

// Only the routines bound here act. 1007 is never bound, yet it follows 1074 through
// SyncAccuracyAndBoxes.
TEST(SharedCallbacks, JokerIdsCarryTheirOwnColumns) {
  ps::Dialog d;
  d.init(otherGameDialog());
  for (int id : {1010, 1023, 1024}) d.bind(id, ps::CopyPayAfterExchange);
  d.bind(1320, ps::SetAllNoGamePay);
  fillNumbers(d, 1074);
  fillNumbers(d, 1007);
  d.bind(1074, ps::SyncAccuracyAndBoxes);

  d.userText(1023, "400");  // the royal with joker
  d.userText(1024, "800");  // the royal without joker
  d.userText(1010, "200");  // five of a kind
  d.userText(1320, "0");
  d.userSelect(1074, 5);
  std::string text;
  d.get(1075, text);
  EXPECT_EQ(text, "400");
  d.get(1323, text);
  EXPECT_EQ(text, "800");
  d.get(1070, text);
  EXPECT_EQ(text, "200");
  int filled = 0;
  for (const auto& c : d.controls())
    if (c.text == "0") ++filled;
  EXPECT_EQ(filled, 14);  // the for-all edit and the thirteen no-game pays, 1180 included
  int to = 0;
  d.get(1007, to);
  EXPECT_EQ(to, 5);  // no additional cards and no discards here: only the last box count follows
}

// Each limit pairs typed text with the text left after the routine. A count above 4 becomes "4",
// including "4.5". Zero, negatives, unreadable text and an empty field stay as typed.
TEST(SharedCallbacks, DeckCountsStopAtFourCardsPerRank) {
  struct Limit {
    const char* typed;
    const char* shown;
  };
  const std::vector<Limit> limits = {{"5", "4"}, {"12", "4"}, {"4.5", "4"}, {"4", "4"},
                                     {"0", "0"}, {"-1", "-1"}, {"x", "x"},  {"", ""}};
  // Each routine has its own list of thirteen ids. Both lists end with 1237 to 1241.
  const std::vector<std::pair<ps::DialogRoutine, std::vector<int>>> clamps = {
      {ps::ClampDeckCounts, {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}},
      {ps::ClampJokerDeckCounts, {1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1237, 1238, 1239, 1240, 1241}}};
  for (const auto& [clamp, ids] : clamps) {
    for (const Limit& l : limits) {
      // A fresh dialog for each limit keeps an earlier clamp from leaking into the next case.
      ps::Dialog d;
      d.init(otherGameDialog());
      for (int id : ids) d.bind(id, clamp);
      // The typed text goes into the last id of the list, the one the expectation then reads.
      d.userText(ids.back(), l.typed);
      std::string text;
      d.get(ids.back(), text);
      EXPECT_EQ(text, l.shown) << l.typed;
    }
    // Every edit of the list is checked, whichever changed.
    ps::Dialog d;
    d.init(otherGameDialog());
    // set() fills every edit with "9" without running the routine. Only ids[0] is bound, so typing
    // "1" there must pull the other twelve edits down to "4" on its own.
    for (int id : ids) d.set(id, "9");
    d.bind(ids[0], clamp);
    d.userText(ids[0], "1");
    for (int id : ids) {
      std::string text;
      d.get(id, text);
      EXPECT_EQ(text, id == ids[0] ? "1" : "4") << id;
    }
  }
}

}  // namespace
