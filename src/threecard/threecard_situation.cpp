// The three-card situation: the dealer's hands counted against a player
// value, the suits drawn, the pattern's suit variants, standing and the
// exchanges of one, two or three cards.
#include "threecard/threecard_situation.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "threecard/threecard_files.h"
#include "common/binomial.h"

namespace ps {

using namespace threecard;

namespace {

// Number of suits in a 4-bit suit mask (a table: the baseline instruction
// set has no population count).
constexpr int kSuitsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

int suitBit(int suit) { return 1 << (suit - 1); }

}  // namespace

int ExchangeSelection(int k, const std::array<int, 3>& P, const std::array<int, 3>& suit, double pv,
                      int upRank, int boxes) {
  const bool highCard = pv < 200.0;
  if (k == 1) {
    if (pv >= 300.0) return -1;
    if (!highCard) return P[0] == P[1] ? 3 : 1;  // the kicker
    if (P[0] - P[1] <= 2 && suit[0] == suit[1]) return 3;
    if (P[1] - P[2] <= 2 && suit[1] == suit[2]) return 1;
    if (P[0] == 14 && P[2] <= 3 && suit[0] == suit[2]) return 2;
    if (P[0] - P[1] == 1) return 3;
    return 0;
  }
  if (!highCard) return -1;
  if (k == 2) {
    if (P[0] == upRank) return 0;
    return boxes == 1 ? 1 : 0;
  }
  return 0;
}

DealerCount ThreeCardSituation::countDealer(int vOrder) const {
  // C(count[r], m) by 4 * r + m.
  std::array<int, 60> ways;
  long unseen = 0;
  for (int r = 0; r < 15; ++r) {
    const int n = std::clamp(count_[r], 0, 4);
    for (int m = 0; m < 4; ++m) ways[4 * r + m] = kOneRankCombinations<int>.c[n][m];
    if (r >= 2) unseen += n;
  }
  const std::uint8_t* free = avail_.data();
  auto combinations = [&](const ThreeCardSolver::DealerEntry& e) {
    const int all = ways[e.c[0]] * ways[e.c[1]] * ways[e.c[2]];
    const int suited = kSuitsIn[free[e.f[0]] & free[e.f[1]] & free[e.f[2]]];
    return e.plain * all + e.suited * suited;
  };
  // The entries come in the order of the dealer's hands: first those below
  // the qualifier, then those below the player's hand, then those equal to
  // it; every later hand beats the player.
  const auto& list = up_ ? solver_.upDealer_[up_] : solver_.closedDealer_;
  const auto* e = list.entries.data();
  const int qualifying = list.qualifying;
  const int below = std::max<int>(qualifying, list.firstAtOrder[vOrder]);
  const int equal = std::max<int>(qualifying, list.firstAtOrder[vOrder + 1]);
  DealerCount r;
  for (int i = 0; i < qualifying; ++i) r.noGame += combinations(e[i]);
  for (int i = qualifying; i < below; ++i) r.wins += combinations(e[i]);
  for (int i = below; i < equal; ++i) r.ties += combinations(e[i]);
  // Every pattern's combinations together are all hands of the unseen cards.
  r.total = static_cast<long>(binomial(static_cast<int>(unseen), up_ ? 2 : 3));
  return r;
}

ThreeCardSituation::Outcome ThreeCardSituation::outcome(int k, double v, const DealerCount& dc) const {
  const int c = ThreeCardCategoryOf(v);
  const double A = s_.anteBonus[c], P = s_.betPay[c] * s_.bet, F = s_.anteBonusOnLoss;
  const double a = 1 - s_.anteNotPaid[k];
  // The deck holds enough cards for the dealer (checked when it is read).
  const double total = static_cast<double>(dc.total);
  const double noGame = dc.noGame / total, wins = dc.wins / total, ties = dc.ties / total;
  const double loses = 1.0 - noGame - wins - ties;
  Outcome o;
  o.value = (a + P) * wins + noGame - (s_.bet + 1) * loses + (noGame + wins + (loses + ties) * F) * A;
  o.moment = (1 + A) * (1 + A) * noGame + (a + P + A) * (a + P + A) * wins + (F * A) * (F * A) * ties +
             (s_.bet + 1 - F * A) * (s_.bet + 1 - F * A) * loses;
  // Folding loses the ante and nothing more.
  if (o.value <= -1.0 && s_.blindExchange[k] == 0) o = {-1.0, 1.0};
  return o;
}

void ThreeCardSituation::drawSuit(int r) {
  const int n = kSuitsIn[avail_[r]];
  if (n == 0) return;  // cannot happen with 0..4 cards a rank; never loop
  int pick = random_.below(n);
  for (int s = 1; s <= 4; ++s)
    if (avail_[r] & suitBit(s)) {
      if (pick-- == 0) {
        avail_[r] &= static_cast<std::uint8_t>(~suitBit(s));
        return;
      }
    }
}

void ThreeCardSituation::dealOtherBoxes() {
  for (int i = 0; i < 3 * (boxes_ - 1) && unseenLeft_ > 0; ++i) {
    // Ranks stacked from 2 at the bottom to 14 at the top: every unseen card
    // is equally likely.
    const int idx = static_cast<int>(random_.next() * unseenLeft_) + 1;
    int cum = unseenLeft_, r = 15;
    while (r > 2 && idx <= cum) cum -= count_[--r];
    --count_[r];
    --unseenLeft_;
    drawSuit(r);
  }
}

void ThreeCardSituation::evaluatePattern(int up, const std::array<int, 3>& P, PatternResults* out) {
  const auto& deck = s_.deckComposition;
  double handWeight = 1;
  if (up != 0) handWeight = deck[up] - (P[0] == up) - (P[1] == up) - (P[2] == up);
  for (int i = 0; i < 3;) {
    int m = 1;
    while (i + m < 3 && P[i + m] == P[i]) ++m;
    handWeight *= oneRankCombinations<int>(deck[P[i]], m);
    i += m;
  }
  if (handWeight <= 0) return;

  std::array<int, 15> remaining = deck;
  if (up != 0) --remaining[up];
  for (int r : P) --remaining[r];

  const int equal = (P[1] == P[2]) + (P[1] == P[0]);
  if (equal == 0) {
    evaluateVariant(up, P, {1, 2, 3}, 0, 0.375 * handWeight, remaining, out);
    evaluateVariant(up, P, {2, 1, 1}, 0, 0.1875 * handWeight, remaining, out);
    evaluateVariant(up, P, {1, 2, 1}, 0, 0.1875 * handWeight, remaining, out);
    evaluateVariant(up, P, {1, 1, 2}, 0, 0.1875 * handWeight, remaining, out);
    evaluateVariant(up, P, {1, 1, 1}, 1, 0.0625 * handWeight, remaining, out);
  } else if (equal == 1) {
    evaluateVariant(up, P, {1, 2, 3}, 0, 0.5 * handWeight, remaining, out);
    evaluateVariant(up, P, {1, 2, 1}, 0, 0.5 * handWeight, remaining, out);
  } else {
    evaluateVariant(up, P, {1, 2, 3}, 0, handWeight, remaining, out);
  }
}

void ThreeCardSituation::evaluateVariant(int up, const std::array<int, 3>& P,
                                         const std::array<int, 3>& suits, int suited, double weight,
                                         const std::array<int, 15>& remaining, PatternResults* out) {
  avail_.fill(0xF);
  avail_[kUpSuitSlot] = avail_[kNoSuitSlot] = 0;
  for (int i = 0; i < 3; ++i) avail_[P[i]] &= static_cast<std::uint8_t>(~suitBit(suits[i]));

  up_ = up;
  upSuit_ = 0;
  if (up != 0) {
    const std::uint8_t before = avail_[up];
    drawSuit(up);
    if (before != avail_[up]) {
      upSuit_ = std::countr_zero(static_cast<unsigned>(before ^ avail_[up])) + 1;
      avail_[kUpSuitSlot] = static_cast<std::uint8_t>(suitBit(upSuit_));
    }
  }
  // The suits a short rank lacks are not in this deck.
  for (int r = 2; r <= 14; ++r)
    for (int i = s_.deckComposition[r]; i < 4; ++i) drawSuit(r);

  count_ = remaining;
  unseenLeft_ = s_.deckSize() - s_.openDealerCards - 3;
  dealOtherBoxes();
  if (!out) return;

  // Three cards of one suit are valued as a flush (or better).
  VariantResult v;
  v.weight = weight;
  v.handValue = solver_.values_(suited, P[0], P[1], P[2]);
  Best best;
  DealerCount dc;
  const Outcome stand = standing(v.handValue, solver_.values_.order(suited, P[0], P[1], P[2]), best, dc);
  v.dealerNoGame = static_cast<double>(dc.noGame);
  v.dealerHands = static_cast<double>(dc.total);
  exchanges(P, suits, v.handValue, best);

  if (boxes_ == 1 && stand.value > -0.995) {
    const int top = s_.qualifierTop();
    const int slot = up == 0 || up < top ? 0 : up - top + 1;
    if (slot >= 0 && slot < 13) v.minimalSlot = slot;
  }
  v.kind = best.kind;
  v.value = best.value;
  v.moment = best.moment;
  v.standValue = stand.value;
  v.category = best.category;
  if (best.kind > 0 && s_.writeFiles) {
    const std::array<int, 3> cards = {10 * P[0] + suits[0], 10 * P[1] + suits[1], 10 * P[2] + suits[2]};
    out->lines.add(FormatExchangeLine(cards, best.kind, best.choice, up ? 10 * up + upSuit_ : 0, best.value,
                                      stand.value));
    if (boxes_ > 1) out->lines.add(FormatRemainingRanksLine(count_));
  }
  out->record(v);
}

ThreeCardSituation::Outcome ThreeCardSituation::standing(double pv, int pvOrder, Best& best, DealerCount& dc) {
  dc = countDealer(pvOrder);
  const Outcome stand = outcome(0, pv, dc);
  best.value = stand.value;
  best.moment = stand.moment;
  best.kind = 0;
  best.choice = 0;
  return stand;
}

void ThreeCardSituation::exchanges(const std::array<int, 3>& P, const std::array<int, 3>& suits,
                                   double pv, Best& best) {
  for (int k = 1; k <= 3; ++k) {
    if (!s_.exchangeAvailable[k]) continue;
    const int sel = s_.exchangePruning ? ExchangeSelection(k, P, suits, pv, up_, boxes_) : 0;
    if (sel < 0) continue;
    const int choices = k == 3 ? 1 : 3;
    for (int choice = 1; choice <= choices; ++choice)
      if (sel == 0 || choice == sel) exchangeChoice(k, choice, P, suits, best);
  }
}

void ThreeCardSituation::exchangeChoice(int k, int choice, const std::array<int, 3>& P,
                                        const std::array<int, 3>& suits, Best& best) {
  int kept[2] = {0, 0}, keptSuit[2] = {0, 0}, keptCount = 0;
  if (k == 1) {
    for (int i = 0; i < 3; ++i)
      if (i != choice - 1) kept[keptCount] = P[i], keptSuit[keptCount++] = suits[i];
  } else if (k == 2) {
    kept[0] = P[choice - 1], keptSuit[0] = suits[choice - 1], keptCount = 1;
  }
  // A flush can still come only in the suit all kept cards share.
  int flushSuit = keptCount > 0 ? keptSuit[0] : 0;
  for (int j = 1; j < keptCount; ++j)
    if (keptSuit[j] != flushSuit) flushSuit = 0;

  double T = 0, S1 = 0, S2 = 0;
  std::array<double, 8> category{};
  int d[3];
  for (d[0] = 2; d[0] <= 14; ++d[0]) {
    if (k == 1) {
      valueDraw(k, kept, keptCount, flushSuit, d, T, S1, S2, category);
      continue;
    }
    for (d[1] = d[0]; d[1] <= 14; ++d[1]) {
      if (k == 2) {
        valueDraw(k, kept, keptCount, flushSuit, d, T, S1, S2, category);
        continue;
      }
      for (d[2] = d[1]; d[2] <= 14; ++d[2]) valueDraw(k, kept, keptCount, flushSuit, d, T, S1, S2, category);
    }
  }
  if (T <= 0) return;  // no card of any draw is left
  const double x = s_.exchangeCost[k];
  const double value = S1 / T - x;
  // Standing, and an earlier exchange, keep a tie.
  if (value > best.value) {
    best.value = value;
    best.kind = k;
    best.choice = choice;
    best.moment = S2 / T - x * (2 * value + x);
    for (int c = 0; c < 8; ++c) best.category[c] = category[c] / T;
  }
}

void ThreeCardSituation::valueDraw(int k, const int* kept, int keptCount, int flushSuit, const int* d,
                                   double& T, double& S1, double& S2, std::array<double, 8>& category) {
  long w = 1;
  for (int i = 0; i < k;) {
    int m = 1;
    while (i + m < k && d[i + m] == d[i]) ++m;
    w *= oneRankCombinations<int>(count_[d[i]], m);
    i += m;
  }
  if (w == 0) return;
  T += static_cast<double>(w);
  bool distinct = true;
  for (int i = 1; i < k; ++i)
    if (d[i] == d[i - 1]) distinct = false;
  for (int i = 0; i < k; ++i) --count_[d[i]];
  const std::array<std::uint8_t, 15> saved = avail_;

  // The drawn cards of a variant take suits the deck still has: card i the
  // first free suit from start[i] on (cyclic), so the unseen suits of a rank
  // stay as many as its unseen cards and the dealer's flushes count right.
  auto takeSuits = [&](const int* start) {
    for (int i = 0; i < k; ++i)
      for (int t = 0; t < 4; ++t) {
        const int s = (start[i] - 1 + t) % 4 + 1;
        if (avail_[d[i]] & suitBit(s)) {
          avail_[d[i]] &= static_cast<std::uint8_t>(~suitBit(s));
          break;
        }
      }
  };
  int start[3];
  if (k <= 2) {
    bool two = flushSuit > 0 && distinct;
    for (int i = 0; two && i < k; ++i)
      if (!(saved[d[i]] & suitBit(flushSuit))) two = false;
    // Off-suit draws: every combination but the one in the kept cards' suit.
    const long plain = two ? w - 1 : w;
    if (plain > 0) {
      for (int i = 0; i < k; ++i) start[i] = two ? flushSuit % 4 + 1 : 2;
      takeSuits(start);
      valueVariant(k, kept, keptCount, d, 0, static_cast<double>(plain), S1, S2, category);
      avail_ = saved;
    }
    if (two) {
      for (int i = 0; i < k; ++i) start[i] = flushSuit;
      takeSuits(start);
      valueVariant(k, kept, keptCount, d, 1, 1.0, S1, S2, category);
      avail_ = saved;
    }
  } else {
    // Three new cards of three ranks are suited in as many ways as the suits
    // all three ranks still have.
    const unsigned common = distinct ? static_cast<unsigned>(saved[d[0]] & saved[d[1]] & saved[d[2]]) : 0u;
    const long suited = kSuitsIn[common];
    if (w - suited > 0) {
      for (int i = 0; i < 3; ++i) start[i] = i + 1;
      takeSuits(start);
      valueVariant(k, kept, keptCount, d, 0, static_cast<double>(w - suited), S1, S2, category);
      avail_ = saved;
    }
    if (suited > 0) {
      const int s = std::countr_zero(common) + 1;
      for (int i = 0; i < 3; ++i) start[i] = s;
      takeSuits(start);
      valueVariant(k, kept, keptCount, d, 1, static_cast<double>(suited), S1, S2, category);
      avail_ = saved;
    }
  }
  for (int i = 0; i < k; ++i) ++count_[d[i]];
}

void ThreeCardSituation::valueVariant(int k, const int* kept, int keptCount, const int* d, int flag,
                                      double weight, double& S1, double& S2,
                                      std::array<double, 8>& category) {
  int r[3];
  for (int i = 0; i < keptCount; ++i) r[i] = kept[i];
  for (int i = 0; i < k; ++i) r[keptCount + i] = d[i];
  const double nv = solver_.values_(flag, r[0], r[1], r[2]);
  const Outcome o = outcome(k, nv, countDealer(solver_.values_.order(flag, r[0], r[1], r[2])));
  category[ThreeCardCategoryOf(nv)] += weight;
  S1 += o.value * weight;
  S2 += o.moment * weight;
}

ThreeCardPlay ThreeCardSituation::evaluateSingle(const std::array<int, 3>& P, const std::array<int, 3>& suits) {
  avail_.fill(0xF);
  avail_[kUpSuitSlot] = avail_[kNoSuitSlot] = 0;
  count_ = s_.deckComposition;
  for (int i = 0; i < 3; ++i) {
    avail_[P[i]] &= static_cast<std::uint8_t>(~suitBit(suits[i]));
    --count_[P[i]];
  }
  for (int r = 2; r <= 14; ++r)
    for (int i = s_.deckComposition[r]; i < 4; ++i) drawSuit(r);
  up_ = upSuit_ = 0;
  unseenLeft_ = s_.deckSize() - 3;
  const bool suited = suits[0] == suits[1] && suits[1] == suits[2];
  const double pv = solver_.values_(suited ? 1 : 0, P[0], P[1], P[2]);
  Best best;
  DealerCount dc;
  const Outcome stand = standing(pv, solver_.values_.order(suited ? 1 : 0, P[0], P[1], P[2]), best, dc);
  exchanges(P, suits, pv, best);
  return {stand.value, best.value, best.kind, best.choice};
}

}  // namespace ps
