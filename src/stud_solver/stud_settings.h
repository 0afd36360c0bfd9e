#pragma once
// The stud solver's settings as one record: everything "РАСЧЕТ" reads from the
// settings dialog and its three side tables, read once per computation.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "stud_shared/kinds_of_play.h"
#include "stud_shared/purchase_insurance.h"
#include "stud_eval/stud_side_tables.h"

namespace ps {

class Dialog;

// Kinds of play: StudKind (stud_shared/kinds_of_play.h); kind - 1 is the
// stage that indexes the Bet pay tables.

// Pay columns: the hand categories 0..9, then FiveOfAKind = 10; the royal
// flush has a column of its own (royal* fields).
constexpr int kPayColumns = 11;

// The MinGameCode of a MinGameList item 1..30; nothing for another item.
std::optional<int> minGameCodeOfItem(int item);

// The step after a sixth card ("после покупки 6-й"), items 1..3 of its list.
enum AfterSixthCard : int { ExchangeOneAfterSixth = 0, ExchangeTwoReturnOne = 1, SeventhCard = 2 };

struct StudSettings : PurchaseAndInsurance {
  // Bets, cards, fixed cards.
  int minBet = 2, maxBet = 2;
  int playerCards = 5, dealerCards = 5, openDealerCards = 1;
  bool dealerDraws = false;
  int playerFixedCard = 0, dealerFixedCard = 0;  // 0 = none, else rank 2..14
  double maxPayout = 201;
  int afterSixthCard = 0;  // AfterSixthCard
  bool sixthCardAfterExchange1 = false, noBluff = false;

  // Grid of kinds of play, indexed by StudKind (index 0 unused).
  std::array<bool, 10> exchangeAvailable{};
  std::array<double, 10> exchangeCost{};
  std::array<int, 10> minGameCode{};  // 0 = taken from minGameByBetCode at the Bet
  std::array<int, 11> minGameByBetCode{};
  std::array<bool, 10> anteNotPaid{};
  std::array<bool, 10> blindExchange{};
  std::array<bool, 10> secondExchangeAvailable{};
  bool minGameDependsOnBet = false;
  // Some kind of play goes on to a second exchange.
  bool anySecondExchange() const {
    for (int k = Exchange1; k <= SixthCard; ++k)
      if (secondExchangeAvailable[k]) return true;
    return false;
  }

  // Pays: Bet multiples per stage 0..8 and column; "нет игры" pays in antes.
  std::array<std::array<double, kPayColumns>, 9> betPayTable{};
  std::array<double, 9> royalBetPay{};
  std::array<double, kPayColumns> noGamePayTable{};
  double royalNoGamePay = 0;

  // Fold results (negative antes) by the dealer's open rank 0, 2..14.
  std::array<double, 16> foldLossBeforeExchange{};
  std::array<double, 16> foldLossAfterExchange{};

  // Deck.
  std::array<int, 15> deckComposition{};  // ranks 2..14
  int deckCountListed = 1;                // the "число колод" list

  // The purchase after the second exchange (the rest of the purchase and
  // the insurance: PurchaseAndInsurance).
  int buyAfterSecondExchange = 0;

  // Dealer rules and strategy switches.
  bool viewFourDealerCards = false;
  double viewFourDealerCardsCost = 0.5;
  bool wrapAroundStraight = false, deucesBeatAnyPair = false, aceKingPaysEven = false;
  int aceKingOutcome = 0;    // 1 always win, -1 always lose, else 0
  int aceKingTieSwitch = 1;  // 0 for "всегда ничья"
  int aceKingRuleItem = 1;   // the item of "АК на АК" (1 by the third card .. 4 always lose)
  bool noOneWayStraightDraw = false, returnDiscards = false;

  // Switching.
  int switchMode = 0;  // 0 none, 1 top cards, 2 any cards
  double switchCost = 2;
  int anteAfterSwitch = 0;
  // Deals of the switch simulation per unit of accuracy: fixed by the
  // program (ten thousand batches of a thousand), not read from the dialog;
  // tests deal fewer.
  std::uint64_t switchDealsPerAccuracy = 10'000'000;

  // Run settings.
  int boxesFrom = 1, boxesTo = 1;
  int additionalCards = 0;
  int accuracy = 1;
  bool exchangePruning = true, simplifiedAlgorithm = false;
  int informationExchange = 0;  // 0 full information, 1 showdowns only
  bool writeFiles = true, doubleCombinations = false;

  StudSideTables side;  // the side tables as the computation found them

  // The sum of the deck composition.
  int deckSize() const;
  // The number of decks the computation counts with: the deck's size in
  // decks of 52, rounded, at least 1.
  int deckCount() const;
};

// Reads every control of the stud settings dialog, in the dialog's reading
// order, into `settings`, and checks the values (each field's own rule,
// then the rules that tie fields together: the Bet range, the deck against
// the cards dealt, options that need a Bet of at least 1). Returns an empty
// text when the settings can be computed, else the message for the user
// (naming the field and the rule); then nothing should be computed.
std::string ReadStudSettings(const Dialog& dialog, const StudSideTables& side,
                             StudSettings& settings);

}  // namespace ps
