// The rules that keep the stud dialog's fields consistent: Bet range,
// switch, decks and deck composition, sixth-card options, card counts and
// the fold-loss and second-exchange copies.
#include <gtest/gtest.h>

#include "stud_script.h"

namespace {

using studtest::kMinGames;
using studtest::runCases;
using studtest::runStud;
using studtest::states;
using studtest::operator+;

// The thirteen deck-composition edits, in the order expectedDefaults uses; one deck puts 4 in
// each.
const std::initializer_list<int> kDeck{1220, 1221, 1223, 1224, 1225, 1227, 1228,
                                       1236, 1237, 1238, 1239, 1240, 1241};
// 1254 falls back to its first item and is disabled when no dealer card is open, and again with
// all five open.
const std::vector<std::string> kFirstInfo{"1254 disabled \"полный обмен инф.\""};
// 1273 returns to its first item and is disabled with five open cards, even after the script
// picked item 3.
const std::vector<std::string> kStandardAceKing{"1273 disabled \"стандарт (по 3-й карте)\""};

TEST(FieldRules, BetRange) {
  // Raising the minimum to 5 above the default maximum 2 lifts 1539 to 5, and equal Bets keep 1119
  // disabled. Lowering the maximum to 1 below a minimum of 3 drops 1003 to 1. A range of 1 to 3
  // enables 1119 and disables 1258, resetting it to "нет" though "верхних карт" was chosen.
  runCases({
      {"a higher minimum pulls the maximum up", "select 1003 \"5\"\n",
       {"1539 enabled \"5\"", "1119 disabled off", "1258 enabled \"нет\""}},
      {"a lower maximum pulls the minimum down", "select 1539 \"3\"\nselect 1003 \"3\"\nselect 1539 \"1\"\n",
       {"1003 enabled \"1\"", "1539 enabled \"1\"", "1119 disabled off"}},
      {"a range allows the game by Bet and forbids the switch",
       "select 1258 \"верхних карт\"\nselect 1003 \"1\"\nselect 1539 \"3\"\n",
       {"1119 enabled off", "1258 disabled \"нет\"", "1003 enabled \"1\"", "1539 enabled \"3\""}},
      {"equal Bets again give the minimum-game lists back",
       "select 1539 \"3\"\ncheck 1119 on\nclose\nselect 1003 \"3\"\n",
       states(kMinGames, "enabled \"AK\"") + states({1119}, "disabled off") + states({1258}, "enabled \"нет\"")},
  });
}

TEST(FieldRules, SwitchBetweenBoxes) {
  // An odd box count is raised to the next even one, 3 to 4 and 5 to 6. A numeric select picks by
  // 1-based position, as select 1116 3 giving "7-я карта" shows, so select 1258 3 then 1 means
  // "любых карт" then "нет". In the last case 1007 also ends at 8 though only 1074 was selected.
  runCases({
      {"any cards: even boxes, no fixed cards, no simplified algorithm",
       "select 1074 \"3\"\nselect 1007 \"5\"\ncheck 1276 on\nselect 1004 \"K\"\nselect 1258 \"любых карт\"\n",
       {"1074 enabled \"4\"", "1007 enabled \"6\"", "1004 disabled \"x\"", "1008 disabled \"x\"",
        "1276 disabled off"}},
      {"\"нет\" makes the boxes even too", "select 1258 \"нет\"\n", {"1074 enabled \"2\"", "1007 enabled \"2\""}},
      {"\"нет\" gives the fields back as they are",
       "select 1258 3\nselect 1258 1\n",
       {"1004 enabled \"x\"", "1008 enabled \"x\"", "1276 enabled off", "1074 enabled \"2\"", "1007 enabled \"2\""}},
      {"even counts stay", "select 1074 \"8\"\nselect 1258 2\n", {"1074 enabled \"8\"", "1007 enabled \"8\""}},
  });
}

TEST(FieldRules, DecksAndDeckComposition) {
  // After a deck change the counts are two characters wide, " 8" beside "32", and one deck again
  // gives " 4", not the default "4". Above one deck 1270 is cleared and disabled. A 5 in 1241
  // enables 1011, 1075 and 1203. Text that is no whole number is ignored: "x" keeps 5, "5.5" keeps
  // the default 4. Counts above four are accepted, as 12 in 1220.
  runCases({
      {"two decks", "check 1270 on\nselect 1005 \"2\"\n",
       states(kDeck, "enabled \" 8\"") + states({1014, 1270}, "disabled off") +
           std::vector<std::string>{"1011 enabled \"20.0\"", "1075 enabled \"20.0\"", "1203 enabled \"1.0\""}},
      {"eight decks", "select 1005 \"8\"\n", states(kDeck, "enabled \"32\"")},
      {"back to one deck", "select 1005 \"2\"\nselect 1005 \"1\"\n",
       states(kDeck, "enabled \" 4\"") + states({1270}, "enabled off") + states({1014}, "disabled off") +
           std::vector<std::string>{"1011 disabled \"20.0\"", "1075 disabled \"20.0\"", "1203 disabled \"1.0\""}},
      {"a fifth ace allows five of a kind", "text 1241 \"5\"\n",
       {"1011 enabled \"20.0\"", "1075 enabled \"20.0\"", "1203 enabled \"1.0\""}},
      {"four aces again", "text 1241 \"5\"\ntext 1241 \"4\"\n",
       {"1011 disabled \"20.0\"", "1075 disabled \"20.0\"", "1203 disabled \"1.0\""}},
      {"an unreadable count keeps the last readable one", "text 1241 \"5\"\ntext 1241 \"x\"\n",
       {"1011 enabled \"20.0\""}},
      {"a count that is no whole number keeps the last whole one", "text 1241 \"5.5\"\n",
       {"1011 disabled \"20.0\"", "1075 disabled \"20.0\"", "1203 disabled \"1.0\""}},
      {"... also after five", "text 1241 \"5\"\ntext 1241 \"4.5\"\n", {"1011 enabled \"20.0\""}},
      {"no limit of four in this dialog", "text 1220 \"12\"\n", {"1220 enabled \"12\""}},
  });
}

TEST(FieldRules, TheKeptDeckCountsFollowEveryWholesaleWrite) {
  // Six decks, then the standard rules: every edit shows 4 again, so an
  // unreadable text typed next must not bring back five of a kind.
  runCases({{"after a rule standard", "select 1316 \"мультипокер\"\nselect 1316 \"стандарт\"\ntext 1220 \"x\"\n",
             {"1011 disabled \"20.0\"", "1075 disabled \"20.0\"", "1203 disabled \"1.0\""}}});
  // The same across two openings of the dialog.
  ASSERT_EQ(runStud("text 1241 \"5\"\n").status, 0);
  // The first opening leaves 5 in 1241; the new opening must forget that kept count, so "x" in
  // 1220 leaves 1011 disabled.
  runCases({{"after a new opening", "text 1220 \"x\"\n", {"1011 disabled \"20.0\""}}});
}

TEST(FieldRules, SixthCardOptions) {
  // With 1105 on, "7-я карта" in 1116 disables 1262, 1269 and 1086. With 1089, 1115 and 1086 on,
  // 1086 instead stays checked and enabled. Turning 1105 off disables 1116, resets it to "обмен
  // 1-й" and enables 1262, still on. Checking 1111 checks the six second-exchange boxes but leaves
  // 1115 disabled.
  runCases({
      {"a second exchange after the sixth card allows the seventh",
       "check 1105 on\nselect 1116 \"7-я карта\"\n",
       {"1116 enabled \"7-я карта\"", "1262 disabled off", "1269 disabled off", "1086 disabled off"}},
      {"the seventh card without a second exchange keeps the third exchange",
       "check 1089 on\ncheck 1115 on\ncheck 1086 on\nselect 1116 3\n",
       {"1116 enabled \"7-я карта\"", "1262 disabled off", "1269 disabled off", "1086 enabled on"}},
      {"the options end with the second exchange",
       "check 1262 on\nclose\ncheck 1105 on\nselect 1116 2\ncheck 1105 off\n",
       {"1116 disabled \"обмен 1-й\"", "1262 enabled on", "1269 enabled off", "1086 enabled off"}},
      {"the sixth card after exchange 1 needs a second exchange",
       "check 1089 on\ncheck 1115 on\ncheck 1086 on\nselect 1116 2\ncheck 1089 off\n",
       {"1115 disabled off", "1116 enabled \"обмен 2-х(обратно 1)\""}},
      {"a second exchange for all does not enable the sixth card option", "check 1111 on\n",
       states({1089, 1092, 1095, 1098, 1101, 1105}, "enabled on") + states({1115}, "disabled off")},
  });
}

TEST(FieldRules, CardCounts) {
  // With 1002 at "0", 1008, 1270 and 1014 are disabled, unless a pair game such as "2-2" in 1191,
  // chosen in either order, enables 1014; six dealer cards in 1001 disable it again. Two open
  // cards disable 1270 and 1258. Five open cards also disable 1250, 1248 and 1276, and reset 1248
  // to "нет", while 1258 keeps "верхних карт". Four player cards in 1000 disable and clear 1080.
  runCases({
      {"no open card", "check 1270 on\nselect 1008 \"Q\"\nselect 1254 2\nselect 1002 \"0\"\n",
       std::vector<std::string>{"1008 disabled \"x\"", "1270 disabled off", "1014 disabled off"} + kFirstInfo},
      {"no open card and a pair game: the dealer may draw", "select 1002 \"0\"\nselect 1191 \"2-2\"\n",
       {"1014 enabled off"}},
      {"a pair game first, then no open card", "select 1191 \"x\"\nselect 1002 \"0\"\n", {"1014 enabled off"}},
      {"six dealer cards: no draw, no view",
       "select 1002 \"0\"\nselect 1191 \"2-2\"\ncheck 1014 on\nselect 1001 \"6\"\n",
       {"1014 disabled off", "1270 disabled off"}},
      {"one open card again", "select 1002 \"0\"\nselect 1002 \"1\"\n",
       {"1008 enabled \"x\"", "1254 enabled \"полный обмен инф.\"", "1270 enabled off", "1258 enabled \"нет\""}},
      {"two open cards", "check 1270 on\nselect 1002 \"2\"\n",
       {"1270 disabled off", "1254 enabled \"полный обмен инф.\"", "1258 disabled \"нет\"", "1276 enabled off"}},
      {"five open cards",
       "check 1250 on\nselect 1248 2\ncheck 1276 on\nselect 1273 3\nselect 1254 2\nselect 1258 2\n"
       "select 1002 \"5\"\n",
       std::vector<std::string>{"1250 disabled off", "1248 disabled \"нет\"", "1276 disabled off",
                                "1258 disabled \"верхних карт\""} +
           kStandardAceKing + kFirstInfo},
      {"four player cards: no sixth card", "check 1080 on\nselect 1000 \"4\"\n", {"1080 disabled off"}},
      {"five player cards again", "check 1080 on\nselect 1000 \"4\"\nselect 1000 \"5\"\n", {"1080 enabled off"}},
  });
}

TEST(FieldRules, FoldLossesAndSecondExchangeForAll) {
  // Text in 1222 is copied to the thirteen fold losses before the exchange but not to 102, 1235 or
  // 1226. Text in 1226, even empty, is copied to the thirteen after the exchange and leaves 1219,
  // 1218 and 1222. Unchecking 1111 clears the six boxes it had checked.
  runCases({
      {"before the exchange", "text 1222 \"1.5\"\n",
       states({1219, 1211, 1212, 1213, 1214, 1208, 1207, 1206, 1205, 1204, 1215, 1216, 1218}, "enabled \"1.5\"") +
           states({102, 1235, 1226}, "enabled \"1.0\"")},
      {"after the exchange", "text 1226 \"\"\n",
       states({102, 103, 104, 105, 106, 107, 1229, 1230, 1231, 1232, 1233, 1234, 1235}, "enabled \"\"") +
           states({1219, 1218, 1222}, "enabled \"1.0\"")},
      {"second exchange off for all", "check 1111 on\ncheck 1111 off\n",
       states({1089, 1092, 1095, 1098, 1101, 1105}, "enabled off")},
  });
}

}  // namespace
