// The dealer's counting. The hidden ranks run over a list of every
// multiset of four (or five) rank codes, each with its groups of equal
// ranks; a query turns the cards left into one small table per group
// (rank, size): its combinations C(left, size), the suits it leaves open to
// a flush, its matching cards and its jokers. A multiset then costs a few
// look-ups and products and a branch-free verdict. Without the other boxes'
// ratio the weights are whole numbers, so their sums are exact and do not
// depend on the order of the list.
#include "joker_solver/joker_dealer.h"

#include <algorithm>

#include "common/record.h"

namespace ps {

namespace {

double binomial(int n, int k) {
  if (k < 0 || n < k) return 0.0;
  double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The number of suits in a set of suits.
constexpr double kSuitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// A group of equal hidden ranks: rank x 6 + size (size 1..5); 0 is the
// empty group of a multiset with fewer groups.
constexpr int kGroupSlots = 16 * 6;
inline int groupSlot(int rank, int size) { return rank * 6 + size; }

template <int Hidden>
struct HiddenSet {
  std::uint8_t groups[Hidden];
  std::uint16_t index;  // the multiset index of the Hidden codes
};

// Every multiset of Hidden rank codes 2..15, with its groups.
template <int Hidden>
std::vector<HiddenSet<Hidden>> makeHiddenSets() {
  std::vector<HiddenSet<Hidden>> sets;
  int codes[5];
  auto emit = [&] {
    HiddenSet<Hidden> h{};
    int g = 0;
    for (int i = 0; i < Hidden;) {
      int j = i;
      while (j < Hidden && codes[j] == codes[i]) ++j;
      h.groups[g++] = static_cast<std::uint8_t>(groupSlot(codes[i], j - i));
      i = j;
    }
    h.index = static_cast<std::uint16_t>(Hidden == 4 ? fourMultisetIndex(codes[0], codes[1], codes[2], codes[3])
                                                     : fiveMultisetIndexOf(codes));
    sets.push_back(h);
  };
  for (codes[0] = 2; codes[0] <= 15; ++codes[0])
    for (codes[1] = codes[0]; codes[1] <= 15; ++codes[1])
      for (codes[2] = codes[1]; codes[2] <= 15; ++codes[2])
        for (codes[3] = codes[2]; codes[3] <= 15; ++codes[3]) {
          if constexpr (Hidden == 4) {
            emit();
          } else {
            for (codes[4] = codes[3]; codes[4] <= 15; ++codes[4]) emit();
          }
        }
  return sets;
}

template <int Hidden>
const std::vector<HiddenSet<Hidden>>& hiddenSets() {
  static const std::vector<HiddenSet<Hidden>> sets = makeHiddenSets<Hidden>();
  return sets;
}

// What one group of a multiset brings, for the cards of one query.
struct GroupTables {
  double combinations[kGroupSlots];  // C(cards left of the rank, size)
  SuitMask flushSuits[kGroupSlots];  // suits in which the group can be part of a flush
  std::uint8_t matching[kGroupSlots];
  std::uint8_t jokers[kGroupSlots];
};

template <int Hidden>
JokerDealerOutcome count(const JokerDealerRules& rules, const JokerDealerQuery& q) {
  const int jokerRank = std::clamp(q.jokerRank, 2, 14);
  const double* plainRow = rules.values->row(0, jokerRank);
  const double* flushRow = rules.values->row(1, jokerRank);
  GroupTables t;
  for (int rank = 0; rank <= 15; ++rank)
    for (int size = 0; size < 6; ++size) {
      const int slot = groupSlot(rank, size);
      const bool real = rank >= 2 && size >= 1;
      const int left = real ? std::max(0, q.deck[rank]) : 0;
      t.combinations[slot] = real ? binomial(left, size) : 1.0;
      // A flush needs different natural ranks, none of them the open
      // card's; jokers may repeat.
      SuitMask suits = kAllSuits;
      if (real) {
        if (rank == kJokerCode)
          suits = q.suits[rank] & q.jokerFlushSuits;
        else
          suits = size == 1 && rank != q.openRank ? q.suits[rank] : 0;
      }
      t.flushSuits[slot] = suits;
      t.matching[slot] = static_cast<std::uint8_t>(real && ((q.matchingRanks >> rank) & 1) ? size : 0);
      t.jokers[slot] = static_cast<std::uint8_t>(real && rank == kJokerCode ? size : 0);
    }
  double ratio[6], jokerWays[6];
  for (int m = 0; m <= 5; ++m) {
    ratio[m] = 1.0;
    if (q.otherBoxesRatio) {
      const double below = binomial(q.unseenOtherCards, Hidden - m);
      ratio[m] = below > 0 ? binomial(q.dealerOtherCards, Hidden - m) / below : 0.0;
    }
    jokerWays[m] = binomial(std::max(0, q.deck[kJokerCode]), m);
  }
  const std::uint16_t* withOpen = Hidden == 4 ? withCodeRow(q.openRank) : nullptr;
  const double pv = q.playerValue, qualifier = q.qualifier;
  double noGame = 0, wins = 0, winsLow = 0, tie = 0, total = 0;
  // The verdict on one dealer value, without a branch.
  auto judge = [&](double dv, double w) {
    const double game = dv >= qualifier ? w : 0.0;
    noGame += w - game;
    const double beaten = pv > dv ? game : 0.0;
    const double low = dv > 200 ? 0.0 : beaten;
    wins += beaten - low;
    winsLow += low;
    tie += pv == dv ? game : 0.0;
  };
  for (const HiddenSet<Hidden>& h : hiddenSets<Hidden>()) {
    double w = t.combinations[h.groups[0]];
    SuitMask suits = q.flushSuits & t.flushSuits[h.groups[0]];
    int matching = t.matching[h.groups[0]], jokers = t.jokers[h.groups[0]];
    for (int g = 1; g < Hidden; ++g) {
      w *= t.combinations[h.groups[g]];
      suits &= t.flushSuits[h.groups[g]];
      matching += t.matching[h.groups[g]];
      jokers += t.jokers[h.groups[g]];
    }
    if (w == 0) continue;
    w *= ratio[matching];
    const int index = Hidden == 4 ? withOpen[h.index] : h.index;
    total += w;
    if (suits == 0) {
      judge(plainRow[index], w);
      continue;
    }
    const double flushWeight = kSuitCount[suits] * jokerWays[jokers] * ratio[matching];
    judge(plainRow[index], w - flushWeight);
    judge(flushRow[index], flushWeight);
  }
  JokerDealerOutcome out;
  if (!(total > 0)) return out;  // no hidden set can be dealt: every fraction 0
  out.totalWeight = total;
  out.dealerNoGame = noGame / total;
  out.playerWins = wins / total;
  out.tie = tie / total;
  out.playerWinsLowQualifier = winsLow / total;
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - out.playerWinsLowQualifier - out.tie;
  if (rules.kickerWeight == 0) {
    out.playerWins += out.tie / 2;
    out.playerLoses += out.tie / 2;
  }
  // A win over a dealer who qualified below a pair pays like any win.
  out.playerWins += out.playerWinsLowQualifier;
  return out;
}

}  // namespace

JokerDealerOutcome countJokerDealerOutcome(const JokerDealerRules& rules, const JokerDealerQuery& q) {
  return q.openRank == 0 ? count<5>(rules, q) : count<4>(rules, q);
}

void setFlushSuits(JokerDealerQuery& q, int openSuit, int plusFourToFlush) {
  if (q.openRank == 0) {
    q.flushSuits = q.jokerFlushSuits = kAllSuits;
  } else if (q.openRank == 15) {
    q.flushSuits = q.jokerFlushSuits = plusFourToFlush == 1 ? kAllSuits : 0;
  } else {
    q.flushSuits = suitBit(openSuit);
    // Without the flush rule the joker is a spade: it joins only a spade flush.
    q.jokerFlushSuits = openSuit == 1 || plusFourToFlush == 1 ? kAllSuits : 0;
  }
}

std::uint16_t matchingRanks(int openRank, int jokerRank, int showdownsAndJokers, bool jokerRankMatchesJoker) {
  if (openRank == 0) return 0;
  if (openRank == 15) {
    std::uint16_t m = 1u << 15;
    if (jokerRankMatchesJoker) m |= static_cast<std::uint16_t>(1u << jokerRank);
    return m;
  }
  std::uint16_t m = static_cast<std::uint16_t>(1u << openRank);
  if (showdownsAndJokers == 1) m |= 1u << 15;
  return m;
}

JokerUnseenFigures jokerUnseenFigures(const JokerUnseenInputs& in, std::vector<std::string>* checks) {
  const int* dd = in.dealerDeck;
  const int B = in.openRank, F = in.fiftyThirdCard, J = in.jokerCount, M = in.showdownsAndJokers;
  const int boxCards = 5 * in.boxes + in.additionalCards;
  const int S = in.openRankSeen, O = in.otherSeen, omj = in.openCardMayBeJoker;
  JokerUnseenFigures f;
  auto check = [&](const FreeLine& line) {
    if (checks) checks->push_back(line.str());
  };
  auto ranks = [&](FreeLine& line) {
    for (int i = 0; i < 5; ++i) line << (in.playerRanks ? in.playerRanks[i] : 0);
  };
  if (B >= 2 && B <= 14) {
    const int composition = in.deckComposition[B];
    f.matching = dd[B] + M * dd[15];
    f.dealerOther = in.deckSize + F * J - dd[B] - M * dd[15] - boxCards - 1;
    f.unseenOther = in.deckSize - composition + omj - O + J * (F - M);
    if (f.dealerOther != in.deckSize - composition + omj - boxCards + S + in.jokersSeen + J * (F - M))
      check(FreeLine() << f.dealerOther);
    // The seen jokers leave the matching cards only when the jokers match.
    if (f.matching != composition - omj + M * J - S - M * in.jokersSeen - 1) {
      FreeLine line;
      ranks(line);
      check(line << B << f.matching << (M - omj - S - in.jokersSeen + 3) << "karrr");
    }
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << "karaul" << (f.matching + f.unseenOther) << in.unseen << f.unseenOther << f.dealerOther
                       << omj);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << "karaul" << f.unseenOther << f.dealerOther << omj);
  } else if (B == 15 && in.jokerRankMatchesJoker) {
    const int composition = in.deckComposition[in.jokerRank];
    f.matching = dd[15] + dd[in.jokerRank];
    f.dealerOther = S + in.deckSize - boxCards - composition;
    f.unseenOther = in.deckSize - composition - O;
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << "karau15" << (f.matching + f.unseenOther) << in.unseen << f.unseenOther << f.dealerOther
                       << f.matching);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << "karau15" << f.unseenOther << f.dealerOther);
  } else if (B == 15) {
    f.matching = dd[15];
    f.dealerOther = S + in.deckSize - boxCards + F * J - J;
    f.unseenOther = in.deckSize + F * J - J - O;
    if (f.matching != J - S - 1) {
      FreeLine line;
      ranks(line);
      check(line << B << f.matching << (J - S) << "karrr15");
    }
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << "karaul15" << (f.matching + f.unseenOther) << in.unseen << f.unseenOther
                       << f.dealerOther);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << "karaul15" << f.unseenOther << f.dealerOther << O << in.jokersSeen);
  } else {
    // Without an open card the dealer's cards are the whole deck as the
    // player counts it.
    f.dealerOther = f.unseenOther = in.deckSize + F * J;
  }
  return f;
}

}  // namespace ps
