#pragma once
// The constant shares with which the two stud solvers value buying a game
// from a dealer who has none. They are not computed: at the start of every
// pass each solver loads them from eighteen constant vectors (one value per
// dealer's open rank 2..A), chosen by how the dealer completes a bought game
// (a sixth card, or a discard of his highest or lowest card and a draw) and
// by whether his minimum game for standing is at most "AK".
#include <array>

namespace ps {

// The eighteen vectors: vector n (1..18, as the sets of loadBuyGameShares()
// number them) at index n - 1, one share per open rank 2 .. A.
using OpenRankValues = std::array<double, 13>;
extern const std::array<OpenRankValues, 18> kBuyGameVectors;

// Shares of the dealer's no-game hands, by his open rank: 0 = no open card,
// 2..14 = two .. ace (15: the joker in the joker game). A share that the
// chosen set does not load stays 0: the purchase model does not read it.
struct BuyGameShares {
  // The open card is the card the dealer exchanges for the bought one.
  std::array<double, 16> openCardExchanged{};
  // Four to a flush, which the bought card can complete.
  std::array<double, 16> flushDraw{};
  // Four to a straight open inside (one rank completes it) / at both ends.
  std::array<double, 16> insideStraight{};
  std::array<double, 16> openStraight{};
  // Holding an ace (weighed with the kings left) / a king (with the aces
  // left): the "AK" qualifier.
  std::array<double, 16> aceHeld{};
  std::array<double, 16> kingHeld{};
};

// The shares of one pass. `sixthCard`: the dealer takes a sixth card to a
// bought game (otherwise he discards: `dealerDiscards` 1 his highest card, 5
// his lowest); `standingQualifier` is the MinGameCode of standing. Without
// an open card the shares of element 0 are filled too: the card exchanged
// is always one of the dealer's own, the draw shares are the means over
// the open ranks, the ace and king shares 0.3038537.
BuyGameShares loadBuyGameShares(bool sixthCard, int dealerDiscards, int standingQualifier, bool openCard);

}  // namespace ps
