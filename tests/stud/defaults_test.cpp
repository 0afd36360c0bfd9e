// "&келво" opens the stud settings dialog with the defaults of the game's
// standard rules, every list filled in its order, 67 routines bound; each
// opening starts afresh, the side tables included.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "../support/script_runner.h"
#include "driver/settings_callbacks.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_script.h"

namespace {

using studtest::add;
using studtest::controlState;
using studtest::runStud;

// The defaults as the user sees them, group by group.
std::map<int, std::string> expectedDefaults() {
  // Keys are control ids and values the state the runner prints: "enabled" or "disabled", then
  // quoted text for edits and lists or on/off for check boxes. Each add call gives every id in its
  // braces the same state.
  std::map<int, std::string> m;
  // Top strip.
  add(m, {1316}, "enabled \"стандарт\"");
  add(m, {1000, 1001}, "enabled \"5\"");
  add(m, {1002}, "enabled \"1\"");
  add(m, {1003, 1539}, "enabled \"2\"");
  // 1119 stays disabled while the minimum and maximum Bet (1003, 1539) are equal;
  // FieldRules.BetRange enables it only for a range such as 1 to 3.
  add(m, {1119}, "disabled off");
  add(m, {1008, 1004}, "enabled \"x\"");
  // The thirteen deck-composition edits, the same ids as kDeck in field_rules_test.cpp. One deck
  // shows 4 of each, while FieldRules expects " 8" for two decks and "32" for eight.
  add(m, {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}, "enabled \"4\"");
  add(m, {1005}, "enabled \"1\"");
  // Run panel.
  add(m, {1074, 1007}, "enabled \"1\"");
  add(m, {1009}, "disabled \"0\"");
  add(m, {1254}, "enabled \"полный обмен инф.\"");
  add(m, {1071}, "enabled \"1\"");
  // 1280 prints a bare number, not quoted text; EveryListHoldsItsItemsInOrder checks its range as
  // 1 to 1000 with both steps 1.
  add(m, {1280}, "enabled 1");
  add(m, {1275, 1334}, "enabled on");
  add(m, {1276}, "enabled off");
  add(m, {1006}, "enabled \"РАСЧЕТ\"");
  add(m, {1333}, "enabled \"очистить файл\"");
  // Kind-of-play grid.
  add(m, {1112}, "enabled on");
  add(m, {1113, 1077, 1201, 1114, 1080, 1086, 1082}, "enabled off");
  add(m, {1062}, "disabled \"\"");
  add(m, {1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198, 1202}, "enabled \"1.0\"");
  // The minimum-game lists start at "AK", the eighth of the thirty minGames items listed below.
  add(m, {1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056}, "enabled \"AK\"");
  add(m, {1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108, 1109}, "enabled off");
  add(m, {1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117, 1110}, "enabled off");
  add(m, {1089, 1092, 1095, 1098, 1101, 1105, 1111}, "enabled off");
  add(m, {1115}, "disabled off");
  add(m, {1116}, "disabled \"обмен 1-й\"");
  // Pay tables.
  add(m, {1538, 1022, 1012, 1031, 1013, 1038}, "enabled \"1.0\"");
  add(m, {1015, 1039}, "enabled \"2.0\"");
  add(m, {1016, 1040}, "enabled \"3.0\"");
  add(m, {1019, 1041}, "enabled \"4.0\"");
  add(m, {1018, 1028}, "enabled \"5.0\"");
  add(m, {1017, 1042}, "enabled \"7.0\"");
  add(m, {1021, 1044}, "enabled \"20.0\"");
  add(m, {1020, 1072}, "enabled \"50.0\"");
  add(m, {1010, 1070}, "enabled \"100.0\"");
  // 1011, 1075 and 1203 stay disabled with one deck of four aces; FieldRules enables them for two
  // decks or a fifth ace in 1241.
  add(m, {1011, 1075}, "disabled \"20.0\"");
  add(m, {1036, 1035, 1034, 1033, 1170, 1172, 1173, 1174, 1175, 1176, 1177, 1320}, "enabled \"1.0\"");
  add(m, {1203}, "disabled \"1.0\"");
  add(m, {1178}, "enabled \"201\"");
  add(m, {1271}, "enabled off");
  // Fold losses.
  add(m, {1219, 1211, 1212, 1213, 1214, 1208, 1207, 1206, 1205, 1204, 1215, 1216, 1218, 1222}, "enabled \"1.0\"");
  add(m, {102, 103, 104, 105, 106, 107, 1229, 1230, 1231, 1232, 1233, 1234, 1235, 1226}, "enabled \"1.0\"");
  // Purchase and insurance.
  add(m, {1248, 1251}, "enabled \"нет\"");
  add(m, {1026}, "enabled \"1.0\"");
  add(m, {1249}, "enabled \"старшую\"");
  add(m, {1246, 1245, 1250, 1253, 1252, 1257}, "enabled off");
  add(m, {1027}, "disabled \"2.0\"");
  add(m, {1256}, "enabled \"50%\"");
  add(m, {1255}, "enabled \"стрит\"");
  add(m, {1029}, "enabled \"0.0\"");
  // Dealer and table rules.
  add(m, {1262, 1269, 1272, 1277, 1270}, "enabled off");
  add(m, {1273}, "enabled \"стандарт (по 3-й карте)\"");
  add(m, {1023}, "enabled \"0.5\"");
  // 1014 is enabled only with no open card (1002 at "0") and a pair game, see
  // FieldRules.CardCounts, so the default of one open card leaves it disabled.
  add(m, {1014}, "disabled off");
  // Bottom row.
  add(m, {1258}, "enabled \"нет\"");
  add(m, {1024}, "enabled \"2.0\"");
  add(m, {1259}, "enabled \"антэ платится\"");
  add(m, {1179, 1118}, "enabled off");
  return m;
}

// One map covers every default, and the dialog must open from the "&келво" menu item as dialog 101
// with this title.
TEST(StudDefaults, TheScriptRunnerShowsEveryDefault) {
  studtest::expectOpenedAs("&келво", "dialog 101 \"КЕЛВО без джокера\"", expectedDefaults());
}

TEST(StudDefaults, EveryListHoldsItsItemsInOrder) {
  // An empty script opens the dialog and leaves it at its defaults, which settingsDialog then
  // exposes for inspection.
  runStud("");
  const ps::Dialog& d = ps::settingsDialog();
  // Shared by the Bet minimum 1003 and maximum 1539, so both lists offer the same eleven values.
  const std::vector<std::string> numbers0to10{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  const std::vector<std::string> ranks{"x", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  const std::vector<std::string> minGames{"Ax",  "A7",  "A8",  "A9",  "A10", "AJ",  "AQ",   "AK",
                                          "AK5", "AK6", "AK7", "AK8", "AK9", "AK10", "AKJ", "AKQ",
                                          "2-2", "3-3", "4-4", "5-5", "6-6", "7-7",  "8-8", "9-9",
                                          "10-10", "J-J", "Q-Q", "K-K", "A-A", "x"};
  // Each entry pairs the ids sharing one item list with the items in the order the list must hold
  // them; 1002 and 1009 share 0 to 5 though 1009 is disabled by default.
  const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> lists = {
      {{1316},
       {"стандарт", "русский покер", "покер 1,2,3", "балалайка (6+6)", "европейский покер", "дро-покер",
        "покер 5,6,7", "мультипокер", "покер свич"}},
      {{1000}, {"4", "5"}},
      {{1001}, {"5", "6"}},
      {{1002, 1009}, {"0", "1", "2", "3", "4", "5"}},
      {{1003, 1539}, numbers0to10},
      {{1008, 1004}, ranks},
      {{1005, 1074, 1007}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {{1254}, {"полный обмен инф.", "только вскрышки"}},
      {{1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056}, minGames},
      {{1116}, {"обмен 1-й", "обмен 2-х(обратно 1)", "7-я карта"}},
      {{1248}, {"нет", "есть всегда", "после 2-ого обмена"}},
      {{1249}, {"старшую", "младшую", "6-я карта"}},
      {{1251}, {"нет", "бонусная(русский)", "платная"}},
      {{1256}, {"0", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "100%+1антэ"}},
      {{1255}, {"пустая", "А-К", "пара", "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "стрит-флеш"}},
      {{1273}, {"стандарт (по 3-й карте)", "всегда победа", "всегда ничья", "всегда проигрыш"}},
      {{1258}, {"нет", "верхних карт", "любых карт"}},
      {{1259}, {"антэ платится", "антэ не платится", "двойное антэ"}},
  };
  studtest::expectListItems(d, lists);
  // Zero start values make a get that writes nothing fail every check below, since none of the
  // expected values is 0.
  int low = 0, high = 0, small = 0, big = 0;
  d.get(1280, low, ps::Attr::RangeMin);
  d.get(1280, high, ps::Attr::RangeMax);
  d.get(1280, small, ps::Attr::SmallStep);
  d.get(1280, big, ps::Attr::BigStep);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1000);
  EXPECT_EQ(small, 1);
  EXPECT_EQ(big, 1);
}

TEST(StudDefaults, SixtySevenControlsCarryRoutines) {
  runStud("");
  const ps::Dialog& d = ps::settingsDialog();
  std::set<int> bound;
  // Only controls with a routine are collected; button 2 has none, as checked below, so it never
  // enters bound.
  for (const auto& c : d.controls())
    if (c.routine) bound.insert(c.def.id);
  const std::set<int> expected{
      1316, 1000, 1001, 1002, 1191, 1003, 1539, 1119, 1116, 1115, 1105, 1086, 1089, 1111, 1082, 1202, 1056,
      1083, 1109, 1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117, 1110, 1320, 1538, 1012, 1013, 1015,
      1016, 1019, 1018, 1017, 1021, 1020, 1010, 1011, 1222, 1226, 1220, 1221, 1223, 1224, 1225, 1227, 1228,
      1236, 1237, 1238, 1239, 1240, 1241, 1005, 1251, 1258, 1074, 1071, 1280, 1254, 1262, 1333, 1006};
  // Guards the literal itself: a repeated id would collapse in the set, and a set of 66 ids could
  // then still equal bound.
  EXPECT_EQ(expected.size(), 67u);
  EXPECT_EQ(bound, expected);
  // Enter computes; Escape and the close box are the hidden button 2.
  ASSERT_NE(d.control(1006), nullptr);
  EXPECT_TRUE(d.control(1006)->def.isDefault);
  // ASSERT stops the test before a null control would be dereferenced on the following line.
  ASSERT_NE(d.control(2), nullptr);
  EXPECT_TRUE(d.control(2)->def.hidden);
  EXPECT_FALSE(d.control(2)->routine);
  EXPECT_EQ(d.definition()->w, 537);
  EXPECT_EQ(d.definition()->h, 309);
}

TEST(StudDefaults, EachOpeningStartsFromTheDefaultsAndResetsTheSideTables) {
  runStud("");
  const auto fresh = studtest::snapshot(ps::settingsDialog());
  ps::StudSideTables& tables = ps::studSideTables();
  // Written before any opening, away from the defaults (the threshold's is 14, checked at the
  // end), so the second opening must reset them itself.
  tables.openExchangeThreshold = 3;
  tables.minGameByBet[0] = 30;
  tables.doubleCombinationPays[0][0] = 99;
  // The first opening changes values, enabled states and the side tables ...
  const auto first = runStud(
      "select 1005 \"2\"\n"
      "select 1002 \"0\"\n"
      "select 1316 \"русский покер\"\n"
      "text 1178 \"5\"\n"
      "check 1262 off\n"
      "check 1262 on\n"
      "text 1265 \"7\"\n"
      "press 1006\n"  // OK of the double combinations
      "close\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // Proves the first opening did write the side tables, so the equality checks after the second
  // opening test a real reset.
  EXPECT_EQ(ps::studSideTables().doubleCombinationPays[0][0], 7);
  // ... the next one shows the defaults again.
  const auto second = runStud("");
  ASSERT_EQ(second.status, 0) << second.err;
  // The whole dialog, values and enabled states, must match the snapshot taken from a plain
  // opening.
  EXPECT_EQ(studtest::snapshot(ps::settingsDialog()), fresh);
  EXPECT_EQ(ps::studSideTables().doubleCombinationPays, ps::kDefaultDoubleCombinationPays);
  EXPECT_EQ(ps::studSideTables().minGameByBet, ps::kDefaultMinGameByBet);
  EXPECT_EQ(ps::studSideTables().openExchangeThreshold, 14);
}

}  // namespace
