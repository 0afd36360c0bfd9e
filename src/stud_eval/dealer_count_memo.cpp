// The dealer counts kept by deal (dealer_outcomes.h, DealerCountMemo): a
// table of slots by the deal's hash, each slot one deal with the counts of
// the last few classes of hand values asked of it.
#include <algorithm>
#include <bit>
#include <cstring>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_outcomes.h"

#if PS_PACK_RANKS_SSE2
#include <emmintrin.h>
#endif

namespace ps {

// Named, not anonymous: the memo's slot type (a member of the class) holds these.
namespace count_memo {

// Slots of the table (a power of two): enough for the deals of the
// situations of one rank pattern and its neighbours, whose suit patterns and
// candidates leave the same ranks again and again.
constexpr std::size_t kMemoSlots = 4096;
// Classes of hand values a slot keeps the counts of.
constexpr int kKeptValues = 4;

// What a one-open-card count reads of the deal besides the rules, packed
// into one cache line with the values kept.
struct DealKey {
  std::uint64_t ranks = 0;        // the cards left of ranks 2..14, 4 bits each, the open rank's read as 0
  std::uint64_t pools = 0;        // the open rank, the pools and the qualifier
  std::uint64_t unseenCount = 0;  // the suit estimate's bits
  const DealerRules* rules = nullptr;

  bool operator==(const DealKey&) const = default;
};

// The key of the cards left, two ways (dealer_branches.h).
bool packRanksPlain(const RankCounts& counts, int open, std::uint64_t& ranks) {
  std::uint64_t packed = 0;
  int anyCount = 0;
  for (int r = 2; r <= 14; ++r) {
    const int n = r != open ? std::max(0, counts[r]) : 0;
    anyCount |= n;
    packed |= static_cast<std::uint64_t>(n) << (4 * (r - 2));
  }
  ranks = packed;
  return anyCount <= 15;
}

#if PS_PACK_RANKS_SSE2
bool packRanksSse2(const RankCounts& counts, int open, std::uint64_t& ranks) {
  // All sixteen counts at once: to bytes (saturated: a count over 15 stays
  // over 15), ranks 0, 1, 15 and the open rank cleared, then each pair of
  // bytes into one (two nibbles).
  static_assert(sizeof(RankCounts) == 64);
  const auto* p = reinterpret_cast<const __m128i*>(counts.data());
  const auto cleanNegative = [](__m128i x) { return _mm_andnot_si128(_mm_srai_epi32(x, 31), x); };
  const __m128i low = _mm_packs_epi32(cleanNegative(_mm_loadu_si128(p)), cleanNegative(_mm_loadu_si128(p + 1)));
  const __m128i high = _mm_packs_epi32(cleanNegative(_mm_loadu_si128(p + 2)), cleanNegative(_mm_loadu_si128(p + 3)));
  __m128i bytes = _mm_packus_epi16(low, high);
  const __m128i rankIndex = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_setr_epi8(0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0);
  bytes = _mm_andnot_si128(_mm_cmpeq_epi8(rankIndex, _mm_set1_epi8(static_cast<char>(open))),
                           _mm_and_si128(bytes, kept));
  const __m128i over = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xF0)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF) return false;
  const __m128i nibbles = _mm_or_si128(_mm_and_si128(bytes, _mm_set1_epi16(0x000F)),
                                       _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi16(0x00F0)));
  ranks = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(nibbles, nibbles))) >> 8;
  return true;
}
#endif

// False when a rank has more cards left than a key holds.
bool keyOf(const DealerOutcomeContext& context, const DealerQuery& query, DealKey& key) {
  const DealerSituation& s = context.situation;
  const int open = s.dealerOpenRanks[0];
  if (open < 0 || open > 15 || s.unseenPool < 0 || s.unseenPool > 0xFFFF || s.dealerPool < 0 ||
      s.dealerPool > 0xFFFF || s.openRankPool < 0 || s.openRankPool > 0xFFF)
    return false;
  std::uint64_t ranks = 0;
#if PS_PACK_RANKS_SSE2
  if (!packRanksSse2(*query.remainingRankCounts, open, ranks)) return false;
#else
  if (!packRanksPlain(*query.remainingRankCounts, open, ranks)) return false;
#endif
  key.ranks = ranks;
  key.pools = static_cast<std::uint64_t>(open) | static_cast<std::uint64_t>(s.openRankPool) << 4 |
              static_cast<std::uint64_t>(s.unseenPool) << 16 | static_cast<std::uint64_t>(s.dealerPool) << 32 |
              static_cast<std::uint64_t>(static_cast<std::uint16_t>(query.dealerQualifier)) << 48;
  key.unseenCount = std::bit_cast<std::uint64_t>(query.unseenCount);
  key.rules = context.rules;
  return true;
}

// The class of a hand value 0 <= v < 1000. The one-open-card count compares
// the player's value only with dealer values that are whole numbers or a
// whole number and a kicker's hundredths (n + k / 100.0, k = 2..14), and
// with 900 by its whole part; so the values strictly between two neighbours
// of that set count alike, to the last bit. A value of the set is a class of
// its own (its bits, doubled); the values above it and below the next one
// are the next class (doubled plus one).
std::uint64_t valueClass(double v) {
  const double whole = static_cast<double>(static_cast<int>(v));
  if (v == whole) return std::bit_cast<std::uint64_t>(v) << 1;
  // The highest kicker k = 2..14 with whole + k / 100.0 <= v (none: the
  // whole number): a first guess from the hundredths, then exact steps to
  // it, so the class is the same as a walk over every kicker would find.
  int k = std::clamp(static_cast<int>((v - whole) * 100), 1, 14);
  while (k < 14 && whole + (k + 1) / 100.0 <= v) ++k;
  while (k >= 2 && whole + k / 100.0 > v) --k;
  const double below = k >= 2 ? whole + k / 100.0 : whole;
  return std::bit_cast<std::uint64_t>(below) << 1 | (v > below ? 1u : 0u);
}

std::size_t slotOf(const DealKey& key) {
  std::uint64_t h = key.ranks * 0x9E3779B97F4A7C15ull ^ key.pools;
  h = h * 0xC2B2AE3D27D4EB4Full ^ key.unseenCount;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h >> 40) & (kMemoSlots - 1);
}

// What the one-open-card branch sets in a count (its other fields are left
// as they are made). Not initialised: only the values a slot holds are read.
struct KeptCount {
  double dealerNoGame, playerWins, playerLoses, tie, playerWinsLowQualifier;
  double total;
  bool dealerHandExists, splitTie;
};

DealerCount countOf(const KeptCount& kept) {
  DealerCount count;
  count.dealerHandExists = kept.dealerHandExists;
  if (kept.dealerHandExists) {
    count.form = DealerCount::Form::Probabilities;
    count.total = kept.total;
    OutcomeProbabilities& out = count.outcomes;
    out.dealerNoGame = kept.dealerNoGame;
    out.playerWins = kept.playerWins;
    out.playerLoses = kept.playerLoses;
    out.tie = kept.tie;
    out.playerWinsLowQualifier = kept.playerWinsLowQualifier;
    count.splitTie = kept.splitTie;
  }
  return count;
}

// What countOf() gives back of a count.
KeptCount keptOf(const DealerCount& count) {
  KeptCount kept;
  const OutcomeProbabilities& out = count.outcomes;
  kept.dealerNoGame = out.dealerNoGame;
  kept.playerWins = out.playerWins;
  kept.playerLoses = out.playerLoses;
  kept.tie = out.tie;
  kept.playerWinsLowQualifier = out.playerWinsLowQualifier;
  kept.total = count.total;
  kept.dealerHandExists = count.dealerHandExists;
  kept.splitTie = count.splitTie;
  return kept;
}

}  // namespace count_memo

struct alignas(64) DealerCountMemo::Slot {
  count_memo::DealKey key;  // rules null: the slot is empty
  std::uint64_t valueClasses[count_memo::kKeptValues] = {};
  int values = 0, next = 0;
  count_memo::KeptCount counts[count_memo::kKeptValues];
};

DealerCountMemo::DealerCountMemo() : slots_(new Slot[count_memo::kMemoSlots]) {}
DealerCountMemo::~DealerCountMemo() = default;

DealerCount DealerCountMemo::countOneOpenCard(const DealerOutcomeContext& context, const DealerQuery& query,
                                              double v) {
  count_memo::DealKey key;
  if (!(v >= 0 && v < 1000) || !count_memo::keyOf(context, query, key))
    return dealer::countOneOpenCard(context, query, v);
  Slot& slot = slots_[count_memo::slotOf(key)];
  if (!(slot.key == key)) {
    slot.key = key;
    slot.values = slot.next = 0;
  }
  const std::uint64_t valueKey = count_memo::valueClass(v);
  for (int i = 0; i < slot.values; ++i)
    if (slot.valueClasses[i] == valueKey) return count_memo::countOf(slot.counts[i]);
  const DealerCount count =
      slot.values > 0 && dealer::comparesWithNoDealerHand(v, query.dealerQualifier)
          ? dealer::countBelowEveryDealerHand(count_memo::countOf(slot.counts[0]), v, query.dealerQualifier,
                                              context.rules->aceKingVersusAceKing)
          : dealer::countOneOpenCard(context, query, v);
  slot.counts[slot.next] = count_memo::keptOf(count);
  slot.valueClasses[slot.next] = valueKey;
  slot.next = (slot.next + 1) % count_memo::kKeptValues;
  slot.values = std::min(slot.values + 1, count_memo::kKeptValues);
  return count;
}

}  // namespace ps
