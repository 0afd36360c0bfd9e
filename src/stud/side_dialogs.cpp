#include "stud/side_dialogs.h"

#include <limits>
#include <string>

#include "driver/conversions.h"
#include "driver/field_reader.h"
#include "driver/settings_callbacks.h"
#include "platform/shell.h"
#include "stud_eval/stud_side_tables.h"
#include "stud/dialog_tools.h"

namespace ps {

using namespace stud;

namespace {

// The edits of the double-combinations dialog that carry a pay, column by
// column (second combination "А-К на 6 картах", pair, two pairs, straight,
// flush, full house, straight flush, "А-К на 5 картах"), each with its cell.
struct PayCell {
  int id;
  int first;   // FirstCombination
  int second;  // SecondCombination
};
constexpr PayCell kPayCells[] = {
    {1265, FirstPair, AceKingOnSixCards},       {1272, FirstTwoPairs, AceKingOnSixCards},
    {1273, FirstTrips, AceKingOnSixCards},      {1274, FirstStraight, AceKingOnSixCards},
    {1275, FirstFlush, AceKingOnSixCards},      {1266, FirstFullHouse, AceKingOnSixCards},
    {1276, FirstQuads, AceKingOnSixCards},      {1277, FirstStraightFlush, AceKingOnSixCards},
    {1093, FirstStraight, SecondPair},          {1099, FirstFlush, SecondPair},
    {1111, FirstStraightFlush, SecondPair},     {1117, FirstRoyal, SecondPair},
    {1086, FirstTwoPairs, SecondTwoPairs},      {1097, FirstStraight, SecondStraight},
    {1103, FirstFlush, SecondStraight},         {1115, FirstStraightFlush, SecondStraight},
    {1121, FirstRoyal, SecondStraight},         {1102, FirstFlush, SecondFlush},
    {1114, FirstStraightFlush, SecondFlush},    {1120, FirstRoyal, SecondFlush},
    {1043, FirstFullHouse, SecondFullHouse},    {1107, FirstQuads, SecondFullHouse},
    {1112, FirstStraightFlush, SecondStraightFlush}, {1118, FirstRoyal, SecondStraightFlush},
    {1267, FirstPair, AceKingOnFiveCards},      {1279, FirstTwoPairs, AceKingOnFiveCards},
    {1280, FirstTrips, AceKingOnFiveCards},     {1283, FirstQuads, AceKingOnFiveCards},
};

// Row and column names as the dialog shows them, for messages.
constexpr const char* kFirstNames[] = {"пара", "2 пары", "тройка", "стрит", "флеш",
                                       "фул",  "карэ",   "с-флеш", "Роял"};
constexpr const char* kSecondNames[] = {"А-К на 6 картах", "пара", "2пары", "тройка", "стрит",
                                        "флеш",            "фул",  "карэ",  "с-флеш", "А-К на 5 картах"};

constexpr int kOk = 1006;
constexpr int kFirstBetList = 1531;  // lists 1531 .. 1540 for the Bets 1 .. 10
constexpr int kThresholdList = 1540;
constexpr std::array<std::string_view, 14> kThresholdItems{
    "2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A", "роял"};

void setAllMinGameListsEnabled(Dialog& settings, bool on) {
  for (int list : kMinGame) setEnabled(settings, list, on);
  setEnabled(settings, kMinGameForAll, on);
}

}  // namespace

void OpenDoubleCombinations(Dialog& d, int, int) {
  if (!d.isChecked(kDoubleCombinations)) return;  // the table keeps its pays
  Dialog& sub = subDialog();
  if (!sub.init(kDoubleCombinationsDialogId)) return;
  const auto& pays = studSideTables().doubleCombinationPays;
  for (const PayCell& cell : kPayCells)
    sub.set(cell.id, std::string_view(IntegerText(pays[cell.first][cell.second])));
  sub.bind(kOk, AcceptDoubleCombinationPays);
  sub.runModal();
}

void AcceptDoubleCombinationPays(Dialog& d, int, int) {
  // Read every pay first: a field that does not hold a whole number stores
  // nothing and keeps the dialog open, so the user sees what was refused.
  DoubleCombinationPays pays = studSideTables().doubleCombinationPays;
  FieldReader r(d, "Таблица не сохранена.");
  const int largest = static_cast<int>(kLargestAmount);
  for (const PayCell& cell : kPayCells)
    r.read({{cell.id, &pays[cell.first][cell.second],
             std::string("ДВОЙНЫЕ КОМБИНАЦИИ, ") + kFirstNames[cell.first] + " / " + kSecondNames[cell.second],
             -largest, largest}});
  if (!r.ok()) {
    shell().messageBox(r.message());
    return;
  }
  studSideTables().doubleCombinationPays = pays;
  d.end(kOk);
}

void OpenMinGameByBet(Dialog& d, int, int) {
  if (!d.isChecked(kMinGameDependsOnBet)) {
    setAllMinGameListsEnabled(d, true);  // their selections are as they were
    return;
  }
  Dialog& sub = subDialog();
  if (!sub.init(kMinGameByBetDialogId)) return;
  const StudSideTables& tables = studSideTables();
  for (int bet = 1; bet <= 10; ++bet) {
    const int list = kFirstBetList + bet - 1;
    fillList(sub, list, kMinGameList);
    sub.set(list, tables.minGameItemForBet(bet));
  }
  sub.bind(kOk, AcceptMinGameByBet);
  // The per-kind lists are out of play while the minimum game depends on
  // the Bet, whether or not the table is changed now.
  setAllMinGameListsEnabled(d, false);
  sub.runModal();
}

void AcceptMinGameByBet(Dialog& d, int, int) {
  MinGameByBet& table = studSideTables().minGameByBet;
  for (int bet = 1; bet <= 10; ++bet) {
    const int item = d.selectedItem(kFirstBetList + bet - 1);
    if (item >= 1) table[bet - 1] = item;
  }
  d.end(kOk);
}

void RunOpenExchangeDialog(Dialog&) {
  Dialog& sub = subDialog();
  if (!sub.init(kOpenExchangeDialogId)) return;
  fillList(sub, kThresholdList, kThresholdItems);
  sub.set(kThresholdList, studSideTables().openExchangeThreshold);
  sub.bind(kOk, AcceptOpenExchangeThreshold);
  sub.runModal();
}

void AcceptOpenExchangeThreshold(Dialog& d, int, int) {
  const int item = d.selectedItem(kThresholdList);
  if (item >= 1) studSideTables().openExchangeThreshold = item;
  d.end(kOk);
}

}  // namespace ps
