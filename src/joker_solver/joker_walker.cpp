// The walk of one unit: the player's rank patterns of its slice, the weight
// of each, its suit classes and the deal of each situation.
#include "joker_solver/joker_walker.h"

#include <algorithm>
#include <functional>

#include "common/stream_keys.h"
#include "stud_eval/hand_values.h"

namespace ps {

int JokerSuitClasses::situations() const {
  int n = 0;
  for (int i = 0; i < count; ++i) n += classes[i].firstOff ? classes[i].lastOff - classes[i].firstOff + 1 : 1;
  return n;
}

namespace {

// Classes of a pattern: the share of class 1, of class 2 per off-suit
// position (firstOff..lastOff, 0 none) and of class 3.
JokerSuitClasses threeClasses(double one, double two, int firstOff, int lastOff, double three) {
  JokerSuitClasses c;
  c.count = 3;
  c.classes[0] = {1, one, 0, 0, false};
  c.classes[1] = {2, two, firstOff, lastOff, false};
  c.classes[2] = {3, three, 0, 0, true};
  return c;
}
JokerSuitClasses twoClasses(double one, double two, int off, bool flush = false) {
  JokerSuitClasses c;
  c.count = 2;
  c.classes[0] = {1, one, 0, 0, false};
  c.classes[1] = {2, two, off, off, flush};
  return c;
}
JokerSuitClasses oneClass() {
  JokerSuitClasses c;
  c.count = 1;
  c.classes[0] = {1, 1.0, 0, 0, false};
  return c;
}

}  // namespace

// The shares are those of independent random suits of the natural cards:
// with n naturals without a pair, all of one suit 4 / 4^n, all but one
// (at each position) 12 / 4^n. Without the flush rule the jokers are
// spades and the hand is split like a hand without jokers; its classes
// always add up to the whole pattern.
JokerSuitClasses jokerSuitClasses(const JokerSettings& o, int jokerRank, const int* p) {
  int jokers = 0;
  while (jokers < 5 && p[jokers] == kJokerCode) ++jokers;
  int naturalPairs = 0, pairs = 0;
  bool naturalJokerRank = false;
  for (int i = 1; i < 5; ++i)
    if (p[i] == p[i - 1]) {
      ++pairs;
      naturalPairs += p[i] != kJokerCode;
    }
  for (int i = jokers; i < 5; ++i) naturalJokerRank |= p[i] == jokerRank;
  if (o.rules.plusFourToFlush == 0 && jokers > 0) {
    // The natural card of the joker's rank cannot be the spade the joker is.
    if (naturalJokerRank && o.jokerHasSuitAndRank == 1) ++pairs;
    if (pairs == 0) return threeClasses(15.0 / 16, 3.0 / 256, 1, 5, 1.0 / 256);
    if (pairs == 1) return twoClasses(31.0 / 32, 1.0 / 32, 2);
    return oneClass();
  }
  switch (jokers) {
    case 0:
      if (naturalPairs == 0) return threeClasses(15.0 / 16, 3.0 / 256, 1, 5, 1.0 / 256);
      if (naturalPairs == 1) return twoClasses(31.0 / 32, 1.0 / 32, 1);
      return oneClass();
    case 1:
      if (naturalPairs == 0) return threeClasses(51.0 / 64, 3.0 / 64, 2, 5, 1.0 / 64);
      if (naturalPairs == 1) return twoClasses(7.0 / 8, 1.0 / 8, 2);
      return oneClass();
    case 2:
      if (naturalPairs == 0) return threeClasses(3.0 / 8, 3.0 / 16, 3, 5, 1.0 / 16);
      return oneClass();
    case 3:
      // Both natural cards of one suit: a flush with the jokers.
      if (naturalPairs == 0) return twoClasses(3.0 / 4, 1.0 / 4, 0, true);
      return oneClass();
    default:
      return oneClass();
  }
}

JokerWalker::JokerWalker(const JokerPassTables& t, std::uint64_t seed, std::uint64_t unit, int jokerRank,
                         int openRank, StudPassSums& sums, DiagnosticLines& diagnostics, ChannelLines* classLines,
                         const JokerStrategySums* strategy, SumsLog* strategyLog)
    : t_(t), s_(t.setup), o_(t.setup.options), rnd_(Random::forChunk(seed, unit)),
      streams_{unitOptionsKey(seed, unit), 0}, sums_(sums), diag_(diagnostics), jokerRank_(jokerRank), openRank_(openRank),
      openCardMayBeJoker_(o_.fiftyThirdCard == 0 && openRank == jokerRank ? o_.jokerCount : 0), exchange_(t),
      classLines_(classLines), strategy_(strategy), strategyLog_(strategyLog) {
  for (int rank = 2; rank <= 14; ++rank) startSuits_[rank] = kAllSuits;
  // The jokers take the place of the first cards of their rank.
  if (o_.fiftyThirdCard == 0)
    for (int suit = 1; suit <= std::min(4, o_.jokerCount); ++suit) startSuits_[jokerRank] &= ~suitBit(suit);
  startSuits_[kJokerCode] = t.jokerRow;
}

void JokerWalker::walkSlice(int a1, int a2) {
  const int J = o_.jokerCount;
  // A hand holds no more jokers than the deck: the second card may be a
  // joker only with four, the third with three or more, the fourth with two.
  const int top2 = J >= 4 ? 15 : 14, top3 = J >= 3 ? 15 : 14, top4 = J >= 2 ? 15 : 14;
  if (a2 < a1 || a2 > top2) return;
  int r[5] = {a1, a2, 0, 0, 0};
  for (r[2] = a2; r[2] <= top3; ++r[2])
    for (r[3] = r[2]; r[3] <= top4; ++r[3]) {
      if (o_.playerFixedCard) {
        r[4] = o_.playerFixedCard;
        rankPattern(r);
        continue;
      }
      for (r[4] = r[3]; r[4] <= 15; ++r[4]) rankPattern(r);
    }
}

void JokerWalker::rankPattern(const int* r) {
  std::copy(r, r + 5, sorted_);
  std::sort(sorted_, sorted_ + 5, std::greater<int>());
  std::fill(std::begin(own_), std::end(own_), 0);
  for (int i = 0; i < 5; ++i) ++own_[sorted_[i]];
  jokers_ = own_[kJokerCode];
  for (int rank = 2; rank <= 14; ++rank) deckLeft_[rank] = o_.deckComposition[rank];
  deckLeft_[kJokerCode] = o_.jokerCount;
  if (o_.fiftyThirdCard == 0) deckLeft_[jokerRank_] -= o_.jokerCount;

  patternWeight_ = patternWeight();
  if (!(patternWeight_ > 0)) return;
  sums_.totalWeight += patternWeight_;

  unseen_ = -(openRank_ != 0) - 5;
  for (int rank = 2; rank <= 15; ++rank) unseen_ += deckLeft_[rank];
  if (openRank_) --deckLeft_[openRank_];
  for (int i = 0; i < 5; ++i) --deckLeft_[sorted_[i]];

  drawingOrder();
  const int index = fiveMultisetIndexOf(sorted_);
  plainValue_ = t_.values.row(0, jokerRank_)[index];
  flushValue_ = t_.values.row(1, jokerRank_)[index];
  classes_ = jokerSuitClasses(o_, jokerRank_, sorted_);
  // A class the deck cannot deal (a natural card of the joker's rank that
  // cannot be a spade, a short deck) has no hand: its share of the pattern
  // goes to the classes that can be dealt, in proportion to theirs. A
  // pattern none of whose classes can be dealt leaves the pass total.
  const double dealt = dealableShare();
  if (!(dealt > 0)) {
    sums_.totalWeight -= patternWeight_;
    return;
  }
  shareScale_ = 1 / dealt;
  int situationIndex = 0;
  for (int k = 0; k < classes_.count; ++k) {
    const JokerSuitClass& c = classes_.classes[k];
    for (int off = c.firstOff; off <= c.lastOff; ++off) situation(c, off, dealable_ & (1u << situationIndex++));
  }
}

// Every situation of the pattern dealt on a copy of the unit's stream: the
// deals themselves then draw what they would draw without the trial.
double JokerWalker::dealableShare() {
  const Random saved = rnd_;
  double share = 0;
  bool every = true;
  int index = 0;
  dealable_ = 0;
  for (int k = 0; k < classes_.count; ++k) {
    const JokerSuitClass& c = classes_.classes[k];
    for (int off = c.firstOff; off <= c.lastOff; ++off, ++index) {
      if (dealHand(c, off) && dealOpenAndMissing()) {
        share += c.share;
        dealable_ |= 1u << index;
      } else {
        every = false;
      }
    }
  }
  rnd_ = saved;
  return every ? 1.0 : share;
}

// The card combinations of the open card and of the player's ranks, with
// the open joker's weight raised by PDOC.
double JokerWalker::patternWeight() const {
  double w = openRank_ ? deckLeft_[openRank_] - own_[openRank_] : 1.0;
  for (int i = 0; i < 5;) {
    const int rank = sorted_[i];
    int k = 0;
    while (i < 5 && sorted_[i] == rank) ++k, ++i;
    w *= s_.binomial(deckLeft_[rank], k) * (rank == o_.playerFixedCard ? k : 1);
  }
  if (openRank_ == kJokerCode)
    w *= 1 + (51 + o_.fiftyThirdCard) * o_.pdocFraction;
  else
    w *= 1 - o_.pdocFraction;
  return w;
}

// Jokers first, then the cards of pairs and larger groups, then the single
// cards, each part from the highest rank down.
void JokerWalker::drawingOrder() {
  int k = 0;
  for (int i = 0; i < jokers_; ++i) order_[k++] = kJokerCode;
  for (int i = jokers_; i < 5; ++i)
    if (own_[sorted_[i]] > 1) order_[k++] = sorted_[i];
  for (int i = jokers_; i < 5; ++i)
    if (own_[sorted_[i]] == 1) order_[k++] = sorted_[i];
}

void JokerWalker::situation(const JokerSuitClass& c, int offPosition, bool dealable) {
  ++streams_.situation;
  if (!dealable) return;
  weight_ = patternWeight_ * c.share * shareScale_;
  if (!dealHand(c, offPosition) || !dealOpenAndMissing()) {
    // The trial dealt it, this stream does not: the situation leaves the total.
    sums_.totalWeight -= weight_;
    return;
  }
  playerValue_ = jokerDealtValue(o_, c, plainValue_, flushValue_, jokers_, naturalSuit_);
  suitClass_ = c.number;
  offPosition_ = c.number == 2 ? offPosition : 0;
  dealOtherBoxes();
  standing();
  describeDealt();
  exchanges();
  classify();
  if (strategyLog_) strategySums();
  accumulate();
}

int JokerWalker::drawSuit(SuitMask suits) { return ps::drawSuit(rnd_, suits); }

bool JokerWalker::dealHand(const JokerSuitClass& c, int offPosition) {
  std::copy(std::begin(startSuits_), std::end(startSuits_), suits_);
  naturalSuit_ = 0;
  for (int i = 0; i < 5; ++i) hand_[i] = order_[i] == kJokerCode ? 150 : 0;
  if (c.number == 1) return dealClassOne();
  // The suits every suited natural card (all but the off-suit one) still has.
  auto suitedSuits = [&](int off) {
    SuitMask common = kAllSuits;
    for (int i = 0; i < 5; ++i)
      if (order_[i] != kJokerCode && i + 1 != off) common &= suits_[order_[i]];
    return common;
  };
  if (o_.rules.plusFourToFlush == 1 || jokers_ == 0) {
    const int suit = drawSuit(suitedSuits(offPosition));
    return suit != 0 && dealSuited(suit, offPosition, static_cast<SuitMask>(kAllSuits & ~suitBit(suit)));
  }
  // Without the flush rule the jokers are spades: the suited natural cards
  // are spades, the off-suit card is not; when a joker is off suit, the
  // natural cards share another suit.
  const SuitMask notSpades = kAllSuits & ~suitBit(1);
  if (offPosition > 0 && order_[offPosition - 1] == kJokerCode) {
    const int suit = drawSuit(suitedSuits(0) & notSpades);
    return suit != 0 && dealSuited(suit, 0, 0);
  }
  if (offPosition > 0 && !(suitedSuits(offPosition) & suitBit(1))) {
    // A natural card of the joker's rank cannot be a spade: it is the one off suit.
    for (int i = 0; i < 5; ++i)
      if (order_[i] == jokerRank_) offPosition = i + 1;
  }
  if (!(suitedSuits(offPosition) & suitBit(1))) return false;
  return dealSuited(1, offPosition, notSpades);
}

// Class 1: the natural cards get random suits, drawn again while they fall
// into another class (up to 1000 times; then the situation is not dealt).
bool JokerWalker::dealClassOne() {
  const bool spades = o_.rules.plusFourToFlush == 0 && jokers_ > 0;
  const int tooMany = spades ? 4 : std::max(2, 4 - jokers_);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::copy(std::begin(startSuits_), std::end(startSuits_), suits_);
    int perSuit[5] = {};
    if (spades) perSuit[1] = jokers_;
    for (int i = jokers_; i < 5; ++i) {
      const int rank = order_[i];
      const int suit = drawSuit(suits_[rank]);
      if (suit == 0) return false;
      suits_[rank] &= ~suitBit(suit);
      hand_[i] = 10 * rank + suit;
      ++perSuit[suit];
    }
    if (classes_.count == 1 || *std::max_element(perSuit + 1, perSuit + 5) < tooMany) return true;
  }
  return false;
}

// The natural cards take `suit`, except the off-suit card (1-based
// position, 0 none), which takes one of `offSuits` still available.
bool JokerWalker::dealSuited(int suit, int offPosition, SuitMask offSuits) {
  naturalSuit_ = suit;
  for (int i = 0; i < 5; ++i) {
    const int rank = order_[i];
    if (rank == kJokerCode || i + 1 == offPosition) continue;
    suits_[rank] &= ~suitBit(suit);
    hand_[i] = 10 * rank + suit;
  }
  if (offPosition > 0) {
    const int rank = order_[offPosition - 1];
    const int off = drawSuit(suits_[rank] & offSuits);
    if (off == 0) return false;
    suits_[rank] &= ~suitBit(off);
    hand_[offPosition - 1] = 10 * rank + off;
  }
  return true;
}

// The open card's suit, then the cards a short deck lacks: as many random
// suits of a rank as it has cards fewer than four.
bool JokerWalker::dealOpenAndMissing() {
  openSuit_ = 1;
  if (openRank_ >= 2 && openRank_ <= 14) {
    openSuit_ = drawSuit(suits_[openRank_]);
    if (openSuit_ == 0) return false;
    suits_[openRank_] &= ~suitBit(openSuit_);
  }
  for (int rank = 2; rank <= 14; ++rank)
    for (int missing = 4 - o_.deckComposition[rank]; missing > 0; --missing) {
      const int suit = drawSuit(suits_[rank]);
      if (suit == 0) return false;
      suits_[rank] &= ~suitBit(suit);
    }
  return true;
}

double jokerDealtValue(const JokerSettings& o, const JokerSuitClass& c, double plainValue, double flushValue,
                       int jokers, int naturalSuit) {
  if (!c.flush) return plainValue;
  if (jokers > 0 && o.rules.plusFourToStraightFlush == 0 && static_cast<int>(flushValue / 100) == 9 &&
      naturalSuit != 1)
    return kFlush;
  return flushValue;
}

void JokerWalker::dealOtherBoxes() {
  std::copy(deckLeft_, deckLeft_ + 16, dealerDeck_);
  unseenNow_ = unseen_;
  // The hand's cards as the bookkeeping counts them.
  const bool naturalOpen = openRank_ >= 2 && openRank_ <= 14;
  const bool jokersMatch = openRank_ == kJokerCode || (naturalOpen && o_.showdownsAndJokers == 1);
  auto isOpenRank = [&](int rank) {
    if (openRank_ == kJokerCode) return rank == kJokerCode || (t_.jokerRankMatchesJoker && rank == jokerRank_);
    return rank == openRank_;
  };
  openRankSeen_ = otherSeen_ = jokersSeen_ = 0;
  auto count = [&](int rank) {
    if (openRank_ != 0 && isOpenRank(rank))
      ++openRankSeen_;
    else if (rank == kJokerCode && naturalOpen && o_.showdownsAndJokers == 1)
      ++jokersSeen_;
    else
      ++otherSeen_;
  };
  for (int i = 0; i < 5; ++i) count(sorted_[i]);

  const int cards = 5 * (s_.boxes - 1) + s_.additionalCards;
  if (cards <= 0) return;
  const bool shown = o_.informationExchange == 1;
  int pool[16];
  std::copy(dealerDeck_, dealerDeck_ + 16, pool);
  int poolCount = unseenNow_;
  for (int k = 0; k < cards && poolCount > 0; ++k) {
    // A card drawn in proportion to the unseen cards of its rank.
    int index = rnd_.below(poolCount) + 1, rank = 15;
    for (; rank > 2 && index > pool[rank]; --rank) index -= pool[rank];
    --pool[rank];
    --poolCount;
    // With the information exchange only the cards that go with the open
    // card are shown; the others stay unseen.
    if (shown && !(isOpenRank(rank) || (rank == kJokerCode && jokersMatch))) continue;
    --dealerDeck_[rank];
    --unseenNow_;
    if (rank != kJokerCode) {
      const int suit = drawSuit(suits_[rank]);
      if (suit) suits_[rank] &= ~suitBit(suit);
    }
    count(rank);
  }
}

}  // namespace ps
