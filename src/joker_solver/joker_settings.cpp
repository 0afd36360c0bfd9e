#include "joker_solver/joker_settings.h"

#include <algorithm>
#include <numeric>
#include <string>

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

void convertJokerPays(JokerSettings& s) {
  // A Bet pay becomes the total a win returns: the ante back and the Bet
  // paid at the given multiple.
  for (int c = 1; c < kJokerPayColumns; ++c) {
    s.betPayNoExchange[c] = 1 + s.bet * s.betPayNoExchange[c];
    s.betPayAfterExchange[JokerNoExchange][c] = 1 + s.bet * s.betPayAfterExchange[JokerNoExchange][c];
  }
  for (int k = JokerExchange1; k < kJokerKinds; ++k) s.betPayAfterExchange[k] = s.betPayAfterExchange[JokerNoExchange];
  s.betPayNoExchange[0] = 0;
  for (JokerPayRow& row : s.betPayAfterExchange) row[0] = 0;
}

void negateFoldLosses(JokerSettings& s) {
  // Losses are typed as positive antes and held as the result of folding.
  for (double& loss : s.foldLossBeforeExchange) loss = -loss;
  for (double& loss : s.foldLossAfterExchange) loss = -loss;
}

namespace {

const char* const kRankNames[15] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr int kMostCardsOfRank = 4;  // the dialog keeps every rank at 4 cards or fewer
constexpr const char* kNotComputed = " Расчет не выполнен.";

// The most cards an available kind of play draws (the sixth card: one).
int largestDraw(const JokerSettings& s) {
  int draw = 0;
  for (int k = JokerExchange1; k <= JokerExchange5; ++k)
    if (s.exchangeAvailable[k]) draw = k;
  if (s.exchangeAvailable[JokerSixthCard]) draw = std::max(draw, 1);
  return draw;
}

}  // namespace

std::string CheckJokerSettings(const JokerSettings& s) {
  if (s.accuracy < 1 || s.accuracy > 1000)
    return "Поле \"точность\": " + std::to_string(s.accuracy) + " вне допустимых значений 1..1000." + kNotComputed;
  if (s.pdocFraction < 0 || s.pdocFraction > 1)
    return "Поле \"PDOC, %\": доля джокера среди открытых карт дилера должна быть от 0 до 100 %." +
           std::string(kNotComputed);
  for (int rank = 2; rank <= 14; ++rank) {
    const int n = s.deckComposition[rank];
    if (n < 0 || n > kMostCardsOfRank)
      return "Поле \"состав колоды, " + std::string(kRankNames[rank]) + "\": " + std::to_string(n) +
             " карт; допускается от 0 до 4 карт одного ранга." + kNotComputed;
  }
  if (!s.fiftyThirdCard) {
    // The jokers take the place of cards of their rank ("любая": of every rank).
    for (int rank = 2; rank <= 14; ++rank) {
      if (s.jokerCard != 0 && rank != s.jokerCard) continue;
      if (s.deckComposition[rank] < s.jokerCount)
        return "Поле \"состав колоды, " + std::string(kRankNames[rank]) + "\": " +
               std::to_string(s.deckComposition[rank]) + " карт, а джокеров " + std::to_string(s.jokerCount) +
               ": джокер заменяет карту этого ранга (\"карта- джокер\")." + kNotComputed;
    }
  }
  const int cards = s.deckSize() + (s.fiftyThirdCard ? s.jokerCount : 0);
  const int boxes = s.boxesTo >= s.boxesFrom ? s.boxesTo : 1;
  const int dealt = 5 * boxes + 5 + largestDraw(s);
  if (cards < dealt)
    return "\"состав колоды\": " + std::to_string(cards) + " карт, а нужно " + std::to_string(dealt) +
           " (боксы, дилер и самый большой обмен)." + kNotComputed;
  return {};
}

}  // namespace ps
