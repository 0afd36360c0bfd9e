// The memo of one situation's further stages: what a new situation must not
// see, and what a full table still answers.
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

}  // namespace
