#pragma once
// What the hold'em and Omaha games share.
//
// Their settings dialogs (115 "ТЕХАС", 116 "ОМАХА") give the same control id
// to the same field: the deck composition, the Ante and Bet pay rows with
// their "для всех" edits, the dealer's minimum game for the Bet, the run
// panel (accuracy, boxes, "писать в файл") and the buttons. Their results
// dialogs (122, 120) show the same figures under the same ids. This header
// holds those ids, the minimum-game list, the routines of the pay rows and
// the filling of the results figures, so that each game writes only what
// is its own.
#include <array>
#include <string>
#include <string_view>

#include "common/card_names.h"

namespace ps {

class Dialog;

// The player's and the dealer's hand categories, `HandCategory` 0..10:
// high card, ace-king high, pair, two pairs, three of a kind, straight,
// flush, full house, four of a kind, straight flush, royal flush.
constexpr int kHandCategories = 11;

namespace holdem {

// Deck composition, ranks 2 .. A.
constexpr std::array<int, 13> kDeckCounts{1220, 1221, 1223, 1224, 1225, 1227, 1228,
                                          1236, 1237, 1238, 1239, 1240, 1241};
constexpr std::array<std::string_view, 13> kRankNames = kRankTexts;

// Pay rows, columns `HandCategory` 0 .. 10. "есть игра": the Ante pay when
// the player beats a qualifying dealer; "нет игры": the Ante pay when the
// dealer does not qualify; the Bet pay per unit of the bet.
constexpr std::array<int, kHandCategories> kAntePaysGame{1368, 1369, 1370, 1371, 1372, 1373,
                                                         1374, 1375, 1376, 1377, 1378};
constexpr std::array<int, kHandCategories> kAntePaysNoGame{1357, 1358, 1359, 1360, 1361, 1362,
                                                           1363, 1364, 1365, 1366, 1367};
constexpr std::array<int, kHandCategories> kBetPays{1406, 1405, 1404, 1403, 1402, 1401,
                                                    1400, 1399, 1398, 1397, 1391};
constexpr int kAntePaysGameForAll = 1321, kAntePaysNoGameForAll = 1379, kBetPaysForAll = 1396;
// The column names of the pay rows, as a message names a field.
constexpr std::array<std::string_view, kHandCategories> kCategoryNames{
    "старшая карта", "А-К", "пара", "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "с-флеш", "роял"};

// The dealer's minimum game for the Bet.
constexpr int kBetMinGame = 1207;

// Run panel and buttons.
constexpr int kAccuracy = 1071, kAccuracyBar = 1280, kBoxesFrom = 1074, kBoxesTo = 1007;
constexpr int kMaxPayout = 1178, kBlindBet = 1085, kWriteFiles = 1334;
constexpr int kClearFiles = 1333, kCompute = 1006;
constexpr int kMaxAccuracy = 1000, kMaxBoxes = 8;

// The results dialogs: МО, СКО, the bet and no-game probabilities, the
// running time and the dealer's hands by category.
constexpr int kResultsExpectedValue = 1005, kResultsDeviation = 1408, kResultsBetShare = 1063;
constexpr int kResultsNoGame = 1489, kResultsMinutes = 1009;
constexpr std::array<int, kHandCategories> kResultsDealerShares{1283, 1284, 1285, 1286, 1287, 1288,
                                                                1289, 1290, 1022, 1021, 1024};

}  // namespace holdem

// The "Минимальная игра" list of hold'em and Omaha: "x", "AK", "2-2" .. "A-A".
constexpr int kMinGameItems = 15;
extern const std::array<std::string_view, kMinGameItems> kMinGameList;

// The dealer qualifies when his `HandValue` is at least the threshold of the
// selected item: 0 for "x" (every dealer), 100 for "AK", 202 .. 214 for the
// pairs "2-2" .. "A-A" (item k >= 3 gives 199 + k).
double MinGameThreshold(int item);

// Fills a minimum-game list with its 15 items and selects one.
void FillMinGameList(Dialog& d, int id, int selectedItem);
// The run panel's defaults: both "боксы" lists "1" .. "8" at "1", accuracy
// "1" with its bar at 1 (range 1 .. 1000, steps 1); the first box list, the
// accuracy edit and its bar bound to `SyncAccuracyAndBoxes`.
void PrepareRunPanel(Dialog& d);

// The "для всех" edit of the Bet pays (1396) copies its text, as typed,
// into the eleven Bet pays, whatever control calls it.
void SetAllBetPay(Dialog& d, int id, int code);

// Two pay rows of a stake and their "для всех" edits.
struct PayRowPair {
  const std::array<int, kHandCategories>& game;    // "есть игра"
  const std::array<int, kHandCategories>& noGame;  // "нет игры"
  int gameForAll, noGameForAll;
};
// The routine of a pair of pay rows, acting on the control `id` that
// changed: an edit of the "есть игра" row is copied, as typed, into the
// "нет игры" edit of its column; a "для всех" edit fills its row.
void CopyPayRows(Dialog& d, int id, const PayRowPair& rows);
// The Ante pay rows: an edit of the "есть игра" row is copied into the "нет
// игры" edit of its column; 1321 fills the "есть игра" row and 1379 the "нет
// игры" row with its text.
void SetAllAntePays(Dialog& d, int id, int code);

// The figures a results dialog (122 or 120) shows.
struct ShowdownFigures {
  double expectedValue = 0;      // МО: fraction of the ante (shown in percent)
  double standardDeviation = 0;  // СКО: antes, one box
  double betProbability = 0;     // fraction of the decisions in which the player bets
  double noGameProbability = 0;  // fraction of the deals in which the dealer does not qualify for the Bet
  std::array<double, kHandCategories> dealerCategoryShare{};  // fractions of the dealer's final hands
};

// Fills 1005, 1408, 1063, 1489 (F10.3), 1009 (the minutes, F9.2) and the
// eleven dealer shares (F11.5), percents where the dialog shows percent.
void FillShowdownResults(Dialog& d, const ShowdownFigures& f, double minutes);

}  // namespace ps
