#pragma once
// The hold'em settings dialog "ТЕХАС" (resource 115): its control ids, its
// defaults and the three rule presets, and the routines that keep the bet
// grid and the pay rows consistent. The ids it shares with the Omaha dialog
// are in holdem_common.h.
#include <array>
#include <string_view>

#include "holdem/holdem_common.h"

namespace ps {

class Dialog;

namespace holdem {

constexpr int kSettingsDialog = 115;
constexpr int kResultsDialog = 122;

// The streets on which the player may bet, in the order of the bet grid.
enum Street : int { Preflop = 0, Flop = 1, Tern = 2, River = 3 };
constexpr int kStreets = 4;
constexpr std::array<std::string_view, kStreets> kStreetNames{"preflop", "flop", "tern", "river"};

constexpr int kVariant = 1316;  // "casinoholdem", "ultimateholdem", "holdembonus"

// The bet grid: the Ante and Blind columns, one column per street, and
// "выставить для всех". Rows: the stake is made ("ставки"), its size in
// antes ("Размер ставки"), a check is allowed ("Возможность чека") and the
// dealer's minimum game for that stake.
constexpr int kAnteOn = 1354, kBlindOn = 1353, kBetOnForAll = 1347;
constexpr std::array<int, kStreets> kBetOn{1335, 1336, 1337, 1338};
constexpr int kAnteStake = 1352, kBlindStake = 1342, kBetSizeForAll = 1346;
constexpr std::array<int, kStreets> kBetSize{1409, 1343, 1344, 1345};
constexpr int kAnteCheck = 1355, kBlindCheck = 1356, kCheckForAll = 1111;
constexpr std::array<int, kStreets> kCheckAllowed{1348, 1349, 1350, 1351};
constexpr int kAnteMinGame = 1194, kBlindMinGame = 1193, kMinGameForAll = 1191;
// 1207, the Bet's minimum game, lies under the four street columns.

constexpr int kOnlyOneBet = 1339;       // "возможна только одна ставка bet"
constexpr int kBlindBetLabel = 1410;    // the text beside 1085: "bet flop втемную" ...
constexpr int kResultsBetLabel = 1410;  // in the results dialog: under the bet probability

// Blind pay rows, columns `HandCategory` 0 .. 10.
constexpr std::array<int, kHandCategories> kBlindPaysGame{1045, 1046, 1047, 1048, 1049, 1050,
                                                          1051, 1052, 1053, 1078, 1079};
constexpr std::array<int, kHandCategories> kBlindPaysNoGame{1014, 1023, 1024, 1025, 1026, 1027,
                                                            1029, 1030, 1037, 1032, 1043};
constexpr int kBlindPaysGameForAll = 1323, kBlindPaysNoGameForAll = 1322;

// The exchange of one or two hole cards after the flop.
constexpr std::array<int, 2> kExchangeAvailable{1112, 1113};
constexpr std::array<int, 2> kExchangeCost{1065, 1064};
constexpr std::array<int, 2> kBlindExchange{1088, 1091};

constexpr int kSimplifiedAlgorithm = 1276, kExchangePruning = 1275;

}  // namespace holdem

// Fills a dialog initialised from resource 115 with the "casinoholdem"
// defaults and binds its routines (the menu routine does this, then runs it).
void PrepareHoldemSettings(Dialog& d);

// List 1316: resets the rules to "casinoholdem" and then applies the chosen
// preset. "ultimateholdem" and "holdembonus" play one box: both "боксы"
// lists go back to "1" and are disabled; "casinoholdem" enables them.
void ApplyHoldemVariant(Dialog& d, int id, int code);

// The bet grid: a street's bet box renames the blind first bet (1410) after
// the first street that has a bet; the "для всех" column copies its box,
// check, size or minimum game into the street columns (the minimum game
// into the Ante and Blind columns too).
void SetAllBetGrid(Dialog& d, int id, int code);

// The Blind pay rows, as `SetAllAntePays` does for the Ante rows.
void SetAllBlindPays(Dialog& d, int id, int code);

// The computation behind "РАСЧЕТ" (1006).
void SolveHoldemGame(Dialog& d, int id, int code);

// Fills a dialog initialised from resource 122 with the figures of the last
// pass and the running time in minutes. `firstBetStreet` 1 .. 4 names the
// street whose bet probability 1063 shows (label 1410: "bet preflop
// игрока" ...); any other value leaves the label "bet игрока".
void FillHoldemResults(Dialog& d, const ShowdownFigures& f, int firstBetStreet, double minutes);

}  // namespace ps
