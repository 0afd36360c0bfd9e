// The poker bonus calculator: the probability of every hand category in a
// hand of 3, 4, 5, 7 or 8 cards and the expected value of a bonus pay table.
#include <optional>
#include <string>

#include "driver/field_reader.h"
#include "driver/settings_callbacks.h"
#include "common/record.h"
#include "platform/dialog.h"
#include "threecard/threecard_dialogs.h"

namespace ps {

namespace {

constexpr int kCardsList = 1000;
constexpr int kMinimumList = 1207;
constexpr int kExpectedValue = 1005;
constexpr int kStatus = 1600;
// By category: empty, A-K, pair, two pairs, trips, straight, flush, full
// house, quads, straight flush, royal.
constexpr int kProbabilityIds[11] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024};
constexpr int kPayIds[11] = {1406, 1405, 1404, 1403, 1402, 1401, 1400, 1399, 1398, 1397, 1391};
constexpr const char* kPayDefaults[11] = {"-1", "-1", "0", "2", "7", "40", "60", "100", "400", "700", "1500"};
constexpr const char* kCategoryNames[11] = {"пустая", "А-К", "пара", "2пары", "тройка", "стрит",
                                            "флеш", "фул", "карэ", "с-флеш", "роял"};
// The lowest item of list 1207 from which each pay edit is set to "-1":
// the categories below the minimum paying hand lose the ante.
constexpr int kLosingFromItem[10] = {1, 2, 15, 16, 17, 18, 19, 20, 21, 22};

constexpr const char* kCardsItems[5] = {"3  (3-карточный покер)", "4  (келво)", "5  (келво)", "7  (техас)",
                                        "8  (омаха)"};
constexpr const char* kMinimumItems[22] = {"AK",    "2-2",    "3-3",   "4-4",  "5-5",  "6-6",
                                           "7-7",   "8-8",    "9-9",   "10-10", "J-J", "Q-Q",
                                           "K-K",   "A-A",    "2пары", "тройка", "стрит", "флеш",
                                           "фул",   "карэ",   "стрит-флеш", "роял"};

// Percent by category 0..10, for 3, 4, 5, 7 and 8 cards.
constexpr double kCategoryTables[5][11] = {
    {71.674208, 2.714932, 16.94118, 0, 0.23529, 3.25792, 4.95928, 0, 0, 0.19909, 0.0181},
    {62.41019, 5.20085, 30.42497, 1.03721, 0.92197, 0, 0, 0, 0.0048, 0, 0},
    {43.68132, 6.43642, 42.2569, 4.7539, 2.11285, 0.39246, 0.19654, 0.14406, 0.02401, 0.001386, 0.000154},
    {12.51006, 4.90179, 43.82244, 23.49551, 4.82984, 4.6194, 3.0257, 2.5961, 0.16807, 0.02786, 0.00323},
    {5.27464, 3.25049, 38.05454, 31.09842, 7.63942, 6.95065, 3.90301, 3.49602, 0.28809, 0.0401, 0.00462},
};
// Percent of a pair of each rank 2..A with 7 and 8 cards; with fewer cards
// every rank has the thirteenth part of the pairs.
constexpr double kPairRankTables[2][13] = {
    {3.4188, 3.3921, 3.3655, 3.3388, 3.3433, 3.3433, 3.3433, 3.3433, 3.3388, 3.3655, 3.3921, 3.4188, 3.4188},
    {2.67855, 2.6885, 2.69742, 2.7053, 2.76928, 2.82563, 2.88148, 2.93693, 2.98338, 3.08295, 3.18353, 3.28518,
     3.33639},
};

int tableIndex(int cards) {
  switch (cards) {
    case 3: return 0;
    case 4: return 1;
    case 7: return 3;
    case 8: return 4;
    default: return 2;
  }
}

std::array<BonusTable, 5> buildTables() {
  std::array<BonusTable, 5> t{};
  for (int i = 0; i < 5; ++i) {
    for (int c = 0; c < 11; ++c) t[i].category[c] = kCategoryTables[i][c];
    for (int r = 0; r < 13; ++r) t[i].pairRank[r] = i < 3 ? kCategoryTables[i][2] / 13 : kPairRankTables[i - 3][r];
  }
  return t;
}

}  // namespace

const BonusTable& BonusTableFor(int cards) {
  static const std::array<BonusTable, 5> tables = buildTables();
  return tables[tableIndex(cards)];
}

int BonusCardsOfItem(int item) { return item <= 3 ? item + 2 : item + 3; }

double BonusThresholdOfItem(int k) {
  if (k == 1) return 100;
  if (k >= 2 && k <= 14) return 200 + k;
  if (k >= 15 && k <= 21) return 300 + 100 * (k - 15);
  if (k == 22) return 914;
  return 0;
}

double BonusExpectedValue(int cards, double threshold, const std::array<double, 11>& pays) {
  const BonusTable& t = BonusTableFor(cards);
  double ev = 0;
  for (int c = 0; c <= 10; ++c) {
    if (c == 2 && static_cast<int>(threshold / 100) == 2) {
      // A pair below the minimum loses the ante, whatever the pair's pay.
      for (int r = 2; r <= 14; ++r) ev += 200 + r >= threshold ? pays[2] * t.pairRank[r - 2] : -t.pairRank[r - 2];
    } else {
      ev += pays[c] * t.category[c];
    }
  }
  return ev;
}

void ComputeBonusEv(Dialog& d, int id, int) {
  int item = 0;
  d.get(kCardsList, item);
  const int cards = BonusCardsOfItem(item < 1 ? 3 : item);
  int k = 0;
  d.get(kMinimumList, k);
  const double threshold = BonusThresholdOfItem(k);
  if (id == kMinimumList && k >= 1)
    for (int c = 0; c < 10; ++c)
      if (k >= kLosingFromItem[c]) d.set(kPayIds[c], "-1");

  const BonusTable& t = BonusTableFor(cards);
  for (int c = 0; c < 11; ++c) d.set(kProbabilityIds[c], fieldText(formatF(t.category[c], 11, 4)));

  std::array<double, 11> pays{};
  FieldReader r(d);
  for (int c = 0; c < 11; ++c) r.read({{kPayIds[c], &pays[c], std::string("выплата, ") + kCategoryNames[c]}});
  if (!r.ok()) {
    // No value from a pay that does not read: the old one would be wrong.
    // The text field says why; a message box would interrupt the typing.
    d.set(kExpectedValue, "");
    d.set(kStatus, r.message());
    return;
  }
  d.set(kStatus, "");
  d.set(kExpectedValue, fieldText(formatF(BonusExpectedValue(cards, threshold, pays), 10, 3)));
}

void PrepareBonusCalculator(Dialog& d) {
  d.set(kCardsList, 5, Attr::ItemCount);
  for (int i = 0; i < 5; ++i) d.set(kCardsList, kCardsItems[i], i + 1);
  d.set(kCardsList, 3);
  d.bind(kCardsList, ComputeBonusEv);
  d.set(kMinimumList, 22, Attr::ItemCount);
  for (int i = 0; i < 22; ++i) d.set(kMinimumList, kMinimumItems[i], i + 1);
  d.set(kMinimumList, 14);
  d.bind(kMinimumList, ComputeBonusEv);
  for (int c = 0; c < 11; ++c) {
    d.set(kPayIds[c], kPayDefaults[c]);
    d.bind(kPayIds[c], ComputeBonusEv);
  }
  // The first figures, as for a change of anything but the minimum.
  ComputeBonusEv(d, kCardsList, 0);
}

void ShowBonusCalculator(int&) {
  Dialog& dialog = settingsDialog();
  if (!dialog.init(kBonusDialog)) return;
  PrepareBonusCalculator(dialog);
  dialog.runModal();
}

}  // namespace ps
