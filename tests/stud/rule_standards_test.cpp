// The nine rule standards of list 1316: each picks up from the defaults
// (the side tables included, the open-exchange threshold excepted) and
// writes exactly its own values and enabled states.
#include <gtest/gtest.h>

#include "stud_eval/stud_side_tables.h"
#include "stud_script.h"

namespace {

using studtest::changes;
using studtest::dumps;
using studtest::runStud;

using studtest::add;
using studtest::kMinGames;

using States = std::set<std::string>;

// The purchase and insurance of "русский покер" and "покер свич".
void russianPurchase(States& s) {
  add(s, {1027}, "disabled \"0.0\"");
  add(s, {1248}, "enabled \"есть всегда\"");
  add(s, {1250, 1252}, "enabled on");
  add(s, {1251}, "enabled \"бонусная(русский)\"");
  add(s, {1255}, "enabled \"тройка\"");
  add(s, {1256}, "enabled \"100%\"");
}

// What each standard changes against a freshly opened dialog, its own
// selection in 1316 included.
std::map<int, States> expectedChanges() {
  std::map<int, States> m;
  States s;
  add(s, {1316}, "enabled \"русский покер\"");
  add(s, {1077, 1080, 1113, 1201, 1262}, "enabled on");
  add(s, {1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106}, "enabled on");
  add(s, {1112}, "enabled off");
  add(s, {1178}, "enabled \"300\"");
  russianPurchase(s);
  m[2] = s;

  s.clear();
  add(s, {1316}, "enabled \"покер 1,2,3\"");
  add(s, {1077, 1113, 1090, 1093}, "enabled on");
  m[3] = s;

  s.clear();
  add(s, {1316}, "enabled \"балалайка (6+6)\"");
  add(s, kMinGames, "enabled \"2-2\"");
  add(s, {1080, 1105}, "enabled on");
  add(s, {1112}, "enabled off");
  add(s, {1116}, "enabled \"обмен 1-й\"");
  add(s, {1248}, "enabled \"есть всегда\"");
  add(s, {1249}, "enabled \"младшую\"");
  m[4] = s;

  s.clear();
  add(s, {1316}, "enabled \"европейский покер\"");
  add(s, {1000}, "enabled \"4\"");
  add(s, {1077, 1113, 1201}, "enabled on");
  add(s, {1080}, "disabled off");
  add(s, {1010, 1070}, "enabled \"120.0\"");
  add(s, {1012, 1015, 1039}, "enabled \"3.0\"");
  add(s, {1016, 1040}, "enabled \"4.0\"");
  add(s, {1018, 1028}, "enabled \"6.0\"");
  add(s, {1019, 1041}, "enabled \"5.0\"");
  add(s, {1020, 1072}, "enabled \"60.0\"");
  add(s, {1021}, "enabled \"40.0\"");
  add(s, {1178}, "enabled \"300\"");
  add(s, {1219, 1211, 1212, 1213, 1214, 1208, 1207, 1206, 1205, 1204, 1215, 1216, 1218, 1222}, "enabled \"0.5\"");
  m[5] = s;

  s.clear();
  add(s, {1316}, "enabled \"дро-покер\"");
  add(s, {1002}, "enabled \"0\"");
  add(s, {1008}, "disabled \"x\"");
  add(s, {1254}, "disabled \"полный обмен инф.\"");
  add(s, kMinGames, "enabled \"8-8\"");
  add(s, {1064, 1065, 1066, 1067, 1068, 1069, 1190, 1198, 1202}, "enabled \"0.0\"");
  add(s, {1088, 1091, 1113}, "enabled on");
  add(s, {1015, 1039}, "enabled \"1.0\"");
  add(s, {1016, 1040}, "enabled \"2.0\"");
  add(s, {1019, 1041}, "enabled \"3.0\"");
  add(s, {1014}, "enabled on");
  add(s, {1270}, "disabled off");
  m[6] = s;

  s.clear();
  add(s, {1316}, "enabled \"покер 5,6,7\"");
  add(s, {1000, 1003, 1539}, "enabled \"4\"");
  add(s, {1080, 1262, 1269}, "disabled off");
  add(s, {1086, 1089, 1115}, "enabled on");
  add(s, {1116}, "enabled \"7-я карта\"");
  add(s, {1198}, "enabled \"2.0\"");
  m[7] = s;

  s.clear();
  add(s, {1316}, "enabled \"мультипокер\"");
  add(s, {1005}, "enabled \"6\"");
  add(s, {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}, "enabled \"24\"");
  add(s, kMinGames, "enabled \"2-2\"");
  add(s, {1080}, "enabled on");
  add(s, {1112}, "enabled off");
  add(s, {1010, 1070}, "enabled \"100.5\"");
  add(s, {1011, 1075}, "enabled \"25.5\"");
  add(s, {1015, 1039}, "enabled \"1.5\"");
  add(s, {1016, 1040}, "enabled \"2.0\"");
  add(s, {1017, 1042, 1018, 1028, 1019, 1041}, "enabled \"3.0\"");
  add(s, {1020, 1072}, "enabled \"50.5\"");
  add(s, {1021, 1044}, "enabled \"5.5\"");
  add(s, {1203}, "enabled \"1.0\"");
  add(s, {1270}, "disabled off");
  m[8] = s;

  s.clear();
  add(s, {1316}, "enabled \"покер свич\"");
  add(s, {1004, 1008}, "disabled \"x\"");
  add(s, {1074, 1007}, "enabled \"2\"");
  add(s, {1276}, "disabled off");
  add(s, {1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108}, "enabled on");
  add(s, {1112}, "enabled off");
  russianPurchase(s);
  add(s, {1258}, "enabled \"верхних карт\"");
  add(s, {1259}, "enabled \"двойное антэ\"");
  m[9] = s;
  return m;
}

TEST(RuleStandards, EachWritesExactlyItsOwnValuesWhateverCameBefore) {
  // The standards picked one after another, in an order that puts each
  // after a different one: nothing of the previous pick may remain.
  const std::vector<int> order{2, 3, 8, 5, 9, 4, 6, 7, 2, 9, 8, 6, 3, 7, 5, 4, 1, 8, 1};
  std::string script = "dump\n";
  for (int k : order) script += "select 1316 " + std::to_string(k) + "\ndump\n";
  const auto run = runStud(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("dialog 105"), std::string::npos);  // "двойные комбинации" opens nothing here
  const auto snapshots = dumps(run.out);
  ASSERT_EQ(snapshots.size(), order.size() + 1);
  const auto expected = expectedChanges();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int k = order[i];
    const States got = changes(snapshots[0], snapshots[i + 1]);
    const States want = k == 1 ? States{} : expected.at(k);
    EXPECT_EQ(got, want) << "standard " << k << " after " << (i ? order[i - 1] : 1);
  }
}

TEST(RuleStandards, TheStandardRulesUndoEveryUserChange) {
  // Values, enabled states and the two side tables that a standard resets;
  // the open-exchange threshold keeps the value last accepted.
  const auto run = runStud(
      "dump\n"
      "select 1002 \"0\"\n"         // fixed card and information exchange disabled
      "select 1539 \"5\"\n"         // a Bet range ...
      "check 1119 on\n"             // ... with the minimum game by Bet
      "select 1531 \"x\"\npress 1006\n"
      "check 1262 on\ntext 1102 \"77\"\npress 1006\n"
      "select 1002 \"3\"\ncheck 1110 on\nselect 1540 \"5-5\"\npress 1006\n"
      "select 1005 \"3\"\ntext 1220 \"abc\"\nselect 1251 3\nselect 1074 \"4\"\nselect 1009 \"3\"\n"
      "check 1089 on\ncheck 1115 on\ncheck 1105 on\nselect 1116 3\nscroll 1280 77\n"
      "select 1316 \"стандарт\"\n"
      "dump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto snapshots = dumps(run.out);
  ASSERT_GE(snapshots.size(), 2u);
  EXPECT_EQ(changes(snapshots.front(), snapshots.back()), States{});
  const ps::StudSideTables& tables = ps::studSideTables();
  EXPECT_EQ(tables.minGameByBet, ps::kDefaultMinGameByBet);
  EXPECT_EQ(tables.doubleCombinationPays, ps::kDefaultDoubleCombinationPays);
  EXPECT_EQ(tables.openExchangeThreshold, 4);
}

TEST(RuleStandards, AStandardResetsTheSideTablesItself) {
  // Stored by OK, then a standard other than "стандарт": defaults again.
  const auto run = runStud(
      "check 1262 on\ntext 1265 \"5\"\ntext 1118 \"-1\"\npress 1006\n"
      "select 1539 \"4\"\ncheck 1119 on\nselect 1540 \"A-A\"\npress 1006\n"
      "select 1316 \"покер свич\"\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ps::studSideTables().minGameByBet, ps::kDefaultMinGameByBet);
  EXPECT_EQ(ps::studSideTables().doubleCombinationPays, ps::kDefaultDoubleCombinationPays);
}

}  // namespace
