#include "joker_solver/joker_settings.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/card_names.h"
#include "driver/field_reader.h"
#include "stud_shared/joker_controls.h"

namespace ps {

int JokerSettings::deckSize() const {
  return std::accumulate(deckComposition.begin() + 2, deckComposition.begin() + 15, 0);
}

std::optional<int> jokerMinGameCode(int item) {
  if (item == 1) return 100;                        // "AK"
  if (item >= 2 && item <= 9) return item + 103;    // "AK5" .. "AKQ": 105..112
  if (item >= 10 && item <= 22) return item + 192;  // "2-2" .. "A-A": 202..214
  return std::nullopt;
}

namespace {

using namespace joker;

// Captions of the dialog, for messages.
const char* const kKindNames[8] = {"", "без обмена", "обмен1", "обмен2", "обмен3", "обмен4", "обмен5", "6-я"};
const char* const kPayNames[kPayColumns] = {"пустая", "А-К",  "пара",   "2пары", "тройка",   "стрит",     "флеш",
                                            "фул",    "карэ", "с-флеш", "покер", "роял с j", "роял без j"};
constexpr const char* kCardNames[16] = {"для всех", "", "2", "3", "4", "5", "6", "7",
                                        "8", "9",   "10", "J", "Q", "K", "A", "j"};
static_assert(holdsRankTexts(kCardNames, 2));
constexpr int kMostCardsOfRank = 4;  // the dialog keeps every rank at 4 cards or fewer

// A Bet pay becomes the total a win returns: the ante back and the Bet paid
// at the given multiple. The "после обмена" row holds for every kind after
// an exchange; the Empty column is 0.
void convertJokerPays(JokerSettings& s) {
  for (int c = 1; c < kPayColumns; ++c) {
    s.betPayNoExchange[c] = 1 + s.bet * s.betPayNoExchange[c];
    s.betPayAfterExchange[NoExchange][c] = 1 + s.bet * s.betPayAfterExchange[NoExchange][c];
  }
  for (int k = Exchange1; k <= SixthCard; ++k) s.betPayAfterExchange[k] = s.betPayAfterExchange[NoExchange];
  s.betPayNoExchange[0] = 0;
  for (JokerPayRow& row : s.betPayAfterExchange) row[0] = 0;
}

void negateFoldLosses(JokerSettings& s) {
  // Losses are typed as positive antes and held as the result of folding.
  for (double& loss : s.foldLossBeforeExchange) loss = -loss;
  for (double& loss : s.foldLossAfterExchange) loss = -loss;
}

// The dialog's grid columns run from NoExchange.
int column(int kind) { return kind - NoExchange; }

// The fold-loss field for the dealer's open card 0 ("для всех"), 2..14, 15.
int foldLossId(const std::array<int, 14>& byCard, int forAll, int card) {
  return card == 0 ? forAll : byCard[card - 2];
}

void readGridAndPays(FieldReader& r, JokerSettings& s) {
  for (int k = Exchange1; k <= SixthCard; ++k) r.read({{kExchangeAvailable[column(k)], &s.exchangeAvailable[k]}});
  for (int k = Exchange1; k <= SixthCard; ++k)
    r.read({{kExchangeCost[column(k)], &s.exchangeCost[k], std::string("Стоимость обмена, ") + kKindNames[k],
             Sign::NotNegative}});
  for (int k = NoExchange; k <= SixthCard; ++k) {
    s.minGameItem[k] = r.item(kMinGame[column(k)]);
    if (auto code = jokerMinGameCode(s.minGameItem[k])) s.minGameCode[k] = *code;
  }
  s.noExchangeQualifier = s.minGameCode[NoExchange];
  for (int k = NoExchange; k <= SixthCard; ++k) r.read({{kAnteNotPaid[column(k)], &s.anteNotPaid[k]}});
  for (int k = NoExchange; k <= SixthCard; ++k) r.read({{kBlindExchange[column(k)], &s.blindExchange[k]}});

  for (int c = 0; c < kPayColumns; ++c)
    r.read({{kNoGamePay[c], &s.noGamePay[c], std::string("Выплаты при \"нет игры\", ") + kPayNames[c]}});
  // The Empty column of the Bet rows is hidden and not read.
  for (int c = 1; c < kPayColumns; ++c)
    r.read({{kBetPayNoExchange[c], &s.betPayNoExchange[c], std::string("Выплаты по Bet, без обмена, ") + kPayNames[c]},
            {kBetPayAfterExchange[c], &s.betPayAfterExchange[NoExchange][c],
             std::string("Выплаты по Bet, после обмена, ") + kPayNames[c]}});
  convertJokerPays(s);

  for (int card = 0; card <= 15; ++card) {
    if (card == 1) continue;
    r.read({{foldLossId(kFoldLossBeforeExchange, kFoldLossBeforeForAll, card), &s.foldLossBeforeExchange[card],
             std::string("Потери при пасе, пас до обмена, ") + kCardNames[card], Sign::NotNegative},
            {foldLossId(kFoldLossAfterExchange, kFoldLossAfterForAll, card), &s.foldLossAfterExchange[card],
             std::string("Потери при пасе, пас после обмена, ") + kCardNames[card], Sign::NotNegative}});
  }
  negateFoldLosses(s);
}

void readJoker(FieldReader& r, JokerSettings& s) {
  // "53 карта": the jokers join the deck as cards of their own; the rank
  // code they carry is that of the ace.
  if (int k = r.item(kJokerCard); k >= 1) {
    s.jokerCard = k == 1 ? 0 : k == kJokerCardFiftyThird ? 14 : k;
    s.fiftyThirdCard = k == kJokerCardFiftyThird ? 1 : 0;
  }
  if (int k = r.item(kJokerCount); k >= 1) s.jokerCount = k == 3 ? 4 : k;
  s.jokerHasSuitAndRank = 1 - r.check(kJokerHasNoSuitOrRank);
  double percent = s.pdocFraction * 100;
  r.read({{kPdocPercent, &percent, "PDOC, %", Sign::NotNegative}});
  if (percent > 100) r.refuse("PDOC, %", "доля джокера среди открытых карт дилера больше 100 %");
  s.pdocFraction = percent / 100;
  const std::pair<int, int*> rules[] = {
      {kJokerPlusHighCard, &s.rules.plusHighCard},
      {kJokerPlusPair, &s.rules.plusPair},
      {kJokerPlusTwoPairs, &s.rules.plusTwoPairs},
      {kJokerPlusTrips, &s.rules.plusTrips},
      {kJokerPlusQuads, &s.rules.plusQuads},
      {kJokerPlusFourToStraight, &s.rules.plusFourToStraight},
      {kJokerPlusFourToFlush, &s.rules.plusFourToFlush},
      {kJokerPlusFourToStraightFlush, &s.rules.plusFourToStraightFlush},
  };
  for (const auto& [id, rule] : rules)
    if (int k = r.item(id); k >= 1) *rule = k - 1;
}

// The most cards an available kind of play draws (the sixth card: one).
int largestDraw(const JokerSettings& s) {
  int draw = 0;
  for (int k = Exchange1; k <= Exchange5; ++k)
    if (s.exchangeAvailable[k]) draw = k - NoExchange;
  if (s.exchangeAvailable[SixthCard]) draw = std::max(draw, 1);
  return draw;
}

// The rules that tie several fields together: the jokers and the deck.
void checkDeck(FieldReader& r, const JokerSettings& s) {
  if (!s.fiftyThirdCard) {
    // The jokers take the place of cards of their rank ("любая": of every rank).
    for (int rank = 2; rank <= 14; ++rank) {
      if (s.jokerCard != 0 && rank != s.jokerCard) continue;
      if (s.deckComposition[rank] < s.jokerCount)
        r.refuse(std::string("состав колоды, ") + kCardNames[rank],
                 std::to_string(s.deckComposition[rank]) + " карт этого ранга, а джокеров " +
                     std::to_string(s.jokerCount) + ": джокер заменяет карту своего ранга (\"карта- джокер\")");
    }
  }
  const int cards = s.deckSize() + (s.fiftyThirdCard ? s.jokerCount : 0);
  const int boxes = s.boxesTo >= s.boxesFrom ? s.boxesTo : 1;
  const int dealt = 5 * boxes + 5 + largestDraw(s);
  if (cards < dealt)
    r.refuse("состав колоды", std::to_string(cards) + " карт, а нужно " + std::to_string(dealt) +
                                  " (боксы, дилер и самый большой обмен)");
}

}  // namespace

std::string ReadJokerSettings(const Dialog& d, JokerSettings& s) {
  FieldReader r(d);
  r.read({{kOpenDealerCards, &s.openDealerCards, "число открытых карт дилера", 0, 1},
          {kBet, &s.bet, "Bet", 1, static_cast<int>(kLargestAmount)}});
  // Fixed cards: item 1 "x" is none, item n >= 2 is rank n ("joker" 15).
  if (int k = r.item(kPlayerFixedCard); k >= 1) s.playerFixedCard = k == 1 ? 0 : k;
  if (int k = r.item(kDealerFixedCard); k >= 1) s.dealerFixedCard = k == 1 ? 0 : k;
  r.read({{kMaxPayout, &s.maxPayout, "максимальная выплата (антэ)", Sign::Positive}});

  readGridAndPays(r, s);

  for (int rank = 2; rank <= 14; ++rank)
    r.read({{kDeckComposition[rank - 2], &s.deckComposition[rank], std::string("состав колоды, ") + kCardNames[rank],
             0, kMostCardsOfRank}});

  r.read({{kBuyGame, &s.buyGame}});
  readPurchaseAndInsurance(r, s);
  r.read({{kJokerComboWithoutAnte, &s.jokerComboWithoutAnte}});

  if (int k = r.item(kBoxesFrom); k >= 1) s.boxesFrom = k;
  if (int k = r.item(kBoxesTo); k >= 1) s.boxesTo = k;
  r.read({{kAccuracy, &s.accuracy, "точность", 1, 1000}});
  r.read({{kExchangePruning, &s.exchangePruning}, {kSimplifiedAlgorithm, &s.simplifiedAlgorithm}});
  if (int k = r.item(kInformationExchange); k >= 1) {
    s.informationExchange = k >= 2 ? 1 : 0;
    s.showdownsAndJokers = k == 3 ? 1 : 0;
  }
  r.read({{kWriteFiles, &s.writeFiles}});

  readJoker(r, s);
  if (r.ok()) checkDeck(r, s);
  return r.message();
}

}  // namespace ps
