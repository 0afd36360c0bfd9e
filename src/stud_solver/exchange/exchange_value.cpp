// The value of one exchange candidate (or of the sixth card): every
// non-decreasing multiset of ranks the new cards can have, weighted by its
// card combinations; suits are not enumerated: the new cards take a nominal
// suit and a flush enters as a second alternative with its exact weight (one
// card of each new rank in the flush suit), or, for all five cards new, as
// fixed shares and the generic values of a flush and a straight flush. Each
// final hand is valued against the dealer at every Bet size, folded where
// folding is better and allowed, and averaged.
#include <algorithm>

#include "common/record.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_eval/hand_values.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

namespace {

// Random suits that would make a flush of a drawn hand are drawn again, at
// most this often.
constexpr int kMaxSuitRedraws = 64;

int suitAfter(int suit) { return suit % 4 + 1; }

bool drawsRandomSuits(int kind, int secondExchange) {
  return secondExchange && (kind == Exchange2 || kind == Exchange3 || kind == Exchange4);
}

// The product over each run of t equal ranks r of C(counts(r), t).
template <typename Count>
double runProduct(const BinomialTable& C, const int* ranks, int m, Count&& count) {
  double w = 1;
  for (int i = 0; i < m;) {
    const int r = ranks[i];
    int t = 0;
    while (i < m && ranks[i] == r) ++t, ++i;
    w *= C(count(r), t);
  }
  return w;
}

}  // namespace

void ExchangeSearch::startCandidate(Candidate& c, int index) {
  const ExchangeSituation& s = *s_;
  const KindTerms& k = *c.terms;
  int perSuit[5] = {};
  for (int i = 0; i < c.keptCount; ++i) ++perSuit[c.kept[i] % 10];
  c.maxSuit = 1;
  c.maxSuitCount = 0;
  for (int su = 1; su <= 4; ++su)
    if (perSuit[su] > c.maxSuitCount) {
      c.maxSuitCount = perSuit[su];
      c.maxSuit = su;
    }
  switch (c.kind) {
    case Exchange1:
    case SixthCard:
      // Cards enough of one suit for a flush, or for a flush draw that a
      // further exchange could complete.
      c.flushSuit =
          c.maxSuitCount >= 4 - k.secondExchange - o_.exchangeAvailable[ThirdExchange] ? c.maxSuit : 0;
      break;
    case Exchange5: c.flushSuit = 0; break;
    default: c.flushSuit = c.keptCount > 0 && c.maxSuitCount == c.keptCount ? c.maxSuit : 0; break;
  }

  unseenRanks_ = s.unseenRanks;
  unseenSuits_ = s.unseenSuits;
  unseenTotal_ = s.unseenTotal;
  poolA_ = s.poolA;
  poolB_ = s.poolB;
  // With returned discards the unseen cards are the candidate's own, and so
  // are its further stages' Bet loops.
  if (o_.returnDiscards) stageBets_.clear();
  if (o_.returnDiscards && !k.sixth) {
    // The thrown cards go back to the deck the new cards are drawn from.
    const bool openRanksApart = s.openDealerCards == 1 || s.openDealerCards == 2;
    for (int i = 0; i < c.discardCount; ++i) {
      const int r = c.discards[i] / 10;
      ++unseenRanks_[r];
      ++unseenSuits_[cardCountIndex(r, c.discards[i] % 10)];
      ++unseenTotal_;
      if (!openRanksApart || (r != s.b1 && r != s.b2)) {
        ++poolA_;
        ++poolB_;
      }
    }
  }
  query_.unseenCount = s.dealerSuitUnseen - 0.235 * k.m;
  query_.anteNotPaid = k.anteNotPaid;
  random_ = streams_.of(static_cast<std::uint64_t>(c.kind) * 64 + index);
  firstKind_ = c.kind;
}

template <int M>
void ExchangeSearch::walkMultisets(Candidate& c) {
  const BinomialTable& C = t_.binomial;
  const int b1 = s_->b1, b2 = s_->b2;
  const std::vector<Multiset>& sets = sets_.bySize[M];
  // The hand-value look-up of the next multiset is started while this one
  // is valued (the tables are far larger than the caches).
  int next[5];
  for (int i = 0; i < c.keptCount; ++i) next[i] = c.keptRanks[i];
  const bool fiveCards = !c.terms->sixth;
  // The other boxes' cards the player does not know may be among the new
  // cards: the chance that they are not, by the new cards of the open ranks.
  double poolRatios[M + 1];
  for (int d = 0; d <= M; ++d) {
    const double unknown = C(poolB_, M - d);
    poolRatios[d] = unknown > 0 ? C(poolA_, M - d) / unknown : 0.0;
  }
  for (std::size_t index = 0; index < sets.size(); ++index) {
    const Multiset& set = sets[index];
    if (fiveCards && index + 1 < sets.size()) {
      for (int i = 0; i < M; ++i) next[c.keptCount + i] = sets[index + 1].ranks[i];
      t_.hands.prefetch(0, next[0], next[1], next[2], next[3], next[4]);
    }
    multisetIndex_ = static_cast<int>(index);
    int openRankNew = 0;
    for (int i = 0; i < M; ++i) openRankNew += (set.ranks[i] == b1 || set.ranks[i] == b2) ? 1 : 0;
    const double poolRatio = poolRatios[openRankNew];
    const double weight = poolRatio * runProduct(C, set.ranks, M, [&](int r) { return unseenRanks_[r]; });
    if (!(weight > 0)) continue;  // a rank with too few cards left
    valueDraw(c, set, weight, poolRatio, openRankNew);
  }
}

void ExchangeSearch::walkReplacements(Candidate& c) {
  switch (c.terms->m) {
    case 1: walkMultisets<1>(c); break;
    case 2: walkMultisets<2>(c); break;
    case 3: walkMultisets<3>(c); break;
    case 4: walkMultisets<4>(c); break;
    default: walkMultisets<5>(c); break;
  }
}

// The alternatives of a draw: 1, the new cards off the flush suit; 2, also
// all of them in it.
int ExchangeSearch::drawAlternatives(const Candidate& c, const Multiset& set) const {
  const KindTerms& k = *c.terms;
  const int m = k.m;
  const int* newRanks = set.ranks;
  int alternatives = 1;
  if (c.kind == Exchange5) {
    if (k.secondExchange && set.pairs <= 1) alternatives = 2;
  } else if (c.flushSuit > 0) {
    alternatives = 2;
    for (int i = 0; i < m; ++i) {
      const int left = unseenSuits_[cardCountIndex(newRanks[i], c.flushSuit)];
      // With one deck two new cards of one rank never share a suit.
      if (left < 1 || (i > 0 && newRanks[i] == newRanks[i - 1] && (left < 2 || t_.setup.deckCount == 1)))
        alternatives = 1;
    }
  }
  return alternatives;
}

// Random suits of the new cards, where a second exchange will read them:
// each among the suits still left of its rank. False when a rank has none
// left: the draw cannot be dealt.
bool ExchangeSearch::drawNewSuits(const Candidate& c, const int* newRanks, int m, int alternatives,
                                  int* newSuits) {
  for (int attempt = 0; attempt < kMaxSuitRedraws; ++attempt) {
    drawSuits_ = unseenSuits_;
    for (int i = 0; i < m; ++i) {
      int available[4], n = 0;
      for (int su = 1; su <= 4; ++su)
        if (drawSuits_[cardCountIndex(newRanks[i], su)] > 0) available[n++] = su;
      if (n == 0) return false;
      newSuits[i] = available[random_.below(n)];
      --drawSuits_[cardCountIndex(newRanks[i], newSuits[i])];
    }
    // A flush is counted by the second alternative: draw again the
    // suits that made one, while another card of a new rank is left.
    if (alternatives != 2) break;
    bool flush = true, otherCard = false;
    for (int i = 0; i < m; ++i) {
      flush = flush && newSuits[i] == c.flushSuit;
      otherCard = otherCard || unseenRanks_[newRanks[i]] > 1;
    }
    if (!(flush && otherCard)) break;
  }
  return true;
}

void ExchangeSearch::valueDraw(Candidate& c, const Multiset& set, double weight, double poolRatio,
                               int openRankNew) {
  const ExchangeSituation& s = *s_;
  const KindTerms& k = *c.terms;
  const int m = k.m;
  const int* newRanks = set.ranks;
  openRankNew_ = openRankNew;
  afterDraw_ = unseenRanks_;
  for (int i = 0; i < m; ++i) --afterDraw_[newRanks[i]];

  // Alternatives: the new cards off the flush suit, and all of them in it.
  const int alternatives = drawAlternatives(c, set);

  // Random suits, where a second exchange will read them.
  int newSuits[5] = {1, 1, 1, 1, 1};
  if (drawsRandomSuits(c.kind, k.secondExchange) && !drawNewSuits(c, newRanks, m, alternatives, newSuits)) return;
  c.weightSum += weight;

  if (o_.returnDiscards && !k.sixth) {
    // The dealer's hidden cards cannot be cards the player threw.
    for (int i = 0; i < c.discardCount; ++i) --afterDraw_[c.discards[i] / 10];
    unseenAfter_ = 0;
    for (int r = 2; r <= 14; ++r) unseenAfter_ += afterDraw_[r];
  } else {
    unseenAfter_ = unseenTotal_ - m;
  }
  setDealerPools(c, openRankNew, k.sixth ? newRanks[0] : 0);

  const double flushWeight =
      (t_.setup.deckCount == 1 || c.flushSuit == 0)
          ? 1.0
          : runProduct(t_.binomial, newRanks, m, [&](int r) { return unseenSuits_[cardCountIndex(r, c.flushSuit)]; });
  const double flushPart = flushWeight * poolRatio;

  FinalHand& h = hand_;
  for (int i = 0; i < c.keptCount; ++i) h.cards[i + 1] = c.kept[i];
  // The ranks for the hand-value look-up, in any order: the kept ones, then
  // the new ones with the last multiset rank last, the one that changes
  // from multiset to multiset, so that successive look-ups stay close
  // (six with the sixth card, valued by the six-card rules).
  int ranks[6];
  for (int i = 0; i < c.keptCount; ++i) ranks[i] = c.keptRanks[i];
  for (int i = 0; i < m; ++i) ranks[c.keptCount + i] = newRanks[i];
  const int firstNew = c.keptCount + 1;
  const int b1 = s.b1;
  double w = weight;
  for (int a = 1; a <= alternatives; ++a) {
    if (k.sixth) {
      const int r = newRanks[0];
      const double suited = unseenSuits_[cardCountIndex(r, c.maxSuit)] * poolRatio;
      const int suit = a == 1 ? suitAfter(c.maxSuit) : c.maxSuit;
      w = a == 1 ? weight - (alternatives == 2 ? suited : 0.0) : suited;
      h.cards[6] = 10 * r + suit;
      h.flushCount = c.maxSuitCount + (a == 2 ? 1 : 0);
      h.maxSuit = c.maxSuit;
      h.flushNewRank = a == 2 ? r : 0;
      int six[6];
      for (int i = 0; i < 6; ++i) six[i] = h.cards[i + 1];
      const SixCardHand sixHand = valueSixCardHand(six, h.flushCount, c.maxSuit, afterDraw_, sixRules_);
      h.handValue = sixHand.value;
      h.doublePay = sixHand.doublePay;
      h.giveUpCard = sixHand.giveUpCard;
      if ((sixHand.giveUpCard == 0 && sixHand.pairCount < 4) || sixHand.value < 0) {
        FreeLine line;
        for (int i = 1; i <= 6; ++i) line << sixHand.cards[i];
        line << b1 << sixHand.giveUpCard << (sixHand.value < 0 ? kCheckSixCardsValue : kCheckSixCardsGiveUp);
        diag_->add(line);
      }
      valueFinalHand(c, w);
      continue;
    }
    switch (c.kind) {
      case Exchange1:
        w = a == 1 ? weight - (alternatives == 2 ? flushPart : 0.0) : flushPart;
        h.flushCount = c.maxSuitCount + (a == 2 ? 1 : 0);
        h.maxSuit = c.maxSuit;
        newSuits[0] = a == 1 ? suitAfter(c.maxSuit) : c.maxSuit;
        h.flushNewRank = a == 2 ? newRanks[0] : 0;
        break;
      case Exchange5: {
        const bool pair = set.pairs > 0;
        if (a == 1)
          w = weight * (alternatives == 2 ? (pair ? 0.96875 : 0.9375) : (pair ? 1.0 : 0.99609375));
        else
          w *= pair ? 1.0 / 31 : 0.0625;
        h.flushCount = a == 1 ? 0 : 4;
        h.maxSuit = 1;
        break;
      }
      default:
        w = a == 1 ? weight - (alternatives == 2 ? flushPart : 0.0) : flushPart;
        h.flushCount = a == 1 ? 0 : 5;
        h.maxSuit = c.flushSuit;
        if (a == 2)
          for (int i = 0; i < m; ++i) newSuits[i] = c.flushSuit;
        break;
    }
    // The new cards after the kept ones, highest first.
    for (int i = 0; i < m; ++i) h.cards[firstNew + i] = 10 * newRanks[m - 1 - i] + newSuits[m - 1 - i];
    if (h.flushCount == 0 && drawsRandomSuits(c.kind, k.secondExchange)) {
      // The random suits decide the flush count and its suit.
      int perSuit[5] = {};
      for (int i = 1; i <= 5; ++i) ++perSuit[h.cards[i] % 10];
      h.maxSuit = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
      h.flushCount = perSuit[h.maxSuit];
    }
    const int flush = h.flushCount == 5 ? 1 : 0;
    h.handValue = t_.hands.handValue(flush, ranks[0], ranks[1], ranks[2], ranks[3], ranks[4], b1);
    h.doublePay = o_.doubleCombinations ? t_.hands.doublePay(flush, ranks[0], ranks[1], ranks[2], ranks[3], ranks[4])
                                        : 0.0;
    if (c.kind == Exchange5 && a == 1 && alternatives == 1 && t_.setup.deckCount > 1) {
      // Several decks: a pair, trips or two pairs may be suited too; that
      // flush comes with the generic values.
      const int category = static_cast<int>(h.handValue / 100);
      const DealerRules& rules = t_.dealerRules;
      if (set.pairs == 1) w *= 1 - rules.pairFlushShare;
      if (set.pairs == 2 && category == Trips) w *= 1 - rules.tripsFlushShare;
      if (set.pairs == 2 && category == TwoPairs) w *= 1 - rules.twoPairsFlushShare;
    }
    valueFinalHand(c, w);
  }
}

// The dealer's pools after the new cards: the cards of the other ranks
// really left and as the player knows them, and the open ranks' cards.
void ExchangeSearch::setDealerPools(const Candidate& c, int openRankNew, int sixthRank) {
  const ExchangeSituation& s = *s_;
  const int n = s.openDealerCards, m = c.terms->m;
  DealerSituation& d = ctx_.situation;
  if (n == 1 || n == 2) {
    d.openRankPool = afterDraw_[s.b1] + (n == 2 ? (1 - s.equalOpenRanks) * afterDraw_[s.b2] : 0);
    d.dealerPool = s.poolA - m + openRankNew;
    d.unseenPool = s.poolB - m + openRankNew;
    if (d.unseenPool + d.openRankPool != unseenAfter_)
      diag_->add(FreeLine() << kCheckPoolsAfterDraw << (d.unseenPool + d.openRankPool) << d.openRankPool << d.unseenPool
                            << unseenAfter_ << sixthRank << openRankNew);
  } else {
    d.openRankPool = 0;
    d.dealerPool = s.poolA - m;
    d.unseenPool = s.poolB - m;
    if ((n == 3 || n == 4) && d.unseenPool != unseenAfter_)
      diag_->add(FreeLine() << kCheckPoolsAfterDraw << d.unseenPool << s.unseenTotal);
  }
}

// The best Bet for the final hand, the fold where it is better and allowed,
// a further exchange where it is worth more, and the hand's share of the
// candidate's sums.
void ExchangeSearch::valueFinalHand(Candidate& c, double weight) {
  const KindTerms& k = *c.terms;
  FinalHand& h = hand_;
  PlayedBet played;
  played.handValue = h.handValue;
  played.doublePay = h.doublePay;
  if (tabled(0, c.kind)) {
    lookUpBets(0, c.kind, afterDraw_, played);
  } else if (reuseBets_) {
    PlayedBets& kept = playedBets_[multisetIndex_];
    if (kept.generation != generation_) {
      kept.generation = generation_;
      kept.count = 0;
    }
    const PlayedBet* found = nullptr;
    for (int i = 0; i < kept.count && !found; ++i)
      if (kept.bets[i].handValue == h.handValue && kept.bets[i].doublePay == h.doublePay) found = &kept.bets[i];
    if (found) {
      played = *found;
    } else {
      playBets(k, ctx_, query_, played);
      if (kept.count < 4) kept.bets[kept.count++] = played;
    }
  } else {
    playBets(k, ctx_, query_, played);
  }
  HandPlay play = decide(k, played);

  PlayShares& p = c.sums;
  // (The further sums are formed only where a second exchange is offered:
  // clearing them costs more than the rest of a plain hand's bookkeeping.)
  bool furtherTaken = false;
  if (k.secondExchange) {
    FurtherSums further;
    furtherTaken = secondExchange(c, weight, play, further);
    // The second exchange's final hands in place of this one.
    for (int cat = 0; furtherTaken && cat < 11; ++cat) {
      p.finalCategory[cat] += weight * further.category[cat];
      p.win[cat] += weight * further.win[cat];
      p.loss[cat] += weight * further.loss[cat];
      p.noGame[cat] += weight * further.noGame[cat];
      p.fold[cat] += weight * further.fold[cat];
    }
  }
  if (!furtherTaken) {
    const int cat = play.category;
    p.finalCategory[cat] += weight;
    if (play.folds) {
      p.fold[cat] += weight;
    } else {
      p.win[cat] += weight * play.wins;
      p.loss[cat] += weight * play.losses;
      p.noGame[cat] += weight * play.noGame;
    }
  }
  c.evSum += weight * play.value;
  c.m2Sum += weight * play.m2;
}

// Play or fold: the player plays when playing loses less than folding,
// or when a blind exchange obliges him (the dealer's open cards below the
// open-exchange threshold); without bluffing a hand below the dealer's
// qualifier at the largest Bet folds, whichever Bet would be chosen.
ExchangeSearch::HandPlay ExchangeSearch::decide(const KindTerms& k, const PlayedBet& played) const {
  const ExchangeSituation& s = *s_;
  const double foldValue = foldAfter_[s.b1];
  bool plays = foldValue < played.value || (k.blind && s.dealerOpenValue < t_.setup.openExchangeCode);
  if (plays && o_.noBluff && withDeucesRule(played.handValue, o_.deucesBeatAnyPair) < k.qualifier[o_.maxBet])
    plays = false;
  HandPlay r;
  r.handValue = played.handValue;
  r.folds = !plays;
  r.value = plays ? played.value : foldValue;
  r.m2 = plays ? played.m2 : foldValue * foldValue;
  r.wins = played.wins;
  r.losses = played.losses;
  r.noGame = played.dealerNoGame;
  r.category = std::clamp(static_cast<int>(played.handValue / 100), 0, 10);
  return r;
}

// The best Bet for the hand in `out` (its value and double pay set), asked
// of the evaluator with `query` in `context`.
void ExchangeSearch::playBets(const KindTerms& k, const DealerOutcomeContext& context, DealerQuery& query,
                              PlayedBet& out) {
  query.playerHandValue = out.handValue;
  query.doubleCombinationPay = out.doublePay;
  out.value = -999;
  out.m2 = 0;
  // The dealer's hands are counted once per qualifier and each Bet's play
  // value priced from the count; then the Bets chosen are priced in full:
  // the outcomes are those of the first Bet or of the last that raised the
  // value, the second moment that of the last that raised it.
  counts_.clear();
  const auto setBet = [&](int bet) {
    query.dealerQualifier = k.qualifier[bet];
    query.betSize = bet;
    query.winPays = &k.pays[bet];
    query.royalWinPay = k.royalPay[bet];
  };
  // With one qualifier for the range and only the pays in play, the Bets
  // differ by their own pays alone.
  setBet(o_.minBet);
  const DealerCount& first = counts_.at(t_.dealer, context, query);
  const bool plain = k.oneQualifier && t_.dealer.pricesPlainly(context, first);
  const dealer::BetValues plainValues = plain ? t_.dealer.betValues(context, query, first) : dealer::BetValues{};
  dealer::BetChoice choice;
  choice.best = out.value;
  if (plain) {
    // Where the value rises or falls with the Bet for sure, its best is at
    // an end of the range; else a tight loop over locals prices every Bet.
    const int column = plainValues.royal ? kPayColumns : plainValues.category;
    const int end = o_.maxBet - o_.minBet >= 2
                        ? plainValues.monotoneBest(o_.minBet, o_.maxBet, k.winPay(o_.minBet, column),
                                                   k.winPay(o_.maxBet, column), k.leastPayStep[column],
                                                   k.mostPayStep[column])
                        : -1;
    const double endValue = end >= 0 ? plainValues.at(end, k.pays[end], k.royalPay[end]) : 0.0;
    if (end >= 0 && endValue > choice.best) {
      choice.best = endValue;
      choice.valueBet = choice.outcomeBet = end;
    } else {
      for (int bet = o_.minBet; bet <= o_.maxBet; ++bet)
        choice.consider(bet, plainValues.at(bet, k.pays[bet], k.royalPay[bet]));
    }
  } else {
    for (int bet = o_.minBet; bet <= o_.maxBet; ++bet) {
      setBet(bet);
      choice.consider(bet, t_.dealer.priceValue(context, query, counts_.at(t_.dealer, context, query)));
    }
  }
  const double best = choice.best;
  const int valueBet = choice.valueBet, outcomeBet = choice.outcomeBet;
  if (o_.maxBet >= o_.minBet) result_.evaluatorCalls += static_cast<std::uint64_t>(o_.maxBet - o_.minBet + 1);
  out.value = best;
  if (outcomeBet < 0) return;
  setBet(outcomeBet);
  const DealerResult r = t_.dealer.price(context, query, counts_.at(t_.dealer, context, query));
  out.wins = r.outcomes.winShare();
  out.losses = r.outcomes.lossShare();
  out.dealerNoGame = r.outcomes.dealerNoGame;
  if (valueBet == outcomeBet) {
    out.m2 = r.playSecondMoment;
  } else if (valueBet >= 0) {
    setBet(valueBet);
    out.m2 = t_.dealer.price(context, query, counts_.at(t_.dealer, context, query)).playSecondMoment;
  }
}

void ExchangeSearch::lookUpBets(int stage, int kind, const RankCounts& unseen, PlayedBet& out) const {
  const ExchangeSituation& s = *s_;
  const SimplifiedCell& cell =
      t_.simplified->at(stage, kind, s.b1, s.b2, unseen[s.b1], unseen[s.b2], out.handValue, out.doublePay);
  out.value = cell.ev;
  out.m2 = cell.m2;
  out.wins = cell.wins;
  out.losses = cell.losses;
  out.dealerNoGame = cell.dealerNoGame;
}

// A final hand worth exactly a flush (600) or a straight flush (900), at the
// best Bet, with the five-card exchange's own qualifier, pays and ante rule:
// the all-suited draws of the five-card exchange take these values.
void ExchangeSearch::genericFlushValues() {
  if (genericDone_) return;
  genericDone_ = true;
  const ExchangeSituation& s = *s_;
  const KindTerms& k = terms_[Exchange5];
  DealerOutcomeContext context = ctx_;
  context.situation = standing_;
  DealerQuery q = query_;
  q.remainingRankCounts = &s.unseenRanks;
  q.remainingCardCounts = &s.unseenSuits;
  q.unseenCount = s.dealerSuitUnseen;
  q.anteNotPaid = k.anteNotPaid;
  PlayedBet flush, straightFlush;
  flush.handValue = kFlush;
  straightFlush.handValue = 900.0;
  playBets(k, context, q, flush);
  playBets(k, context, q, straightFlush);
  genericFlushEv_ = flush.value;
  genericFlushM2_ = flush.m2;
  genericStraightFlushEv_ = straightFlush.value;
  genericStraightFlushM2_ = straightFlush.m2;
}

}  // namespace ps
