/*
 * Turns the stud settings dialog into one StudSettings record and checks it. ReadStudSettings
 * reads the fields in dialog order through a FieldReader, with readGrid filling the grid of kinds
 * of play, the pay rows and the fold losses. Some values are rewritten after reading: min-game
 * codes from list items, Bet pay rows copied to later stages, and fold losses negated.
 * checkTogether runs only when every field passed its own check, and it tests the rules that tie
 * fields together. The reader's message is the result.
 */
#include "stud_solver/stud_settings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/card_names.h"
#include "driver/field_reader.h"
#include "stud_shared/stud_control_ids.h"

namespace ps {

// Maps list items to codes by fixed offsets, e.g. item 17 gives 202 and item 29 gives 214; items 0
// and above 30 give nothing, so callers keep the field's previous value.
std::optional<int> minGameCodeOfItem(int item) {
  if (item >= 1 && item <= 7) return item + 5;     // "Ax", "A7" .. "AQ": 6..12
  if (item == 8) return 100;                       // "AK"
  if (item >= 9 && item <= 16) return item + 96;   // "AK5" .. "AKQ": 105..112
  if (item >= 17 && item <= 29) return item + 185; // "2-2" .. "A-A": 202..214
  if (item == 30) return -1;                       // "x": the dealer always qualifies
  return std::nullopt;
}

// Index 0 and index 1 are not ranks, so the sum starts at rank 2.
int StudSettings::deckSize() const {
  return std::accumulate(deckComposition.begin() + 2, deckComposition.end(), 0);
}

// For example, 104 cards give 2 decks and 78 cards give lround(1.5) = 2. A deck of 20 cards rounds
// to 0 and is lifted to 1.
int StudSettings::deckCount() const { return std::max(1, static_cast<int>(std::lround(deckSize() / 52.0))); }

namespace {

// Column captions of the grid and of the pay rows, for messages.
const char* const kKindNames[10] = {"", "без обмена", "обмен1", "обмен2", "обмен3", "обмен4",
                                    "обмен5", "6-я", "2-й обмен", "3-й обмен"};
// By pay column: Empty .. StraightFlush, FiveOfAKind, Royal.
const char* const kPayNames[12] = {"пустая", "А-К", "пара", "2пары", "тройка", "стрит",
                                   "флеш", "фул", "карэ", "с-флеш", "покер", "роял"};
constexpr const char* kRankNames[15] = {"для всех", "", "2", "3", "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K", "A"};
static_assert(holdsRankTexts(kRankNames, 2));

// The dialog's grid columns run from NoExchange; the solver's kinds from 1.
int gridColumn(int kind) { return kind - NoExchange; }

// The fold-loss fields by the dealer's open rank 0 ("для всех"), 2..14.
int foldLossId(const std::array<int, 13>& byRank, int forAll, int rank) {
  // Rank 0 takes the "для всех" field; rank r takes byRank[r - 2], so an ace (14) reads index 12.
  return rank == 0 ? forAll : byRank[rank - 2];
}

void readGrid(FieldReader& r, StudSettings& s) {
  using namespace stud;
  // Availability of the third exchange comes from a control outside the grid columns, so it is
  // read on its own in the next line.
  for (int k = Exchange1; k <= SixthCard; ++k) r.read({{kExchangeAvailable[gridColumn(k)], &s.exchangeAvailable[k]}});
  r.read({{kThirdExchangeAvailable, &s.exchangeAvailable[ThirdExchange]}});
  for (int k = Exchange1; k <= ThirdExchange; ++k)
    r.read({{kExchangeCost[gridColumn(k)], &s.exchangeCost[k], std::string("Стоимость обмена, ") + kKindNames[k],
             Sign::NotNegative}});
  for (int k = NoExchange; k <= ThirdExchange; ++k)
    if (auto code = minGameCodeOfItem(r.item(kMinGame[gridColumn(k)]))) s.minGameCode[k] = *code;
  r.read({{kMinGameDependsOnBet, &s.minGameDependsOnBet}});
  // When the minimum game depends on the Bet, the per-kind codes just read are dropped. A 0 code
  // sends the game to minGameByBetCode at the Bet.
  if (s.minGameDependsOnBet) s.minGameCode.fill(0);
  // The per-Bet items come from the side tables stored in s.side, not from the dialog, so s.side
  // must be set before readGrid runs.
  for (int b = 1; b <= 10; ++b)
    if (auto code = minGameCodeOfItem(s.side.minGameItemForBet(b))) s.minGameByBetCode[b] = *code;
  for (int k = NoExchange; k <= ThirdExchange; ++k) r.read({{kAnteNotPaid[gridColumn(k)], &s.anteNotPaid[k]}});
  for (int k = NoExchange; k <= ThirdExchange; ++k) r.read({{kBlindExchange[gridColumn(k)], &s.blindExchange[k]}});
  for (int k = Exchange1; k <= SixthCard; ++k)
    r.read({{kSecondExchangeAvailable[k - Exchange1], &s.secondExchangeAvailable[k]}});

  for (int c = 0; c < kPayColumns; ++c)
    r.read({{kNoGamePay[c], &s.noGamePayTable[c], std::string("Выплаты при \"нет игры\", ") + kPayNames[c]}});
  r.read({{kNoGamePay[kRoyalPay], &s.royalNoGamePay, "Выплаты при \"нет игры\", роял"}});

  // Columns 0..10 go to betPayTable, and column 11 goes to the royal flush's own field. Row 0 is
  // play without an exchange, and row 1 is play after an exchange.
  for (int c = 0; c < 12; ++c) {
    double& before = c < kPayColumns ? s.betPayTable[0][c] : s.royalBetPay[0];
    double& after = c < kPayColumns ? s.betPayTable[1][c] : s.royalBetPay[1];
    r.read({{kBetPayNoExchange[c], &before, std::string("Выплаты по Bet, без обмена, ") + kPayNames[c]},
            {kBetPayAfterExchange[c], &after, std::string("Выплаты по Bet, после обмена, ") + kPayNames[c]}});
  }
  // Every kind of play after an exchange or a purchase pays the "после обмена" row.
  for (int stage = 2; stage <= 8; ++stage) {
    // These rows are copied only after row 1 is read, so stages 2..8 always equal the "после
    // обмена" row.
    s.betPayTable[stage] = s.betPayTable[1];
    s.royalBetPay[stage] = s.royalBetPay[1];
  }

  // Index 1 is not a rank and has no field, so it keeps its previous value.
  for (int rank = 0; rank <= 14; ++rank) {
    if (rank == 1) continue;
    r.read({{foldLossId(kFoldLossBeforeExchange, kFoldLossBeforeForAll, rank), &s.foldLossBeforeExchange[rank],
             std::string("Потери при пасе, пас до обмена, ") + kRankNames[rank], Sign::NotNegative},
            {foldLossId(kFoldLossAfterExchange, kFoldLossAfterForAll, rank), &s.foldLossAfterExchange[rank],
             std::string("Потери при пасе, пас после обмена, ") + kRankNames[rank], Sign::NotNegative}});
  }
  // Losses are typed as positive antes and held as the signed result of folding.
  for (int rank = 0; rank <= 14; ++rank) {
    // The negation comes after the NotNegative checks, so a typed 3 is held as -3.
    s.foldLossBeforeExchange[rank] = -s.foldLossBeforeExchange[rank];
    s.foldLossAfterExchange[rank] = -s.foldLossAfterExchange[rank];
  }
}

// The rules that tie several fields together.
void checkTogether(FieldReader& r, const StudSettings& s) {
  // Each refusal is recorded in the reader's message and does not stop the later checks.
  if (s.minBet > s.maxBet)
    r.refuse("Mininum Bet", std::to_string(s.minBet) + " больше, чем Maximum Bet (" + std::to_string(s.maxBet) + ")");
  if (s.minBet == 0 && s.minGameDependsOnBet)
    r.refuse("Мин. игра зависит от Bet",
             "для Bet 0 таблица минимальной игры по Bet не задана; выберите Mininum Bet от 1 или снимите флажок "
             "(тогда действует минимальная игра строки)");
  if (s.minBet == 0 && s.switchMode != 0)
    r.refuse("обмен карт между боксами (свич)",
             "поправка антэ после свича делится на Mininum Bet, поэтому свич требует Mininum Bet от 1");
  // The switch is limited to at most one open dealer card, no fixed cards and no simplified
  // algorithm.
  if (s.switchMode != 0) {
    // The switch is simulated by deals of a dealer's card and two boxes,
    // valued from the one-box passes' values of every hand.
    const char* const name = "обмен карт между боксами (свич)";
    if (s.openDealerCards > 1)
      r.refuse(name, "свич считается только с 0 или 1 открытой картой дилера (выбрано " +
                         std::to_string(s.openDealerCards) + ")");
    if (s.playerFixedCard || s.dealerFixedCard)
      r.refuse(name, "свич считается без фиксированных карт игрока и дилера (\"у игрока всегда\", \"у дилера всегда\")");
    if (s.simplifiedAlgorithm) r.refuse(name, "свич считается без упрощенного алгоритма");
  }
  const int size = s.deckSize();
  if (size > 416) r.refuse("состав колоды", std::to_string(size) + " карт, больше восьми колод (416 карт)");
  // An empty box range (boxesTo < boxesFrom) is checked as one box; otherwise the largest count is
  // used. Example: 5 player cards, boxes 1..3, no additional cards and 5 dealer cards make 5*3+0+5
  // = 20 cards dealt.
  const int boxes = s.boxesTo >= s.boxesFrom ? s.boxesTo : 1;
  const int dealt = s.playerCards * boxes + s.additionalCards + s.dealerCards;
  if (size < dealt)
    r.refuse("состав колоды", std::to_string(size) + " карт, а раздается " + std::to_string(dealt) +
                                  " (игроки, дополнительные карты и дилер)");
  // With several decks the dealer's hand is counted as five cards.
  if (s.dealerCards == 6 && s.deckCount() > 1)
    r.refuse("число карт дилера", "6 карт у дилера считаются только с одной колодой (число колод по составу "
                                  "колоды: " + std::to_string(s.deckCount()) +
                                      "); выберите 5 карт у дилера или одну колоду");
}

}  // namespace

// The fields it reads are overwritten; list fields whose item is below 1 keep the values already
// in settings.
std::string ReadStudSettings(const Dialog& d, const StudSideTables& side, StudSettings& s) {
  using namespace stud;
  s.side = side;
  FieldReader r(d);

  r.read({{kMinBet, &s.minBet, "Mininum Bet", 0, 10},
          {kMaxBet, &s.maxBet, "Maximum Bet", 0, 10},
          {kPlayerCards, &s.playerCards, "число карт игрока", 4, 5},
          {kDealerCards, &s.dealerCards, "число карт дилера", 5, 6},
          {kOpenDealerCards, &s.openDealerCards, "открытых карт дилера", 0, 5}});
  r.read({{kDealerDraws, &s.dealerDraws}});
  // Fixed cards: item 1 "x" is none, item n >= 2 is rank n.
  if (int k = r.item(kPlayerFixedCard); k >= 1) s.playerFixedCard = k == 1 ? 0 : k;
  if (int k = r.item(kDealerFixedCard); k >= 1) s.dealerFixedCard = k == 1 ? 0 : k;
  r.read({{kMaxPayout, &s.maxPayout, "максимальная выплата (антэ)", Sign::Positive}});
  // Items 1..3 become AfterSixthCard values 0..2.
  if (int k = r.item(kAfterSixthCard); k >= 1) s.afterSixthCard = k - 1;
  r.read({{kSixthCardAfterExchange1, &s.sixthCardAfterExchange1}, {kNoBluff, &s.noBluff}});

  readGrid(r, s);

  for (int rank = 2; rank <= 14; ++rank)
    r.read({{kDeckComposition[rank - 2], &s.deckComposition[rank], std::string("состав колоды, ") + kRankNames[rank],
             0, 32}});
  r.read({{kDeckCount, &s.deckCountListed, "число колод", 1, 8}});

  // Item 2 marks the purchase of the game and item 3 the purchase after the second exchange; any
  // other item clears both.
  const int buy = r.item(kBuyGame);
  s.buyGame = buy == 2 ? 1 : 0;
  s.buyAfterSecondExchange = buy == 3 ? 1 : 0;
  readPurchaseAndInsurance(r, s);

  r.read({{kViewFourDealerCards, &s.viewFourDealerCards}});
  r.read({{kViewFourDealerCardsCost, &s.viewFourDealerCardsCost, "просмотр 4 карт дилера, стоимость",
           Sign::NotNegative}});
  r.read({{kWrapAroundStraight, &s.wrapAroundStraight},
          {kDeucesBeatAnyPair, &s.deucesBeatAnyPair},
          {kAceKingPaysEven, &s.aceKingPaysEven}});
  // Item 1 gives outcome 0 with tie switch 1; item 2 always wins; item 3 keeps outcome 0 but
  // clears the tie switch; item 4 always loses. Items above 4 act like item 1.
  if (int k = r.item(kAceKingVersusAceKing); k >= 1) {
    s.aceKingOutcome = k == 2 ? 1 : k == 4 ? -1 : 0;
    s.aceKingTieSwitch = k == 3 ? 0 : 1;
    s.aceKingRuleItem = k <= 4 ? k : 1;
  }
  r.read({{kNoOneWayStraightDraw, &s.noOneWayStraightDraw}, {kReturnDiscards, &s.returnDiscards}});

  if (int k = r.item(kSwitchMode); k >= 1) s.switchMode = k - 1;
  r.read({{kSwitchCost, &s.switchCost, "стоимость свича", Sign::NotNegative}});
  // Items 1, 2 and 3 give 0, 1 and -1; any other item keeps the current value.
  switch (r.item(kAnteAfterSwitch)) {
    case 1: s.anteAfterSwitch = 0; break;
    case 2: s.anteAfterSwitch = 1; break;
    case 3: s.anteAfterSwitch = -1; break;
    default: break;
  }

  if (int k = r.item(kBoxesFrom); k >= 1) s.boxesFrom = k;
  if (int k = r.item(kBoxesTo); k >= 1) s.boxesTo = k;
  // Item 1 means no additional cards.
  if (int k = r.item(kAdditionalCards); k >= 1) s.additionalCards = k - 1;
  r.read({{kAccuracy, &s.accuracy, "точность", 1, 1000}});
  r.read({{kExchangePruning, &s.exchangePruning}, {kSimplifiedAlgorithm, &s.simplifiedAlgorithm}});
  if (int k = r.item(kInformationExchange); k >= 1) s.informationExchange = k - 1;
  r.read({{kWriteFiles, &s.writeFiles}, {kDoubleCombinations, &s.doubleCombinations}});

  // The joint rules run only when no field was refused, so they never test values that failed
  // their own check.
  if (r.ok()) checkTogether(r, s);
  return r.message();
}

}  // namespace ps
