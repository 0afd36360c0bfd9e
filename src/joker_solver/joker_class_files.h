#pragma once
// The joker solver's per-class sample files: in the folders "kb=0" ..
// "kb=6", one file per hand class of the dealt hand (".\kb=0\11(NoHand).txt",
// ".\kb=6\17(JOKER+JOKER).txt"), each addressed by its channel 1000 + class
// code + kb. Which folders and classes a pass opens depends on the number
// of jokers and on the rule "j + стар. карта=".
//
// A computation truncates a file when it first opens it; a later pass of
// the same computation adds its lines after those of the earlier passes,
// so every line in a file is one this computation wrote.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/channel_lines.h"

namespace ps {

struct JokerSettings;

// The 21 hand classes, in the order each folder's files are opened.
struct JokerKbClass {
  int code;              // 100 .. 650; the channel is 1000 + code + kb
  const char* fileName;  // the name inside the kb folder
};
inline constexpr std::size_t kJokerKbClassCount = 21;
inline constexpr std::array<JokerKbClass, kJokerKbClassCount> kJokerKbClasses{{
    {100, "11(NoHand).txt"},         {110, "11(Straight1).txt"},      {120, "11(Straight2).txt"},
    {130, "11(Flush).txt"},          {140, "11(FlushStraight).txt"},  {200, "12(Pair-).txt"},
    {240, "12(Pair+).txt"},          {260, "12(Pair=).txt"},          {210, "12(Pair+Straight1).txt"},
    {220, "12(Pair+Straight2).txt"}, {230, "12(Pair+Flush).txt"},     {250, "12(Pair+FlushStraight).txt"},
    {300, "13(2pairs).txt"},         {400, "14(Three).txt"},          {500, "15(Straight+).txt"},
    {600, "16(JOKER+HighCard).txt"}, {610, "16(JOKER+Straight).txt"}, {620, "16(JOKER+Flush).txt"},
    {630, "17(JOKER+Pair).txt"},     {640, "18(JOKER+).txt"},         {650, "17(JOKER+JOKER).txt"},
}};
inline constexpr int kJokerKbClassJokerJoker = 650;
inline constexpr int kJokerKbFolders = 7;  // kb 0 .. 6

// The channel of a class code and a kb (kb above 6 writes to kb=6).
int jokerKbChannel(int classCode, int kb);
// ".\kb=<kb>\<file name>".
std::string jokerKbFileName(const JokerKbClass& cls, int kb);

// Whether a pass with these settings opens the file of a class in a kb
// folder: kb 0..3 always; with "j + стар. карта=" "пара" also kb 4, kb 5
// with two or more jokers and kb 6 with four; "17(JOKER+JOKER).txt" only
// with two or more jokers.
bool jokerKbFileOpened(const JokerSettings& settings, int classCode, int kb);
// The names of every kb file a pass opens with these settings.
std::vector<std::string> jokerKbFileNames(const JokerSettings& settings);

// The class files of one computation.
class JokerClassFiles {
 public:
  // Opens the files of a pass (nothing without "писать в файл"), creating
  // the folders. Throws IoError naming a file that cannot be opened, after
  // closing what it opened.
  void openPass(const JokerSettings& settings);
  // Closes every class channel of the seven folders that is open; the
  // files stay on disk.
  void closePass();
  // Closes quietly after a reported failure.
  void closeAfterFailure() noexcept;
  bool isOpen(int channel) const;
  bool anyOpen() const;
  // Writes a chunk's lines to their files; a line whose file this pass did
  // not open (a kb the folders of these settings do not hold) is dropped
  // and counted.
  void write(const ChannelLines& lines);
  std::size_t droppedLines() const { return dropped_; }

 private:
  static std::size_t slot(int classIndex, int kb) {
    return static_cast<std::size_t>(kb) * kJokerKbClassCount + classIndex;
  }
  std::array<bool, kJokerKbFolders * kJokerKbClassCount> openedBefore_{};  // truncated already
  std::array<bool, kJokerKbFolders * kJokerKbClassCount> open_{};
  std::size_t dropped_ = 0;
};

}  // namespace ps
