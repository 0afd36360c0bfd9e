#pragma once
// The settings of the stud game with jokers as one record: everything
// "РАСЧЕТ" reads from the settings dialog, converted as the solver uses it,
// read once per computation.
#include <array>
#include <optional>
#include <string>

#include "stud_shared/joker_controls.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_shared/purchase_insurance.h"

namespace ps {

class Dialog;

// The kinds of play of the joker game run from NoExchange (standing)
// through Exchange1 .. Exchange5 to SixthCard (stud_shared/kinds_of_play.h);
// the per-kind arrays are indexed by them.
template <class T>
using PerKind = std::array<T, SixthCard + 1>;

// A pay by pay column (joker::PayColumn): the hand categories 0..10, then
// the royal flush made with a joker (913) and the natural one (914).
using JokerPayRow = std::array<double, joker::kPayColumns>;

// What a joker makes of the rest of the hand: each the list item minus one.
struct JokerRules {
  int plusHighCard = 0;             // 0 "пустая", 1 a pair of the high card
  int plusPair = 0;                 // 0 a pair, 1 two pairs, 2 three of a kind
  int plusTwoPairs = 0;             // 0 two pairs, 1 a full house
  int plusTrips = 0;                // 0 three, 1 a full house, 2 four of a kind
  int plusQuads = 0;                // 0 four, 1 five of a kind
  int plusFourToStraight = 1;       // 0 nothing, 1 a straight
  int plusFourToFlush = 1;          // 0 nothing, 1 a flush
  int plusFourToStraightFlush = 0;  // 0 a flush, 1 a straight flush
};

// The purchase of a game and the insurance are the base (PurchaseAndInsurance).
struct JokerSettings : PurchaseAndInsurance {
  // Top row.
  int openDealerCards = 1;   // 0 or 1
  int bet = 2;               // the Bet in antes
  int playerFixedCard = 0;   // the player always holds: 0 none, 2..14, 15 the joker
  int dealerFixedCard = 0;   // the dealer always shows: the same codes
  int jokerCount = 1;        // 1, 2 or 4
  int jokerCard = 14;        // the rank the jokers replace: 0 any ("любая"), 2..14
  int fiftyThirdCard = 0;    // 1: the jokers are added to the deck ("53 карта")
  int jokerHasSuitAndRank = 1;  // 0 when "джокер не имеет масти и номинала"
  double pdocFraction = 0;   // PDOC, a fraction
  double maxPayout = 201;    // the largest total a win pays, antes

  // Exchange grid by kind of play (availability and cost from Exchange1 on).
  PerKind<bool> exchangeAvailable{};
  PerKind<double> exchangeCost{};
  PerKind<int> minGameItem{};  // items of JokerMinGameList
  PerKind<int> minGameCode{};  // MinGameCode: 100, 105..112, 202..214
  PerKind<bool> anteNotPaid{};
  PerKind<bool> blindExchange{};
  int noExchangeQualifier = 100;  // minGameCode of standing

  // Pays. The Bet pays are total returns in antes, 1 + Bet x pay (the Empty
  // column 0); every kind after an exchange pays the "после обмена" row.
  JokerPayRow noGamePay{};
  JokerPayRow betPayNoExchange{};
  PerKind<JokerPayRow> betPayAfterExchange{};
  bool jokerComboWithoutAnte = false;

  // Fold results by the dealer's open card (negative antes): 0 the "для
  // всех" value, 2..14 the ranks, 15 the joker.
  std::array<double, 16> foldLossBeforeExchange{};
  std::array<double, 16> foldLossAfterExchange{};

  // Deck: natural cards per rank 2..14 (element 15 gets the jokers at the
  // start of a pass).
  std::array<int, 16> deckComposition{};

  // Computation.
  int boxesFrom = 1, boxesTo = 1;
  int accuracy = 1;
  bool exchangePruning = true, simplifiedAlgorithm = true;
  int informationExchange = 0;  // 1 for "только вскрышки" and "вскрышки и джокеры"
  int showdownsAndJokers = 0;   // 1 for "вскрышки и джокеры"
  bool writeFiles = true;  // the joker game has no double combinations

  JokerRules rules;

  // The natural cards of the deck (the jokers not counted).
  int deckSize() const;
};

// The MinGameCode of an item of JokerMinGameList ("AK" 100, "AK5" .. "AKQ"
// 105..112, "2-2" .. "A-A" 202..214); nothing for another item.
std::optional<int> jokerMinGameCode(int item);

// Reads every setting of the joker settings dialog, in the dialog's reading
// order, into `settings`, converts it as the solver holds it and checks it.
// Returns an empty text when the settings can be computed, else the message
// for the user (naming the field and the rule); then nothing is computed.
std::string ReadJokerSettings(const Dialog& dialog, JokerSettings& settings);

}  // namespace ps
