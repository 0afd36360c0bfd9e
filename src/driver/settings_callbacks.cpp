#include "driver/settings_callbacks.h"

#include <array>
#include <string>

#include "driver/conversions.h"
#include "common/number_reader.h"

namespace ps {

namespace {

void enable(Dialog& d, int id, bool on) { d.set(id, on, Attr::Enabled); }

template <std::size_t N>
void setTexts(Dialog& d, const std::array<int, N>& ids, const std::string& text) {
  for (int id : ids) d.set(id, std::string_view(text));
}

template <std::size_t N>
void setChecks(Dialog& d, const std::array<int, N>& ids, bool on) {
  for (int id : ids) d.set(id, on);
}

OpenExchangePrompt openExchangePrompt = nullptr;

// Accuracy, boxes and the additional cards.
constexpr int kAccuracy = 1071, kAccuracyBar = 1280;
constexpr int kBoxesFrom = 1074, kBoxesTo = 1007, kAdditionalCards = 1009;
constexpr int kInformationExchange = 1254, kReturnDiscards = 1271;
constexpr int kSecondBuy = 1251, kSecondBuyCost = 1027;
constexpr int kNoGameForAll = 1320;

// The "без обмена" Bet pays and their "после обмена" twins. The joker
// dialog uses 1023 and 1024 for its two royal columns; in the stud dialog
// they are other fields and are not bound here.
constexpr std::array<std::array<int, 2>, 14> kPayTwins{{
    {1538, 1022}, {1012, 1031}, {1013, 1038}, {1015, 1039}, {1016, 1040}, {1019, 1041}, {1018, 1028},
    {1017, 1042}, {1021, 1044}, {1020, 1072}, {1010, 1070}, {1011, 1075}, {1023, 1075}, {1024, 1323},
}};

// The no-game pays: Empty .. StraightFlush, then the stud royal / joker five
// of a kind (1177), the stud five of a kind / joker royal with joker (1203)
// and the joker royal without joker (1180).
constexpr std::array<int, 13> kNoGamePays{1036, 1035, 1034, 1033, 1170, 1172, 1173,
                                          1174, 1175, 1176, 1177, 1203, 1180};

// Deck composition, ranks 2 .. A.
constexpr std::array<int, 13> kDeckCounts{1220, 1221, 1223, 1224, 1225, 1227, 1228,
                                          1236, 1237, 1238, 1239, 1240, 1241};
constexpr std::array<int, 13> kJokerDeckCounts{1504, 1505, 1506, 1507, 1508, 1509, 1510,
                                               1511, 1237, 1238, 1239, 1240, 1241};
constexpr int kMostCardsOfRank = 4;

// The rows of the kind-of-play grid, columns NoExchange .. ThirdExchange
// (the NoExchange controls 1073 and 1062 are never copied into).
constexpr int kAvailableForAll = 1082, kCostForAll = 1202, kMinGameForAll = 1056;
constexpr int kAnteForAll = 1109, kBlindForAll = 1110;
constexpr std::array<int, 7> kAvailableRow{1112, 1113, 1077, 1201, 1114, 1080, 1086};
constexpr std::array<int, 8> kCostRow{1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198};
constexpr std::array<int, 9> kMinGameRow{1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199};
constexpr int kAnteNoExchange = 1083;
constexpr std::array<int, 8> kAnteRowAfterNoExchange{1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108};
constexpr std::array<int, 9> kBlindRow{1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117};

// Rules that depend on the dealer's minimum game.
constexpr int kOpenDealerCards = 1002, kDealerCards = 1001, kDeckCount = 1005;
constexpr int kAceKingVersusAceKing = 1273, kAceKingPaysEven = 1277, kDealerDraws = 1014;
constexpr int kFirstPairMinGame = 17;  // "2-2" in the minimum-game list
constexpr int kFirstTwoOpenCards = 3;  // item of "2" in the open-card list

template <std::size_t N>
void clampDeck(Dialog& d, const std::array<int, N>& ids) {
  for (int id : ids) {
    // A text that does not read as a number stays as typed: the solver
    // names it when the computation starts.
    auto count = readNumber(d.text(id));
    if (count && *count > kMostCardsOfRank) d.set(id, "4");
  }
}

}  // namespace

Dialog& settingsDialog() {
  static Dialog dialog;
  return dialog;
}

Dialog& subDialog() {
  static Dialog dialog;
  return dialog;
}

void setOpenExchangePrompt(OpenExchangePrompt prompt) { openExchangePrompt = prompt; }

void SyncAccuracyAndBoxes(Dialog& d, int id, int) {
  if (id == kAccuracy) {
    // An unreadable accuracy leaves the bar where it was; a value outside
    // the bar's range puts it at the nearer end.
    auto accuracy = ReadInteger(d.text(kAccuracy));
    if (!accuracy) return;
    int low = 0, high = 0;
    d.get(kAccuracyBar, low, Attr::RangeMin);
    d.get(kAccuracyBar, high, Attr::RangeMax);
    std::int64_t position = *accuracy;
    if (position < low) position = low;
    if (position > high) position = high;
    d.set(kAccuracyBar, static_cast<int>(position));
    return;
  }
  if (id == kAccuracyBar) {
    int position = 0;
    if (d.get(kAccuracyBar, position)) d.set(kAccuracy, std::string_view(IntegerText(position)));
    return;
  }
  if (id != kBoxesFrom && id != kInformationExchange) return;
  if (id == kBoxesFrom) {
    const int from = d.selectedItem(kBoxesFrom);
    d.set(kBoxesTo, from);
    enable(d, kAdditionalCards, from != 1);
    d.set(kAdditionalCards, "0");
  }
  // Discarded cards can go back to the deck only while the boxes do not
  // see each other's cards; only the first box count matters here.
  auto boxes = readNumber(d.text(kBoxesFrom));
  if (d.selectedItem(kInformationExchange) == 1 && boxes && *boxes > 1) {
    d.set(kReturnDiscards, false);
    enable(d, kReturnDiscards, false);
  } else {
    enable(d, kReturnDiscards, true);
  }
}

void ApplySecondBuyMode(Dialog& d, int, int) {
  switch (d.selectedItem(kSecondBuy)) {
    case 3: enable(d, kSecondBuyCost, true); break;  // "платная": the user names the cost
    case 2:                                           // "бонусная(русский)": free
      enable(d, kSecondBuyCost, false);
      d.set(kSecondBuyCost, "0.0");
      break;
    default: enable(d, kSecondBuyCost, false); break;  // "нет"
  }
}

void CopyPayAfterExchange(Dialog& d, int id, int) {
  for (const auto& [noExchange, afterExchange] : kPayTwins)
    if (noExchange == id) {
      d.set(afterExchange, std::string_view(d.text(id)));
      return;
    }
}

void SetAllNoGamePay(Dialog& d, int, int) { setTexts(d, kNoGamePays, d.text(kNoGameForAll)); }

void ClampDeckCounts(Dialog& d, int, int) { clampDeck(d, kDeckCounts); }

void ClampJokerDeckCounts(Dialog& d, int, int) { clampDeck(d, kJokerDeckCounts); }

void SetAllExchangeAvailable(Dialog& d, int, int) {
  setChecks(d, kAvailableRow, d.isChecked(kAvailableForAll));
}

void SetAllExchangeCost(Dialog& d, int, int) { setTexts(d, kCostRow, d.text(kCostForAll)); }

void SetAllMinGame(Dialog& d, int, int) {
  const int item = d.selectedItem(kMinGameForAll);
  for (int id : kMinGameRow) d.set(id, item);
  // A dealer who qualifies with a pair never holds a bare ace-king, so the
  // ace-king rules apply only below "2-2".
  const bool aceKingQualifies = d.selectedItem(kMinGameRow[0]) < kFirstPairMinGame;
  enable(d, kAceKingVersusAceKing, aceKingQualifies);
  enable(d, kAceKingPaysEven, aceKingQualifies);
  ApplyDealerDrawRule(d, kMinGameForAll);
}

void SetAllAnteNotPaid(Dialog& d, int, int) {
  const bool on = d.isChecked(kAnteForAll);
  d.set(kAnteNoExchange, on);
  setChecks(d, kAnteRowAfterNoExchange, on);
}

void CopyAnteNotPaidRow(Dialog& d, int, int) {
  setChecks(d, kAnteRowAfterNoExchange, d.isChecked(kAnteNoExchange));
}

void SetAllBlindExchange(Dialog& d, int id, int) {
  if (id == kBlindForAll) setChecks(d, kBlindRow, d.isChecked(kBlindForAll));
  // With two or more open dealer cards the user says from which holding on
  // them the blind exchange is made face up instead.
  if (d.isChecked(id) && d.selectedItem(kOpenDealerCards) >= kFirstTwoOpenCards && openExchangePrompt)
    openExchangePrompt(d);
}

void ApplyDealerDrawRule(Dialog& d, int minGameId) {
  const bool drawingDealer = d.selectedItem(kOpenDealerCards) == 1 &&
                             d.selectedItem(minGameId) >= kFirstPairMinGame &&
                             d.selectedItem(kDeckCount) == 1 && d.selectedItem(kDealerCards) == 1;
  if (!drawingDealer) d.set(kDealerDraws, false);
  enable(d, kDealerDraws, drawingDealer);
}

}  // namespace ps
