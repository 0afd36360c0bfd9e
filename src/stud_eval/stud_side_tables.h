#pragma once
// The three settings of the stud game without joker that live outside its
// settings dialog: the pays of double combinations, the dealer's minimum
// game by Bet size and the open-exchange threshold. They are edited in the
// side dialogs of the stud settings, reset when that dialog opens (and, in
// part, by the rule standards and the joker dialog) and read by the stud
// solver when a computation starts. One process-wide instance:
// studSideTables(); only the window thread touches it.
#include <array>

namespace ps {

// Rows of DoubleCombinationPays: the hand's main combination.
enum FirstCombination : int {
  FirstPair = 0, FirstTwoPairs, FirstTrips, FirstStraight, FirstFlush, FirstFullHouse, FirstQuads,
  FirstStraightFlush, FirstRoyal,
};
// Columns: the second combination the same hand also makes.
enum SecondCombination : int {
  AceKingOnSixCards = 0, SecondPair, SecondTwoPairs, SecondTrips, SecondStraight, SecondFlush,
  SecondFullHouse, SecondQuads, SecondStraightFlush, AceKingOnFiveCards,
};
constexpr int kFirstCombinations = 9;
constexpr int kSecondCombinations = 10;
constexpr int kNotPaid = -1;  // a double-combination cell that pays nothing

// Pays in antes for a second combination, [first][second]; kNotPaid = -1.
// The trips and quads columns have no field and are never set (0).
using DoubleCombinationPays = std::array<std::array<int, kSecondCombinations>, kFirstCombinations>;
// The pay of a cell in antes: a cell that pays nothing counts 0.
inline int doubleCombinationPay(const DoubleCombinationPays& pays, int first, int second) {
  const int pay = pays[first][second];
  return pay < 0 ? 0 : pay;
}
// For the Bet sizes 1..10 (index Bet - 1): an item number 1..30 of the
// "Минимальная игра" list ("Ax" .. "AKQ", "2-2" .. "A-A", "x").
using MinGameByBet = std::array<int, 10>;
// An item number 1..14 of "2-2", "3-3", .., "A-A", "роял": from this holding
// on the dealer's open cards up a blind exchange is made face up. The
// solver compares hand values with 201 + item (a pair 202..214) and takes
// item 14 ("роял") as 1001, above every hand.
using OpenExchangeThreshold = int;

struct StudSideTables {
  DoubleCombinationPays doubleCombinationPays{};
  MinGameByBet minGameByBet{};
  OpenExchangeThreshold openExchangeThreshold = 0;

  // The item of the "Минимальная игра" list for a Bet of 1..10.
  int minGameItemForBet(int bet) const { return minGameByBet.at(bet - 1); }
  // The hand value from which the exchange is made face up.
  double openExchangeHandValue() const {
    return openExchangeThreshold >= 14 ? 1001.0 : 201.0 + openExchangeThreshold;
  }

  // All three to their defaults (each opening of the stud settings dialog).
  void reset();
  // Every double-combination cell that has a field (the stud rule standards).
  void resetDoubleCombinationPays();
  // The columns the joker dialog shows: every one but AceKingOnFiveCards.
  void resetJokerDoubleCombinationPays();
  void resetMinGameByBet();
};

// The defaults.
extern const DoubleCombinationPays kDefaultDoubleCombinationPays;
extern const MinGameByBet kDefaultMinGameByBet;
constexpr OpenExchangeThreshold kDefaultOpenExchangeThreshold = 14;  // "роял"

StudSideTables& studSideTables();

}  // namespace ps
