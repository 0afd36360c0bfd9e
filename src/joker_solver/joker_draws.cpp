// The draws of one kind of play and the value of each final hand.
//
// A drawn multiset weighs C(cards left of its rank, g) for each group of g
// equal ranks, times C(dealerOther, j) / C(unseenOther, j) for its j cards
// that do not go with the open card (the other boxes hold unseen cards the
// dealer cannot have). A flush of the final hand is split off exactly: with
// the kept natural cards of one suit, the drawn natural cards make it in one
// way each (times the ways to draw the jokers) when every one of them is
// still there in that suit and no two share a rank; the rest of the weight
// is the hand without a flush.
#include <algorithm>

#include "common/record.h"
#include "joker_solver/joker_exchange.h"
#include "joker_solver/joker_options.h"
#include "joker_solver/joker_six_cards.h"
#include "stud_eval/hand_values.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

void JokerExchangeSearch::walkDraws(int k, int count) {
  const JokerExchangeSituation& s = *s_;
  const int m = cardsDrawn(k);
  AfterDraw after;
  double drawnWeight = 0;  // every candidate of the kind draws the same multisets
  for (const DrawnRanks& d : tables_.draws[m]) {
    double weight = 1;
    int matching = 0;
    SuitMask drawnSuits = kAllSuits;  // the suits every drawn natural card is still there in
    bool drawnPair = false;
    for (int g = 0; g < d.groups; ++g) {
      const int rank = d.groupRank[g], n = d.groupSize[g];
      weight *= combinations_[rank][n];
      if ((matching_ >> rank) & 1) matching += n;
      if (rank != kJokerCode) {
        drawnSuits &= s.suits[rank];
        drawnPair |= n > 1;
      }
    }
    const double ratio = ratio_[m - matching];
    weight *= ratio;
    drawnWeight += weight;
    if (!(weight > 0)) continue;

    std::copy(s.dealerDeck, s.dealerDeck + 16, after.deck);
    for (int g = 0; g < d.groups; ++g) after.deck[d.groupRank[g]] -= d.groupSize[g];
    after.matchingDrawn = matching;
    after.figures = s.figures;
    if (s.openRank != 0) {
      after.figures.matching -= matching;
      after.figures.dealerOther -= m - matching;
      after.figures.unseenOther -= m - matching;
    } else {
      after.figures.matching = 0;
      after.figures.dealerOther -= m;
      after.figures.unseenOther -= m;
    }
    after.cardsLeft = s.unseen - m;
    if (!simplified_) checkAfterDraw(d, after);
    for (int i = 0; i < count; ++i)
      valueCandidateDraw(candidates_[i], k, d, weight, ratio, drawnSuits, drawnPair, after);
  }
  for (int i = 0; i < count; ++i) candidates_[i].weight = drawnWeight;
}

// The ways of the drawn cards to complete a flush (0: no flush variant),
// and how many of them are spades. Where a joker does not complete four to
// a flush it is a spade: a joker kept or drawn makes a flush only in spades.
double JokerExchangeSearch::flushWays(const Candidate& c, int k, const DrawnRanks& d, SuitMask drawnSuits,
                                      bool drawnPair, double& spadeWays) const {
  spadeWays = 0;
  const int drawnJokers = d.ranks[d.size - 1] == kJokerCode ? d.groupSize[d.groups - 1] : 0;
  if (d.size == 1 && drawnJokers == 1) return 0;  // a joker drawn alone fits any suit
  const bool jokerIsSpade = drawnJokers + c.keptJokers > 0 && o_.rules.plusFourToFlush == 0;
  auto completes = [&](int suit) {
    return !drawnPair && (drawnSuits & suitBit(suit)) && !(jokerIsSpade && suit != 1);
  };
  const double jokerWays = combinations_[kJokerCode][drawnJokers];
  const int t = k <= 5 ? c.keptCount : 4;
  if (c.keptJokers < t && c.flushSuit > 0) {
    if (!completes(c.flushSuit)) return 0;
    if (c.flushSuit == 1) spadeWays = jokerWays;
    return jokerWays;
  }
  if (c.keptJokers == t && c.keptJokers < 4) {
    double ways = 0;
    for (int suit = 1; suit <= 4; ++suit)
      if (completes(suit)) ways += jokerWays;
    if (completes(1)) spadeWays = jokerWays;
    return ways;
  }
  return 0;
}

// Five cards (the rank multiset `index` of the kept ranks and the drawn
// ones), a flush in `flushSuit` or none (0). A straight flush with a joker
// when the joker does not complete one is a flush, unless in spades (the
// suit the joker stands for).
double JokerExchangeSearch::fiveCardValue(int index, bool holdsJoker, int flushSuit) const {
  double v = tables_.values.row(flushSuit ? 1 : 0, s_->jokerRank)[index];
  if (holdsJoker && o_.rules.plusFourToStraightFlush == 0 && static_cast<int>(v / 100) == 9 && flushSuit != 1)
    v = kFlush;
  return v;
}

void JokerExchangeSearch::valueCandidateDraw(Candidate& c, int k, const DrawnRanks& d, double drawWeight,
                                             double ratio, SuitMask drawnSuits, bool drawnPair,
                                             const AfterDraw& after) {
  double spadeWays = 0;
  const double flushWeight = flushWays(c, k, d, drawnSuits, drawnPair, spadeWays) * ratio;
  const bool flushVariant = flushWeight > 0;
  const bool drawnJoker = d.ranks[d.size - 1] == kJokerCode;
  const bool holdsJoker = c.keptJokers > 0 || drawnJoker;
  // A drawn joker counts in the main suit when it may complete a flush.
  const int jokerInSuit = drawnJoker && (o_.rules.plusFourToFlush > 0 || c.flushSuit == 1) ? 1 : 0;
  FinalHand hands[3];
  int n = 0;
  hands[n++].weight = flushVariant ? drawWeight - flushWeight : drawWeight;
  if (k <= 5) {
    int e[5];
    std::merge(c.keptAscending, c.keptAscending + c.keptCount, d.ranks, d.ranks + d.size, e);
    const int index = fiveMultisetIndex(e[0], e[1], e[2], e[3], e[4]);
    // One card to four: its own suit decides; more cards: the variant does.
    hands[0].value = fiveCardValue(index, holdsJoker, k == 1 && c.mainCount + jokerInSuit >= 5 ? c.mainSuit : 0);
    if (flushVariant) {
      // The flushes in spades and in the other suits (they differ only for
      // a straight flush with a joker).
      const double spadeWeight = spadeWays * ratio;
      if (spadeWeight > 0) hands[n++] = {fiveCardValue(index, holdsJoker, 1), spadeWeight, false};
      if (flushWeight > spadeWeight)
        hands[n++] = {fiveCardValue(index, holdsJoker, c.flushSuit > 1 ? c.flushSuit : 2),
                      flushWeight - spadeWeight, false};
    }
  } else {
    const JokerHandRules& rules = tables_.values.rules();
    const int rank = d.ranks[0];
    int six[6];
    std::copy(s_->hand, s_->hand + 5, six);
    auto valueSix = [&](int card, int suited) {
      six[5] = card;
      const double v = jokerSixCardValue(rules, six, suited, c.mainSuit, s_->jokerRank);
      return static_cast<int>(v / 100) == 5 ? std::max(v, 505.0) : v;
    };
    const int plainCard = drawnJoker ? 150 : 10 * rank + (c.mainSuit >= 4 ? 1 : c.mainSuit + 1);
    hands[0].value = valueSix(plainCard, c.mainCount + jokerInSuit);
    if (flushVariant) hands[n++] = {valueSix(10 * rank + c.mainSuit, c.mainCount + 1), flushWeight, false};
  }
  for (int i = 0; i < n; ++i) hands[i].holdsJoker = holdsJoker;

  if (!simplified_) {
    // The suits of the drawn natural cards, for the dealer's flushes.
    SuitMask suits[16];
    std::copy(s_->suits, s_->suits + 16, suits);
    for (int i = 0; i < d.size; ++i) {
      const int rank = d.ranks[i];
      if (rank == kJokerCode) continue;
      const int suit = drawSuit(c.random, suits[rank]);
      if (suit) suits[rank] &= static_cast<SuitMask>(~suitBit(suit));
    }
    query_.deck = after.deck;
    query_.suits = suits;
    query_.dealerOtherCards = after.figures.dealerOther;
    query_.unseenOtherCards = after.figures.unseenOther;
    counter_.count(tables_.dealer, query_);
    ++result_.evaluatorCalls;
  }
  for (int i = 0; i < n; ++i)
    if (hands[i].weight > 0) valueFinalHand(c, k, hands[i], after);
}

// A final hand's bet (or fold) into the candidate's sums: with the
// simplified algorithm from the tables, else against the dealer as the
// candidate's draw left him (counted by valueCandidateDraw()).
void JokerExchangeSearch::valueFinalHand(Candidate& c, int k, const FinalHand& h, const AfterDraw& after) {
  const JokerExchangeSituation& s = *s_;
  const int kind = studKindOf(k);
  const int category = std::clamp(static_cast<int>(h.value / 100), 0, 10);
  c.category[category] += h.weight;
  double E, Q, pN, pW, pL;
  if (simplified_) {
    const int x = o_.jokerComboWithoutAnte == 1 && h.holdsJoker ? 1 : 0;
    int m = 0;  // the open card's rank left, beside an open joker the joker's rank when it matches
    if (s.openRank == kJokerCode && tables_.jokerRankMatchesJoker)
      m = after.deck[s.jokerRank];
    else if (s.openRank != 0)
      m = after.deck[s.openRank];
    const JokerTableCell& cell = block_.at(x, after.deck[kJokerCode], std::clamp(m, 0, 4), h.value);
    E = cell.value, Q = cell.moment, pN = cell.noGame, pW = cell.wins, pL = cell.loses;
  } else {
    const int qualifier = o_.minGameCode[kind];
    const JokerDealerOutcome d = counter_.outcome(h.value, qualifier, setup_.kickerWeight);
    const int notPaid = jokerFinalHandNotPaid(o_, k, h.holdsJoker);
    const JokerBet bet = jokerBet(o_, o_.betPayAfterExchange[kind], notPaid, h.value, d);
    E = bet.value, Q = bet.moment;
    if (o_.insurance == 1 || o_.buyGame == 1) {
      const int buyWithoutAnte = notPaid == 1 || o_.buyWithoutAnte == 1 ? 1 : 0;
      JokerOptionHand hand = jokerOptionHand(h.value, bet, d, after.deck, after.figures, s.openRank,
                                             s.openCardMayBeJoker, qualifier, buyWithoutAnte);
      hand.mayBuy = h.value > 0;
      addInsuranceAndPurchase(setup_, hand, E, Q);
    }
    pN = d.dealerNoGame, pW = d.winShare(), pL = d.lossShare();
  }
  const double foldLoss = o_.foldLossAfterExchange[s.openRank];
  const double w = h.weight;
  if (E > foldLoss || o_.blindExchange[kind] == 1) {
    c.value += w * E;
    c.moment += w * Q;
    c.win[category] += w * pW;
    c.loss[category] += w * pL;
    c.noGame[category] += w * pN;
  } else {
    c.value += w * foldLoss;
    c.moment += w * foldLoss * foldLoss;
    c.fold[category] += w;
  }
}

// The bookkeeping after a draw beside a natural open card.
void JokerExchangeSearch::checkAfterDraw(const DrawnRanks& d, const AfterDraw& after) {
  const JokerExchangeSituation& s = *s_;
  const int B = s.openRank, m = d.size, J = o_.jokerCount, M = o_.showdownsAndJokers;
  const JokerUnseenFigures& f = after.figures;
  if (B >= 2 && B <= 14) {
    const int expected = M * after.deck[kJokerCode] + after.deck[B];
    if (f.matching != expected) diagnostics_->add((FreeLine() << f.matching << expected << B << kCheckMatchingAfterDraw).str());
    const int other = setup_.deckSize + o_.fiftyThirdCard * J - 5 * setup_.boxes - setup_.additionalCards -
                      f.matching - m - 1;
    if (f.dealerOther != other) diagnostics_->add((FreeLine() << f.matching << kCheckMatchingAfterDraw).str());
  }
  if (f.matching + f.unseenOther != after.cardsLeft)
    diagnostics_->add((FreeLine() << kCheckPoolsAfterDraw << (f.matching + f.unseenOther) << f.matching << f.unseenOther
                                  << after.cardsLeft << d.ranks[0] << after.matchingDrawn
                                  << s.figures.dealerOther << s.figures.unseenOther)
                          .str());
  if (o_.informationExchange == 0 && f.unseenOther != f.dealerOther)
    diagnostics_->add((FreeLine() << kCheckPoolsAfterDraw << f.unseenOther << f.dealerOther).str());
}

}  // namespace ps
