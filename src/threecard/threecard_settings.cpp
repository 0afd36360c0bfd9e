// The three-card settings dialog: defaults, bindings and the reading of
// every setting when "РАСЧЕТ" is pressed.
#include <cmath>
#include <string>

#include "app/shared/conversions.h"
#include "app/shared/result_files.h"
#include "app/shared/settings_callbacks.h"
#include "common/number_reader.h"
#include "platform/dialog.h"
#include "threecard/threecard_dialogs.h"

namespace ps {

namespace {

constexpr int kOpenDealerCards = 1002;
constexpr int kBet = 1003;
constexpr int kExchangeAvailable[4] = {1073, 1112, 1113, 1077};
constexpr int kExchangeAvailableForAll = 1082;
constexpr int kExchangeCost[4] = {1062, 1065, 1064, 1066};
constexpr int kExchangeCostForAll = 1202;
constexpr int kQualifierLists[3] = {1191, 1194, 1193};
constexpr int kAnteNotPaid[4] = {1083, 1087, 1090, 1093};
constexpr int kAnteNotPaidForAll = 1109;
constexpr int kBlindExchange[4] = {1085, 1088, 1091, 1094};
constexpr int kBlindExchangeForAll = 1110;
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

constexpr const char* kCategoryNames[7] = {"старшая карта", "пара", "флеш", "стрит", "тройка", "с-флеш", "роял"};
constexpr const char* kRankTexts[15] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr const char* kAnteBonusDefaults[7] = {"0.0", "0.0", "0.0", "1.0", "3.0", "4.0", "4.0"};

constexpr int kMaxAccuracy = 1000;

void copyTextToRow(Dialog& dialog, int source, const int (&row)[7]) {
  std::string text;
  dialog.get(source, text);
  for (int id : row) dialog.set(id, text);
}

// A check box as a switch: 1 checked, 0 not.
int checkState(const Dialog& dialog, int id) {
  bool on = false;
  dialog.get(id, on);
  return ConvertCheckState(on ? -1 : 0);
}

int selectedItem(const Dialog& dialog, int id) {
  int item = 0;
  dialog.get(id, item);
  return item;
}

std::string notRead(const std::string& field, const std::string& text) {
  return "Поле «" + field + "»: «" + text + "» не читается как число. Расчет не выполнен.";
}

// The text of a number field read as a number; the message when it is not one.
std::optional<std::string> readReal(const Dialog& dialog, int id, const std::string& field, double& value) {
  std::string text;
  dialog.get(id, text);
  const auto v = readNumber(text);
  if (!v) return notRead(field, text);
  value = *v;
  return std::nullopt;
}

std::optional<std::string> readWhole(const Dialog& dialog, int id, const std::string& field, int& value) {
  std::string text;
  dialog.get(id, text);
  const auto v = readNumber(text);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) {
    return "Поле «" + field + "»: «" + text + "» не читается как целое число. Расчет не выполнен.";
  }
  value = static_cast<int>(*v);
  return std::nullopt;
}

}  // namespace

void SetAllThreeCardBetPays(Dialog& dialog, int, int) { copyTextToRow(dialog, kBetPaysForAll, kBetPays); }

void SetAllThreeCardAnteBonuses(Dialog& dialog, int, int) {
  copyTextToRow(dialog, kAnteBonusesForAll, kAnteBonuses);
}

void PrepareThreeCardSettings(Dialog& d) {
  d.set(kOpenDealerCards, 2, Attr::ItemCount);
  d.set(kOpenDealerCards, "0", 1);
  d.set(kOpenDealerCards, "1", 2);
  d.set(kOpenDealerCards, "0");
  d.set(kBet, "1");

  for (int id : kExchangeAvailable) d.set(id, false);
  d.set(kExchangeAvailableForAll, false);
  d.bind(kExchangeAvailableForAll, SetAllExchangeAvailable);
  for (int k = 1; k <= 3; ++k) d.set(kExchangeCost[k], "1.0");
  d.set(kExchangeCostForAll, "1.0");
  d.bind(kExchangeCostForAll, SetAllExchangeCost);

  // Item i of the three lists is the rank i + 3, i + 2 and i + 1: the
  // qualifier's top, second and third rank.
  for (int list = 0; list < 3; ++list) {
    const int id = kQualifierLists[list], lowest = 4 - list;
    d.set(id, 11, Attr::ItemCount);
    for (int i = 1; i <= 11; ++i) d.set(id, kRankTexts[lowest + i - 1], i);
  }
  d.set(kQualifierLists[0], 9);  // "Q"
  d.set(kQualifierLists[1], 1);  // "3"
  d.set(kQualifierLists[2], 1);  // "2"

  for (int id : kAnteNotPaid) d.set(id, false);
  d.set(kAnteNotPaidForAll, false);
  d.bind(kAnteNotPaid[0], CopyAnteNotPaidRow);
  d.bind(kAnteNotPaidForAll, SetAllAnteNotPaid);
  for (int id : kBlindExchange) d.set(id, false);
  d.set(kBlindExchangeForAll, false);
  d.bind(kBlindExchange[0], SetAllBlindExchange);
  d.bind(kBlindExchangeForAll, SetAllBlindExchange);

  for (int c = 0; c < 7; ++c) d.set(kAnteBonuses[c], kAnteBonusDefaults[c]);
  d.bind(kAnteBonusesForAll, SetAllThreeCardAnteBonuses);
  for (int id : kBetPays) d.set(id, "1.0");
  d.bind(kBetPaysForAll, SetAllThreeCardBetPays);
  for (int id : kDeckCounts) d.set(id, "4");
  d.set(kAnteBonusOnLoss, true);

  for (int id : {kBoxesFrom, kBoxesTo}) {
    d.set(id, 8, Attr::ItemCount);
    for (int i = 1; i <= 8; ++i) d.set(id, std::to_string(i), i);
    d.set(id, 1);
  }
  d.set(kAccuracy, "1");
  d.set(kAccuracyScroll, 1, Attr::RangeMin);
  d.set(kAccuracyScroll, kMaxAccuracy, Attr::RangeMax);
  d.set(kAccuracyScroll, 1, Attr::Position);
  d.set(kAccuracyScroll, 1, Attr::SmallStep);
  d.set(kAccuracyScroll, 1, Attr::BigStep);
  d.bind(kAccuracy, SyncAccuracyAndBoxes);
  d.bind(kAccuracyScroll, SyncAccuracyAndBoxes);
  d.set(kExchangePruning, true);
  d.set(kWriteFiles, true);
  d.bind(kClearFiles, ClearResultFiles);
  d.bind(kCompute, SolveThreeCardGame);
}

void ShowThreeCardSettings(int&) {
  Dialog& dialog = settingsDialog();
  if (!dialog.init(kThreeCardSettingsDialog)) return;
  PrepareThreeCardSettings(dialog);
  dialog.runModal();
}

std::optional<std::string> ReadThreeCardSettings(const Dialog& d, ThreeCardSettings& s) {
  std::string text;
  d.get(kOpenDealerCards, text);
  s.openDealerCards = text == "1" ? 1 : 0;
  if (auto e = readReal(d, kBet, "Bet", s.bet)) return e;

  for (int k = 1; k <= 3; ++k) s.exchangeAvailable[k] = checkState(d, kExchangeAvailable[k]);
  // The cost of an exchange that is not offered is never used.
  for (int k = 1; k <= 3; ++k) {
    s.exchangeCost[k] = 0;
    if (!s.exchangeAvailable[k]) continue;
    if (auto e = readReal(d, kExchangeCost[k], "Стоимость обмена, обмен" + std::to_string(k), s.exchangeCost[k]))
      return e;
  }

  // The lists hold "4".."A", "3".."K" and "2".."Q".
  const int top = selectedItem(d, kQualifierLists[0]) + 3;
  const int second = selectedItem(d, kQualifierLists[1]) + 2;
  const int third = selectedItem(d, kQualifierLists[2]) + 1;
  s.qualifier = HighCardValue(top, second, third);

  for (int k = 0; k <= 3; ++k) {
    s.anteNotPaid[k] = checkState(d, kAnteNotPaid[k]);
    s.blindExchange[k] = checkState(d, kBlindExchange[k]);
  }
  for (int c = 1; c <= 7; ++c) {
    if (auto e = readReal(d, kAnteBonuses[c - 1], std::string("Премия к Ante, ") + kCategoryNames[c - 1],
                          s.anteBonus[c]))
      return e;
  }
  for (int c = 1; c <= 7; ++c) {
    if (auto e = readReal(d, kBetPays[c - 1], std::string("Выплаты по Bet, ") + kCategoryNames[c - 1],
                          s.betPay[c]))
      return e;
  }
  for (int r = 2; r <= 14; ++r) {
    const std::string field = std::string("состав колоды, ") + kRankTexts[r];
    if (auto e = readWhole(d, kDeckCounts[r - 2], field, s.deckComposition[r])) return e;
    // The suits of a rank are modelled one by one: no rank holds more than four.
    if (s.deckComposition[r] < 0 || s.deckComposition[r] > 4) {
      return "Поле «" + field + "»: в колоде может быть от 0 до 4 карт одного ранга, а не " +
             std::to_string(s.deckComposition[r]) + ". Расчет не выполнен.";
    }
  }
  s.anteBonusOnLoss = checkState(d, kAnteBonusOnLoss);
  s.boxesFrom = selectedItem(d, kBoxesFrom);
  s.boxesTo = selectedItem(d, kBoxesTo);
  if (auto e = readWhole(d, kAccuracy, "точность", s.accuracy)) return e;
  if (s.accuracy < 1 || s.accuracy > kMaxAccuracy) {
    return "Точность должна быть от 1 до " + std::to_string(kMaxAccuracy) + ", а не " + std::to_string(s.accuracy) +
           ". Расчет не выполнен.";
  }
  s.exchangePruning = checkState(d, kExchangePruning);
  s.writeFiles = checkState(d, kWriteFiles);

  // Every box and the dealer get three cards, and an exchange draws its
  // cards from the rest of the deck.
  if (s.boxesTo >= s.boxesFrom) {
    const int needed = 3 * (s.boxesTo + 1) + s.largestExchange();
    if (s.deckSize() < needed) {
      return "В колоде " + std::to_string(s.deckSize()) + " карт, а для " + std::to_string(s.boxesTo) +
             " бокс(ов), дилера и обмена нужно не меньше " + std::to_string(needed) + ". Расчет не выполнен.";
    }
  }
  return std::nullopt;
}

}  // namespace ps
