#include "joker_solver/joker_final_hand_tables.h"

#include <algorithm>
#include <limits>
#include <new>

#include "driver/computation.h"
#include "common/parallel.h"
#include "joker_solver/joker_options.h"

namespace ps {

namespace {

// The ranks of the hand codes of each category (100 x category + rank):
// the x-codes 0..5, ace-king 100..113, pairs 202..214, two pairs from 303,
// three of a kind from 202, straights 504..513, the flush 600 (no kicker),
// full houses and fours 702..714 and 802..814, straight flushes 905..914
// (913 and 914 the royals), five of a kind 1000.
constexpr int kFirstRank[11] = {0, 0, 2, 3, 2, 4, 0, 2, 2, 5, 0};
constexpr int kLastRank[11] = {5, 13, 14, 14, 14, 13, 0, 14, 14, 14, 0};

struct Slots {
  int first[11] = {};  // the slot of each category's first rank
  int code[JokerFinalHandTables::kHandCodes] = {};
  constexpr Slots() {
    int slot = 0;
    for (int c = 0; c <= 10; ++c) {
      first[c] = slot;
      for (int r = kFirstRank[c]; r <= kLastRank[c]; ++r) code[slot++] = 100 * c + r;
    }
  }
};
constexpr Slots kSlots;

}  // namespace

int JokerFinalHandTables::handSlot(double handValue) {
  const int code = static_cast<int>(handValue);
  const int c = std::clamp(code / 100, 0, 10);
  const int r = std::clamp(code - 100 * c, kFirstRank[c], kLastRank[c]);
  return kSlots.first[c] + r - kFirstRank[c];
}

int JokerFinalHandTables::handCode(int slot) { return kSlots.code[slot]; }

JokerFinalHandTables::Shape JokerFinalHandTables::shapeOf(const JokerPassSetup& setup) {
  const JokerSettings& o = setup.options;
  Shape s;
  s.firstJokerRank = o.jokerCard == 0 ? 2 : o.jokerCard;
  s.jokerRanks = o.jokerCard == 0 ? 13 : 1;
  s.openCard = o.openDealerCards == 1;
  s.kinds = 0;
  for (int k = 0; k <= kJokerKindsOfPlay; ++k) s.kindIndex[k] = k >= 1 && setup.offered[k] ? s.kinds++ : -1;
  s.njExtent = o.jokerCount + 1;
  // Beside an open card up to four: the joker's rank beside an open joker
  // with the jokers added to the deck keeps all four of its cards.
  s.mExtent = s.openCard ? 5 : 1;
  s.xExtent = o.jokerComboWithoutAnte == 1 ? 2 : 1;
  return s;
}

std::size_t JokerFinalHandTables::bytesNeeded(const JokerPassSetup& setup) {
  return shapeOf(setup).cells() * sizeof(JokerTableCell);
}

std::size_t JokerFinalHandTables::blockOffset(int jokerRank, int openRank, int kindIndex) const {
  const std::size_t opens = shape_.openCard ? 14 : 1;
  const std::size_t open = shape_.openCard ? openRank - 2 : 0;
  return (((jokerRank - shape_.firstJokerRank) * opens + open) * shape_.kinds + kindIndex) * shape_.blockCells();
}

JokerFinalHandTables::Block JokerFinalHandTables::block(int jokerRank, int openRank, int kind) const {
  Block b;
  b.base_ = cells_.data() + blockOffset(jokerRank, openRank, shape_.kindIndex[kind]);
  b.mExtent_ = shape_.mExtent;
  b.xExtent_ = shape_.xExtent;
  return b;
}

void JokerFinalHandTables::build(const JokerPassSetup& setup, const JokerDealerLayout& layout, int threads) {
  shape_ = shapeOf(setup);
  const std::size_t cells = shape_.cells();
  const std::size_t bytes = cells * sizeof(JokerTableCell);
  try {
    cells_.assign(cells, JokerTableCell{});
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("таблицы упрощенного алгоритма", bytes);
  }
  // One chunk per joker rank, open rank and kind; with the dealer's card
  // fixed only the blocks beside it are read.
  const int fixedOpen = shape_.openCard ? setup.options.dealerFixedCard : 0;
  const int firstOpen = !shape_.openCard ? 0 : fixedOpen ? fixedOpen : 2;
  const int lastOpen = !shape_.openCard ? 0 : fixedOpen ? fixedOpen : kJokerCode;
  std::vector<std::array<int, 3>> blocks;
  for (int j = 0; j < shape_.jokerRanks; ++j)
    for (int open = firstOpen; open <= lastOpen; ++open)
      for (int k = 1; k <= kJokerKindsOfPlay; ++k)
        if (shape_.kindIndex[k] >= 0) blocks.push_back({shape_.firstJokerRank + j, open, k});
  runChunks(blocks.size(), threads, [&](std::size_t chunk) {
    fillBlock(setup, layout, blocks[chunk][0], blocks[chunk][1], blocks[chunk][2]);
  });
}

void JokerFinalHandTables::fillBlock(const JokerPassSetup& setup, const JokerDealerLayout& layout, int jokerRank,
                                     int B, int k) {
  const JokerSettings& o = setup.options;
  const int J = o.jokerCount, F = o.fiftyThirdCard, M = o.showdownsAndJokers;
  const int boxCards = 5 * setup.boxes + setup.additionalCards;
  const int drawn = cardsDrawn(k), kind = studKindOf(k);
  const int qualifier = o.minGameCode[kind];
  const bool naturalOpen = B >= 2 && B <= 14;
  const bool rankMatchesJoker = o.jokerHasSuitAndRank == 1 && o.rules.plusHighCard == 0;
  const int openCardMayBeJoker = F == 0 && jokerRank == B ? J : 0;
  JokerTableCell* out = cells_.data() + blockOffset(jokerRank, B, shape_.kindIndex[k]);
  JokerDealerCounter counter;
  // Beside an open joker one of the jokers is the open card.
  const int njLast = B == kJokerCode ? J - 1 : J;
  for (int nj = 0; nj <= njLast; ++nj)
    for (int m = 0; m < shape_.mExtent; ++m) {
      // The cell's deck: every card of the deck, the open card's rank and
      // the jokers as the cell has them unseen.
      int deck[16] = {};
      for (int r = 2; r <= 14; ++r) deck[r] = o.deckComposition[r];
      if (F == 0) deck[jokerRank] -= J;
      deck[kJokerCode] = nj;
      int held = 0;  // matching cards in the boxes (beside an open joker)
      if (naturalOpen) {
        deck[B] = m;
      } else if (B == kJokerCode && rankMatchesJoker) {
        deck[jokerRank] = m;
        held = 3 + F * J - m - nj;
      } else if (B == kJokerCode) {
        held = J - nj - 1;
      }
      SuitMask suits[16];
      std::fill(suits, suits + 16, kAllSuits);
      if (B != 0) suits[B] &= static_cast<SuitMask>(~suitBit(1));
      if (F == 0) suits[jokerRank] &= static_cast<SuitMask>(~suitBit(2));

      JokerUnseenFigures f;
      if (naturalOpen) {
        f.matching = deck[B] + M * deck[kJokerCode];
        f.dealerOther = F * J + setup.deckSize - boxCards - f.matching - drawn - 1;
        f.unseenOther = J * (F - M) + setup.deckSize + openCardMayBeJoker - o.deckComposition[B];
      } else if (B == kJokerCode && rankMatchesJoker) {
        f.matching = deck[kJokerCode] + deck[jokerRank];
        f.dealerOther = setup.deckSize - o.deckComposition[jokerRank] + held - boxCards - drawn;
        f.unseenOther = setup.deckSize - o.deckComposition[jokerRank];
      } else if (B == kJokerCode) {
        f.matching = deck[kJokerCode];
        f.dealerOther = setup.deckSize + J * (F - 1) + held - boxCards - drawn;
        f.unseenOther = setup.deckSize + J * (F - 1);
      } else {
        f.dealerOther = f.unseenOther = setup.deckSize + F * J;
      }

      JokerDealerQuery q;
      q.openRank = B;
      q.jokerRank = jokerRank;
      q.deck = deck;
      q.suits = suits;
      // The open card is in suit 1: its flushes only there, a hidden joker
      // in any; an open joker that completes four to a flush, or no open
      // card, in every suit.
      q.flushSuits = B == 0 || (B == kJokerCode && o.rules.plusFourToFlush == 1) ? kAllSuits : suitBit(1);
      q.jokerFlushSuits = kAllSuits;
      q.matchingRanks = matchingRanks(B, jokerRank, M, rankMatchesJoker);
      q.otherBoxesRatio = B != 0;
      q.dealerOtherCards = f.dealerOther;
      q.unseenOtherCards = f.unseenOther;
      counter.count(layout, q);

      for (int x = 0; x < shape_.xExtent; ++x) {
        const int notPaid = jokerFinalHandNotPaid(o, k, x == 1);
        JokerTableCell* row = out + ((static_cast<std::size_t>(nj) * shape_.mExtent + m) * shape_.xExtent + x) * kHandCodes;
        for (int slot = 0; slot < kHandCodes; ++slot) {
          const double pv = kSlots.code[slot];
          const JokerDealerOutcome d = counter.outcome(pv, qualifier, setup.kickerWeight);
          JokerTableCell& cell = row[slot];
          if (!(d.totalWeight > 0)) {
            cell = JokerTableCell{};
            continue;
          }
          const JokerBet bet = jokerBet(o, o.betPayAfterExchange[kind], notPaid, pv, d);
          double E = bet.value, Q = bet.moment;
          if (o.insurance == 1 || o.buyGame == 1) {
            const int buyWithoutAnte = notPaid == 1 || o.buyWithoutAnte == 1 ? 1 : 0;
            JokerOptionHand h =
                jokerOptionHand(pv, bet, d, deck, f, B, openCardMayBeJoker, qualifier, buyWithoutAnte);
            h.mayBuy = pv > 0;
            addInsuranceAndPurchase(setup, h, E, Q);
          }
          cell = {E, Q, d.dealerNoGame, d.winShare(), d.lossShare()};
        }
      }
    }
}

}  // namespace ps
