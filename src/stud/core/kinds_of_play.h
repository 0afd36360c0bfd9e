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

}  // namespace ps
