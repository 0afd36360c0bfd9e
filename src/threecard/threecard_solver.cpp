// The three-card enumeration.
//
// A pass repeats `iterations` times: for every up-card rank (or none) and
// every player rank pattern P1 >= P2 >= P3 (455 of them) the pattern is
// weighted by its card combinations and split into suit patterns (three
// ranks: off-suit, two suited in three ways, all suited; a pair: off-suit or
// the kicker sharing a suit with the pair; trips: one). The player's cards
// take the suits 1..3 of the suit pattern; what the model leaves open (the
// up card's suit, the suits a short rank lacks, the other boxes' cards) is
// drawn at random. Every dealer hand is then counted by rank pattern with
// binomial weights; flushes are counted from the suits still available.
//
// Work is cut into units of 13 player patterns of one iteration and one up
// card, each dealt from a random stream of its own; a unit is one chunk, or,
// when exchanges are valued, one chunk per pattern (see runPass). Each chunk
// owns its work state; what it values is added into the sums in the order
// of the enumeration, so the figures do not depend on the number of threads.
#include "threecard/threecard_solver.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "driver/computation.h"
#include "common/binomial.h"
#include "common/parallel.h"
#include "common/stream_keys.h"
#include "platform/runtime.h"
#include "threecard/threecard_files.h"

namespace ps {

namespace {

// Number of suits in a 4-bit suit mask (a table: the baseline instruction
// set has no population count).
constexpr int kSuitsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Index 0 of the suit masks holds the up card's suit, index 1 no suit.
constexpr int kUpSuitSlot = 0;
constexpr int kNoSuitSlot = 1;

// A unit: 13 player patterns of one iteration and one up card, dealt from
// one random stream.
constexpr int kPatternsPerUnit = 13;
constexpr int kPlayerPatterns = 455;
constexpr int kBlocks = kPlayerPatterns / kPatternsPerUnit;
static_assert(kBlocks * kPatternsPerUnit == kPlayerPatterns);

int suitBit(int suit) { return 1 << (suit - 1); }

// What valuing one suit variant of a pattern adds to the sums. The sums
// are formed from these in the order of the enumeration, on the thread that
// runs the pass, whatever thread valued the variant: the same additions in
// the same order on any number of threads.
struct VariantResult {
  double weight = 0;
  double dealerNoGame = 0, dealerHands = 0;  // dealer hands without a game, and all (0: none)
  int minimalSlot = -1;                      // the slot of the lowest hand played, or -1
  double handValue = 0;                      // the dealt hand's value
  int kind = 0;                              // the best play: 0 standing, 1..3 an exchange
  double value = 0, moment = 0, standValue = 0;
  std::array<double, 8> category{};          // with an exchange: the final hands' categories
};

// The sums of one unit (and of the pass once the units are reduced).
struct Accumulators {
  double totalWeight = 0, valueSum = 0, momentSum = 0, noGameSum = 0;
  std::array<double, 8> category{};
  std::array<double, 4> kindShare{}, kindGain{};
  std::array<double, 13> minimal;

  Accumulators() { minimal.fill(999.0); }
  void apply(const VariantResult& v) {
    totalWeight += v.weight;
    if (v.dealerHands > 0) noGameSum += v.weight * v.dealerNoGame / v.dealerHands;
    if (v.minimalSlot >= 0) minimal[v.minimalSlot] = std::min(minimal[v.minimalSlot], v.handValue);
    if (v.kind > 0) {
      kindShare[v.kind] += v.weight;
      kindGain[v.kind] += (v.value - v.standValue) * v.weight;
      for (int c = 0; c < 8; ++c) category[c] += v.weight * v.category[c];
    } else {
      // A folded hand counts with its category too.
      category[ThreeCardCategoryOf(v.handValue)] += v.weight;
    }
    valueSum += v.weight * v.value;
    momentSum += v.weight * v.moment;
  }
  void add(const Accumulators& o) {
    totalWeight += o.totalWeight;
    valueSum += o.valueSum;
    momentSum += o.momentSum;
    noGameSum += o.noGameSum;
    for (int c = 0; c < 8; ++c) category[c] += o.category[c];
    for (int k = 0; k < 4; ++k) kindShare[k] += o.kindShare[k], kindGain[k] += o.kindGain[k];
    for (int j = 0; j < 13; ++j) minimal[j] = std::min(minimal[j], o.minimal[j]);
  }
};

// What a chunk's patterns add, in order, and the lines they write. A chunk
// of a whole unit adds its variants into its own sums at once (the unit's
// sums are formed in the same order); a chunk of one pattern keeps them for
// the calling thread to add into the unit's sums.
struct PatternResults {
  bool wholeUnit = false;
  Accumulators sums;
  std::vector<VariantResult> variants;
  ChunkLines lines;
  void reset() {
    sums = Accumulators{};
    variants.clear();
    lines.clear();
  }
  void record(const VariantResult& v) {
    if (wholeUnit)
      sums.apply(v);
    else
      variants.push_back(v);
  }
};

// Dealer hands counted against one player value, in card combinations.
struct DealerCount {
  long total = 0, noGame = 0, wins = 0, ties = 0;
};

}  // namespace

int ThreeCardSettings::deckSize() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

int ThreeCardSettings::largestExchange() const {
  for (int k = 3; k >= 1; --k)
    if (exchangeAvailable[k]) return k;
  return 0;
}

ThreeCardSettings DefaultThreeCardSettings() {
  ThreeCardSettings s;
  s.anteBonus = {0, 0, 0, 0, 1, 3, 4, 4};
  s.betPay = {0, 1, 1, 1, 1, 1, 1, 1};
  s.exchangeCost = {0, 1, 1, 1};
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  return s;
}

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

// The work state of a chunk: the situation being evaluated, the unseen
// cards and suits, and the unit's random stream.
class ThreeCardSituation {
 public:
  ThreeCardSituation(const ThreeCardSolver& solver, int boxes, Random& random)
      : solver_(solver), s_(solver.s_), boxes_(boxes), random_(random) {}

  // Every suit pattern of one player rank pattern with up card `up` (0:
  // none), dealt and valued into `out`; with no `out` only dealt, which
  // draws what valuing it would draw.
  void evaluatePattern(int up, const std::array<int, 3>& P, PatternResults* out);

  // One suit pattern with one box, no up card and nothing else dealt; for
  // tests.
  ThreeCardPlay evaluateSingle(const std::array<int, 3>& P, const std::array<int, 3>& suits);

 private:
  struct Outcome {
    double value, moment;
  };
  struct Best {
    double value = 0, moment = 0;
    int kind = 0, choice = 0;
    std::array<double, 8> category{};
  };

  void evaluateVariant(int up, const std::array<int, 3>& P, const std::array<int, 3>& suits,
                       int suited, double weight, const std::array<int, 15>& remaining, PatternResults* out);
  // Values playing or folding the dealt hand; the best play so far. The
  // dealer hands counted are left in `dc`.
  Outcome standing(double pv, int pvOrder, Best& best, DealerCount& dc);
  void exchanges(const std::array<int, 3>& P, const std::array<int, 3>& suits, double pv, Best& best);
  void exchangeChoice(int k, int choice, const std::array<int, 3>& P, const std::array<int, 3>& suits,
                      Best& best);
  // Values one draw (ranks d[0..k-1]) of an exchange; adds to the choice's sums.
  void valueDraw(int k, const int* kept, int keptCount, int flushSuit, const int* d, double& T,
                 double& S1, double& S2, std::array<double, 8>& category);
  // Values one suit variant of a draw (the drawn suits already taken).
  void valueVariant(int k, const int* kept, int keptCount, const int* d, int flag, double weight,
                    double& S1, double& S2, std::array<double, 8>& category);

  // Counts the dealer's hands against a player hand of this value order.
  DealerCount countDealer(int vOrder) const;
  Outcome outcome(int k, double v, const DealerCount& dc) const;
  // A random suit among those rank r still has; marks it taken.
  void drawSuit(int r);
  void dealOtherBoxes();

  const ThreeCardSolver& solver_;
  const ThreeCardSettings& s_;
  const int boxes_;
  Random& random_;

  std::array<int, 15> count_{};         // unseen cards per rank
  std::array<std::uint8_t, 15> avail_{};  // unseen suits per rank, bit s-1
  int unseenLeft_ = 0;
  int up_ = 0, upSuit_ = 0;
};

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

ThreeCardSolver::ThreeCardSolver(const ThreeCardSettings& settings) : s_(settings) {
  // One term (rank r, m cards) of an entry's combinations; m = 0 counts 1.
  struct Term {
    int r, m;
  };
  auto entry = [&](int suited, int order, std::array<Term, 3> t, std::array<int, 3> f) {
    DealerEntry e;
    e.order = static_cast<short>(order);
    e.plain = static_cast<std::int8_t>(suited ? 0 : 1);
    e.suited = static_cast<std::int8_t>(suited ? 1 : -1);
    for (int i = 0; i < 3; ++i)
      e.c[i] = static_cast<std::uint8_t>(4 * t[i].r + t[i].m), e.f[i] = static_cast<std::uint8_t>(f[i]);
    return e;
  };
  const int none = kNoSuitSlot;
  auto& closed = closedDealer_.entries;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) {
        const int order = values_.order(0, a, b, c);
        if (a == c) {
          closed.push_back(entry(0, order, {{{a, 3}, {0, 0}, {0, 0}}}, {none, none, none}));
        } else if (a == b || b == c) {
          const int pair = b, kicker = a == b ? c : a;
          closed.push_back(entry(0, order, {{{pair, 2}, {kicker, 1}, {0, 0}}}, {none, none, none}));
        } else {
          closed.push_back(entry(0, order, {{{a, 1}, {b, 1}, {c, 1}}}, {a, b, c}));
          closed.push_back(entry(1, values_.order(1, a, b, c), {{{a, 1}, {b, 1}, {c, 1}}}, {a, b, c}));
        }
      }
  indexList(closedDealer_);
  for (int u = 2; u <= 14; ++u) {
    auto& up = upDealer_[u].entries;
    for (int b = 2; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) {
        const int order = values_.order(0, u, b, c);
        if (b == c) {
          up.push_back(entry(0, order, {{{b, 2}, {0, 0}, {0, 0}}}, {none, none, none}));
        } else if (b == u || c == u) {
          up.push_back(entry(0, order, {{{b, 1}, {c, 1}, {0, 0}}}, {none, none, none}));
        } else {
          // The two hidden cards make a flush only in the up card's suit.
          up.push_back(entry(0, order, {{{b, 1}, {c, 1}, {0, 0}}}, {b, c, kUpSuitSlot}));
          up.push_back(entry(1, values_.order(1, u, b, c), {{{b, 1}, {c, 1}, {0, 0}}}, {b, c, kUpSuitSlot}));
        }
      }
    indexList(upDealer_[u]);
  }
  for (int p3 = 2; p3 <= 14; ++p3)
    for (int p2 = p3; p2 <= 14; ++p2)
      for (int p1 = p2; p1 <= 14; ++p1) playerPatterns_.push_back({p1, p2, p3});
}

void ThreeCardSolver::indexList(DealerList& list) const {
  auto& v = list.entries;
  std::stable_sort(v.begin(), v.end(), [](const DealerEntry& x, const DealerEntry& y) { return x.order < y.order; });
  // Orders run up to the number of distinct values (the royal's is the top).
  const int orders = values_.orderOf(1e9) + 2;
  list.firstAtOrder.assign(orders, static_cast<short>(v.size()));
  for (int o = orders - 1, i = static_cast<int>(v.size()); o >= 0; --o) {
    while (i > 0 && v[i - 1].order >= o) --i;
    list.firstAtOrder[o] = static_cast<short>(i);
  }
  list.qualifying = list.firstAtOrder[std::min(values_.orderOf(s_.qualifier), orders - 1)];
}

ThreeCardPlay ThreeCardSolver::evaluateHand(const std::array<int, 3>& ranks,
                                            const std::array<int, 3>& suits) const {
  Random random(1);
  ThreeCardSituation situation(*this, 1, random);
  return situation.evaluateSingle(ranks, suits);
}

ThreeCardPassFigures ThreeCardSolver::runPass(int boxes, int iterations, std::uint64_t seed, int threads,
                                              const ThreeCardPassHooks& hooks) const {
  const std::size_t ups = s_.openDealerCards ? 13 : 1;
  const std::size_t unitsPerIteration = ups * kBlocks;
  const std::size_t units = iterations > 0 ? static_cast<std::size_t>(iterations) * unitsPerIteration : 0;
  const std::uint64_t passSeed = boxCountKey(seed, boxes);

  // Exchanges make a pattern take up to milliseconds, some tenfold others:
  // each pattern is then a chunk of its own, so that the workers finish
  // together (a chunk deals the unit's earlier patterns again, without
  // valuing them, to take its draws from where the unit's stream stands).
  // Without exchanges a pattern takes microseconds: a unit is one chunk, and
  // a short pass goes to few workers (handing it out costs more than it
  // saves).
  const bool exchanges = s_.largestExchange() > 0;
  const int patternsPerChunk = exchanges ? 1 : kPatternsPerUnit;
  const std::size_t chunksPerUnit = kPatternsPerUnit / patternsPerChunk;
  if (!exchanges)
    threads = static_cast<int>(std::min<std::size_t>(std::max(threads, 1), std::max<std::size_t>(1, units / 64)));

  ChunkJob job;
  job.chunkCount = units * chunksPerUnit;
  job.threads = threads;
  job.progress = hooks.progress;
  Accumulators sum, unit;
  runOrderedChunks<PatternResults>(
      job,
      [&](std::size_t chunk, PatternResults& out) {
        out.wholeUnit = chunksPerUnit == 1;
        const std::size_t u = chunk / chunksPerUnit;
        Random random = Random::forChunk(passSeed, u);
        ThreeCardSituation situation(*this, boxes, random);
        const std::size_t rest = u % unitsPerIteration;
        const int up = s_.openDealerCards ? static_cast<int>(rest / kBlocks) + 2 : 0;
        const int begin = static_cast<int>(rest % kBlocks) * kPatternsPerUnit;
        const int first = begin + static_cast<int>(chunk % chunksPerUnit) * patternsPerChunk;
        for (int p = begin; p < first; ++p) situation.evaluatePattern(up, playerPatterns_[p], nullptr);
        for (int p = first; p < first + patternsPerChunk; ++p) situation.evaluatePattern(up, playerPatterns_[p], &out);
      },
      [&](std::size_t chunk, const PatternResults& in) {
        if (hooks.exchangeLine) in.lines.forEach(hooks.exchangeLine);
        if (in.wholeUnit) {
          sum.add(in.sums);
          return;
        }
        for (const VariantResult& v : in.variants) unit.apply(v);
        if ((chunk + 1) % chunksPerUnit == 0) {
          sum.add(unit);
          unit = Accumulators{};
        }
      });

  ThreeCardPassFigures f;
  f.boxes = boxes;
  f.totalWeight = sum.totalWeight;
  f.minimalPlayableValue = sum.minimal;
  const double W = sum.totalWeight;
  if (W <= 0) return f;
  for (int c = 0; c < 8; ++c) f.playerCategoryShare[c] = sum.category[c] / W;
  f.noGameShare = sum.noGameSum / W;
  const double m1 = sum.valueSum / W;
  f.standardDeviation = deviationForBoxes(m1, sum.momentSum / W, boxes);
  for (int k = 0; k < 4; ++k) {
    f.kindOfPlayShare[k] = sum.kindShare[k] / W * 100.0;
    f.kindOfPlayGain[k] = sum.kindGain[k] / W * 100.0;
  }
  f.expectedValue = m1 * 100.0;
  return f;
}

}  // namespace ps
