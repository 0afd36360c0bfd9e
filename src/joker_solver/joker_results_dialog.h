#pragma once
// The results dialog of the stud game with jokers ("РЕЗУЛЬТАТЫ", resource 112).
#include <array>

namespace ps {

class Dialog;

struct JokerResultsView {
  double expectedValue = 0;      // percent of the ante
  double standardDeviation = 0;  // antes, for the pass's number of boxes
  double noGameProbability = 0;  // a fraction of all hands, shown as such
  double runMinutes = 0;         // from the press of "РАСЧЕТ"
  // The outcome grid by hand category, fractions of all hands: final
  // hands, fold, bet without a dealer game, win, loss.
  std::array<std::array<double, 11>, 5> rows{};
  // By kind of play NoExchange .. SixthCard, in percent; the NoExchange
  // share shown is 100 minus the other six, its gain is not shown.
  std::array<double, 7> kindOfPlayShare{};
  std::array<double, 7> kindOfPlayGain{};
  bool strategyFilesWritten = false;  // this computation wrote "strateg.txt" and "strateg0.txt"
};

// Fills `dialog` (initialised here from resource 112) and binds its buttons;
// the strategy buttons are enabled only when the files were written.
void FillJokerResults(Dialog& dialog, const JokerResultsView& view);

// Fills and runs the dialog modally.
void ShowJokerResults(Dialog& dialog, const JokerResultsView& view);

}  // namespace ps
