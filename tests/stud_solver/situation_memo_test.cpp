// The memo of one situation's further stages: what a new situation must not
// see, and what a full table still answers; the cache kept across situations:
// an empty slot or one taken by another key answers nothing.
#include <gtest/gtest.h>

#include "stud_solver/situation_memo.h"

using namespace ps;

namespace {

using Memo = SituationMemo<2, double>;

TEST(SituationMemo, KeepsWithinASituationForgetsAcrossAndStopsKeepingWhenFull) {
  Memo memo;
  EXPECT_EQ(memo.find({1, 2}), nullptr);  // nothing reserved: finds nothing,
  memo.insert({1, 2}, 3.0);               // keeps nothing
  EXPECT_EQ(memo.find({1, 2}), nullptr);

  memo.reserve(2);  // four slots, three kept at most
  const Memo::Key keys[] = {{1, 2}, {2, 1}, {0, 0}, {7, 7}};
  for (int i = 0; i < 4; ++i) memo.insert(keys[i], i + 0.5);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(memo.find(keys[i]), nullptr) << i;
    EXPECT_EQ(*memo.find(keys[i]), i + 0.5) << i;
  }
  EXPECT_EQ(memo.find(keys[3]), nullptr);  // the table was full: not kept, and the search ends
  EXPECT_EQ(memo.find({9, 9}), nullptr);

  memo.clear();  // a new situation
  for (const Memo::Key& key : keys) EXPECT_EQ(memo.find(key), nullptr);
  memo.insert(keys[3], 9.0);
  ASSERT_NE(memo.find(keys[3]), nullptr);
  EXPECT_EQ(*memo.find(keys[3]), 9.0);
}

TEST(KeyedCache, AnswersOnlyTheKeyItHolds) {
  KeyedCache<double> cache;
  cache.insert(5, 1.0);  // nothing reserved: keeps nothing
  EXPECT_EQ(cache.find(5), nullptr);

  cache.reserve(1);  // two slots: of three keys two share one
  EXPECT_EQ(cache.find(0), nullptr);  // an empty slot is no key 0
  for (std::uint64_t key = 0; key < 3; ++key) cache.insert(key, key + 0.5);
  int found = 0;
  for (std::uint64_t key = 0; key < 3; ++key)
    if (const double* v = cache.find(key)) {
      EXPECT_EQ(*v, key + 0.5) << key;
      ++found;
    }
  EXPECT_EQ(found, 2);  // the last of the two sharing a slot
  ASSERT_NE(cache.find(2), nullptr);
}

}  // namespace
