// The kinds of play of one situation: each kind the rules offer, its
// candidates in order, the admission of "оптимизация обменов", and the best
// candidate over all kinds (ties keep the earlier kind and candidate).
#include <algorithm>

#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_solver/kept_cards.h"

namespace ps {

namespace {

// The non-decreasing m-tuples of ranks 2..14 after `ranks`.
void addMultisets(int* ranks, int depth, int m, int from, std::vector<ReplacementSets::Multiset>& out) {
  // At full depth, copies the m ranks and counts equal neighbours. The tuple is non-decreasing, so
  // 5,5,5 gives pairs 2.
  if (depth == m) {
    ReplacementSets::Multiset set{{0, 0, 0, 0, 0}, 0};
    for (int i = 0; i < m; ++i) set.ranks[i] = ranks[i];
    for (int i = 1; i < m; ++i) set.pairs += ranks[i] == ranks[i - 1] ? 1 : 0;
    out.push_back(set);
    return;
  }
  // The next rank starts at the current one, so each multiset appears once. For m = 2 that is 2,2
  // .. 14,14, 91 sets.
  for (int r = from; r <= 14; ++r) {
    ranks[depth] = r;
    addMultisets(ranks, depth + 1, m, r, out);
  }
}

// The candidates of a kind, in order: (first, second).
int candidateCount(int kind) {
  // Five single positions for Exchange1 and Exchange4, ten position pairs for Exchange2 and
  // Exchange3, one candidate for every other kind.
  switch (kind) {
    case Exchange1:
    case Exchange4: return 5;
    case Exchange2:
    case Exchange3: return 10;
    default: return 1;
  }
}

void candidateAt(int kind, int index, int& first, int& second) {
  if (kind == Exchange2 || kind == Exchange3) {
    // Pairs in the order (1,2), (1,3) .. (4,5). The index counts down to the pair it names, so
    // index 4 gives (2,3).
    for (first = 1; first <= 4; ++first)
      for (second = first + 1; second <= 5; ++second)
        if (index-- == 0) return;
  }
  // Exchange5 and SixthCard always report position 1; the other single-position kinds use index +
  // 1.
  first = kind == Exchange5 || kind == SixthCard ? 1 : index + 1;
  second = first + 1;
}

int candidateIndex(int kind, int first, int second) {
  for (int i = 0; i < candidateCount(kind); ++i) {
    int f, s;
    candidateAt(kind, i, f, s);
    // The second position is compared only for the two-position kinds; a position that matches
    // nothing falls back to index 0.
    if (f == first && ((kind != Exchange2 && kind != Exchange3) || s == second)) return i;
  }
  return 0;
}

}  // namespace

ReplacementSets::ReplacementSets() {
  int ranks[5];
  // Fills bySize[1..5]; bySize[0] is never filled.
  for (int m = 1; m <= 5; ++m) addMultisets(ranks, 0, m, 2, bySize[m]);
}

ExchangeSearch::ExchangeSearch(const StudBoxTables& tables, const ReplacementSets& sets, int boxes)
    : t_(tables), o_(tables.setup.options), boxes_(boxes), sets_(sets) {
  // The kinds, then the further exchanges (one new card each, Bet pay
  // stages 7 and 8).
  for (int kind = Exchange1; kind <= ThirdExchange; ++kind) {
    KindTerms& k = terms_[kind];
    k.sixth = kind == SixthCard;
    // From SixthCard on, each kind takes one new card; the Exchange kinds count their cards as the
    // distance from NoExchange.
    k.m = kind >= SixthCard ? 1 : kind - NoExchange;
    k.cost = o_.exchangeCost[kind];
    // Cheap when the maximum bet is at least three times the cost.
    k.cheap = o_.maxBet >= 3 * k.cost;
    k.anteNotPaid = o_.anteNotPaid[kind];
    k.blind = o_.blindExchange[kind];
    k.secondExchange = o_.secondExchangeAvailable[kind];
    const int stage = kind - 1;
    for (int bet = 0; bet <= 10; ++bet) {
      // Multiplier bet × pay + 1: bet 3 with a table pay of 2 gives 7, and bet 0 gives 1.
      for (int c = 0; c < kPayColumns; ++c) k.pays[bet][c] = bet * o_.betPayTable[stage][c] + 1;
      k.royalPay[bet] = bet * o_.royalBetPay[stage] + 1;
      // The kind's own minimum game overrides the per-bet one; bet 0 reads bet 1's entry.
      k.qualifier[bet] = o_.minGameCode[kind] != 0 ? o_.minGameCode[kind] : o_.minGameByBetCode[std::max(1, bet)];
    }
    for (int bet = o_.minBet; bet <= o_.maxBet; ++bet)
      if (k.qualifier[bet] != k.qualifier[o_.minBet]) k.oneQualifier = false;
    for (int c = 0; c <= kPayColumns; ++c) {
      const auto payAt = [&](int bet) { return k.winPay(bet, c); };
      // The smallest and largest pay rise between neighbouring bets; with one allowed bet both are
      // 0.
      k.leastPayStep[c] = k.mostPayStep[c] = o_.maxBet > o_.minBet ? payAt(o_.minBet + 1) - payAt(o_.minBet) : 0.0;
      for (int bet = o_.minBet + 1; bet < o_.maxBet; ++bet) {
        k.leastPayStep[c] = std::min(k.leastPayStep[c], payAt(bet + 1) - payAt(bet));
        k.mostPayStep[c] = std::max(k.mostPayStep[c], payAt(bet + 1) - payAt(bet));
      }
    }
    // Sixth card counts only with five player cards.
    if (kind <= SixthCard && o_.exchangeAvailable[kind] && (kind != SixthCard || o_.playerCards == 5))
      anyKind_ = true;
  }
  for (int c = 0; c < kPayColumns; ++c) noGamePays_[c] = o_.noGamePayTable[c];
  for (int r = 0; r < 16; ++r) foldAfter_[r] = o_.foldLossAfterExchange[r];
  sixRules_.kickerWeight = tables.setup.kickerWeight;
  sixRules_.wrapAroundStraight = o_.wrapAroundStraight;
  sixRules_.aceKingRule = static_cast<AceKingRule>(o_.aceKingRuleItem);
  sixRules_.standingQualifier = tables.setup.standingQualifier;
  sixRules_.playerCards = o_.playerCards;
  sixRules_.doubleCombinations = o_.doubleCombinations;
  sixRules_.doubleCombinationPays = &o_.side.doubleCombinationPays;
  // Room to keep the Bet loops of the largest multiset list a kind with
  // several candidates walks.
  for (int kind = Exchange4; kind >= Exchange1; --kind)
    if (o_.exchangeAvailable[kind] && !o_.returnDiscards) {
      playedBets_.resize(sets.bySize[terms_[kind].m].size());
      break;
    }
  if (o_.anySecondExchange()) {
    // Distinct further hands of a situation: a few hundred from a second
    // stage, a few thousand with a third. A table that fits the cache.
    stageBets_.reserve(o_.exchangeAvailable[ThirdExchange] ? 12 : 10);
    if (o_.exchangeAvailable[SixthCard] || o_.sixthCardAfterExchange1) sixCardValues_.reserve(15);
  }
  // query_ holds pointers into this object, so a copy would still point at the original's arrays.
  query_.noGamePays = &noGamePays_;
  query_.royalNoGamePay = o_.royalNoGamePay;
  query_.foldLosses = &foldAfter_;
  query_.remainingRankCounts = &afterDraw_;
  query_.remainingCardCounts = &unseenSuits_;
}

void ExchangeSearch::begin(const ExchangeSituation& s, const DealerOutcomeContext& context,
                           const SituationStreams& streams, UnitDiagnostics& diagnostics) {
  // Keeps pointers to the situation and the diagnostics, so both must outlive the search or
  // valuation that follows.
  s_ = &s;
  ctx_ = context;
  standing_ = context.situation;
  streams_ = streams;
  diag_ = &diagnostics;
  lines_ = nullptr;
  genericDone_ = false;
  stageBets_.clear();
  // Null when the seven-card table is not allocated.
  sevenRows_ = t_.sevenCards.allocated() ? t_.sevenCards.rowsOf(s.b1) : nullptr;
  sixRules_.openRank = s.b1;
  result_ = ExchangeSearchResult{};
  // -99 lets the first valued candidate of a kind take the slot.
  result_.kindBestEv.fill(-99);
  result_.kindBestFirst.fill(1);
  result_.kindBestSecond.fill(1);
}

bool ExchangeSearch::kindApplies(int kind) const {
  if (!o_.exchangeAvailable[kind] || (kind == SixthCard && s_->playerCards != 5)) return false;
  // Five open cards below the dealer's minimum game: he has no game whatever
  // the player does.
  return !(s_->openDealerCards == 5 && s_->dealerOpenValue < o_.minGameCode[NoExchange]);
}

const ExchangeSearchResult& ExchangeSearch::search(const ExchangeSituation& s, const DealerOutcomeContext& context,
                                                   const SituationStreams& streams, UnitDiagnostics& diagnostics,
                                                   FurtherLines* lines) {
  begin(s, context, streams, diagnostics);
  lines_ = lines;
  // Only Exchange1 to SixthCard are searched as kinds.
  for (int kind = Exchange1; kind <= SixthCard; ++kind)
    if (kindApplies(kind)) searchKind(kind);
  return result_;
}

CandidateValue ExchangeSearch::valueOne(int kind, int first, int second, const ExchangeSituation& s,
                                        const DealerOutcomeContext& context, const SituationStreams& streams,
                                        UnitDiagnostics& diagnostics) {
  begin(s, context, streams, diagnostics);
  // A single candidate has no bets to share with others.
  reuseBets_ = false;
  Candidate c;
  return evaluate(kind, first, second, candidateIndex(kind, first, second), c);
}

void ExchangeSearch::searchKind(int kind) {
  const ExchangeSituation& s = *s_;
  const bool pruning = o_.exchangePruning != 0;
  const CandidateSelection selection = pruning ? selectCandidates(kind, s, o_, boxes_) : CandidateSelection::all();
  if (selection.mode == CandidateSelection::Mode::None) return;
  // Bets are shared between candidates only when a kind has several and discards are not returned.
  reuseBets_ = candidateCount(kind) > 1 && !o_.returnDiscards;
  ++generation_;
  BestPlay& best = result_.best;
  for (int index = 0; index < candidateCount(kind); ++index) {
    int first, second;
    candidateAt(kind, index, first, second);
    // Candidates that need a fifth card are skipped with four player cards.
    if (s.playerCards == 4 && !existsWithFourCards(kind, first, second)) continue;
    if (pruning && (!selection.admits(kind, first, second) ||
                    (kind == Exchange2 && !admitsTwoCardCandidate(first, second, s, o_, boxes_))))
      continue;
    Candidate c;
    const CandidateValue v = evaluate(kind, first, second, index, c);
    if (!v.valued) continue;
    if (v.ev > best.ev) {
      best.ev = v.ev;
      best.m2 = v.m2;
      best.kind = kind;
      best.first = first;
      best.second = second;
      // Sums are divided by the weight to give shares. Exchange5 then adds the generic flush
      // shares, which are valued apart from the walk.
      best.shares = c.sums;
      const double w = c.weightSum;
      PlayShares& p = best.shares;
      for (CategoryRow* row : {&p.finalCategory, &p.win, &p.loss, &p.noGame, &p.fold})
        for (double& x : *row) x /= w;
      for (SecondExchangeRow* row : {&p.secondShare, &p.secondGain})
        for (double& x : *row) x /= w;
      if (kind == Exchange5) {
        p.finalCategory[Flush] += t_.setup.flushShare;
        p.finalCategory[StraightFlush] += t_.setup.straightFlushShare;
      }
    }
    // The per-kind best is tracked even when the overall best stays.
    if (v.ev > result_.kindBestEv[kind]) {
      result_.kindBestEv[kind] = v.ev;
      result_.kindBestFirst[kind] = first;
      result_.kindBestSecond[kind] = second;
    }
  }
}

// The cards a candidate keeps, first in dealt order, and those it throws.
void ExchangeSearch::layOut(int kind, int first, int second, Candidate& c) const {
  const ExchangeSituation& s = *s_;
  c.kind = kind;
  c.first = first;
  c.second = second;
  c.terms = &terms_[kind];
  c.keptCount = c.discardCount = 0;
  for (int pos = 1; pos <= 5; ++pos) {
    const int card = s.dealtCards[pos];
    if (card == 0) continue;  // four player cards: no fifth card
    if (keepsPosition(kind, first, second, pos)) {
      // The rank is the card code divided by 10: 143 gives 14.
      c.keptRanks[c.keptCount] = card / 10;
      c.kept[c.keptCount++] = card;
    } else {
      c.discards[c.discardCount++] = card;
    }
  }
}

CandidateValue ExchangeSearch::evaluate(int kind, int first, int second, int index, Candidate& c) {
  layOut(kind, first, second, c);
  startCandidate(c, index);
  walkReplacements(c);
  // Recorded for every candidate walked, valued or not.
  result_.lastKind = kind;
  result_.lastMaxSuitCount = c.maxSuitCount;
  result_.lastMaxSuit = c.maxSuit;
  CandidateValue v;
  const double w = c.weightSum;
  // With no weight the candidate stays unvalued and searchKind skips it.
  if (!(w > 0)) return v;
  const double cost = c.terms->cost;
  v.valued = true;
  v.ev = c.evSum / w - cost;
  // The second moment of the value less the cost. E[X] = 1, E[X²] = 3 and cost 0.5 give ev 0.5 and
  // m2 = 3 − 0.5 − 0.25 = 2.25, which is E[(X − 0.5)²].
  v.m2 = c.m2Sum / w - 2 * cost * v.ev - cost * cost;
  if (kind == Exchange5) {
    // The five new cards of one suit, valued as a generic flush and straight flush.
    genericFlushValues();
    const double sf = t_.setup.straightFlushShare, flush = t_.setup.flushShare;
    v.ev += sf * genericStraightFlushEv_ + flush * genericFlushEv_;
    v.m2 += sf * genericStraightFlushM2_ + flush * genericFlushM2_;
  }
  return v;
}

}  // namespace ps
