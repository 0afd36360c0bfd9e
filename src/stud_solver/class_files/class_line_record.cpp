// The sample line of the decision on the dealt hand: written to the file of
// the hand's class and kb when an exchange or the sixth card beat standing.
#include "driver/channel_numbers.h"
#include "stud_solver/kept_cards.h"
#include "stud_solver/situation_walker.h"

namespace ps {

void SituationWalker::classLine(const ExchangeSearchResult* exchanges) {
  if (exchanges == nullptr || exchanges->best.kind == 0 || !(exchanges->best.ev > standValue_)) return;
  const BestPlay& best = exchanges->best;
  const int n = o_.openDealerCards;
  const double u = lineRnd_.next();
  if (!sampleDealtLine(u, n, suitPattern_ == 2 || suitPattern_ == 3, dealtHandValue_)) return;

  const int seen = openRankSeen1_ + openRankSeen2_;
  const int classCode = kbClassCode(handShape(), dealtHandValue_, b1_);
  const int unit = channel::kbClassFile(1, classCode, lineKb(n, seen));

  // Positions 1..5 in hand order; with four player cards the fifth is the
  // empty card.
  int kept[5], givenUp[5], keptCount = 0, givenUpCount = 0;
  for (int pos = 1; pos <= 5; ++pos) {
    const bool keeps = keepsPosition(best.kind, best.first, best.second, pos);
    const int card = pos <= p_ ? dealtCards_[pos] : 0;
    if (keeps) kept[keptCount++] = card;
    else givenUp[givenUpCount++] = card;
  }
  KbLineHead head;
  head.kept = kept;
  head.keptCount = keptCount;
  head.givenUp = givenUp;
  head.givenUpCount = givenUpCount;
  KbLineTail tail = openCardsTail();
  tail.count = n == 1 ? openRankSeen1_ : seen;
  tail.actionValue = best.ev;
  tail.alternativeValue = standValue_;
  out_.classLines.add(unit, kbClassLine(head, tail));
  if (o_.informationExchange == 0 && po_.boxes > 1) out_.classLines.add(unit, remainingRanksLine(unseenRanks_));
}

// The dealer's open cards of a line's tail, in descending rank order; one
// open card in the open suit.
KbLineTail SituationWalker::openCardsTail() const {
  const int n = o_.openDealerCards;
  KbLineTail tail;
  tail.openCount = n;
  if (n == 1) tail.openCards[1] = 10 * b1_ + dealerOpenSuit_;
  else
    for (int i = 1; i <= n; ++i) tail.openCards[i] = 10 * combo_.sorted[i] + openSuits_[i];
  return tail;
}

}  // namespace ps
