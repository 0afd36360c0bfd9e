#pragma once
// Control ids and list items of the Omaha settings dialog "ОМАХА" (resource
// 116) and of its results dialog (resource 120), shared by the dialog
// routine and the computation that reads the dialog back.
#include <array>

namespace ps::omaha {

constexpr int kSettingsDialogId = 116;
constexpr int kResultsDialogId = 120;

constexpr int kBet = 1003;
constexpr int kMinGame = 1207;
constexpr int kMaxPayout = 1178;
constexpr int kBlindBet = 1085;
constexpr int kWriteFiles = 1334;
constexpr int kAccuracy = 1071, kAccuracyBar = 1280;
constexpr int kBoxesFrom = 1074, kBoxesTo = 1007;
constexpr int kClearFiles = 1333, kCompute = 1006;

// Deck composition, ranks 2 .. A.
constexpr std::array<int, 13> kDeckCounts{1220, 1221, 1223, 1224, 1225, 1227, 1228,
                                          1236, 1237, 1238, 1239, 1240, 1241};

// The pay rows, by the player's hand category: high card, A-K, pair, two
// pairs, trips, straight, flush, full house, quads, straight flush, royal.
constexpr std::array<int, 11> kAntePaysWithGame{1368, 1369, 1370, 1371, 1372, 1373,
                                                1374, 1375, 1376, 1377, 1378};
constexpr std::array<int, 11> kAntePaysNoGame{1357, 1358, 1359, 1360, 1361, 1362,
                                              1363, 1364, 1365, 1366, 1367};
constexpr std::array<int, 11> kBetPays{1406, 1405, 1404, 1403, 1402, 1401,
                                       1400, 1399, 1398, 1397, 1391};
// The "выставить для всех" edits of the three rows.
constexpr int kAntePaysWithGameForAll = 1321, kAntePaysNoGameForAll = 1379, kBetPaysForAll = 1396;

// The dealer's minimum game: "x", "AK", then the pairs "2-2" .. "A-A".
constexpr std::array<const char*, 15> kMinGameItems{"x",   "AK",  "2-2", "3-3",   "4-4",
                                                    "5-5", "6-6", "7-7", "8-8",   "9-9",
                                                    "10-10", "J-J", "Q-Q", "K-K", "A-A"};
constexpr int kDefaultMinGameItem = 8;  // "7-7"

// The results dialog.
constexpr int kExpectedValue = 1005, kStandardDeviation = 1408, kBetProbability = 1063;
constexpr int kNoGameProbability = 1489, kRunMinutes = 1009;
// The dealer's hand categories, high card .. royal.
constexpr std::array<int, 11> kDealerCategoryShares{1283, 1284, 1285, 1286, 1287, 1288,
                                                    1289, 1290, 1022, 1021, 1024};

}  // namespace ps::omaha
