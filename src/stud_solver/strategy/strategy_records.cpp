// The strategy statistics of one situation, one method per table family.
#include "stud_solver/strategy/strategy_records.h"

#include <algorithm>

#include "stud_solver/kept_cards.h"

namespace ps {

namespace {

// The kept cards of a candidate of `kind` that throws or keeps the positions
// `first` and `second` of the dealt hand (hand order kept).
int keptCards(int kind, int first, int second, const int* dealt, int playerCards, int* kept) {
  int n = 0;
  for (int pos = 1; pos <= playerCards; ++pos)
    if (keepsPosition(kind, first, second, pos)) kept[n++] = dealt[pos];
  return n;
}

class Recorder {
 public:
  Recorder(const StudStrategySituation& x, const ExchangeSearchResult* ex, StrategyStatsLog& log);
  void run();

 private:
  void pairDrawStatistics(const ExchangeSearchResult& exchanges, int pairClass, int chosenKind);

  const StudSettings& o_;
  const int deckCount_, boxes_;
  const ExchangeSearchResult* ex_;
  StrategyStatsLog& log_;
  const int b1_, b2_, p_;
  const double playWeight_, dealtHandValue_, dealtDoublePay_;
  const int* dealtRanks_;
  const int* pairedFirst_;
  const int* dealtCards_;
  const int* own_;
  const int suitPattern_, commonSuit_, offSuitPosition_, dealerOpenSuit_;
  const CardCounts& suitCounts_;
  const RankCounts& unseenRanks_;
  const int openRankSeen1_, openRankSeen2_;
  const double standValue_, standBetEv_, standInsurance_, standPurchase_;
  const FoldLosses& foldBefore_;
};

Recorder::Recorder(const StudStrategySituation& x, const ExchangeSearchResult* ex, StrategyStatsLog& log)
    : o_(*x.options), deckCount_(x.deckCount), boxes_(x.boxes), ex_(ex), log_(log), b1_(x.b1), b2_(x.b2),
      p_(x.options->playerCards), playWeight_(x.weight), dealtHandValue_(x.handValue), dealtDoublePay_(x.doublePay),
      dealtRanks_(x.dealtRanks), pairedFirst_(x.pairedFirst), dealtCards_(x.dealtCards), own_(x.own),
      suitPattern_(x.suitPattern), commonSuit_(x.commonSuit), offSuitPosition_(x.offSuitPosition),
      dealerOpenSuit_(x.dealerOpenSuit), suitCounts_(*x.suitCounts), unseenRanks_(*x.unseenRanks),
      openRankSeen1_(x.openRankSeen1), openRankSeen2_(x.openRankSeen2), standValue_(x.standValue),
      standBetEv_(x.standBetEv), standInsurance_(x.standInsurance), standPurchase_(x.standPurchase),
      foldBefore_(*x.foldBefore) {}

void Recorder::run() {
  const ExchangeSearchResult* ex = ex_;
  const int n = o_.openDealerCards;
  const int seen1 = openRankSeen1_, seen2 = openRankSeen2_;
  if (n > 2 || seen1 + seen2 > 6) return;
  StrategyStatsLog& log = log_;
  const double w = playWeight_;
  const double hv = dealtHandValue_;
  const int code = static_cast<int>(hv);
  const int category = std::clamp(code / 100, 0, 10);
  const int q = o_.minGameCode[NoExchange];
  const int B1 = b1_, B2 = n == 2 ? b2_ : 0;
  auto seen = [&](int r) { return o_.deckComposition[r] - unseenRanks_[r]; };
  auto add = [&](std::uint64_t key, double gain, bool chosen = false) { log.add(key, w * gain, w, chosen); };

  int dealerClass = 1;
  if (n == 1 && B1 >= 13 && q < 200) dealerClass = 2;
  if (n == 2) {
    if (B1 == B2) dealerClass = 4;
    else if (B1 >= 13 && q < 200) dealerClass = (B1 == 14 && B2 == 13) ? 3 : 2;
  }
  const int kbBoth = seen1 + seen2;

  // The kind of play chosen for the hand (NoExchange when standing won) and
  // the best exchange kind with its value, whichever won.
  const int bestKind = ex ? ex->best.kind : 0;
  const double bestEv = ex ? ex->best.ev : 0;
  const int chosenKind = (bestKind != 0 && bestEv > standValue_) ? bestKind : NoExchange;
  auto valued = [&](int kind) { return ex && ex->kindBestEv[kind] > -99; };
  auto kindGain = [&](int kind) { return ex->kindBestEv[kind] - standValue_; };

  // Insurance and the purchase of a game.
  if (o_.insurance == 1 && hv >= o_.insuranceFrom) {
    double gain = standInsurance_;
    if (o_.insuranceOrBuy && standPurchase_ > 0) gain -= standPurchase_;
    add(statKey(StatTable::Insurance, dealerClass, kbBoth, category), gain);
  }
  if (o_.buyGame == 1 && hv >= 200)
    add(statKey(StatTable::BuyGame, 1, n == 1 ? seen1 : 0, category), standPurchase_);

  // Minimal combinations: standing against folding, below two pairs.
  if (code < 300 && dealtDoublePay_ == 0) {
    auto minimal = [&](int column, int kb, int index, int foldRank) {
      add(statKey(StatTable::MinCombination, column, kb, index), standBetEv_ - foldBefore_[foldRank]);
    };
    if (n == 0) {
      minimal(1, 0, code, 0);
    } else if (n == 1 && code < 200 + B1) {
      int column;
      if (q == 100) {
        column = B1 <= 12 ? 1 : 2;
        if (code < 100) {
          const int seenCount = B1 <= 12 ? seen(13) + seen(14) : seen(B1 == 13 ? 14 : 13);
          add(statKey(StatTable::Bluff, column, seen1, seenCount), standBetEv_ - foldBefore_[B1]);
        }
      } else if (q == 200 || q == 202) {
        column = 1;
      } else if (q < 202) {
        column = B1;
      } else {
        column = B1 < q - 200 ? 1 : 2;
      }
      minimal(column, seen1, code, B1);
    } else if (n == 2 && B1 == B2) {
      if (code == 200 + B1) minimal(4, seen1, 200 + pairedFirst_[3], B1);
    } else if (n == 2 && code < 200 + B2 && (category != 1 || code >= B1 + 100 || B1 >= 13)) {
      int column = 1;
      if (q < 200 && B1 >= 13) column = (B1 == 14 && B2 == 13) ? 3 : 2;
      minimal(column, kbBoth, code, B1);
    }
  }

  // The kb and column of the tables indexed by the open cards (five-card,
  // three- and four-card exchanges).
  auto openColumn = [&](int& kb, int& column) {
    if (n <= 1) {
      kb = seen1;
      column = B1;
    } else if (B1 == B2) {
      kb = seen1;
      column = B1 + 34;
    } else if (B1 <= 12 || q >= 200) {
      kb = kbBoth;
      column = B1 + B2;
    } else {
      kb = kbBoth;
      column = B2 + 22;
    }
  };

  // One-card exchange and sixth card on a hand without a pair, by its draw.
  // Not when the last candidate valued can go on to a second exchange with
  // three or five cards of one suit kept.
  const bool lastGoesOn = ex && ex->lastKind != 0 && o_.secondExchangeAvailable[ex->lastKind] &&
                          (ex->lastMaxSuitCount == 3 || ex->lastMaxSuitCount == 5);
  for (int kind : {Exchange1, SixthCard}) {
    if (!(ex && hv < 200 && !lastGoesOn && valued(kind))) continue;
    const bool sixth = kind == SixthCard;
    int k[5], m;  // the ranks played for, highest first
    int suit = 0;  // the suit of four suited cards, 0: none
    if (sixth) {
      m = 5;
      for (int i = 0; i < 5; ++i) k[i] = dealtRanks_[i + 1];
      if (suitPattern_ == 2) suit = commonSuit_;
    } else {
      int kept[5];
      m = keptCards(Exchange1, ex->kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
      if (m != 4) continue;
      for (int i = 0; i < 4; ++i) k[i] = kept[i] / 10;
      std::sort(k, k + 4, std::greater<int>());
      if (kept[0] % 10 == kept[1] % 10 && kept[1] % 10 == kept[2] % 10 && kept[2] % 10 == kept[3] % 10)
        suit = kept[0] % 10;
    }
    int drawType = 0, out1 = 0, out2 = 0, ka1 = 0, rankSum = 0;
    for (int i = 0; i < m; ++i) rankSum += k[i];
    const bool wheel = k[0] == 14 && k[sixth ? 2 : 1] < 6;
    if (suit != 0) {
      const bool straightFlushDraw =
          k[0] - k[3] < 5 || (sixth && k[1] - k[4] < 5) || wheel;
      if (straightFlushDraw) continue;
      drawType = 3;
      int unseenOfSuit = 0;
      for (int r = 2; r <= 14; ++r) unseenOfSuit += suitCounts_[cardCountIndex(r, suit)];
      ka1 = 13 * deckCount_ - unseenOfSuit - 4;
    } else if (!sixth) {
      if (k[0] - k[3] == 3 && k[0] < 14) {
        drawType = 2;
        out1 = k[0] < 6 ? 6 : k[0] + 1;
        out2 = k[0] < 6 ? 14 : k[3] - 1;
      } else if (k[0] - k[3] < 5 || wheel) {
        drawType = 1;
        out1 = k[0] - k[3] == 3 ? 10 : k[0] - k[3] == 4 ? 3 * k[0] - k[1] - k[2] - 6 : 14 - k[1] - k[2] - k[3];
      }
      if (drawType >= 1) rankSum = k[0] + k[1] + k[2];
    } else {
      const auto P = [&k](int i) { return k[i - 1]; };  // P(1) .. P(5) = k[0] .. k[4]
      if (P(1) - P(4) == 3 && P(1) < 14) drawType = 2, out1 = P(1) + 1, out2 = P(4) - 1;
      else if (P(2) - P(5) == 3) drawType = 2, out1 = P(2) < 6 ? 6 : P(2) + 1, out2 = P(2) < 6 ? 14 : P(5) - 1;
      else if (P(1) - P(5) == 6 && P(2) - P(4) == 2 && P(1) - P(2) == 2) drawType = 2, out1 = P(1) - 1, out2 = P(5) + 1;
      else if (P(1) == 14 && P(2) == 7 && P(3) == 5 && P(4) == 4 && P(5) == 3) drawType = 2, out1 = 2, out2 = 6;
      else if (P(1) - P(4) < 5 || P(2) - P(5) == 4 || wheel) {
        drawType = 1;
        out1 = P(1) - P(4) == 3   ? 10
               : P(1) - P(4) == 4 ? 3 * P(1) - P(2) - P(3) - 6
               : P(2) - P(5) == 4 ? 3 * P(2) - P(3) - P(4) - 6
                                  : 14 - P(3) - P(4) - P(5);
      }
      if (drawType >= 1 && P(1) - P(5) == 5 && o_.doubleCombinations) continue;
    }
    bool holdsOut = false;
    if (drawType == 1 || drawType == 2) {
      ka1 = seen(out1) + (drawType == 2 ? seen(out2) : 0);
      for (int b : {B1, B2})
        if (b != 0 && (b == out1 || (drawType == 2 && b == out2))) holdsOut = true;
    } else if (drawType == 0) {
      for (int i = 0; i < m; ++i) ka1 += seen(k[i]);
      ka1 -= m;
    }
    if (holdsOut) ka1 = 0;

    int column = 0;
    if (n <= 1) {
      if (B1 <= 12 || q >= 200 || (holdsOut && drawType == 1)) {
        // From the bottom: below the lowest rank, level with a rank, between two ranks, above the highest.
        int below = 0, level = 0;
        for (int i = 0; i < m; ++i) {
          below += k[i] < B1;
          level += k[i] == B1;
        }
        if (below == 0 && level == 0) column = 1;
        else if (below == m) column = 6;
        else if (level) column = (sixth ? 7 : 2) + below;
        else column = (sixth ? 2 : 9) + below - 1;
      } else if (B1 > k[0] || drawType >= 2) {
        column = sixth ? 12 : 7;
      } else if (B1 == k[0] || B1 == k[1]) {
        column = sixth ? 13 : 8;
      }
    } else {
      int c = 0;
      for (int i = 0; i < m; ++i) c += (k[i] > B1) + (B1 != B2 && k[i] > B2);
      if (B1 == B2) column = (sixth ? 25 : 21) - c;
      else if (B1 <= 12 || q >= 200) column = (sixth ? 11 : 9) - c;
      else if (B1 == 14 && B2 == 13) column = sixth ? 19 : 16;
      else column = (sixth ? 18 : 15) - c;
    }
    if (column > 0)
      add(statKey(StatTable::DrawExchange, sixth ? 2 : 1, 2 * drawType - holdsOut, ka1, column,
                  n == 2 ? kbBoth : seen1, rankSum),
          kindGain(kind), chosenKind == kind);
  }

  // Exchanges of two and three cards on a one-pair hand: by the cards of
  // the pair's rank (and of the kept kicker's) seen outside the hand.
  if (ex && category == Pair) {
    const int p = pairedFirst_[1];
    int pairClass = 0;
    auto lowPairClass = [&] { return B1 <= 12 || q >= 200 ? 1 : 2; };
    if (n <= 1) pairClass = p < B1 ? lowPairClass() : p > B1 ? 3 : 4;
    else if (B1 == B2) pairClass = p < B1 ? 10 : p > B1 ? 11 : 0;
    else if (B1 == 14 && B2 == 13 && q < 200) pairClass = 9;
    else if (p < B2) pairClass = lowPairClass();
    else if (p < B1 && p > B2) pairClass = B1 <= 12 || q >= 200 ? 3 : 4;
    else if (p > B1) pairClass = 5;
    else if (p == B2) pairClass = B1 >= 13 && q < 200 ? 7 : 6;
    else pairClass = 8;
    const int m1 = seen(p) - 2;
    for (int kind : {Exchange2, Exchange3}) {
      if (pairClass == 0 || !valued(kind)) continue;
      int match = m1;
      if (kind == Exchange2) {
        int kept[5];
        const int m = keptCards(Exchange2, ex->kindBestFirst[Exchange2], ex->kindBestSecond[Exchange2], dealtCards_,
                                p_, kept);
        int kicker = 0;
        for (int i = 0; i < m && kicker == 0; ++i)
          if (kept[i] / 10 != p) kicker = kept[i] / 10;
        const int m2 = kicker == 0 ? 2 : seen(kicker) - 1;
        match = (m1 <= 1 && m2 <= 1) ? 2 * m1 + m2 : 4;
      }
      add(statKey(StatTable::PairKicker, dealtDoublePay_ > 0 ? 1 : 0, kind - Exchange1 + 1, match, pairClass, kbBoth,
                  code),
          kindGain(kind), chosenKind == kind);
    }
    if (pairClass != 0) pairDrawStatistics(*ex, pairClass, chosenKind);
  }

  // Made hands: two pairs to quads, and made straights and flushes.
  if (ex && (category == TwoPairs || category == Trips || category == FullHouse || category == Quads) &&
      dealtDoublePay_ == 0) {
    int grouped = 0, seenGrouped = 0, top = 0, topCount = 0;
    for (int r = 14; r >= 2; --r)
      if (own_[r] >= 2) {
        grouped += own_[r];
        seenGrouped += seen(r);
        if (own_[r] > topCount) top = r, topCount = own_[r];
      }
    const int ka1 = seenGrouped - grouped;
    const int slots[3] = {SixthCard, Exchange1, Exchange2};
    for (int slot = 0; slot < 3; ++slot) {
      const int kind = slots[slot];
      if (!valued(kind)) continue;
      int high = top >= 13 ? 2 : 1;
      if (kind == SixthCard && o_.doubleCombinations && dealtRanks_[1] >= 13) high = 2;
      add(statKey(StatTable::MadeHand, slot, category, ka1, dealerClass, kbBoth, high), kindGain(kind),
          chosenKind == kind);
    }
  }
  if (ex && (category == Straight || category == Flush)) {
    const int* P = dealtRanks_;
    auto drawCode = [](int top, int second, int span) {
      if (span == 3 && top < 14) return 1;
      if (span < 5 || (top == 14 && second <= 5)) return 2;
      return 3;
    };
    for (int kind : {Exchange1, SixthCard}) {
      if (!valued(kind)) continue;
      int drawType = 3;
      if (category == Flush && kind == SixthCard) {
        if ((P[1] - P[4] == 3 && P[1] < 14) || P[2] - P[5] == 3) drawType = 1;
        else if (P[1] - P[4] < 5 || P[2] - P[5] == 4 || (P[1] == 14 && P[3] < 6)) drawType = 2;
      } else if (category == Flush) {
        int kept[5];
        keptCards(Exchange1, ex->kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
        const int q1 = kept[0] / 10, q2 = kept[1] / 10, q4 = kept[3] / 10;
        drawType = q1 - q4 == 3 && q1 < 14 ? 1 : (q1 - q4 <= 4 || (q1 == 14 && q2 < 6)) ? 2 : 3;
      } else if (suitPattern_ == 2 && offSuitPosition_ >= 1) {
        int r[4], k = 0;
        for (int pos = 1; pos <= 5; ++pos)
          if (pos != offSuitPosition_) r[k++] = dealtCards_[pos] / 10;
        std::sort(r, r + 4, std::greater<int>());
        drawType = drawCode(r[0], r[1], r[0] - r[3]);
      }
      if (kind == Exchange1 && drawType == 3) continue;
      add(statKey(StatTable::MadeDrawHand, kind == Exchange1 ? 1 : 2, category, drawType, dealerClass, kbBoth),
          kindGain(kind), chosenKind == kind);
    }
  }

  // Exchanges of three and four cards without a pair.
  const bool noPairPlain = ex && hv < 200 && offSuitPosition_ == -1 && bestKind != Exchange1 && bestKind != SixthCard;
  if (noPairPlain && valued(Exchange3)) {
    const bool excluded = q < 200 && ((B1 >= 13 && hv >= 100 && standValue_ > -0.85) || (hv >= 110 && seen1 >= 2));
    int kept[5];
    keptCards(Exchange3, ex->kindBestFirst[Exchange3], ex->kindBestSecond[Exchange3], dealtCards_, p_, kept);
    const int k1 = std::max(kept[0], kept[1]) / 10, k2 = std::min(kept[0], kept[1]) / 10;
    int kb, column;
    openColumn(kb, column);
    const bool above = n <= 1 || (B1 == B2 || B1 <= 12 || q >= 200 ? k2 > B1 : (k2 > B2 || B2 == 13));
    if (!excluded && above)
      add(statKey(StatTable::ThreeCardExchange, seen(k1) + seen(k2) - 2, kept[0] % 10 == kept[1] % 10 ? 1 : 0, k1, k2,
                  kb, column),
          kindGain(Exchange3), chosenKind == Exchange2 || chosenKind == Exchange3);
  }
  if (noPairPlain && valued(Exchange4) && (hv <= 109 || seen1 <= 1 || q >= 200)) {
    int kept[5];
    keptCards(Exchange4, ex->kindBestFirst[Exchange4], 0, dealtCards_, p_, kept);
    const int k1 = kept[0] / 10;
    int kb, column;
    openColumn(kb, column);
    const bool above = n <= 1 || (B1 == B2 || B1 <= 12 || q >= 200 ? k1 > B1 : (k1 > B2 || B2 == 13));
    if (above)
      add(statKey(StatTable::FourCardExchange, seen(k1) - 1, k1, kb, column), kindGain(Exchange4),
          chosenKind >= Exchange2 && chosenKind <= Exchange4);
  }

  // Exchange of all five cards.
  if (ex && hv < 200 && (hv <= 109 || seen1 <= 1 || q >= 200) &&
      (bestKind == Exchange5 || (bestKind != 0 && standValue_ > bestEv))) {
    int kb, column;
    openColumn(kb, column);
    add(statKey(StatTable::FiveCardExchange, kb, column), bestEv - standValue_, chosenKind == Exchange5);
  }

  // Exchange of two cards without a pair.
  if (noPairPlain && valued(Exchange2)) {
    int kept[5];
    keptCards(Exchange2, ex->kindBestFirst[Exchange2], ex->kindBestSecond[Exchange2], dealtCards_, p_, kept);
    int k[3] = {kept[0] / 10, kept[1] / 10, kept[2] / 10};
    std::sort(k, k + 3, std::greater<int>());
    int combination = 0;
    if (k[0] - k[2] == 2 && k[0] < 13 && k[2] > 2) combination = 3;
    else if (k[0] - k[2] < 4 && k[0] < 14) combination = 2;
    else if (k[0] - k[2] < 5 || (k[0] == 14 && k[1] < 6)) combination = 1;
    if (kept[0] % 10 == kept[1] % 10 && kept[1] % 10 == kept[2] % 10) combination += 4;
    int column = 0;
    if (n <= 1) {
      if (B1 <= 12 || q >= 200) {
        // Below k3, level with it, between k3 and k2, ... above k1.
        column = 1;
        for (int i = 2; i >= 0; --i) {
          if (B1 == k[i]) {
            column += 1;
            break;
          }
          if (B1 < k[i]) break;
          column += 2;
        }
      } else if (B1 > k[0]) {
        column = 8;
      } else if (B1 == k[0] || B1 == k[1]) {
        column = 9;
      }
    } else {
      int c = 0;
      for (int r : k) c += (r > B1) + (B1 != B2 && r > B2);
      if (B1 == B2) column = 17 - c;
      else if (B1 <= 12 || q >= 200) column = 7 - c;
      else if (B1 == 14 && B2 == 13) column = 13;
      else column = 12 - c;
    }
    if (column > 0)
      add(statKey(StatTable::TwoCardExchange, combination, column, n == 2 ? kbBoth : seen1, k[0] + k[1] + k[2]),
          kindGain(Exchange2), chosenKind == Exchange2);
  }
}

void Recorder::pairDrawStatistics(const ExchangeSearchResult& ex, int pairClass, int chosenKind) {
  const int n = o_.openDealerCards;
  const int B1 = b1_;
  const int code = static_cast<int>(dealtHandValue_);
  const int p = pairedFirst_[1];
  const int* P = dealtRanks_;  // P[1] .. P[5]
  auto seen = [&](int r) { return o_.deckComposition[r] - unseenRanks_[r]; };
  // R[1] .. R[distinct]: the hand's different ranks, highest first.
  int R[6] = {}, distinct = 0;
  for (int i = 1; i <= p_; ++i)
    if (distinct == 0 || P[i] != R[distinct]) R[++distinct] = P[i];
  // The last candidate valued can go on to a second exchange (and kept
  // three cards of one suit).
  const bool goesOn = ex.lastKind != 0 && o_.secondExchangeAvailable[ex.lastKind] != 0;
  const bool threeSuited = goesOn && ex.lastMaxSuitCount == 3;

  for (int kind : {Exchange1, SixthCard}) {
    if (ex.kindBestEv[kind] <= -99 || (kind == Exchange1 && dealtDoublePay_ != 0)) continue;
    const bool sixth = kind == SixthCard;
    // The pair is broken for a four-card draw: the sixth card plays for one
    // beside the pair, the one-card exchange throws a card of the pair.
    const bool breaks = p_ == 5 && (sixth || dealtCards_[ex.kindBestFirst[Exchange1]] / 10 == p);
    int combination = 0, ka1 = 0;
    bool live = true;
    if (breaks && suitPattern_ == 2) {
      // Four of one suit: to a royal, a two-way or a one-way straight flush,
      // else to a flush (dead in the suit of the dealer's open cards).
      if (P[1] - P[5] <= 4 && P[1] == 14) combination = 9;
      else if (P[1] - P[5] == 3) combination = 10;
      else if (P[1] - P[5] == 4 || (R[1] == 14 && R[2] <= 5)) combination = 11;
      else combination = 1, live = commonSuit_ != dealerOpenSuit_;
    } else if (breaks && P[1] - P[5] == 3 && P[1] < 14) {
      // Four in a row: dead for the exchange when the dealer shows an out.
      if (threeSuited) continue;
      combination = 2;
      if (n == 1 && !sixth && pairClass <= 2) live = !(B1 == P[1] + 1 || (B1 == 14 && P[1] <= 5));
      else if (n == 1 && !sixth && pairClass == 3) live = P[5] - B1 != 1;
    } else if (breaks && (P[1] - P[5] < 5 || (R[1] == 14 && R[2] < 6))) {
      // One way to a straight: dead when the dealer shows the missing rank
      // (ten for ace-king-queen-jack).
      if (threeSuited) continue;
      combination = 3;
      const int missing = P[1] - P[5] == 4 ? 3 * R[1] - R[2] - R[3] - 6
                          : R[1] == 14 && R[2] < 6 ? 14 - R[2] - R[3] - R[4]
                                                   : 10;
      live = B1 != missing;
    } else {
      // The pair kept, drawing to three cards beside it when a second
      // exchange can follow.
      const bool pairCounts = n <= 1 ? pairClass <= 3
                                     : !(pairClass >= 6 && pairClass <= 8) && !(pairClass == 9 && code >= 213);
      if (pairCounts) ka1 = seen(p) - 2;
      // The three-rank groups played for: T = R1..R3 and, for the sixth
      // card, T' = R2..R4; after a one-card exchange of five cards, the
      // pair's and the kept cards' ranks.
      int T[2][3] = {{R[1], R[2], R[3]}, {R[2], R[3], R[4]}};
      int groups = sixth && distinct >= 4 ? 2 : 1;
      if (!sixth && goesOn && p_ == 5) {
        int kept[5], ranks[5], k = 0;
        const int m = keptCards(Exchange1, ex.kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
        for (int i = 0; i < m; ++i) ranks[i] = kept[i] / 10;
        std::sort(ranks, ranks + m, std::greater<int>());
        for (int i = 0; i < m && k < 3; ++i)
          if (i == 0 || ranks[i] != ranks[i - 1]) T[0][k++] = ranks[i];
        groups = 1;
      }
      combination = 8;
      int group = 0;
      if (goesOn) {
        auto shape = [](const int* t) {
          if (t[0] - t[2] == 2 && t[0] > 4 && t[0] < 13) return 5;
          if (t[0] - t[2] < 4 && t[0] < 14) return 6;
          if (t[0] - t[2] < 5 || (t[0] == 14 && t[2] < 6)) return 7;
          return 8;
        };
        // The best shape of the groups, T before T' on a tie.
        for (int g = 0; g < groups; ++g)
          if (shape(T[g]) < combination) combination = shape(T[g]), group = g;
      }
      if (combination <= 7) {
        const int* t = T[group];
        live = t[0] == p || t[1] == p || t[2] == p;
        if (combination <= 6 && n == 1 && pairClass <= 2 && openRankSeen1_ >= 2 &&
            (combination == 5 ? B1 <= t[0] + 2 : B1 == t[0] + 1))
          live = false;
      }
      if (n == 1 && pairClass <= 3 && (openRankSeen1_ >= 2 || (openRankSeen1_ == 1 && boxes_ == 2)) &&
          own_[B1] == 1)
        live = false;
      if (threeSuited) {
        combination = combination == 8 ? 4 : combination + 7;
        const int s = ex.lastMaxSuit;
        if (s == dealerOpenSuit_ || (s != dealtCards_[1] % 10 && s != dealtCards_[2] % 10)) live = false;
      }
    }
    if (!live && ex.kindBestEv[kind] < standValue_) continue;
    log_.add(statKey(StatTable::PairDraw, sixth ? 2 : 1, ka1, combination, pairClass,
                           openRankSeen1_ + (n == 2 ? openRankSeen2_ : 0), code),
                   playWeight_ * (ex.kindBestEv[kind] - standValue_), playWeight_, chosenKind == kind);
  }
}

}  // namespace

void recordStrategyStatistics(const StudStrategySituation& x, const ExchangeSearchResult* exchanges,
                              StrategyStatsLog& log) {
  Recorder(x, exchanges, log).run();
}

}  // namespace ps
