/*
 * Gives this program at most one hold on the run folder. A process-wide flag refuses a second
 * hold, and an exclusive non-blocking flock on the opened folder finds whether another program
 * holds it. The destructor closes the descriptor, which drops the lock, and clears the flag only
 * for a hold that was taken.
 */
#include "platform/run_folder_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include "platform/channels.h"
#include "platform/file_walk.h"

namespace ps {

namespace {

// A hold of this program lives.
std::atomic<bool> folderHeld{false};

}  // namespace

RunFolderHold::RunFolderHold() {
  if (folderHeld.exchange(true)) throw std::logic_error("the run folder is held already by this program");
  try {
    file_walk::Fd folder;
    int error = channels().injectedFault(Channels::Step::Lock, ".");
    if (error == 0) {
      folder = file_walk::Fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) error = errno;
    }
    if (error == EWOULDBLOCK) {  // another program holds it
      folderHeld = false;
      return;
    }
    // Any other failure, an injected one included, still takes the hold, without the lock, and
    // keeps the reason.
    if (error != 0)
      notLocked_ = file_walk::systemReason(error);  // held without the lock
    else
      fd_ = folder.release();
    held_ = true;
  } catch (...) {
    folderHeld = false;
    throw;
  }
}

RunFolderHold::~RunFolderHold() {
  if (fd_ >= 0) ::close(fd_);
  if (held_) folderHeld = false;
}

}  // namespace ps
