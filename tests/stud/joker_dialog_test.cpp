// "&покер с джокером": the settings dialog of the stud game with jokers, its
// defaults, its own rules and its four rule standards.
#include <gtest/gtest.h>
#include "driver/settings_callbacks.h"
#include "stud_eval/stud_side_tables.h"
#include "stud/joker_presets.h"
#include "stud_script.h"

namespace {

using studtest::add;
using studtest::changes;
using studtest::dumps;
using studtest::runJoker;
using studtest::states;
using studtest::operator+;

using States = std::set<std::string>;

// These are the eight minimum-game lists of the joker dialog, with the for-all list 1056 last. The
// defaults, the list items and standards 3 and 4 treat them as one group.
const std::initializer_list<int> kJokerMinGames{1191, 1194, 1193, 1192, 1043, 1196, 1195, 1056};
// This is the row that the for-all edit 1222 fills. 1222 itself is not part of it, so its own
// value is checked separately.
const std::initializer_list<int> kBeforeRow{1219, 1211, 1212, 1213, 1214, 1208, 1207,
                                            1206, 1205, 1204, 1215, 1216, 1218, 1220};
// This is the after-exchange fold row that the for-all edit 1226 fills. 1226 is likewise left out.
const std::initializer_list<int> kAfterRow{102,  103,  104,  105,  106,  107,  1229,
                                           1230, 1231, 1232, 1233, 1234, 1235, 1236};

// The defaults as the user sees them, group by group.
std::map<int, std::string> expectedDefaults() {
  // Each add gives one state string to every id in its list. The map is keyed by control id and
  // checked against the dialog when it first opens.
  std::map<int, std::string> m;
  // Top row.
  add(m, {1316}, "enabled \"j - Туз пик\"");
  add(m, {1003}, "enabled \"2\"");
  add(m, {1002, 1001}, "enabled \"1\"");
  add(m, {1324}, "enabled \"A\"");
  add(m, {1278}, "enabled off");
  add(m, {1005}, "enabled \"0.0\"");
  add(m, {1008, 1004}, "enabled \"x\"");
  // These are the thirteen per-rank deck counts. A later case shows that 7 typed into 1504 reads
  // back as 4.
  add(m, {1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1237, 1238, 1239, 1240, 1241}, "enabled \"4\"");
  // Exchange grid.
  add(m, {1073}, "disabled off");
  add(m, {1112}, "enabled on");
  add(m, {1113, 1077, 1201, 1114, 1080, 1082}, "enabled off");
  // The no-exchange cost is disabled and empty from the start, unlike the other exchange costs.
  add(m, {1062}, "disabled \"\"");
  add(m, {1065, 1064, 1066, 1067, 1068, 1069, 1202}, "enabled \"1.0\"");
  add(m, kJokerMinGames, "enabled \"AK\"");
  add(m, {1083, 1087, 1090, 1093, 1096, 1099, 1102, 1109}, "enabled off");
  add(m, {1085, 1088, 1091, 1094, 1097, 1100, 1103, 1110}, "enabled off");
  // Pays.
  add(m, {1011, 1022}, "disabled \"\"");
  add(m, {1012, 1031, 1013, 1038}, "enabled \"1.0\"");
  add(m, {1015, 1039}, "enabled \"2.0\"");
  add(m, {1016, 1040}, "enabled \"3.0\"");
  add(m, {1019, 1041}, "enabled \"4.0\"");
  add(m, {1018, 1028}, "enabled \"5.0\"");
  add(m, {1017, 1042}, "enabled \"7.0\"");
  add(m, {1021, 1044}, "enabled \"20.0\"");
  add(m, {1020, 1072}, "enabled \"50.0\"");
  add(m, {1023, 1075, 1024, 1323}, "enabled \"100.0\"");
  add(m, {1010, 1070}, "enabled \"0.0\"");
  add(m, {1036, 1035, 1034, 1033, 1170, 1172, 1173, 1174, 1175, 1176, 1203, 1180, 1177, 1320}, "enabled \"1.0\"");
  add(m, {1178}, "enabled \"201\"");
  add(m, {1263}, "enabled off");
  // Fold losses.
  add(m, kBeforeRow, "enabled \"1.0\"");
  add(m, kAfterRow, "enabled \"1.0\"");
  add(m, {1222, 1226}, "enabled \"1.0\"");
  // Purchase, insurance and computation.
  add(m, {1248, 1246, 1245, 1250, 1253, 1252, 1257}, "enabled off");
  add(m, {1026}, "enabled \"1.0\"");
  add(m, {1249}, "enabled \"старшую\"");
  add(m, {1251}, "enabled \"нет\"");
  // The second purchase cost is disabled by default; choosing "платная" in 1251 enables it.
  add(m, {1027}, "disabled \"2.0\"");
  add(m, {1256}, "enabled \"50%\"");
  add(m, {1255}, "enabled \"стрит\"");
  add(m, {1029}, "enabled \"0.0\"");
  add(m, {1254}, "enabled \"полный обмен инф.\"");
  add(m, {1074, 1007, 1071}, "enabled \"1\"");
  // 1280 holds an integer position rather than a quoted string. Its range tops out at 1000, and
  // typing 25 into 1071 moves it to 25.
  add(m, {1280}, "enabled 1");
  add(m, {1275, 1276, 1334}, "enabled on");
  add(m, {1006}, "enabled \"РАСЧЕТ\"");
  add(m, {1333}, "enabled \"очистить файл\"");
  // Joker rules; what several jokers make is shown only with several.
  add(m, {1025}, "enabled \"стрит\"");
  add(m, {1032, 1037}, "enabled \"флеш\"");
  add(m, {1045}, "enabled \"пустая\"");
  add(m, {1047}, "enabled \"пара\"");
  add(m, {1046}, "enabled \"2 пары\"");
  add(m, {1048}, "enabled \"тройка\"");
  add(m, {1049}, "enabled \"карэ\"");
  add(m, {1279}, "enabled off");
  // These three joker texts stay empty with one joker. Two jokers fill 1325 and 1326, and four
  // jokers fill 1329 as well.
  add(m, {1325, 1326, 1329}, "enabled \"\"");
  return m;
}

TEST(JokerDefaults, TheScriptRunnerShowsEveryDefault) {
  // The dialog is opened by its menu name. Its caption line must match, and so must every id in
  // expectedDefaults.
  studtest::expectOpenedAs("&покер с джокером", "dialog 111 \"КЕЛВО с джокером\"", expectedDefaults());
}

TEST(JokerDefaults, ListsRoutinesAndTheSideTable) {
  ps::StudSideTables& tables = ps::studSideTables();
  // Every cell is set to 55 before the dialog opens. Cells the dialog writes then return to their
  // defaults, and cells it never touches keep 55.
  tables.reset();
  for (auto& row : tables.doubleCombinationPays) row.fill(55);
  runJoker("");
  const ps::Dialog& d = ps::settingsDialog();
  const std::vector<std::string> cards{"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  // with puts first in front of rest and appends last only when last is non-empty. For example,
  // with("x", cards, "joker") yields "x", then 2 through A, then "joker": 15 items.
  auto with = [](std::string first, std::vector<std::string> rest, std::string last = {}) {
    rest.insert(rest.begin(), first);
    if (!last.empty()) rest.push_back(last);
    return rest;
  };
  const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> lists = {
      {{1316}, {"j - Туз пик", "j - 53 карта", "J-покер", "бешеные двойки"}},
      {{1002}, {"0", "1"}},
      {{1324}, with("любая", cards, "53 карта")},
      {{1001}, {"1", "2", "4"}},
      {{1008, 1004}, with("x", cards, "joker")},
      {kJokerMinGames, {"AK",  "AK5", "AK6", "AK7", "AK8", "AK9",   "AK10", "AKJ", "AKQ", "2-2", "3-3",
                        "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"}},
      {{1249}, {"старшую", "младшую", "6-я карта"}},
      {{1251}, {"нет", "бонусная(русский)", "платная"}},
      {{1256}, {"0", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "100%+1антэ"}},
      {{1255}, {"пустая", "А-К", "пара", "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "стрит-флеш"}},
      {{1254}, {"полный обмен инф.", "только вскрышки", "вскрышки и джокеры"}},
      {{1074, 1007}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {{1025}, {"пустая", "стрит"}},
      {{1032}, {"пустая", "флеш"}},
      {{1037}, {"флеш", "с-флеш"}},
      {{1045}, {"пустая", "пара"}},
      {{1047}, {"пара", "2 пары", "тройка"}},
      {{1046}, {"2 пары", "фул"}},
      {{1048}, {"тройка", "фул", "карэ"}},
      {{1049}, {"карэ", "покер"}},
  };
  // Each group of ids must offer exactly these items, in this order.
  studtest::expectListItems(d, lists);
  int high = 0;
  d.get(1280, high, ps::Attr::RangeMax);
  EXPECT_EQ(high, 1000);

  // This set collects the ids of controls that have a routine bound to them. It must equal the
  // expected set exactly, so a routine added to or dropped from any control fails the test.
  std::set<int> bound;
  for (const auto& c : d.controls())
    if (c.routine) bound.insert(c.def.id);
  const std::set<int> expected{
      1316, 1002, 1324, 1001, 1032, 1279, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1237, 1238, 1239,
      1240, 1241, 1082, 1202, 1056, 1083, 1109, 1085, 1110, 1011, 1012, 1013, 1015, 1016, 1019, 1018, 1017,
      1021, 1020, 1023, 1024, 1010, 1320, 1222, 1226, 1251, 1074, 1071, 1280, 1333, 1006};
  EXPECT_EQ(bound, expected);
  ASSERT_NE(d.control(1006), nullptr);
  // The calculate button 1006 is the dialog's default button.
  EXPECT_TRUE(d.control(1006)->def.isDefault);
  EXPECT_EQ(d.definition()->w, 530);
  EXPECT_EQ(d.definition()->h, 292);

  // The joker dialog writes its columns of the double-combination pays;
  // "А-К на 5 картах" and the columns without a field keep their values.
  for (int r = 0; r < ps::kFirstCombinations; ++r)
    for (int c = 0; c < ps::kSecondCombinations; ++c) {
      // These three columns (A-K on five cards, second trips and second quads) keep 55 because the
      // joker dialog does not write them. Every other cell must hold its default again.
      const bool kept = c == ps::AceKingOnFiveCards || c == ps::SecondTrips || c == ps::SecondQuads;
      EXPECT_EQ(tables.doubleCombinationPays[r][c], kept ? 55 : ps::kDefaultDoubleCombinationPays[r][c])
          << r << "," << c;
    }
  // ps::studSideTables() hands back one shared object, so the table is restored here and later
  // tests do not start from the 55s.
  tables.doubleCombinationPays = ps::kDefaultDoubleCombinationPays;
}

TEST(JokerDefaults, EachOpeningStartsAfresh) {
  runJoker("");
  // The snapshot is taken after a plain opening; the script below then changes many controls
  // before closing.
  const auto fresh = studtest::snapshot(ps::settingsDialog());
  const auto first = runJoker(
      "select 1001 \"4\"\nselect 1324 \"53 карта\"\nselect 1002 \"0\"\ncheck 1279 on\n"
      "select 1032 \"пустая\"\ntext 1222 \"3\"\nselect 1316 \"J-покер\"\nclose\n");
  ASSERT_EQ(first.status, 0) << first.err;
  runJoker("");
  // A second opening must look exactly like the first, whatever the previous opening left behind.
  EXPECT_EQ(studtest::snapshot(ps::settingsDialog()), fresh);
}

// runCases runs each script with runJoker and checks only the listed states. Each case checks one
// rule of the dialog: the joker count, the joker card, the flush rules, the "any card" box and the
// open dealer card.
TEST(JokerDialogRules, EachRuleSetsItsControls) {
  studtest::runCases(
      {
          {"two jokers: no sixth card, no pruning, what two jokers make",
           "check 1080 on\nselect 1001 \"2\"\n",
           {"1080 disabled off", "1275 enabled off", "1325 enabled \"j j + старшая карта = тройка\"",
            "1326 enabled \"j j + пара = карэ        j j + тройка = покер\"", "1329 enabled \"\""}},
          {"four jokers: what three jokers make too", "select 1001 \"4\"\n",
           {"1080 disabled off", "1275 enabled off",
            "1329 enabled \"j j j + стар. карта = карэ    j j j + пара = покер\""}},
          {"one joker again: the box is enabled and stays unchecked, pruning is back",
           "check 1080 on\nselect 1001 \"4\"\nselect 1001 \"1\"\n",
           {"1080 enabled off", "1275 enabled on", "1325 enabled \"\"", "1326 enabled \"\"", "1329 enabled \"\""}},
          {"the 53rd card has no suit or rank", "select 1324 \"53 карта\"\n", {"1278 disabled on"}},
          {"another joker card frees the box and keeps its check",
           "select 1324 \"53 карта\"\nselect 1324 \"любая\"\n", {"1278 enabled on"}},
          {"j + 4 на флеш = пустая", "select 1037 \"с-флеш\"\nselect 1032 \"пустая\"\n", {"1037 enabled \"пустая\""}},
          {"j + 4 на флеш = флеш again: the straight flush stays",
           "select 1032 \"пустая\"\nselect 1037 \"с-флеш\"\nselect 1032 \"флеш\"\n", {"1037 enabled \"с-флеш\""}},
          {"j + 4 на флеш = флеш again: item 1 reads флеш", "select 1032 \"пустая\"\nselect 1032 \"флеш\"\n",
           {"1037 enabled \"флеш\""}},
          {"the joker is any card: every rule at its strongest", "check 1279 on\n",
           {"1045 enabled \"пара\"", "1047 enabled \"тройка\"", "1046 enabled \"фул\"", "1048 enabled \"карэ\"",
            "1049 enabled \"покер\"", "1025 enabled \"стрит\"", "1032 enabled \"флеш\"", "1037 enabled \"с-флеш\""}},
          {"unchecking it changes no rule", "check 1279 on\nselect 1047 \"2 пары\"\ncheck 1279 off\n",
           {"1047 enabled \"2 пары\"", "1045 enabled \"пара\""}},
          {"no open dealer card", "select 1008 \"K\"\nselect 1254 3\nselect 1002 \"0\"\n",
           {"1008 disabled \"x\"", "1254 disabled \"полный обмен инф.\""}},
          {"one open dealer card again", "select 1002 \"0\"\nselect 1002 \"1\"\n",
           {"1008 enabled \"x\"", "1254 enabled \"полный обмен инф.\""}},
          {"the sixth card stays off while two jokers forbid it", "select 1001 \"2\"\ncheck 1082 on\n",
           {"1080 disabled off", "1112 enabled on", "1114 enabled on"}},
      },
      runJoker);
}

TEST(JokerDialogRules, AForAllFoldLossFillsItsOwnRowOnly) {
  // "x" is not a number, yet it is copied as typed.
  const auto run = runJoker("text 1222 \"2.5\"\ntext 1226 \"x\"\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each for-all edit fills only its own row; neither row takes the other's value.
  studtest::expectStates(ps::settingsDialog(),
                         states(kBeforeRow, "enabled \"2.5\"") + states(kAfterRow, "enabled \"x\""), "fold rows");
}

TEST(JokerDialogRules, SharedRoutinesActOnTheJokerFields) {
  // These routines behave as they do in the plain stud dialog, but act on the joker dialog's own
  // fields: royal pays, no-game pays, deck counts, boxes and accuracy, and the paid second buy.
  studtest::runCases(
      {
          {"royal pays copied after the exchange", "text 1023 \"80\"\ntext 1024 \"90\"\ntext 1010 \"5\"\n",
           {"1075 enabled \"80\"", "1323 enabled \"90\"", "1070 enabled \"5\""}},
          {"the no-game pays of both royals", "text 1320 \"0.5\"\n",
           states({1036, 1035, 1034, 1033, 1170, 1172, 1173, 1174, 1175, 1176, 1203, 1180, 1177}, "enabled \"0.5\"")},
          {"a deck count above 4", "text 1504 \"7\"\ntext 1241 \"3\"\n", {"1504 enabled \"4\"", "1241 enabled \"3\""}},
          {"boxes and accuracy", "select 1074 \"3\"\ntext 1071 \"25\"\n",
           {"1007 enabled \"3\"", "1280 enabled 25"}},
          {"second buy paid", "select 1251 \"платная\"\n", {"1027 enabled \"2.0\""}},
      },
      runJoker);
}

// What each standard changes against a freshly opened dialog, its own
// selection in 1316 included.
std::map<int, States> expectedStandards() {
  // The map is keyed by the item number that "select 1316 k" picks. Item 1 has no entry because it
  // equals a fresh opening.
  std::map<int, States> m;
  States s;
  add(s, {1316}, "enabled \"j - 53 карта\"");
  // Choosing the 53rd card as the joker disables 1278 and leaves it checked, as the "53 карта"
  // rule case does.
  add(s, {1278}, "disabled on");
  add(s, {1324}, "enabled \"53 карта\"");
  m[2] = s;

  s.clear();
  add(s, {1316}, "enabled \"J-покер\"");
  add(s, {1005}, "enabled \"5.4545\"");
  add(s, {1278}, "enabled on");
  add(s, {1324}, "enabled \"любая\"");
  add(s, kJokerMinGames, "enabled \"2-2\"");
  add(s, {1010, 1070}, "enabled \"150.0\"");
  add(s, {1020, 1072}, "enabled \"35.0\"");
  add(s, {1021, 1044}, "enabled \"15.0\"");
  add(s, {1023, 1075, 1024, 1323}, "enabled \"75.0\"");
  add(s, {1178}, "enabled \"301\"");
  add(s, {1037}, "enabled \"с-флеш\"");
  add(s, {1045}, "enabled \"пара\"");
  add(s, {1046}, "enabled \"фул\"");
  add(s, {1047}, "enabled \"2 пары\"");
  add(s, {1048}, "enabled \"карэ\"");
  add(s, {1049}, "enabled \"покер\"");
  m[3] = s;

  s.clear();
  add(s, {1316}, "enabled \"бешеные двойки\"");
  add(s, {1001}, "enabled \"4\"");
  add(s, {1324}, "enabled \"2\"");
  add(s, kJokerMinGames, "enabled \"8-8\"");
  // With four jokers, 1080 is disabled, but 1275 is absent from the set. Pruning therefore stays
  // on here, unlike the "four jokers" rule case, where it goes off.
  add(s, {1080}, "disabled off");
  add(s, {1112}, "enabled off");
  add(s, {1010, 1070}, "enabled \"30.0\"");
  add(s, {1015, 1039, 1016, 1040}, "enabled \"1.0\"");
  add(s, {1017, 1042, 1021, 1044}, "enabled \"3.0\"");
  add(s, {1018, 1028, 1019, 1041}, "enabled \"2.0\"");
  add(s, {1020, 1072}, "enabled \"10.0\"");
  add(s, {1023, 1075}, "enabled \"50.0\"");
  add(s, {1178}, "enabled \"301\"");
  add(s, {1037}, "enabled \"с-флеш\"");
  add(s, {1045}, "enabled \"пара\"");
  add(s, {1046}, "enabled \"фул\"");
  add(s, {1047}, "enabled \"тройка\"");
  add(s, {1048}, "enabled \"карэ\"");
  add(s, {1049}, "enabled \"покер\"");
  add(s, {1279}, "enabled on");
  add(s, {1325}, "enabled \"j j + старшая карта = тройка\"");
  add(s, {1326}, "enabled \"j j + пара = карэ        j j + тройка = покер\"");
  add(s, {1329}, "enabled \"j j j + стар. карта = карэ    j j j + пара = покер\"");
  m[4] = s;
  return m;
}

TEST(JokerRuleStandards, EachWritesExactlyItsOwnValuesWhateverCameBefore) {
  // "бешеные двойки" keeps the exchange pruning on (no rule of the joker
  // count runs), and no standard adds up with the one before it.
  const std::vector<int> order{3, 2, 4, 3, 1, 4, 2, 1, 2, 3, 4, 4, 1};
  // The first dump is the baseline. Every later dump is compared with it, not with the dump before
  // it.
  std::string script = "dump\n";
  // A standard is picked by its item number in 1316, and a dump follows each pick.
  for (int k : order) script += "select 1316 " + std::to_string(k) + "\ndump\n";
  const auto run = runJoker(script);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto snapshots = dumps(run.out);
  // There must be one dump per pick plus the baseline.
  ASSERT_EQ(snapshots.size(), order.size() + 1);
  const auto expected = expectedStandards();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int k = order[i];
    // A value left over from the previous standard would show up as an extra change. The failure
    // message names the previous pick and counts the opening as 1.
    EXPECT_EQ(changes(snapshots[0], snapshots[i + 1]), k == 1 ? States{} : expected.at(k))
        << "standard " << k << " after " << (i ? order[i - 1] : 1);
  }
}

TEST(JokerRuleStandards, TheFirstStandardUndoesEveryUserChange) {
  // The script changes values, checks, lists, the scroll bar and the joker count, then picks "j -
  // Туз пик", the first standard.
  const auto run = runJoker(
      "dump\n"
      "select 1002 \"0\"\nselect 1001 \"2\"\nselect 1324 \"53 карта\"\ncheck 1279 on\n"
      "check 1082 on\ntext 1202 \"3\"\nselect 1056 \"A-A\"\ncheck 1109 on\ncheck 1110 on\n"
      "text 1013 \"9\"\ntext 1320 \"4\"\ntext 1178 \"50\"\ncheck 1263 on\ntext 1222 \"2\"\ntext 1226 \"2\"\n"
      "check 1248 on\nselect 1249 3\nselect 1251 3\ntext 1027 \"5\"\ncheck 1250 on\nselect 1256 1\n"
      "select 1074 \"5\"\nscroll 1280 40\ncheck 1276 off\ncheck 1334 off\ntext 1504 \"2\"\ntext 1005 \"1\"\n"
      "select 1316 \"j - Туз пик\"\n"
      "dump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto snapshots = dumps(run.out);
  ASSERT_EQ(snapshots.size(), 2u);
  // The last dump must match the opening dump in every control.
  EXPECT_EQ(changes(snapshots.front(), snapshots.back()), States{});
}

TEST(JokerRuleStandards, AStandardResetsTheJokerColumnsOfTheDoubleCombinations) {
  ps::StudSideTables& tables = ps::studSideTables();
  // Standard "J-покер" is applied first; the test then overwrites one written column and one kept
  // column with 77.
  runJoker("select 1316 \"J-покер\"\n");
  tables.doubleCombinationPays[0][ps::SecondPair] = 77;
  tables.doubleCombinationPays[0][ps::AceKingOnFiveCards] = 77;
  // The standard is called directly with item 0, without going through the script runner.
  ps::ApplyJokerRuleStandard(ps::settingsDialog(), 1316, 0);
  EXPECT_EQ(tables.doubleCombinationPays[0][ps::SecondPair], ps::kDefaultDoubleCombinationPays[0][ps::SecondPair]);
  // SecondPair returns to its default, but AceKingOnFiveCards keeps 77. This matches the columns
  // that the opening test leaves unwritten.
  EXPECT_EQ(tables.doubleCombinationPays[0][ps::AceKingOnFiveCards], 77);
  // The shared table is reset for later tests.
  tables.doubleCombinationPays = ps::kDefaultDoubleCombinationPays;
}

}  // namespace
