/*
 * Names the per-class sample files, decides from the settings alone which of them a run writes,
 * and opens, lists, closes and writes them through the shared channel table. classFilePlan comes
 * first, and openClassFiles and classFileNames then walk the same folder, stage and class order
 * from that plan, so the list of names matches the order of opening. If an open fails, the
 * per-class channels of all seven folders are closed before the error goes on.
 */
#include "stud_solver/class_files/class_files.h"

#include "driver/channel_numbers.h"
#include "platform/channels.h"
#include "stud_shared/kinds_of_play.h"

namespace ps {

namespace {

// The folder of one kb: kb 3 gives "kb=3".
std::string kbFolder(int kb) { return "kb=" + std::to_string(kb); }

// Every per-class channel of the seven folders.
template <typename F>
void forEachClassChannel(F&& f) {
  // Walks all seven folders, both stages and the exchange file whatever the plan says, so cleanup
  // reaches every channel an open could have touched.
  for (int kb = 0; kb < kKbFolderCount; ++kb) {
    for (int stage = 1; stage <= 2; ++stage)
      for (const KbClassName& c : kKbClasses) f(channel::kbClassFile(stage, c.code, kb));
    f(channel::kbExchangeFile(kb));
  }
}

}  // namespace

std::string kbClassFileName(int stage, const KbClassName& cls, int kb) {
  // The stage digit, then the class digit: stage 2 with code 230 gives
  // ".\kb=3\23(Pair+Flush).txt". Codes 200 to 260 share the digit 2 and differ only by the name in
  // parentheses.
  return ".\\" + kbFolder(kb) + "\\" + std::to_string(stage) + std::to_string(cls.code / 100) + "(" + cls.name +
         ").txt";
}

std::string kbExchangeFileName(int kb) { return ".\\" + kbFolder(kb) + "\\exchange3.txt"; }

ClassFilePlan classFilePlan(const StudSettings& o) {
  ClassFilePlan plan;
  // With file writing off, folders stays 0, so opening and listing do nothing.
  if (!o.writeFiles) return plan;
  // Only one or two open dealer cards give a kb above 0.
  plan.folders = (o.openDealerCards == 1 || o.openDealerCards == 2) ? kKbFolderCount : 1;
  plan.secondStage = o.anySecondExchange();
  // The third-exchange file needs a second stage as well.
  plan.thirdExchange = plan.secondStage && o.exchangeAvailable[ThirdExchange] == 1;
  return plan;
}

void openClassFiles(const ClassFilePlan& plan) {
  try {
    for (int kb = 0; kb < plan.folders; ++kb) {
      // A folder that exists already is fine; one that cannot be made (or
      // is a link) is named with the reason.
      ensureFolder(kbFolder(kb));
      for (const KbClassName& c : kKbClasses)
        channels().open(channel::kbClassFile(1, c.code, kb), kbClassFileName(1, c, kb), OpenMode::Rewrite);
      if (plan.secondStage)
        for (const KbClassName& c : kKbClasses)
          channels().open(channel::kbClassFile(2, c.code, kb), kbClassFileName(2, c, kb), OpenMode::Rewrite);
      if (plan.thirdExchange)
        channels().open(channel::kbExchangeFile(kb), kbExchangeFileName(kb), OpenMode::Rewrite);
    }
  } catch (const IoError&) {
    // Covers every folder and stage, not only those opened so far, then rethrows the same IoError.
    forEachClassChannel([](int unit) { channels().closeAfterFailure(unit); });
    throw;
  }
}

std::vector<std::string> classFileNames(const ClassFilePlan& plan) {
  std::vector<std::string> names;
  for (int kb = 0; kb < plan.folders; ++kb) {
    for (const KbClassName& c : kKbClasses) names.push_back(kbClassFileName(1, c, kb));
    if (plan.secondStage)
      for (const KbClassName& c : kKbClasses) names.push_back(kbClassFileName(2, c, kb));
    if (plan.thirdExchange) names.push_back(kbExchangeFileName(kb));
  }
  return names;
}

void closeClassFiles() {
  forEachClassChannel([](int unit) {
    // Only open channels are closed, so a plan with fewer files leaves the other channels alone.
    if (channels().isOpen(unit)) channels().close(unit);
  });
}

void writeClassLines(const ChannelLines& lines) {
  lines.forEach([](int unit, std::string_view line) { channels().writeLine(unit, line); });
}

}  // namespace ps
