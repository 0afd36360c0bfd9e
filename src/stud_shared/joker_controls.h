#pragma once
// Control ids and list items of the settings dialog of the stud game with
// jokers "КЕЛВО с джокером" (resource 111), shared by its menu routine, its
// rules and rule standards and the solver's intake. Many ids are those of
// the stud dialog without joker, so the shared settings callbacks serve
// both: those fields are taken from its table; others mean other fields
// here (1001 is the number of jokers, 1005 the PDOC, 1023 and 1024 the two
// royal pays).
#include <array>
#include <string_view>

#include "common/card_names.h"

#include "stud_shared/stud_control_ids.h"

namespace ps::joker {

// The fields both stud dialogs have under one id.
using stud::kRuleStandard, stud::kOpenDealerCards, stud::kDealerFixedCard, stud::kPlayerFixedCard;
using stud::kExchangeAvailableForAll, stud::kExchangeCostForAll, stud::kMinGameForAll;
using stud::kAnteNotPaidForAll, stud::kBlindExchangeForAll, stud::kSixthCardAvailable;
using stud::kNoGamePayForAll, stud::kMaxPayout, stud::kFoldLossBeforeForAll, stud::kFoldLossAfterForAll;
using stud::kBuyGame, stud::kBuyGameCost, stud::kDealerDiscards, stud::kBuyWithoutAnte, stud::kBuyBlind;
using stud::kSecondBuy, stud::kSecondBuyCost, stud::kInsurance, stud::kInsurancePayout, stud::kInsuranceFrom;
using stud::kInsuranceWithoutAnte, stud::kSafeInsurance, stud::kInsuranceCost, stud::kInsuranceOrBuy;
using stud::kInformationExchange, stud::kBoxesFrom, stud::kBoxesTo, stud::kAccuracy, stud::kAccuracyBar;
using stud::kExchangePruning, stud::kSimplifiedAlgorithm, stud::kCompute, stud::kWriteFiles, stud::kClearFiles;

constexpr int kDialogId = 111;
constexpr int kResultsDialogId = 112;

// Top row.
constexpr int kBet = 1003, kJokerCard = 1324, kJokerCount = 1001, kJokerHasNoSuitOrRank = 1278;
constexpr int kPdocPercent = 1005;
// Deck composition, ranks 2 .. A.
constexpr std::array<int, 13> kDeckComposition{1504, 1505, 1506, 1507, 1508, 1509, 1510,
                                               1511, 1237, 1238, 1239, 1240, 1241};

// Kind-of-play grid, columns NoExchange .. SixthCard. The NoExchange
// availability (1073) and cost (1062) are disabled and never read.
constexpr int kKinds = 7;
constexpr std::array<int, kKinds> kExchangeAvailable{1073, 1112, 1113, 1077, 1201, 1114, 1080};
constexpr std::array<int, kKinds> kExchangeCost{1062, 1065, 1064, 1066, 1067, 1068, 1069};
constexpr std::array<int, kKinds> kMinGame{1191, 1194, 1193, 1192, 1043, 1196, 1195};
constexpr std::array<int, kKinds> kAnteNotPaid{1083, 1087, 1090, 1093, 1096, 1099, 1102};
constexpr std::array<int, kKinds> kBlindExchange{1085, 1088, 1091, 1094, 1097, 1100, 1103};

// Pay columns of this dialog: the hand categories Empty .. StraightFlush
// and FiveOfAKind (0..10, so that a category indexes its pay), then the
// royal flush made with a joker and the natural one.
enum PayColumn : int {
  PayEmpty = 0, PayAceKing, PayPair, PayTwoPairs, PayTrips, PayStraight, PayFlush, PayFullHouse,
  PayQuads, PayStraightFlush, PayFiveOfAKind, PayRoyalWithJoker, PayRoyalWithoutJoker,
};
constexpr int kPayColumns = 13;
// The Empty column of the Bet rows (1011, 1022) is hidden and never read.
constexpr std::array<int, kPayColumns> kBetPayNoExchange{1011, 1012, 1013, 1015, 1016, 1019, 1018,
                                                         1017, 1021, 1020, 1010, 1023, 1024};
constexpr std::array<int, kPayColumns> kBetPayAfterExchange{1022, 1031, 1038, 1039, 1040, 1041, 1028,
                                                            1042, 1044, 1072, 1070, 1075, 1323};
constexpr std::array<int, kPayColumns> kNoGamePay{1036, 1035, 1034, 1033, 1170, 1172, 1173,
                                                  1174, 1175, 1176, 1177, 1203, 1180};
constexpr int kJokerComboWithoutAnte = 1263;

// Fold losses by the dealer's open card 2 .. A, then the joker.
constexpr std::array<int, 14> kFoldLossBeforeExchange{1219, 1211, 1212, 1213, 1214, 1208, 1207,
                                                      1206, 1205, 1204, 1215, 1216, 1218, 1220};
constexpr std::array<int, 14> kFoldLossAfterExchange{102, 103, 104, 105, 106, 107, 1229,
                                                     1230, 1231, 1232, 1233, 1234, 1235, 1236};

// JokerRules: what a joker makes of the rest of the hand (value: item - 1).
constexpr int kJokerPlusFourToStraight = 1025, kJokerPlusFourToFlush = 1032;
constexpr int kJokerPlusFourToStraightFlush = 1037, kJokerPlusHighCard = 1045;
constexpr int kJokerPlusPair = 1047, kJokerPlusTwoPairs = 1046, kJokerPlusTrips = 1048;
constexpr int kJokerPlusQuads = 1049, kJokerWild = 1279;
// What two, three or four jokers make (texts the joker count writes).
constexpr int kTwoJokersHighCard = 1325, kTwoJokersPairAndTrips = 1326, kThreeJokers = 1329;

// List items.
constexpr std::array<std::string_view, 4> kRuleStandardItems{"j - Туз пик", "j - 53 карта", "J-покер",
                                                             "бешеные двойки"};
constexpr std::array<std::string_view, 15> kFixedCardItems{"x", "2", "3", "4",  "5",  "6", "7",    "8",
                                                           "9", "10", "J", "Q", "K", "A", "joker"};
constexpr std::array<std::string_view, 15> kJokerCardItems{"любая", "2", "3", "4", "5", "6", "7", "8",
                                                           "9", "10", "J", "Q", "K", "A", "53 карта"};
static_assert(holdsRankTexts(kFixedCardItems, 1) && holdsRankTexts(kJokerCardItems, 1));
constexpr int kJokerCardAny = 1, kJokerCardAce = 14, kJokerCardFiftyThird = 15;
constexpr std::array<std::string_view, 3> kJokerCountItems{"1", "2", "4"};
// JokerMinGameList: "AK", "AK5" .. "AKQ", "2-2" .. "A-A".
constexpr std::array<std::string_view, 22> kMinGameItems{
    "AK",  "AK5", "AK6", "AK7", "AK8", "AK9", "AK10", "AKJ", "AKQ", "2-2", "3-3",
    "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"};
constexpr int kMinGameFirstPair = 10;  // "2-2"
constexpr std::array<std::string_view, 3> kInformationExchangeItems{"полный обмен инф.", "только вскрышки",
                                                                    "вскрышки и джокеры"};

}  // namespace ps::joker
