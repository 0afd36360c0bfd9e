#pragma once
// The settings of one hold'em computation, as read from the settings dialog.
#include <array>
#include <string>

#include "holdem/holdem_dialog.h"
#include "holdem/holdem_intake.h"
#include "holdem/holdem_payoff.h"

namespace ps {

class Dialog;

// What the player may do on a street: nothing (0), bet or fold (1), bet,
// check or fold (2).
enum StreetModeKind : int { NoBet = 0, BetOrFold = 1, BetCheckOrFold = 2 };

struct HoldemSettings {
  std::array<int, 15> deckComposition{};           // [2..14]: cards per rank, 0..4
  std::array<int, holdem::kStreets> streetMode{};  // `StreetMode` by street
  std::array<double, holdem::kStreets> betSize{};  // the bet of each street, antes
  PayoffRules payoff;                              // pays, Blind stake, minimum games, cap
  int boxesFrom = 1, boxesTo = 1;                  // the range of box counts, one pass each
  int accuracy = 1;                                // repeats of each starting hand (1..1000)
  bool exchangePruning = true;                     // try only the sensible exchanges
  bool simplifiedAlgorithm = true;                 // "быстрый алгоритм": fewer suit samples
  bool writeFiles = false;                         // street files, "exchange.txt", "rezult.txt"
  bool blindBet = false;                           // the first bet is made blind: the always-bet line
  bool onlyOneBet = true;                          // no street bet after a first one
  std::array<bool, 2> exchangeAvailable{};         // exchange of 1 / 2 hole cards after the flop
  std::array<double, 2> exchangeCost{};            // its cost, antes
  std::array<bool, 2> blindExchange{};             // made without seeing the new cards

  int deckSize() const;
  // The first street with a bet, 1 (preflop) .. 4 (river); 5 when none has.
  int firstBetStreet() const;
  // The first bet, antes: the bet of the first street with a bet, 0 when none has.
  double firstBet() const;
  // Only the flop offers a decision, and only bet or fold.
  bool flopBetOrFoldOnly() const;
  // The exchange of hole cards after the flop is valued only for a flop
  // action after which the player decides nothing more (the hand goes to
  // the showdown): a bet on the flop when only one bet is made, or any
  // flop action when neither the turn nor the river offers a bet; and never
  // when the first bet is made blind (no flop is gone through).
  bool exchangeReachable() const;
  // An exchange is offered that these rules never reach: the line the text
  // window gets at "РАСЧЕТ" saying why; empty otherwise.
  std::string unreachableExchangeNote() const;
  // The worst and the best result of a hand under these rules and pays,
  // with the fields that set them: every pay at every stake from no bet to
  // every street's bet, a fold of all of them, the dearer exchange.
  ResultRange resultRange() const;
  // Suits drawn per rank pattern: 1 with "быстрый алгоритм", else 10.
  int suitSamples() const { return simplifiedAlgorithm ? 1 : 10; }
};

// The "casinoholdem" defaults of the dialog.
HoldemSettings DefaultHoldemSettings();

// Reads the settings dialog (resource 115). Empty when the settings can be
// computed, else the refusal naming the first faulty field: a text that is
// not a number, an accuracy outside 1..1000, a deck count that is not a whole
// number in 0..4, a negative stake or cost, a maximum payout that is not
// above 0, a deck too small for the hands dealt.
std::string ReadHoldemSettings(const Dialog& dialog, HoldemSettings& settings);

}  // namespace ps
