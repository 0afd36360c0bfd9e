// The deal of one situation: the player's suits by suit pattern, the
// dealer's open cards, the cards a short deck lacks and the other boxes'
// cards, drawn from the unit's stream in this order; then the card pools
// the evaluator counts from.
#include <algorithm>

#include "common/record.h"
#include "stud_shared/unit_diagnostics.h"
#include "stud_solver/situation_walker.h"

namespace ps {

bool SituationWalker::dealPlayerSuits(int f, int x) {
  const int dc = s_.deckCount;
  const int* comp = o_.deckComposition.data();
  auto resetDeck = [&] {
    suitCounts_.fill(0);
    for (int rank = 2; rank <= 14; ++rank) {
      for (int su = 1; su <= 4; ++su) suitCounts_[cardCountIndex(rank, su)] = dc;
      // Cards of a rank beyond its share of the decks get random suits.
      for (int extra = comp[rank] - 4 * dc; extra > 0; --extra)
        ++suitCounts_[cardCountIndex(rank, rnd_.below(4) + 1)];
    }
  };
  commonSuit_ = 0;
  offSuitPosition_ = -1;
  if (f == 1) {
    // Suits in proportion to the unseen cards; a draw with four or more
    // cards of one suit belongs to another pattern and is drawn again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      resetDeck();
      int perSuit[5] = {};
      bool dealt = true;
      for (int i = 1; i <= p_; ++i) {
        const int su = proportionalSuit(pairedFirst_[i]);
        if (su == 0) { dealt = false; break; }
        --suitCounts_[cardCountIndex(pairedFirst_[i], su)];
        dealtCards_[i] = 10 * pairedFirst_[i] + su;
        ++perSuit[su];
      }
      if (!dealt) return false;
      if (*std::max_element(perSuit + 1, perSuit + 5) < 4) return true;
    }
    return false;
  }
  resetDeck();
  // Patterns 2 and 3: the suited cards share one suit, drawn among the suits
  // that still hold every one of them.
  int offPosition = -1;
  if (f == 2 && p_ == 5)
    offPosition = offSuitPosition(pairedCardCount_, x);
  offSuitPosition_ = offPosition;
  int candidates[4], nc = 0;
  for (int su = 1; su <= 4; ++su) {
    int need[15] = {};
    for (int i = 1; i <= p_; ++i)
      if (i != offPosition) ++need[pairedFirst_[i]];
    bool ok = true;
    for (int rank = 2; rank <= 14 && ok; ++rank)
      if (need[rank] > suitCounts_[cardCountIndex(rank, su)]) ok = false;
    if (ok) candidates[nc++] = su;
  }
  if (nc == 0) return false;
  const int S = candidates[rnd_.below(nc)];
  commonSuit_ = S;
  for (int i = 1; i <= p_; ++i) {
    if (i == offPosition) continue;
    --suitCounts_[cardCountIndex(pairedFirst_[i], S)];
    dealtCards_[i] = 10 * pairedFirst_[i] + S;
  }
  if (offPosition > 0) {
    const int rank = pairedFirst_[offPosition];
    const int su = uniformSuit(rank, S);
    if (su == 0) return false;
    --suitCounts_[cardCountIndex(rank, su)];
    dealtCards_[offPosition] = 10 * rank + su;
  }
  return true;
}

bool SituationWalker::dealOpenCards() {
  const int n = o_.openDealerCards;
  const bool sixCardDealer = s_.deckCount == 1 && o_.dealerCards != 5;
  dealerOpenSuit_ = 0;
  int firstSuit = 0;
  bool mixed = false;
  int perSuit[5] = {};
  for (int i = 1; i <= n; ++i) {
    const int rank = combo_.sorted[i];
    const int su = s_.deckCount > 1 ? proportionalSuit(rank) : uniformSuit(rank);
    if (su == 0) return false;
    --suitCounts_[cardCountIndex(rank, su)];
    openSuits_[i] = su;
    ++perSuit[su];
    if (i == 1) firstSuit = su;
    else if (su != firstSuit) mixed = true;
  }
  if (n == 0) return true;
  if (sixCardDealer) {
    int best = 1;
    for (int su = 2; su <= 4; ++su)
      if (perSuit[su] > perSuit[best]) best = su;
    ctx_.situation.dominantSuitCount = perSuit[best];
    dealerOpenSuit_ = (n - 1 > perSuit[best]) ? 0 : best;
  } else {
    dealerOpenSuit_ = mixed ? 0 : firstSuit;
  }
  return true;
}

bool SituationWalker::removeMissingCards() {
  const int dc = s_.deckCount;
  if (dealerOpenSuit_ != 0)
    for (int i = 1; i <= p_; ++i)
      if (dealtCards_[i] % 10 == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
  // A deck short of some cards of a rank: those cards are out, in random suits.
  for (int rank = 2; rank <= 14; ++rank)
    for (int missing = 4 * dc - o_.deckComposition[rank]; missing > 0; --missing) {
      const int su = uniformSuit(rank);
      if (su == 0) return false;
      --suitCounts_[cardCountIndex(rank, su)];
      if (su == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
    }
  return true;
}

void SituationWalker::dealOtherBoxes() {
  const int cards = (po_.boxes - 1) * p_ + o_.additionalCards;
  if (po_.boxes <= 1 || cards <= 0) return;
  // A rank in proportion to the unseen cards, taken from the ace down.
  auto drawRank = [&](const RankCounts& counts, int total) {
    const int y = rnd_.below(total) + 1;
    int rest = total;
    for (int rank = 14; rank >= 2; --rank) {
      rest -= counts[rank];
      if (y > rest) return rank;
    }
    return 2;
  };
  if (o_.informationExchange == 0) {
    for (int c = 0; c < cards && unseenTotal_ > 0; ++c) {
      const int rank = drawRank(unseenRanks_, unseenTotal_);
      --unseenRanks_[rank];
      --unseenTotal_;
      if (rank == b1_) ++openRankSeen1_;
      else if (rank == b2_) ++openRankSeen2_;
      else ++otherCardsSeen_;
      const int su = uniformSuit(rank);
      if (su == 0) continue;
      --suitCounts_[cardCountIndex(rank, su)];
      if (su == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
    }
  } else {
    // Only the other boxes' cards of the open ranks are shown to the player.
    RankCounts scratch = unseenRanks_;
    int total = unseenTotal_;
    for (int c = 0; c < cards && total > 0; ++c) {
      const int rank = drawRank(scratch, total);
      --scratch[rank];
      --total;
      if (rank != b1_ && rank != b2_) continue;
      if (rank == b1_) ++openRankSeen1_;
      else ++openRankSeen2_;
      --unseenRanks_[rank];
      --unseenTotal_;
      if (const int su = uniformSuit(rank)) --suitCounts_[cardCountIndex(rank, su)];
    }
  }
}

// The card pools of the situation for the evaluator: D, the cards of the
// other ranks left for the dealer; U, the unseen cards of the other ranks as
// the player counts them; K, the unseen cards of the open ranks. A kCheckDealtPools ("karaul")
// line reports counts that disagree.
void SituationWalker::setDealerPools() {
  const int n = o_.openDealerCards;
  const int boxCards = p_ * po_.boxes + o_.additionalCards;
  const int* comp = o_.deckComposition.data();
  const int deckSize = s_.deckSize;
  int openRankUnseen = 0, poolA = 0, poolB = 0;
  const int eq = ctx_.situation.openRanksPaired;
  switch (n) {
    case 0:
      poolA = deckSize - boxCards;
      poolB = deckSize - otherCardsSeen_;
      break;
    case 1:
      openRankUnseen = unseenRanks_[b1_];
      poolA = deckSize - comp[b1_] - boxCards + openRankSeen1_;
      poolB = deckSize - comp[b1_] - otherCardsSeen_;
      break;
    case 2:
      openRankUnseen = unseenRanks_[b1_] + (1 - eq) * unseenRanks_[b2_];
      poolA = deckSize - (1 - eq) * comp[b1_] - comp[b2_] - boxCards + openRankSeen1_ + openRankSeen2_;
      poolB = deckSize - (1 - eq) * comp[b1_] - comp[b2_] - otherCardsSeen_;
      break;
    case 3:
    case 4:
      poolA = deckSize - boxCards - n;
      poolB = poolA;
      break;
    default:
      poolA = deckSize - boxCards;
      poolB = poolA;
      break;
  }
  if ((n == 1 || n == 2) && poolB + openRankUnseen != unseenTotal_) {
    FreeLine line;
    line << kCheckDealtPools << (poolB + openRankUnseen) << unseenTotal_;
    if (n == 2) {
      // With two open cards the line names the whole situation.
      line << poolB << openRankUnseen;
      for (int i = 1; i <= 5; ++i) line << dealtRanks_[i];
      line << b1_ << b2_ << openRankSeen1_ << openRankSeen2_ << otherCardsSeen_ << eq << unseenRanks_[b1_];
    }
    diagnostic(line);
  }
  if (n == 2 && o_.informationExchange == 0 && poolA != poolB)
    diagnostic(FreeLine() << kCheckDealtPools << poolB << poolA);
  if ((n == 3 || n == 4) && poolA != unseenTotal_) diagnostic(FreeLine() << kCheckDealtPools << poolA << unseenTotal_);
  ctx_.situation.dealerPool = poolA;
  ctx_.situation.unseenPool = poolB;
  ctx_.situation.openRankPool = openRankUnseen;
  ctx_.situation.dealerOpenSuit = dealerOpenSuit_;
}

}  // namespace ps
