// The hold'em settings dialog: defaults, the three rule presets and the
// routines of the bet grid and the pay rows.
#include <string>

#include "driver/result_files.h"
#include "driver/settings_callbacks.h"
#include "holdem/holdem_dialog.h"
#include "platform/dialog.h"

namespace ps {

using namespace holdem;

namespace {

using PayRow = std::array<const char*, kHandCategories>;

// One rule preset: everything a choice in list 1316 sets.
struct HoldemPreset {
  const char* blindBetLabel;
  bool blindOn;
  std::array<bool, kStreets> betOn;
  std::array<bool, kStreets> checkAllowed;
  const char* blindStake;
  std::array<const char*, kStreets> betSize;
  int betMinGame, anteMinGame, blindMinGame, minGameForAll;  // list items
  bool onlyOneBet;
  PayRow antePaysNoGame, antePaysGame, blindPaysNoGame, blindPaysGame;
};

constexpr PayRow kCasinoAntePays{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "2.0", "3.0", "10.0", "20.0", "100.0"};
constexpr PayRow kAllZero{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"};
constexpr PayRow kAllOne{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
constexpr PayRow kStraightOrBetterOne{"0.0", "0.0", "0.0", "0.0", "0.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
constexpr PayRow kUltimateBlindPays{"0.0", "0.0", "0.0", "0.0", "0.0", "1.0", "1.5", "3.0", "10.0", "50.0", "500.0"};

// "casinoholdem", "ultimateholdem", "holdembonus" (list items 1, 2, 3).
// Casino hold'em: an ante, a bet of 2 on the flop or a fold, the dealer
// qualifies with fours. Ultimate: ante and blind, a bet of 4 before the flop,
// 2 on the flop, 1 on the river, check allowed before and on the flop.
// Hold'em bonus: bets of 2, 1, 1 before the flop, on the flop and the turn.
constexpr std::array<HoldemPreset, 3> kPresets{{
    {"bet flop втемную", false, {false, true, false, false}, {false, false, false, false}, "0",
     {"0", "2", "0", "0"}, 5, 5, 5, 5, true, kCasinoAntePays, kCasinoAntePays, kAllZero, kAllZero},
    {"bet preflop втемную", true, {true, true, false, true}, {true, true, false, false}, "1",
     {"4", "2", "0", "1"}, 1, 3, 1, 1, true, kAllZero, kAllOne, kAllZero, kUltimateBlindPays},
    {"bet preflop втемную", false, {true, true, true, false}, {false, true, true, false}, "0",
     {"2", "1", "1", "0"}, 1, 1, 1, 1, false, kAllZero, kStraightOrBetterOne, kAllZero, kAllZero},
}};

constexpr std::array<const char*, 3> kVariantNames{"casinoholdem", "ultimateholdem", "holdembonus"};

// The first bet made blind is named after the first street with a bet.
constexpr std::array<const char*, kStreets> kBlindBetLabels{"bet preflop втемную", "bet flop втемную",
                                                            "bet tern втемную", "bet river втемную"};

void setRow(Dialog& d, const std::array<int, kHandCategories>& ids, const PayRow& texts) {
  for (int c = 0; c < kHandCategories; ++c) d.set(ids[c], texts[c]);
}

// Every rule of a preset; the run settings, the Ante column, the "для
// всех" pay edits and the list items stay as they are.
void applyPreset(Dialog& d, const HoldemPreset& p) {
  d.set(kBlindBetLabel, p.blindBetLabel);
  d.set(kMaxPayout, "1000");
  for (int id : kDeckCounts) d.set(id, "4");
  for (int k = 0; k < 2; ++k) {
    d.set(kExchangeAvailable[k], false);
    d.set(kExchangeCost[k], "1.0");
    d.set(kBlindExchange[k], false);
  }
  d.set(kBlindBet, false);
  d.set(kBlindOn, p.blindOn);
  for (int s = 0; s < kStreets; ++s) {
    d.set(kBetOn[s], p.betOn[s]);
    d.set(kCheckAllowed[s], p.checkAllowed[s]);
    d.set(kBetSize[s], p.betSize[s]);
  }
  d.set(kBetOnForAll, false);
  d.set(kCheckForAll, false);
  d.set(kOnlyOneBet, p.onlyOneBet);
  d.set(kBlindStake, p.blindStake);
  d.set(kBetSizeForAll, "0");
  d.set(kBetMinGame, p.betMinGame);
  d.set(kAnteMinGame, p.anteMinGame);
  d.set(kBlindMinGame, p.blindMinGame);
  d.set(kMinGameForAll, p.minGameForAll);
  setRow(d, kBetPays, kAllOne);
  setRow(d, kAntePaysNoGame, p.antePaysNoGame);
  setRow(d, kAntePaysGame, p.antePaysGame);
  setRow(d, kBlindPaysNoGame, p.blindPaysNoGame);
  setRow(d, kBlindPaysGame, p.blindPaysGame);
}

}  // namespace

void PrepareHoldemSettings(Dialog& d) {
  d.set(kVariant, static_cast<int>(kVariantNames.size()), Attr::ItemCount);
  for (int k = 1; k <= static_cast<int>(kVariantNames.size()); ++k) d.set(kVariant, kVariantNames[k - 1], k);
  d.set(kVariant, 1);
  for (int id : {kAnteMinGame, kBlindMinGame, kBetMinGame, kMinGameForAll}) FillMinGameList(d, id, 1);
  applyPreset(d, kPresets[0]);
  d.set(kAnteCheck, false);
  d.set(kBlindCheck, false);
  d.set(kAnteStake, "1");
  for (int id : {kAntePaysGameForAll, kAntePaysNoGameForAll, kBlindPaysGameForAll, kBlindPaysNoGameForAll,
                 kBetPaysForAll})
    d.set(id, "");
  PrepareRunPanel(d);
  d.set(kSimplifiedAlgorithm, true);
  d.set(kExchangePruning, true);
  d.set(kWriteFiles, false);

  for (int id : kDeckCounts) d.bind(id, ClampDeckCounts);
  for (int id : kBetOn) d.bind(id, SetAllBetGrid);
  for (int id : {kBetOnForAll, kCheckForAll, kBetSizeForAll, kMinGameForAll}) d.bind(id, SetAllBetGrid);
  d.bind(kBetPaysForAll, SetAllBetPay);
  for (int id : kAntePaysGame) d.bind(id, SetAllAntePays);
  d.bind(kAntePaysGameForAll, SetAllAntePays);
  d.bind(kAntePaysNoGameForAll, SetAllAntePays);
  for (int id : kBlindPaysGame) d.bind(id, SetAllBlindPays);
  d.bind(kBlindPaysGameForAll, SetAllBlindPays);
  d.bind(kBlindPaysNoGameForAll, SetAllBlindPays);
  d.bind(kVariant, ApplyHoldemVariant);
  d.bind(kClearFiles, ClearResultFiles);
  d.bind(kCompute, SolveHoldemGame);
}

void ApplyHoldemVariant(Dialog& d, int, int) {
  int k = 1;
  d.get(kVariant, k);
  if (k < 1 || k > static_cast<int>(kPresets.size())) k = 1;
  applyPreset(d, kPresets[k - 1]);
  // Only the casino game is offered for several boxes.
  for (int id : {kBoxesFrom, kBoxesTo}) {
    d.set(id, 1);
    d.set(id, k == 1, Attr::Enabled);
  }
}

void SetAllBetGrid(Dialog& d, int id, int) {
  if (id == kBetOnForAll) {
    // The label is left as it was.
    for (int box : kBetOn) d.set(box, d.isChecked(kBetOnForAll));
  } else if (id == kCheckForAll) {
    for (int box : kCheckAllowed) d.set(box, d.isChecked(kCheckForAll));
  } else if (id == kBetSizeForAll) {
    const std::string size = d.text(kBetSizeForAll);
    for (int edit : kBetSize) d.set(edit, std::string_view(size));
  } else if (id == kMinGameForAll) {
    const std::string item = d.text(kMinGameForAll);
    for (int list : {kAnteMinGame, kBlindMinGame, kBetMinGame}) d.set(list, std::string_view(item));
  } else {
    // With no street bet the label names the preflop.
    int first = Preflop;
    for (int s = kStreets - 1; s >= 0; --s)
      if (d.isChecked(kBetOn[s])) first = s;
    d.set(kBlindBetLabel, kBlindBetLabels[first]);
  }
}

void SetAllBlindPays(Dialog& d, int id, int) {
  CopyPayRows(d, id, {kBlindPaysGame, kBlindPaysNoGame, kBlindPaysGameForAll, kBlindPaysNoGameForAll});
}

}  // namespace ps
