// What the dealer's count reads of the open card: the suits his flushes can
// take, the matching cards, and the unseen-card figures of a situation with
// one open card (the matching cards the player has not seen and the
// non-matching cards that can be the dealer's), with the check lines where
// the bookkeeping does not add up.
#include <algorithm>

#include "common/record.h"
#include "joker_solver/joker_dealer.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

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
      check(line << B << f.matching << (M - omj - S - in.jokersSeen + 3) << kCheckMatchingCards);
    }
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << kCheckDealtPools << (f.matching + f.unseenOther) << in.unseen << f.unseenOther << f.dealerOther
                       << omj);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << kCheckDealtPools << f.unseenOther << f.dealerOther << omj);
  } else if (B == 15 && in.jokerRankMatchesJoker) {
    const int composition = in.deckComposition[in.jokerRank];
    f.matching = dd[15] + dd[in.jokerRank];
    f.dealerOther = S + in.deckSize - boxCards - composition;
    f.unseenOther = in.deckSize - composition - O;
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << kCheckPoolsJokerRank << (f.matching + f.unseenOther) << in.unseen << f.unseenOther << f.dealerOther
                       << f.matching);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << kCheckPoolsJokerRank << f.unseenOther << f.dealerOther);
  } else if (B == 15) {
    f.matching = dd[15];
    f.dealerOther = S + in.deckSize - boxCards + F * J - J;
    f.unseenOther = in.deckSize + F * J - J - O;
    if (f.matching != J - S - 1) {
      FreeLine line;
      ranks(line);
      check(line << B << f.matching << (J - S) << kCheckMatchingJokers);
    }
    if (f.matching + f.unseenOther != in.unseen)
      check(FreeLine() << kCheckPoolsJokerOpen << (f.matching + f.unseenOther) << in.unseen << f.unseenOther
                       << f.dealerOther);
    if (!in.informationExchange && f.dealerOther != f.unseenOther)
      check(FreeLine() << kCheckPoolsJokerOpen << f.unseenOther << f.dealerOther << O << in.jokersSeen);
  } else {
    // Without an open card the dealer's cards are the whole deck as the
    // player counts it.
    f.dealerOther = f.unseenOther = in.deckSize + F * J;
  }
  return f;
}

}  // namespace ps
