#pragma once
// The state of the output channels (private to src/platform): a channel
// open on a file, the folders its temporaries take their names in, and what
// a computation did to each file it opened, for its take-back.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/channels.h"
#include "platform/file_walk.h"

namespace ps {

// A folder held open for the files written under their temporary names in
// it: each takes its name there, whatever happens to the path meanwhile.
struct Channels::HeldFolder {
  file_walk::Fd fd;
};

// What a computation did to one file it opened under a name, brought up to
// date after each of its own writes. A log replaced between two of its
// opens is a second file of the same name, with a record of its own; a
// file written whole has one record a name, for the last file that took it.
struct Channels::Written {
  std::string name;
  long long lengthBefore = -1;  // -1: created (or rewritten); else added to, its length before
  bool inPlace = false;         // added to in place (the result log)
  FileId left;                  // the file as the computation's last write left it (none: nothing of its own yet)
  file_walk::Fd held;           // the file held open: cut back through it, and its inode not given again
  bool changed = false;         // someone else changed it between two of the computation's writes
  bool shared = false;          // it gained other names: no further line goes to it, and it is left alone
  bool wrote = false;           // the computation's lines went to it
};

struct Channels::Channel {
  std::string name;
  std::FILE* file = nullptr;  // none: a log with other names, whose lines are dropped
  // Written under its temporary name: the folder and the file's name in it.
  std::shared_ptr<HeldFolder> folder;
  std::string last;
  // Written in place (the result log, an absolute name): created by the
  // open (undone by deleting it), or its length at the open; the file as
  // the open, then its last write, left it.
  bool created = true;
  off_t startSize = 0;
  FileId left;
  // What the computation keeps of the file (none outside a computation).
  std::shared_ptr<Written> record;
  bool inPlace() const { return folder == nullptr; }
};

}  // namespace ps
