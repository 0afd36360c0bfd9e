#pragma once
// Control ids and list items of the stud settings dialog "КЕЛВО без джокера"
// (resource 101): the one table that the dialog's routines (src/stud) and
// the solver's intake (src/stud_solver) both read.
#include <array>
#include <string_view>

namespace ps::stud {

constexpr int kDialogId = 101;
constexpr int kDoubleCombinationsDialogId = 105;
constexpr int kMinGameByBetDialogId = 126;
constexpr int kOpenExchangeDialogId = 128;

// Top strip.
constexpr int kRuleStandard = 1316;
constexpr int kPlayerCards = 1000, kDealerCards = 1001, kOpenDealerCards = 1002;
constexpr int kMinBet = 1003, kMaxBet = 1539, kMinGameDependsOnBet = 1119;
constexpr int kDealerFixedCard = 1008, kPlayerFixedCard = 1004, kDeckCount = 1005;
// Deck composition, ranks 2 .. A.
constexpr std::array<int, 13> kDeckComposition{1220, 1221, 1223, 1224, 1225, 1227, 1228,
                                               1236, 1237, 1238, 1239, 1240, 1241};

// Run panel.
constexpr int kBoxesFrom = 1074, kBoxesTo = 1007, kAdditionalCards = 1009;
constexpr int kInformationExchange = 1254, kAccuracy = 1071, kAccuracyBar = 1280;
constexpr int kExchangePruning = 1275, kSimplifiedAlgorithm = 1276;
constexpr int kCompute = 1006, kWriteFiles = 1334, kClearFiles = 1333;

// Kind-of-play grid, columns NoExchange .. ThirdExchange; 0 = no control.
constexpr std::array<int, 9> kExchangeAvailable{0, 1112, 1113, 1077, 1201, 1114, 1080, 0, 1086};
constexpr std::array<int, 9> kExchangeCost{1062, 1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198};
constexpr std::array<int, 9> kMinGame{1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199};
constexpr std::array<int, 9> kAnteNotPaid{1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108};
constexpr std::array<int, 9> kBlindExchange{1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117};
// After Exchange1 .. Exchange5 and SixthCard.
constexpr std::array<int, 6> kSecondExchangeAvailable{1089, 1092, 1095, 1098, 1101, 1105};
// The "для всех" column.
constexpr int kExchangeAvailableForAll = 1082, kExchangeCostForAll = 1202, kMinGameForAll = 1056;
constexpr int kAnteNotPaidForAll = 1109, kBlindExchangeForAll = 1110;
constexpr int kSecondExchangeForAll = 1111;
constexpr int kSixthCardAvailable = 1080, kThirdExchangeAvailable = 1086;
constexpr int kSecondExchangeAfterExchange1 = 1089, kSecondExchangeAfterSixthCard = 1105;
constexpr int kSixthCardAfterExchange1 = 1115, kAfterSixthCard = 1116;

// Pay rows by pay column: the categories Empty .. StraightFlush (0..9),
// FiveOfAKind (10), then Royal (kRoyalPay).
constexpr int kFiveOfAKindPay = 10, kRoyalPay = 11;
constexpr std::array<int, 12> kBetPayNoExchange{1538, 1012, 1013, 1015, 1016, 1019,
                                                1018, 1017, 1021, 1020, 1011, 1010};
constexpr std::array<int, 12> kBetPayAfterExchange{1022, 1031, 1038, 1039, 1040, 1041,
                                                   1028, 1042, 1044, 1072, 1075, 1070};
constexpr std::array<int, 12> kNoGamePay{1036, 1035, 1034, 1033, 1170, 1172,
                                         1173, 1174, 1175, 1176, 1203, 1177};
constexpr int kNoGamePayForAll = 1320;
constexpr std::array<int, 3> kFiveOfAKindPays{kBetPayNoExchange[kFiveOfAKindPay],
                                              kBetPayAfterExchange[kFiveOfAKindPay],
                                              kNoGamePay[kFiveOfAKindPay]};
constexpr int kMaxPayout = 1178, kReturnDiscards = 1271;

// Fold losses by the dealer's open card 2 .. A.
constexpr std::array<int, 13> kFoldLossBeforeExchange{1219, 1211, 1212, 1213, 1214, 1208, 1207,
                                                      1206, 1205, 1204, 1215, 1216, 1218};
constexpr std::array<int, 13> kFoldLossAfterExchange{102, 103, 104, 105, 106, 107, 1229,
                                                     1230, 1231, 1232, 1233, 1234, 1235};
constexpr int kFoldLossBeforeForAll = 1222, kFoldLossAfterForAll = 1226;

// Purchase and insurance.
constexpr int kBuyGame = 1248, kBuyGameCost = 1026, kDealerDiscards = 1249;
constexpr int kBuyWithoutAnte = 1246, kBuyBlind = 1245, kSecondBuy = 1251, kSecondBuyCost = 1027;
constexpr int kInsurance = 1250, kInsurancePayout = 1256, kInsuranceFrom = 1255;
constexpr int kInsuranceWithoutAnte = 1253, kSafeInsurance = 1252, kInsuranceCost = 1029;
constexpr int kInsuranceOrBuy = 1257;

// Dealer and table rules.
constexpr int kDoubleCombinations = 1262, kWrapAroundStraight = 1269;
constexpr int kAceKingVersusAceKing = 1273, kDeucesBeatAnyPair = 1272, kAceKingPaysEven = 1277;
constexpr int kViewFourDealerCards = 1270, kViewFourDealerCardsCost = 1023, kDealerDraws = 1014;

// Bottom row.
constexpr int kSwitchMode = 1258, kSwitchCost = 1024, kAnteAfterSwitch = 1259;
constexpr int kNoBluff = 1179, kNoOneWayStraightDraw = 1118;

// The "Минимальная игра" list: "Ax" .. "AKQ" (1..16), "2-2" .. "A-A"
// (17..29), "x" (30: the dealer always qualifies).
constexpr std::array<std::string_view, 30> kMinGameList{
    "Ax",  "A7",  "A8",  "A9",  "A10", "AJ",  "AQ",  "AK",  "AK5", "AK6",
    "AK7", "AK8", "AK9", "AK10", "AKJ", "AKQ", "2-2", "3-3", "4-4", "5-5",
    "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A", "x"};
constexpr int kMinGameAceKing = 8;
constexpr int kMinGameFirstPair = 17;

}  // namespace ps::stud
