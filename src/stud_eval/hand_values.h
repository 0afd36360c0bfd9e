#pragma once
// The hand values of the two stud games that the code names: a value is
// 100 x category + detail (the categories and details of each game are
// listed in stud_eval/hand_tables.h and joker_solver/joker_hand_values.h).
// A pair's value doubles as the dealer's minimum game ("2-2" .. "A-A").

namespace ps {

// A pair of twos ("2-2"): the lowest pair, and the lowest pair qualifier.
inline constexpr int kPairOfTwos = 202;
// A pair of aces ("A-A"): the highest pair.
inline constexpr int kPairOfAces = 214;
// A pair of twos under "2-2 старше любой пары": above every other pair,
// below two pairs.
inline constexpr int kDeucesAboveAnyPair = 215;
// A flush: the whole value of any flush in the stud game, the base of
// 600 + highest card in the joker game.
inline constexpr int kFlush = 600;
// The royal flush (in the joker game the royal flush made with a joker;
// the natural one is 914).
inline constexpr int kRoyalFlush = 913;

}  // namespace ps
