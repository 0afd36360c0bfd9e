// The dealing of a hold'em pass: random stream keys, free suits, card names,
// the flush suit of a street, and the suit cases of a flop and their deal.
#include "holdem/holdem_dealing.h"
#include "common/card_names.h"
#include "common/stream_keys.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

namespace ps {

using namespace holdem;

namespace holdem {

FlushSuit flushSuitOf(HoldemCard h1, HoldemCard h2, const HoldemCard* board, int boardCards, int enough) {
  std::array<int, 4> n{};
  for (int i = 0; i < boardCards; ++i) ++n[board[i].suit];
  FlushSuit f;
  for (int s = 1; s < 4; ++s)
    if (n[s] > n[f.suit]) f.suit = s;
  f.count = n[f.suit];
  ++n[h1.suit];
  ++n[h2.suit];
  for (int s = 0; s < 4; ++s)
    if (n[s] >= enough) f = {s, n[s]};
  return f;
}

// The stream of the river cards under one turn card.
std::uint64_t riverKey(std::uint64_t situationKey, HoldemCard turn) {
  return subKey(situationKey, static_cast<std::uint64_t>(turn.rank * 4 + turn.suit + 1));
}

FlopCase flopCase(int k, const std::array<int, 3>& f, int r1, int r2, bool suited, const DeckLeft& hole,
                  double remainder) {
  const bool paired = f[0] == f[1] || f[1] == f[2];
  auto c = [&](int r) { return hole.count[r]; };
  auto free = [&](int r, int suit) { return (hole.free[r] >> suit & 1) != 0; };
  auto allFree = [&](int suit) { return free(f[0], suit) && free(f[1], suit) && free(f[2], suit); };
  constexpr SuitMask kNot0 = 0xE, kNot1 = 0xD;
  FlopCase x;
  auto fixed = [&](double w, int a, int b, int d) {
    x.weight = w;
    x.suit = {a, b, d};
  };
  // The weight of the rank `r` that a case leaves to one odd card: all its
  // cards when the player holds one of the case's suit, else one fewer.
  auto odd = [&](int r, bool held) { return held ? c(r) : c(r) - 1; };
  if (!suited) {
    switch (k) {
      case 1:
        if (!paired && allFree(0)) fixed(1, 0, 0, 0);
        break;
      case 2:
        if (!paired && allFree(1)) fixed(1, 1, 1, 1);
        break;
      case 3:
        if (!paired) {
          const int n = allFree(2) + allFree(3);
          const int suit = allFree(2) ? 2 : 3;
          fixed(n, suit, suit, suit);
        }
        break;
      case 4:
        if (f[0] != f[1] && free(f[0], 0) && free(f[1], 0))
          fixed(odd(f[2], f[2] == r1), 0, 0, kNoSuit), x.random[2] = kNot0;
        break;
      case 5:
        if (!paired && free(f[0], 0) && free(f[2], 0)) fixed(odd(f[1], f[1] == r1), 0, kNoSuit, 0), x.random[1] = kNot0;
        break;
      case 6:
        if (f[1] != f[2] && free(f[1], 0) && free(f[2], 0))
          fixed(odd(f[0], f[0] == r1), kNoSuit, 0, 0), x.random[0] = kNot0;
        break;
      case 7:
        if (f[0] != f[1] && free(f[0], 1) && free(f[1], 1))
          fixed(odd(f[2], f[2] == r2), 1, 1, kNoSuit), x.random[2] = kNot1;
        break;
      case 8:
        if (!paired && free(f[0], 1) && free(f[2], 1)) fixed(odd(f[1], f[1] == r2), 1, kNoSuit, 1), x.random[1] = kNot1;
        break;
      case 9:
        if (f[1] != f[2] && free(f[1], 1) && free(f[2], 1))
          fixed(odd(f[0], f[0] == r2), kNoSuit, 1, 1), x.random[0] = kNot1;
        break;
      default: x.weight = remainder, x.remainder = true; break;
    }
    return x;
  }
  auto held = [&](int r) { return r == r1 || r == r2; };
  switch (k) {
    case 1:
      if (!paired && allFree(0)) fixed(1, 0, 0, 0);
      break;
    case 2:
      if (f[0] != f[1] && free(f[0], 0) && free(f[1], 0)) fixed(odd(f[2], held(f[2])), 0, 0, 2);
      break;
    case 3:
      if (!paired && free(f[0], 0) && free(f[2], 0)) fixed(odd(f[1], held(f[1])), 0, 2, 0);
      break;
    case 4:
      if (f[1] != f[2] && free(f[1], 0) && free(f[2], 0)) fixed(odd(f[0], held(f[0])), 2, 0, 0);
      break;
    case 5:
      if (!paired) {
        const int n = allFree(1) + allFree(2) + allFree(3);
        const int suit = allFree(1) ? 1 : allFree(2) ? 2 : 3;
        fixed(n, suit, suit, suit);
      }
      break;
    case 6:
      if (free(f[0], 0)) fixed(f[1] == f[2] ? 3 : 9, 0, 2, kNoSuit), x.random[2] = kNot0;
      break;
    case 7:
      if (!paired && free(f[1], 0)) fixed(9, 2, 0, kNoSuit), x.random[2] = kNot0;
      break;
    case 8:
      if (free(f[2], 0) && !(f[0] == f[1] && f[1] == f[2]))
        fixed(f[0] != f[1] ? 9 : 3, 2, kNoSuit, 0), x.random[1] = kNot0;
      break;
    default: x.weight = remainder, x.remainder = true; break;
  }
  return x;
}

// Deals a case's flop from `left` (the free suits after the hole cards):
// the fixed cards first, then the random ones. The last case picks, each
// equally likely, one of the free configurations the other cases do not
// cover: off suit, no two cards of suit 0 or of suit 1 and not all three of
// one suit; suited, none of suit 0 and not all three of one suit. False when
// the case cannot be dealt.
bool dealFlopCase(const FlopCase& c, const std::array<int, 3>& f, bool suited, DeckLeft& left, Random& random,
                  std::array<HoldemCard, 5>& board) {
  auto take = [&](int i, int suit) {
    left.free[f[i]] = static_cast<SuitMask>(left.free[f[i]] & ~(1u << suit));
    board[i] = {f[i], suit};
  };
  if (c.remainder) {
    std::array<std::array<int, 3>, 64> options;
    int n = 0;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        for (int d = 0; d < 4; ++d) {
          const std::array<int, 3> s{a, b, d};
          bool ok = !(a == b && b == d);
          for (int i = 0; i < 3 && ok; ++i) {
            ok = (left.free[f[i]] >> s[i] & 1) && !(suited && s[i] == 0);
            for (int j = 0; j < i && ok; ++j)
              ok = !(f[j] == f[i] && s[j] == s[i]) && (suited || s[j] != s[i] || s[i] > 1);
          }
          if (ok) options[n++] = s;
        }
    if (n == 0) return false;
    const std::array<int, 3>& s = options[random.below(n)];
    for (int i = 0; i < 3; ++i) take(i, s[i]);
    return true;
  }
  for (int i = 0; i < 3; ++i)
    if (c.suit[i] != kNoSuit) {
      if (!(left.free[f[i]] >> c.suit[i] & 1)) return false;
      take(i, c.suit[i]);
    }
  for (int i = 0; i < 3; ++i)
    if (c.suit[i] == kNoSuit) {
      const int suit = PickFreeSuit(static_cast<SuitMask>(left.free[f[i]] & c.random[i]), random);
      if (suit < 0) return false;
      take(i, suit);
    }
  return true;
}

}  // namespace holdem

int PickFreeSuit(SuitMask mask, Random& random) {
  const int n = std::popcount(static_cast<unsigned>(mask));
  if (n == 0) return -1;
  int k = random.below(n);
  for (int s = 0; s < 4; ++s)
    if ((mask >> s & 1) && k-- == 0) return s;
  return -1;
}

std::string HoldemCardName(HoldemCard c) { return {cardRankLetter(c.rank), suitLetter(c.suit + 1)}; }

std::vector<double> FlopCaseWeights(const std::array<int, 3>& f, HoldemCard h1, HoldemCard h2, const DeckLeft& hole) {
  const bool suited = h1.suit == h2.suit;
  double remainder = rankPatternWeight(hole.count, f);
  std::vector<double> weights;
  for (int k = 1; k <= (suited ? kSuitedFlopCases : kOffsuitFlopCases); ++k) {
    const double w = std::max(0.0, flopCase(k, f, h1.rank, h2.rank, suited, hole, remainder).weight);
    remainder -= w;
    weights.push_back(w);
  }
  return weights;
}

}  // namespace ps
