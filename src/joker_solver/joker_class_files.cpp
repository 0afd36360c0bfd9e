/*
 * Manages the per-class sample files of one computation across passes. jokerKbFileOpened decides
 * from the settings which kb folder and class pairs exist; openPass creates each needed folder and
 * opens those files on their channels; write sends each chunk line to its channel or counts it as
 * dropped; closePass or closeAfterFailure close them. Two flag arrays indexed by slot(class index,
 * kb) are shared: open_ marks what is currently open, and openedBefore_ persists across passes so
 * that only the first opening of a file truncates it.
 */
#include "joker_solver/joker_class_files.h"

#include <algorithm>

#include "driver/channel_numbers.h"
#include "joker_solver/joker_settings.h"
#include "platform/channels.h"

namespace ps {

namespace {

std::string kbFolder(int kb) { return "kb=" + std::to_string(kb); }

// The index in kJokerKbClasses of a class code, or -1.
int classIndex(int code) {
  for (std::size_t i = 0; i < kJokerKbClassCount; ++i)
    if (kJokerKbClasses[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace

// kb is capped at 6, so any higher kb shares the kb=6 channel.
int jokerKbChannel(int classCode, int kb) { return channel::kbClassFile(1, classCode, std::min(kb, 6)); }

std::string jokerKbFileName(const JokerKbClass& cls, int kb) { return ".\\" + kbFolder(kb) + "\\" + cls.fileName; }

bool jokerKbFileOpened(const JokerSettings& o, int classCode, int kb) {
  // Each further test removes folders: with plusHighCard 1 and two jokers, kb 0..5 open and kb 6
  // does not; with plusHighCard other than 1, only kb 0..3 open.
  if (!o.writeFiles || kb < 0 || kb >= kJokerKbFolders || classIndex(classCode) < 0) return false;
  const bool pair = o.rules.plusHighCard == 1;
  if (kb >= 4 && !pair) return false;
  if (kb == 5 && o.jokerCount == 1) return false;
  if (kb == 6 && o.jokerCount < 3) return false;
  if (classCode == kJokerKbClassJokerJoker) return o.jokerCount > 1;
  return true;
}

std::vector<std::string> jokerKbFileNames(const JokerSettings& o) {
  std::vector<std::string> names;
  for (int kb = 0; kb < kJokerKbFolders; ++kb)
    for (std::size_t c = 0; c < kJokerKbClassCount; ++c)
      if (jokerKbFileOpened(o, kJokerKbClasses[c].code, kb)) names.push_back(jokerKbFileName(kJokerKbClasses[c], kb));
  return names;
}

void JokerClassFiles::openPass(const JokerSettings& o) {
  if (!o.writeFiles) return;
  try {
    for (int kb = 0; kb < kJokerKbFolders; ++kb) {
      // Makes each folder once per kb, and only when at least one of its files opens.
      bool folderMade = false;
      for (std::size_t c = 0; c < kJokerKbClassCount; ++c) {
        const JokerKbClass& cls = kJokerKbClasses[c];
        if (!jokerKbFileOpened(o, cls.code, kb)) continue;
        // A folder that exists already is fine; one that cannot be made
        // (or is a link) is named with the reason.
        if (!folderMade) ensureFolder(kbFolder(kb));
        folderMade = true;
        const std::size_t s = slot(static_cast<int>(c), kb);
        channels().open(jokerKbChannel(cls.code, kb), jokerKbFileName(cls, kb),
                        openedBefore_[s] ? OpenMode::Append : OpenMode::Rewrite);
        openedBefore_[s] = open_[s] = true;
      }
    }
  } catch (const IoError&) {
    // Closes every slot still marked open, then rethrows the same error.
    closeAfterFailure();
    throw;
  }
}

void JokerClassFiles::closePass() {
  // kb 0 .. 6 and, within one kb, the class codes in ascending order.
  for (int kb = 0; kb < kJokerKbFolders; ++kb)
    for (int code :
         {100, 110, 120, 130, 140, 200, 210, 220, 230, 240, 250, 260, 300, 400, 500, 600, 610, 620, 630, 640, 650}) {
      const std::size_t s = slot(classIndex(code), kb);
      if (!open_[s]) continue;
      open_[s] = false;
      channels().close(jokerKbChannel(code, kb));
    }
}

void JokerClassFiles::closeAfterFailure() noexcept {
  for (int kb = 0; kb < kJokerKbFolders; ++kb)
    for (std::size_t c = 0; c < kJokerKbClassCount; ++c) {
      const std::size_t s = slot(static_cast<int>(c), kb);
      if (!open_[s]) continue;
      open_[s] = false;
      channels().closeAfterFailure(jokerKbChannel(kJokerKbClasses[c].code, kb));
    }
}

bool JokerClassFiles::isOpen(int channel) const {
  // Decodes the 1000 + code + kb layout: channel 1263 gives kb 3 and code 260.
  const int kb = channel % 10, code = channel - 1000 - kb;
  const int c = classIndex(code);
  return c >= 0 && kb < kJokerKbFolders && open_[slot(c, kb)];
}

bool JokerClassFiles::anyOpen() const {
  return std::any_of(open_.begin(), open_.end(), [](bool b) { return b; });
}

void JokerClassFiles::write(const ChannelLines& lines) {
  lines.forEach([&](int channel, std::string_view line) {
    if (isOpen(channel))
      channels().writeLine(channel, line);
    else
      ++dropped_;
  });
}

}  // namespace ps
