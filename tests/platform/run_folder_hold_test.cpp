// The run folder's lock: one hold at a time per program, another program's
// hold refused, and a folder the system cannot lock held without the lock.
#include "platform/run_folder_hold.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "../support/folder_lock.h"
#include "../support/temp_dir.h"
#include "platform/channels.h"

namespace {

TEST(RunFolderHold, OneHoldAtATime) {
  pstest::TempDir dir;
  {
    const ps::RunFolderHold hold;
    EXPECT_TRUE(hold.held());
    EXPECT_EQ(hold.notLocked(), "");
    // Nothing of one program holds the folder twice.
    EXPECT_THROW(ps::RunFolderHold(), std::logic_error);
  }
  {
    const pstest::FolderHeldElsewhere other;
    const ps::RunFolderHold hold;
    EXPECT_FALSE(hold.held()) << "another program holds the folder";
  }
  const ps::RunFolderHold again;
  EXPECT_TRUE(again.held()) << "a hold that was let go, or refused, is not in the way";
}

// The system cannot lock the folder (a file system without flock, say):
// the hold is taken without the lock and gives the reason; a folder that
// another program holds is refused as ever.
TEST(RunFolderHold, AFolderThatCannotBeLockedIsHeldWithoutTheLock) {
  pstest::TempDir dir;
  const struct {
    int error;
    bool held;
    std::string notLocked;
  } rows[] = {{ENOLCK, true, std::strerror(ENOLCK)}, {EINTR, true, std::strerror(EINTR)}, {EWOULDBLOCK, false, ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.error);
    ps::channels().setFault(
        [&](ps::Channels::Step step, const std::string&) { return step == ps::Channels::Step::Lock ? r.error : 0; });
    std::optional<ps::RunFolderHold> hold;
    hold.emplace();
    ps::channels().setFault(nullptr);
    EXPECT_EQ(hold->held(), r.held);
    EXPECT_EQ(hold->notLocked(), r.notLocked);
    hold.reset();
    // Nothing of it is left: the next hold takes the lock.
    const ps::RunFolderHold next;
    EXPECT_TRUE(next.held());
    EXPECT_EQ(next.notLocked(), "");
  }
}

}  // namespace
