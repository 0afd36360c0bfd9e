#pragma once
// The three-card settings and results dialogs and the computation behind
// "РАСЧЕТ", and the poker bonus calculator.
#include <array>
#include <optional>
#include <string>

#include "threecard/threecard_menu.h"
#include "threecard/threecard_solver.h"

namespace ps {

class ComputationRun;
class Dialog;

constexpr int kThreeCardSettingsDialog = 123;
constexpr int kThreeCardResultsDialog = 124;
constexpr int kBonusDialog = 121;

// Fills a dialog initialised from resource 123 with its defaults and binds
// its routines (the menu routine does this, then runs it).
void PrepareThreeCardSettings(Dialog& dialog);

// The "для всех" edits of the pay rows: their text, unchanged, into the
// seven edits of the row (1391: the bet pays, 1177: the ante bonuses).
void SetAllThreeCardBetPays(Dialog& dialog, int id, int code);
void SetAllThreeCardAnteBonuses(Dialog& dialog, int id, int code);

// Reads the settings dialog. Nothing when every field reads; otherwise the
// message that names the first faulty field (a text that is not a number,
// an accuracy outside 1..1000, a deck count outside 0..4, a deck too small
// for the cards dealt).
std::optional<std::string> ReadThreeCardSettings(const Dialog& dialog, ThreeCardSettings& settings);

// The computation behind "РАСЧЕТ" (1006): reads the dialog, clears the
// strategy files, runs one pass per box count and shows the results.
void SolveThreeCardGame(Dialog& dialog, int id, int code);

// The passes of one computation for settings already read: one per box
// count, "exchange.txt" and "rezult.txt" when files are written; the
// figures of the last pass. Throws on failure (the driver reports it).
ThreeCardPassFigures ComputeThreeCardGame(const ThreeCardSettings& settings, ComputationRun& run);

// Fills a dialog initialised from resource 124 with the figures of the last
// pass (all zero when no pass ran) and the running time in minutes.
void FillThreeCardResults(Dialog& dialog, const ThreeCardPassFigures& figures, double minutes);

// --- the bonus calculator -----------------------------------------------------

// The fixed probabilities (percent) of the hand categories 0..10 and of a
// pair of each rank 2..14 (index 0 = twos) in a hand of `cards` cards
// (3, 4, 5, 7 or 8).
struct BonusTable {
  std::array<double, 11> category;
  std::array<double, 13> pairRank;
};
const BonusTable& BonusTableFor(int cards);

// The number of cards of item 1..5 of list 1000, and the minimum paying
// hand value of item k of list 1207 (0 for no selection).
int BonusCardsOfItem(int item);
double BonusThresholdOfItem(int item);

// The expected value in percent of the ante: every category paid by its
// pay, except that with a pair as the minimum a pair below it loses the ante.
double BonusExpectedValue(int cards, double threshold, const std::array<double, 11>& pays);

// The routine of lists 1000, 1207 and the eleven pay edits: shows the
// probabilities of the chosen number of cards and the expected value.
void ComputeBonusEv(Dialog& dialog, int id, int code);
// Fills a dialog initialised from resource 121, binds it and computes once.
void PrepareBonusCalculator(Dialog& dialog);

}  // namespace ps
