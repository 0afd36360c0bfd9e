/*
 * Supplies what the pair tables share: how many pair classes there are, the row label of each
 * class, and whether the sixth-card tables replace the one-card exchange tables. The labels are
 * static tables, picked first by the number of open dealer cards (at most one, or two) and then by
 * long or short form. The returned reference stays valid for the whole run.
 */
#include "stud_solver/strategy/strategy_tables_pairs.h"

#include <array>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/stud_settings.h"

namespace ps {

int pairClassCount(int openDealerCards) { return openDealerCards <= 1 ? 4 : 11; }

const std::string& pairClassLabel(int openDealerCards, int pairClass, bool longForm) {
  // Long and short labels by class, one dealer card and two.
  static const std::array<std::array<std::string, 2>, 5> one{{
      {"", ""}, {"MP,B=2..Q", "MP"}, {"MP,B=A(K)", ""}, {"SP", "SP"}, {"RP", "RP"}}};
  static const std::array<std::array<std::string, 2>, 12> two{{{"", ""},
                                                                {"MP,B1=2..Q", "MP"},
                                                                {"MP,B1=A(K)", ""},
                                                                {"SMP,B1=2..Q", "SMP"},
                                                                {"SMP,B1=A(K)", ""},
                                                                {"SP", "SP"},
                                                                {"RMP,B1=2..Q", "RMP"},
                                                                {"RMP,B1=A(K)", ""},
                                                                {"RSP", "RSP"},
                                                                {"B1=A,B2=K", ""},
                                                                {"MP,B1=B2", "MP,B1=B2"},
                                                                {"SP,B1=B2", "SP,B1=B2"}}};
  // Class 0 is an empty placeholder. The one-card table is read with [] and needs a class of 0..4.
  // The two-card table is read with at(), which throws std::out_of_range past class 11.
  const auto& labels = openDealerCards <= 1 ? one[pairClass] : two.at(pairClass);
  // Index 0 is the long form and index 1 the short one. An empty short label marks a class that
  // callers skip.
  return labels[longForm ? 0 : 1];
}

bool sixthCardStandsForExchange1(const StrategyTableContext& c) {
  // Both conditions must hold: the sixth card is offered at all, and it is offered on one-card
  // terms.
  return c.available(SixthCard) && sixthCardOnOneCardTerms(c.settings);
}

}  // namespace ps
