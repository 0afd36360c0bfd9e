// The three-card settings dialog: defaults, bindings and the reading of
// every setting when "РАСЧЕТ" is pressed.
#include <cmath>
#include <string>

#include "common/card_names.h"
#include "driver/field_reader.h"
#include "driver/result_files.h"
#include "driver/settings_callbacks.h"
#include "platform/dialog.h"
#include "threecard/threecard_controls.h"
#include "threecard/threecard_dialogs.h"

namespace ps {

using namespace threecard;

namespace {

// Names of categories 1..7 at index c - 1, used only in the messages of fields that do not read.
constexpr const char* kCategoryNames[7] = {"старшая карта", "пара", "флеш", "стрит", "тройка", "с-флеш", "роял"};
// Defaults in the order of kAnteBonuses: high card, pair and flush get no bonus.
constexpr const char* kAnteBonusDefaults[7] = {"0.0", "0.0", "0.0", "1.0", "3.0", "4.0", "4.0"};

// The text is copied without being parsed; a faulty entry is only refused when the settings are
// read for a computation.
void copyTextToRow(Dialog& dialog, int source, const int (&row)[7]) {
  std::string text;
  dialog.get(source, text);
  for (int id : row) dialog.set(id, text);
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
  // Only kinds 1..3 get a cost; kind 0 is standing, which costs nothing.
  for (int k = 1; k <= 3; ++k) d.set(kExchangeCost[k], "1.0");
  d.set(kExchangeCostForAll, "1.0");
  d.bind(kExchangeCostForAll, SetAllExchangeCost);

  // Item i of the three lists is the rank i + 3, i + 2 and i + 1: the
  // qualifier's top, second and third rank.
  for (int list = 0; list < 3; ++list) {
    const int id = kQualifierLists[list], lowest = 4 - list;
    d.set(id, 11, Attr::ItemCount);
    for (int i = 1; i <= 11; ++i) d.set(id, std::string(rankText(lowest + i - 1)), i);
  }
  // Item 9 of the top list is 9 + 3 = 12, item 1 of the others is ranks 3 and 2, so the default
  // qualifier read later is HighCardValue(12, 3, 2).
  d.set(kQualifierLists[0], 9);  // "Q"
  d.set(kQualifierLists[1], 1);  // "3"
  d.set(kQualifierLists[2], 1);  // "2"

  for (int id : kAnteNotPaid) d.set(id, false);
  d.set(kAnteNotPaidForAll, false);
  // Of the per-kind check boxes, only those of kind 0 get a routine.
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
  // Four of each rank is a full deck of 52 cards.
  for (int id : kDeckCounts) d.set(id, "4");
  d.set(kAnteBonusOnLoss, true);

  // Both box lists hold 1..8 and start at 1, so the default run is a single pass with one box.
  for (int id : {kBoxesFrom, kBoxesTo}) {
    d.set(id, 8, Attr::ItemCount);
    for (int i = 1; i <= 8; ++i) d.set(id, std::to_string(i), i);
    d.set(id, 1);
  }
  d.set(kAccuracy, "1");
  // The scroll range is the same 1..kMaxAccuracy that the accuracy edit must fall in when it is
  // read.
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
  // When the resource cannot be loaded, nothing is shown.
  if (!dialog.init(kThreeCardSettingsDialog)) return;
  PrepareThreeCardSettings(dialog);
  dialog.runModal();
}

std::optional<std::string> ReadThreeCardSettings(const Dialog& d, ThreeCardSettings& s) {
  FieldReader r(d);
  r.read({{kOpenDealerCards, &s.openDealerCards, "число открытых карт дилера", 0, 1}});
  r.read({{kBet, &s.bet, "Bet", Sign::Positive}});

  // Kind 0 has no availability to read: standing is always possible.
  for (int k = 1; k <= 3; ++k) r.read({{kExchangeAvailable[k], &s.exchangeAvailable[k]}});
  // The cost of an exchange that is not offered is never used.
  for (int k = 1; k <= 3; ++k) {
    s.exchangeCost[k] = 0;
    if (s.exchangeAvailable[k])
      r.read({{kExchangeCost[k], &s.exchangeCost[k], "Стоимость обмена, обмен" + std::to_string(k),
               Sign::NotNegative}});
  }

  // The lists hold "4".."A", "3".."K" and "2".."Q".
  const int top = r.item(kQualifierLists[0]) + 3;
  const int second = r.item(kQualifierLists[1]) + 2;
  const int third = r.item(kQualifierLists[2]) + 1;
  s.qualifier = HighCardValue(top, second, third);

  for (int k = 0; k <= 3; ++k) r.read({{kAnteNotPaid[k], &s.anteNotPaid[k]}, {kBlindExchange[k], &s.blindExchange[k]}});
  for (int c = 1; c <= 7; ++c)
    r.read({{kAnteBonuses[c - 1], &s.anteBonus[c], std::string("Премия к Ante, ") + kCategoryNames[c - 1]}});
  for (int c = 1; c <= 7; ++c)
    r.read({{kBetPays[c - 1], &s.betPay[c], std::string("Выплаты по Bet, ") + kCategoryNames[c - 1]}});
  // The suits of a rank are modelled one by one: no rank holds more than four.
  for (int rank = 2; rank <= 14; ++rank)
    r.read({{kDeckCounts[rank - 2], &s.deckComposition[rank], "состав колоды, " + std::string(rankText(rank)), 0,
             4}});
  r.read({{kAnteBonusOnLoss, &s.anteBonusOnLoss}});
  // The box lists are read as their item numbers 1..8; when from exceeds to, no pass runs and the
  // deck check below is skipped.
  s.boxesFrom = r.item(kBoxesFrom);
  s.boxesTo = r.item(kBoxesTo);
  r.read({{kAccuracy, &s.accuracy, "точность", 1, kMaxAccuracy}});
  r.read({{kExchangePruning, &s.exchangePruning}, {kWriteFiles, &s.writeFiles}});

  // Every box and the dealer get three cards, and an exchange draws its
  // cards from the rest of the deck.
  if (r.ok() && s.boxesTo >= s.boxesFrom) {
    // With boxesTo 8 and a largestExchange() of 3, needed is 3 * 9 + 3 = 30, so a deck of 29 or
    // fewer cards is refused.
    const int needed = 3 * (s.boxesTo + 1) + s.largestExchange();
    if (s.deckSize() < needed)
      r.refuse("состав колоды", "в колоде " + std::to_string(s.deckSize()) + " карт, а для " +
                                    std::to_string(s.boxesTo) + " бокс(ов), дилера и обмена нужно не меньше " +
                                    std::to_string(needed));
  }
  // The message is the first refusal, including the deck refusal above; SolveThreeCardGame turns
  // nothing into an empty text.
  if (r.ok()) return std::nullopt;
  return r.message();
}

}  // namespace ps
