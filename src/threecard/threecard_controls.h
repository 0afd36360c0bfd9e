#pragma once
// Control ids of the three-card settings dialog (resource 123): the one
// table that the dialog's menu routine and the computation's intake read.
namespace ps::threecard {

constexpr int kOpenDealerCards = 1002;
constexpr int kBet = 1003;
// Kinds of play 0 (standing) .. 3 (an exchange of three cards).
constexpr int kExchangeAvailable[4] = {1073, 1112, 1113, 1077};
constexpr int kExchangeAvailableForAll = 1082;
constexpr int kExchangeCost[4] = {1062, 1065, 1064, 1066};
constexpr int kExchangeCostForAll = 1202;
constexpr int kAnteNotPaid[4] = {1083, 1087, 1090, 1093};
constexpr int kAnteNotPaidForAll = 1109;
constexpr int kBlindExchange[4] = {1085, 1088, 1091, 1094};
constexpr int kBlindExchangeForAll = 1110;
// The qualifier's top, second and third rank.
constexpr int kQualifierLists[3] = {1191, 1194, 1193};
// By category: high card, pair, flush, straight, trips, straight flush, royal.
constexpr int kBetPays[7] = {1405, 1404, 1403, 1402, 1401, 1400, 1399};
constexpr int kBetPaysForAll = 1391;
constexpr int kAnteBonuses[7] = {1035, 1034, 1033, 1170, 1172, 1173, 1174};
constexpr int kAnteBonusesForAll = 1177;
constexpr int kAnteBonusOnLoss = 1491;
// Ranks 2 .. A.
constexpr int kDeckCounts[13] = {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241};
constexpr int kAccuracy = 1071;
constexpr int kAccuracyScroll = 1280;
constexpr int kBoxesFrom = 1074;
constexpr int kBoxesTo = 1007;
constexpr int kExchangePruning = 1275;
constexpr int kWriteFiles = 1334;
constexpr int kClearFiles = 1333;
constexpr int kCompute = 1006;

constexpr int kMaxAccuracy = 1000;

}  // namespace ps::threecard
