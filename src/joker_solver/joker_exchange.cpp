// The kinds of play of a situation, their candidates and the best one.
#include "joker_solver/joker_exchange.h"

#include <algorithm>

namespace ps {

// Fills first/second with 1-based positions and returns how many candidates kind k has: 5 for k =
// 1 and 4 (second is i + 1 there, and layOut reads only first), 10 pairs i < j for k = 2 and 3,
// from (1,2) to (4,5), and the single (1,2) for any other kind; 10 is kMaxCandidates.
int candidatePositions(int k, int first[10], int second[10]) {
  int n = 0;
  switch (k) {
    case 1:
    case 4:
      for (int i = 1; i <= 5; ++i, ++n) first[n] = i, second[n] = i + 1;
      break;
    case 2:
    case 3:
      for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 5; ++j, ++n) first[n] = i, second[n] = j;
      break;
    default:
      first[0] = 1, second[0] = 2, n = 1;
      break;
  }
  return n;
}

JokerExchangeSearch::JokerExchangeSearch(const JokerPassTables& tables)
    : tables_(tables), setup_(tables.setup), o_(tables.setup.options),
      simplified_(tables.setup.options.simplifiedAlgorithm == 1) {}

const JokerExchangeResult& JokerExchangeSearch::search(const JokerExchangeSituation& s,
                                                       const SituationStreams& streams,
                                                       UnitDiagnostics& diagnostics) {
  // The situation and diagnostics are kept by pointer and read by walkDraws() and the valuing
  // methods, so they must live until search() returns.
  s_ = &s;
  streams_ = streams;
  diagnostics_ = &diagnostics;
  result_.best = JokerPlay{};
  // -99 lies above JokerPlay's default value of -100, and finish() replaces it only with a higher
  // ev, so -99 remains only where no candidate of the kind was valued.
  result_.kindValue.fill(-99);
  result_.kindFirst.fill(1);
  result_.kindSecond.fill(1);
  result_.evaluatorCalls = 0;
  if (!anyKind()) return result_;

  // What every kind reads of the situation.
  for (int r = 2; r <= 15; ++r)
    for (int g = 0; g <= 5; ++g) combinations_[r][g] = setup_.binomial(std::max(0, s.dealerDeck[r]), g);
  // ratio_[j] is the chance that j non-matching drawn cards all come from the dealer's pool, e.g.
  // C(40,1)/C(45,1) = 40/45. It is 0 when the unseen pool is too small, and walkDraws() then skips
  // the draw.
  for (int j = 0; j <= 5; ++j) {
    const double below = setup_.binomial(std::max(0, s.figures.unseenOther), j);
    ratio_[j] = below > 0 ? setup_.binomial(std::max(0, s.figures.dealerOther), j) / below : 0.0;
  }
  matching_ = matchingRanks(s.openRank, s.jokerRank, o_.showdownsAndJokers, tables_.jokerRankMatchesJoker);
  pruning_ = JokerPruningHand{};
  // pruning_ uses positions 1..5. Code 150 is a joker, and any other code is 10 x rank + suit.
  for (int i = 0; i < 5; ++i) {
    pruning_.R[i + 1] = s.sorted[i];
    pruning_.rankAt[i + 1] = s.hand[i] == 150 ? kJokerCode : s.hand[i] / 10;
  }
  pruning_.value = s.value;
  pruning_.offPosition = s.offPosition;
  pruning_.openRank = s.openRank;
  pruning_.dealerDeck = s.dealerDeck;
  pruning_.bet = o_.bet;
  pruning_.boxes = setup_.boxes;
  // The dealer query is set up once per situation; valueCandidateDraw() fills in deck, suits and
  // pool sizes for each draw.
  if (!simplified_) {
    query_ = JokerDealerQuery{};
    query_.openRank = s.openRank;
    query_.jokerRank = s.jokerRank;
    setFlushSuits(query_, s.openSuit, o_.rules.plusFourToFlush);
    query_.matchingRanks = matching_;
    query_.otherBoxesRatio = s.openRank != 0 && o_.informationExchange == 1;
  }

  // Kinds are tried in ascending order, and finish() compares with a strict >, so an earlier kind
  // keeps a tie.
  for (int k = 1; k <= kJokerKindsOfPlay; ++k)
    if (setup_.offered[k]) searchKind(k);
  return result_;
}

void JokerExchangeSearch::searchKind(int k) {
  const int count = gatherCandidates(k);
  if (count == 0) return;
  // block_ must be set before walkDraws(), because valueFinalHand() reads it in the simplified
  // algorithm.
  if (simplified_) block_ = tables_.finalHands.block(s_->jokerRank, s_->openRank, k);
  walkDraws(k, count);
  for (int i = 0; i < count; ++i) finish(k, candidates_[i]);
}

// The candidates of kind k that the pruning rules admit, laid out.
int JokerExchangeSearch::gatherCandidates(int k) {
  int first[10], second[10];
  const int all = candidatePositions(k, first, second);
  const double cost = o_.exchangeCost[studKindOf(k)];
  const bool pruning = o_.exchangePruning == 1;
  JokerCandidateFilter filter;
  if (pruning) filter = jokerPreselection(pruning_, o_.rules, k, cost);
  int count = 0;
  for (int i = 0; i < all; ++i) {
    // A candidate must pass both the preselection filter and jokerCandidateAllowed(). Admitted
    // candidates are packed at the front of candidates_, so count can be less than all.
    if (pruning && (!filter.passes(k, first[i], second[i]) ||
                    !jokerCandidateAllowed(pruning_, k, cost, first[i], second[i])))
      continue;
    Candidate& c = candidates_[count++];
    layOut(c, k, first[i], second[i]);
    // The stream is keyed by i, the candidate's place among all of its kind, not by its packed
    // place, so pruning one candidate does not move another's suits.
    if (!simplified_) c.random = streams_.of(candidateOption(k, i));
  }
  return count;
}

// The kept cards (in drawing order) and their suits: the main suit (most
// natural cards, the lower suit on equal counts; jokers join it when they
// may complete a flush, or when it is suit 1, where a joker stands), and
// the suit a flush of the final hand must take.
void JokerExchangeSearch::layOut(Candidate& c, int k, int first, int second) const {
  c.first = first;
  c.second = second;
  c.keptCount = 0;
  // Kept cards are copied in position order, so kept[] keeps the drawing order of hand.
  for (int pos = 1; pos <= 5; ++pos) {
    bool kept;
    switch (k) {
      case 1: kept = pos != first; break;
      case 2: kept = pos != first && pos != second; break;
      case 3: kept = pos == first || pos == second; break;
      case 4: kept = pos == first; break;
      case 5: kept = false; break;
      default: kept = true; break;
    }
    if (kept) c.kept[c.keptCount++] = s_->hand[pos - 1];
  }
  int perSuit[5] = {};
  c.keptJokers = 0;
  for (int i = 0; i < c.keptCount; ++i) {
    const int card = c.kept[i];
    c.keptAscending[i] = card == 150 ? kJokerCode : card / 10;
    if (card == 150)
      ++c.keptJokers;
    else
      ++perSuit[card % 10];
  }
  // keptAscending must be sorted, because std::merge in valueCandidateDraw() needs both of its
  // inputs in order.
  std::sort(c.keptAscending, c.keptAscending + c.keptCount);
  c.mainSuit = 1;
  for (int suit = 2; suit <= 4; ++suit)
    if (perSuit[suit] > perSuit[c.mainSuit]) c.mainSuit = suit;
  c.mainCount = perSuit[c.mainSuit];
  if (c.keptJokers >= 4) {
    c.mainSuit = 1;
    c.mainCount += c.keptJokers;
  } else if (c.keptJokers >= 1 && (o_.rules.plusFourToFlush > 0 || c.mainSuit == 1)) {
    c.mainCount += c.keptJokers;
  }
  // Kinds 1 and 6 need four toward a flush among the kept cards. The other kinds need every kept
  // natural card in one suit, e.g. two hearts kept by k = 3. With no kept natural card, flushSuit
  // is 0.
  if (k == 1 || k == 6) {
    c.flushSuit = c.mainCount >= 4 ? c.mainSuit : 0;
  } else {
    const int naturals = c.keptCount - c.keptJokers;
    c.flushSuit = naturals > 0 && perSuit[c.mainSuit] == naturals ? c.mainSuit : 0;
  }
  // candidates_ is reused across kinds and situations, so all sums start again from zero.
  c.weight = c.value = c.moment = 0;
  c.category = c.win = c.loss = c.noGame = c.fold = CategoryRow{};
}

// The candidate's value net of the kind's cost; the best of its kind and
// of all kinds (an earlier candidate keeps a tie).
void JokerExchangeSearch::finish(int k, Candidate& c) {
  if (!(c.weight > 0)) return;  // nothing could be drawn
  const double cost = o_.exchangeCost[studKindOf(k)];
  // ev is the mean value per unit of drawn weight, net of the kind's cost.
  const double ev = c.value / c.weight - cost;
  const int kind = studKindOf(k);
  if (ev > result_.kindValue[kind]) {
    result_.kindValue[kind] = ev;
    result_.kindFirst[kind] = c.first;
    result_.kindSecond[kind] = c.second;
  }
  JokerPlay& best = result_.best;
  if (!(ev > best.value)) return;
  best.value = ev;
  // With X the value, E[(X - cost)^2] = E[X^2] - 2 cost E[X] + cost^2. Since E[X] = ev + cost,
  // this equals E[X^2] - cost(cost + 2 ev).
  best.moment = c.moment / c.weight - cost * (cost + 2 * ev);
  best.kind = kind;
  best.first = c.first;
  best.second = c.second;
  for (std::size_t cat = 0; cat < c.category.size(); ++cat) {
    best.category[cat] = c.category[cat] / c.weight;
    best.win[cat] = c.win[cat] / c.weight;
    best.loss[cat] = c.loss[cat] / c.weight;
    best.noGame[cat] = c.noGame[cat] / c.weight;
    best.fold[cat] = c.fold[cat] / c.weight;
  }
}

}  // namespace ps
