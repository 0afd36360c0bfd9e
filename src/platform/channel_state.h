#pragma once
// The state of the output channels (private to src/platform): a channel
// open on a file and the folders its temporaries take their names in. What
// a computation did to each file it opened, for its take-back, is a
// take_back::Record (platform/take_back.h).
#include <cstdio>
#include <memory>
#include <string>

#include "platform/channels.h"
#include "platform/file_walk.h"
#include "platform/take_back.h"

namespace ps {

// A folder held open for the files written under their temporary names in
// it: each takes its name there, whatever happens to the path meanwhile.
struct Channels::HeldFolder {
  file_walk::Fd fd;
};

struct Channels::Channel {
  std::string name;
  std::FILE* file = nullptr;  // none: a log with other names, whose lines are dropped
  // Written under its temporary name: the folder and the file's name in it.
  std::shared_ptr<HeldFolder> folder;
  std::string last;
  // The file's length at the open: take_back::kCreated when the open
  // created it (or writes it afresh); else, in place, the length it is cut
  // back to when it cannot be finished, and, written whole, the length of
  // the file copied to its temporary.
  long long lengthAtOpen = take_back::kCreated;
  // Written in place (the result log, an absolute name): the file as the
  // open, then its last write, left it, and the bytes given to it since the
  // open.
  FileId asWritten;
  std::string bytes;
  // What the computation keeps of the file (none outside a computation).
  std::shared_ptr<take_back::Record> record;
  bool inPlace() const { return folder == nullptr; }
};

}  // namespace ps
