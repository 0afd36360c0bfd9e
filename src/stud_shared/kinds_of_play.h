#pragma once
// The kinds of play of the two stud games, numbered as both solvers number
// them: the columns of the settings grid, of the kind-of-play statistics and
// of the exchange statistics. The joker game has the kinds up to SixthCard.
namespace ps {

enum StudKind : int {
  NoExchange = 1, Exchange1, Exchange2, Exchange3, Exchange4, Exchange5, SixthCard,
  SecondExchange, ThirdExchange,
};
constexpr int kStudKinds = 9;

// The sixth card is bought on the one-card exchange's terms: the same
// cost, dealer's minimum game, blind rule and ante rule (either stud game's
// settings).
template <class Settings>
bool sixthCardOnOneCardTerms(const Settings& o) {
  return o.exchangeCost[SixthCard] == o.exchangeCost[Exchange1] && o.minGameCode[SixthCard] == o.minGameCode[Exchange1] &&
         o.blindExchange[SixthCard] == o.blindExchange[Exchange1] && o.anteNotPaid[SixthCard] == o.anteNotPaid[Exchange1];
}

}  // namespace ps
