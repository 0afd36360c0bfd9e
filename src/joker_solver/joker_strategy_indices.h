#pragma once
// The indices shared by the strategy sums of the joker game: the kb of a
// situation as the strategy tables count it (it differs from the class
// lines' kb when the dealer's qualifier is a pair above the open card) and
// the open card's group.
namespace ps {

struct JokerSettings;

// `seenOpenRank`: the open rank's cards in the hand and the other boxes;
// `jokersSeen`: the jokers out of the dealer's deck.
int jokerStrategyKb(const JokerSettings& o, int openRank, int seenOpenRank, int jokersSeen, int openCardMayBeJoker);

// 1..3: 1 without an open card or below the qualifying pair, 3 for an
// open joker, 2 for a king or ace under "AK" and for cards from the
// qualifying pair's rank up.
int jokerDealerCardGroup(const JokerSettings& o, int openRank);

}  // namespace ps
