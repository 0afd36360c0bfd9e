#pragma once
// A slow, card-level evaluation of the stud game's hand values, written from
// the game's rules and nothing of the solver's: the hand is grouped by rank
// (five of a kind, four, full house, three, two pairs, pair), straights are
// looked up in the list of the ten straights, and a six-card dealer hand is
// the best of its six five-card hands. The tests compare every cell of the
// hand-value tables with it.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "stud_eval/hand_tables.h"

namespace pstest {

struct Card {
  int rank;  // 2..14
  int suit;  // 1..4
};

struct StudHandRules {
  int kickerWeight = 1;
  ps::AceKingRule aceKingRule = ps::AceKingRule::ByThirdCard;
  int wrapAroundStraight = 0;
  int qualifier = 100;  // the standing MinGameCode
  int playerCards = 5;
};

// Ranks by how often they occur, the most frequent first, then the higher.
struct RankGroups {
  std::vector<int> size, rank;
};

inline RankGroups groupRanks(const std::vector<int>& ranks) {
  int count[15] = {};
  for (int r : ranks) ++count[r];
  RankGroups g;
  for (int n = 6; n >= 1; --n)
    for (int r = 14; r >= 2; --r)
      if (count[r] == n) {
        g.size.push_back(n);
        g.rank.push_back(r);
      }
  return g;
}

// The ranks high to low.
inline std::vector<int> highToLow(std::vector<int> ranks) {
  std::sort(ranks.begin(), ranks.end(), std::greater<int>());
  return ranks;
}

// A straight's value above 500: the second-highest rank of its five cards
// (A-2-3-4-5 and 2-3-4-5-6 both 5); 0 when the ranks are no straight.
inline int straightHeight(const std::vector<int>& ranks) {
  struct Straight {
    std::array<int, 5> ranks;
    int height;
  };
  static const std::array<Straight, 10> kStraights = {{{{14, 2, 3, 4, 5}, 5},
                                                        {{2, 3, 4, 5, 6}, 5},
                                                        {{3, 4, 5, 6, 7}, 6},
                                                        {{4, 5, 6, 7, 8}, 7},
                                                        {{5, 6, 7, 8, 9}, 8},
                                                        {{6, 7, 8, 9, 10}, 9},
                                                        {{7, 8, 9, 10, 11}, 10},
                                                        {{8, 9, 10, 11, 12}, 11},
                                                        {{9, 10, 11, 12, 13}, 12},
                                                        {{10, 11, 12, 13, 14}, 13}}};
  for (const Straight& s : kStraights)
    if (std::is_permutation(s.ranks.begin(), s.ranks.end(), ranks.begin())) return s.height;
  return 0;
}

inline bool isWrapAround(const std::vector<int>& ranks) {
  static const std::array<std::array<int, 5>, 3> kWraps = {
      {{11, 12, 13, 14, 2}, {12, 13, 14, 2, 3}, {13, 14, 2, 3, 4}}};
  for (const auto& s : kWraps)
    if (std::is_permutation(s.begin(), s.end(), ranks.begin())) return true;
  return false;
}

inline double kicker(const StudHandRules& rules, int open, int definingRank, int kickerRank) {
  return rules.kickerWeight == 1 && open == definingRank ? kickerRank / 100.0 : 0.0;
}

// An ace-king hand by the "АК на АК" rule; s: the ranks high to low.
inline double aceKing(const StudHandRules& rules, const std::vector<int>& s, int open) {
  switch (rules.aceKingRule) {
    case ps::AceKingRule::AlwaysWin: return 113;
    case ps::AceKingRule::ByThirdCard: return 100 + s[2] + kicker(rules, open, s[2], s[3]);
    default: return 100;
  }
}

// No pair and nothing made: the value against the standing qualifier.
inline double highCards(const StudHandRules& rules, const std::vector<int>& s) {
  const int q = rules.qualifier;
  if (q <= 202) return s.size() == 5 && s[0] == 14 ? s[1] : 0.0;
  // The high cards that could still pair up to the qualifying pair.
  int best = 0;
  for (int k = 1; k <= static_cast<int>(s.size()); ++k)
    if (s[k - 1] >= q - 200 && (k == 5 || q >= rules.playerCards + 204 - k)) best = k;
  return best;
}

inline double referenceFiveCardValue(const std::array<Card, 5>& cards, int open, const StudHandRules& rules) {
  std::vector<int> ranks;
  bool flush = true;
  for (const Card& c : cards) {
    ranks.push_back(c.rank);
    flush = flush && c.suit == cards[0].suit;
  }
  const RankGroups g = groupRanks(ranks);
  const std::vector<int> s = highToLow(ranks);
  if (g.size[0] == 5) return 1000 + g.rank[0];
  if (g.size[0] == 4) return 800 + g.rank[0];
  if (g.size[0] == 3 && g.size[1] == 2) return 700 + g.rank[0];
  if (g.size[0] >= 2) {
    if (flush) return 600;
    if (g.size[0] == 3) return 400 + g.rank[0];
    if (g.size[1] == 2) return 300 + g.rank[0] + kicker(rules, open, g.rank[0], g.rank[1]);
    return 200 + g.rank[0] + kicker(rules, open, g.rank[0], g.rank[1]);  // the highest single card
  }
  if (const int height = straightHeight(ranks)) return (flush ? 900 : 500) + height;
  if (flush) return 600;
  if (rules.wrapAroundStraight && isWrapAround(ranks)) return 504;
  if (s[0] == 14 && s[1] == 13) return aceKing(rules, s, open);
  return highCards(rules, s);
}

inline double referenceFourCardValue(const std::array<int, 4>& cards, int open, const StudHandRules& rules) {
  const std::vector<int> ranks(cards.begin(), cards.end());
  const RankGroups g = groupRanks(ranks);
  const std::vector<int> s = highToLow(ranks);
  if (g.size[0] == 4) return 800 + g.rank[0];
  if (g.size[0] == 3) return 400 + g.rank[0];
  if (g.size[0] == 2 && g.size[1] == 2) return 300 + g.rank[0] + kicker(rules, open, g.rank[0], g.rank[1]);
  if (g.size[0] == 2) return 200 + g.rank[0] + kicker(rules, open, g.rank[0], g.rank[1]);
  if (s[0] == 14 && s[1] == 13) return aceKing(rules, s, open);
  return highCards(rules, s);
}

// The best of the six five-card hands, without suits or kickers, an
// ace-high hand worth its second card.
inline double referenceSixCardValue(const std::array<int, 6>& cards, const StudHandRules& rules) {
  StudHandRules five = rules;
  five.kickerWeight = 0;
  five.qualifier = 100;
  double best = -1;
  for (int left = 0; left < 6; ++left) {
    std::array<Card, 5> hand{};
    for (int i = 0, k = 0; i < 6; ++i)
      if (i != left) hand[k++] = {cards[i], k % 2 + 1};  // two suits: never a flush
    best = std::max(best, referenceFiveCardValue(hand, 0, five));
  }
  return best;
}

// The ace-king double pay of a five-card hand: a made hand with an equal
// rank, an ace and a king gets its own row's "А-К на 5 картах" pay, unless
// the combination is made of the aces and kings themselves; a cell that pays
// nothing (-1) gives 0.
inline int referenceDoublePay(const std::array<Card, 5>& cards, const StudHandRules& rules, bool doubleCombinations,
                              const ps::DoubleCombinationPays& pays) {
  std::vector<int> ranks;
  for (const Card& c : cards) ranks.push_back(c.rank);
  const RankGroups g = groupRanks(ranks);
  const bool ace = std::count(ranks.begin(), ranks.end(), 14) > 0, king = std::count(ranks.begin(), ranks.end(), 13) > 0;
  if (!doubleCombinations || g.size[0] < 2 || !ace || !king) return 0;
  const int category = static_cast<int>(referenceFiveCardValue(cards, 0, rules) / 100);
  const bool acesAndKingsOnly =
      (category == 3 || category == 7) && std::all_of(g.rank.begin(), g.rank.end() - (category == 3 ? 1 : 0),
                                                       [](int r) { return r == 14 || r == 13; });
  if (acesAndKingsOnly || category < 2 || category - 2 >= ps::kFirstCombinations) return 0;
  return std::max(0, pays[category - 2][ps::AceKingOnFiveCards]);
}

}  // namespace pstest
