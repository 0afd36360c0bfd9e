#pragma once
// The Omaha settings dialog "ОМАХА" (resource 116), its results dialog
// (resource 120) and the computation behind "РАСЧЕТ". The ids both share
// with the hold'em dialogs are in holdem_common.h.
#include <string>

#include "holdem/holdem_common.h"
#include "holdem/holdem_intake.h"
#include "omaha/omaha_solver.h"

namespace ps {

class ComputationRun;
class Dialog;

namespace omaha {

constexpr int kSettingsDialog = 116;
constexpr int kResultsDialog = 120;

constexpr int kBet = 1003;
constexpr int kDefaultMinGameItem = 8;  // "7-7"

}  // namespace omaha

// Fills a dialog initialised from resource 116 with its defaults and binds
// its routines (the menu routine does this, then runs it).
void PrepareOmahaSettings(Dialog& dialog);

// Reads the settings dialog into `settings`: empty when every field reads,
// else the message naming the first faulty field (a text that is not a
// number, a Bet or maximum payout not above 0, an amount above 10^6 antes,
// an accuracy outside 1..1000, a deck count outside 0..4 or not whole, a
// deck too small for the cards dealt).
std::string ReadOmahaSettings(const Dialog& dialog, OmahaSettings& settings);

// The worst and the best result of a hand under these pays, with the fields
// that set them: every showdown with the Bet made, and a fold.
ResultRange OmahaResultRange(const OmahaSettings& settings);

// One pass per box count from boxesFrom to boxesTo: the figures of the last
// (all zero but the bet probability, 100 %, when none runs); "rezult.txt"
// gains a line per pass when writeFiles is on.
ShowdownFigures ComputeOmahaGame(const OmahaSettings& settings, ComputationRun& run);

// The computation behind "РАСЧЕТ" (1006).
void SolveOmahaGame(Dialog& dialog, int id, int code);

}  // namespace ps
