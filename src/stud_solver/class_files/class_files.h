#pragma once
// The per-class sample files of the stud solver: in the folders "kb=0" ..
// "kb=6", one file per decision stage and hand class (".\kb=0\11(NoHand).txt",
// ".\kb=3\22(Pair+Flush).txt") and the third-exchange file "exchange3.txt".
// kb is the number of cards of the dealer's open ranks that the player knows
// to be out. A file is addressed by its channel: 1000 x stage + class code +
// kb, 3000 + kb for "exchange3.txt" (driver/channel_numbers.h).
//
// The lines are built per chunk of a pass (class_lines.h) and written here,
// on the calling thread, in chunk order.
#include <string>
#include <vector>

#include "common/channel_lines.h"
#include "stud_solver/stud_settings.h"

namespace ps {

// The fifteen hand classes of the first two stages, in the order each
// folder's files are opened.
struct KbClassName {
  int code;          // 100 .. 500: the class digit is code / 100
  const char* name;  // the name inside the file name's parentheses
};
inline constexpr KbClassName kKbClasses[] = {
    {100, "NoHand"}, {110, "Straight1"},      {120, "Straight2"},      {130, "Flush"},
    {140, "FlushStraight"}, {200, "Pair-"},   {240, "Pair+"},          {260, "Pair="},
    {210, "Pair+Straight1"}, {220, "Pair+Straight2"}, {230, "Pair+Flush"},
    {250, "Pair+FlushStraight"}, {300, "2pairs"}, {400, "Three"},       {500, "Straight+"}};
inline constexpr int kKbFolderCount = 7;  // kb 0 .. 6

// ".\kb=<kb>\<stage><class digit>(<name>).txt"; ".\kb=<kb>\exchange3.txt".
std::string kbClassFileName(int stage, const KbClassName& cls, int kb);
std::string kbExchangeFileName(int kb);

// Which files a box count opens, from the settings alone.
struct ClassFilePlan {
  int folders = 0;            // kb folders 0 .. folders-1 (1 or 7; 0: no file)
  bool secondStage = false;   // the fifteen stage-2 files of each folder
  bool thirdExchange = false; // "exchange3.txt" of each folder
};
ClassFilePlan classFilePlan(const StudSettings& settings);
// The names of every file of the plan, in the order they are opened.
std::vector<std::string> classFileNames(const ClassFilePlan& plan);

// Opens (rewriting from the start) every file of the plan, creating the
// folders; throws IoError naming a file that cannot be opened, after
// closing what it opened.
void openClassFiles(const ClassFilePlan& plan);
// Closes every per-class channel that is open.
void closeClassFiles();

// Writes one chunk's per-class lines to their channels in the order they
// were added.
void writeClassLines(const ChannelLines& lines);

}  // namespace ps
