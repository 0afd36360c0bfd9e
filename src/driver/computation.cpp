#include "driver/computation.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <optional>

#include "driver/result_files.h"
#include "driver/result_log.h"
#include "platform/channels.h"
#include "platform/interrupts.h"
#include "platform/run_folder_hold.h"
#include "platform/runtime.h"
#include "platform/shell.h"

namespace ps {

NotEnoughMemory::NotEnoughMemory(std::string what, std::size_t size)
    : std::runtime_error("not enough memory: " + what), table(std::move(what)), bytes(size) {}

FiguresOverflow::FiguresOverflow() : std::runtime_error("figures overflow") {}

ComputationStopped::ComputationStopped(const std::string& text) : std::runtime_error(text) {}

ComputationRun::ComputationRun(std::uint64_t seed, int threads) : seed_(seed), threads_(threads < 1 ? 1 : threads) {}

namespace {

constexpr const char* kStopped = " Расчет остановлен.";

// The shell shows that the program is busy for as long as this lives.
class BusyShell {
 public:
  BusyShell() { shell().setBusy(true); }
  ~BusyShell() { shell().setBusy(false); }
  BusyShell(const BusyShell&) = delete;
  BusyShell& operator=(const BusyShell&) = delete;
};

// Takes back what the computation wrote: what it left, in sentences
// (empty when everything was undone).
std::string takeBack() { return takeBackText(channels().discardAll()); }

// Runs the passes; the failure's message, or empty. After a failure the
// files still open are closed as they stand and "time.txt" goes.
std::string passesOrFailure(const std::function<void(ComputationRun&)>& passes, ComputationRun& run) {
  std::string message;
  int signal = 0;
  try {
    passes(run);
    // A stop that came during the passes, after their last chunk, still
    // takes the files back.
    programStop().throwIfRequested();
    channels().syncWritten();
    channels().endComputation();
    return {};
  } catch (const IoError& e) {
    message = fileErrorMessage(e.file, e.reason, e.folder);
  } catch (const NotEnoughMemory& e) {
    message = memoryMessage(e.table, e.bytes);
  } catch (const std::bad_alloc&) {
    message = memoryMessage("", 0);
  } catch (const FiguresOverflow&) {
    message = overflowMessage();
  } catch (const ComputationStopped& e) {
    message = e.what() + std::string(kStopped);
  } catch (const RunStopped& e) {
    signal = e.reason;
  }
  const std::string left = takeBack();
  if (signal != 0) message = interruptedMessage(signal, left.empty());
  message += left;
  run.passEnded();
  return message;
}

// Before any long work: every file the passes will write is checked under
// the channels' rule (no link, a file where a file belongs, folders made,
// its temporary can be made; the result log, added to in place, has no
// other name). The first fault's message, or empty. "time.txt" is not
// checked: it is never a stop.
std::string filesOrFailure(const std::vector<std::string>& files) {
  try {
    for (const std::string& name : files)
      channels().checkWritable(name, name == kResultLogFile ? OpenMode::AppendInPlace : OpenMode::Rewrite);
  } catch (const IoError& e) {
    return fileErrorMessage(e.file, e.reason, e.folder) + takeBack();
  }
  return {};
}

}  // namespace

std::string fileErrorMessage(const std::string& file, const std::string& reason, bool folder) {
  if (isLeftAloneReason(reason)) return leftAloneText(file, reason, folder) + kStopped;
  return (folder ? "Ошибка папки \"" : "Ошибка файла \"") + file + "\": " + reason + "." + kStopped;
}

std::string memoryMessage(const std::string& table, std::size_t bytes) {
  if (bytes == 0) return std::string("Не хватает памяти для расчета.") + kStopped;
  char size[64];
  std::snprintf(size, sizeof size, "%zu байт (%.1f МБ)", bytes, bytes / 1048576.0);
  return "Не хватает памяти для расчета: " + table + ", " + size + "." + kStopped;
}

std::string interruptedMessage(int signal, bool everythingUndone) {
  return "Расчет прерван сигналом " + signalName(signal) + "; записанное им в файлы отменено" +
         (everythingUndone ? "." : " не полностью.");
}

namespace {

// At most this many names a sentence; the rest are counted.
constexpr std::size_t kNamesShown = 3;

// "\"a\", \"b\", \"c\" (и еще 5)": the first names, each with its reason
// when given, and the count of the rest.
std::string namesOf(const std::vector<const NotUndone*>& left, bool reasons) {
  std::string text;
  for (std::size_t i = 0; i < left.size() && i < kNamesShown; ++i) {
    if (i > 0) text += ", ";
    text += "\"" + left[i]->name + "\"";
    if (reasons) text += " (" + left[i]->reason + ")";
  }
  if (left.size() > kNamesShown) text += " (и еще " + std::to_string(left.size() - kNamesShown) + ")";
  return text;
}

}  // namespace

std::string takeBackText(const std::vector<NotUndone>& left) {
  std::vector<const NotUndone*> changed, linked, files, folders;
  for (const NotUndone& l : left) {
    if (l.folder)
      folders.push_back(&l);
    else
      (l.why == NotUndone::Changed ? changed : l.why == NotUndone::OtherNames ? linked : files).push_back(&l);
  }
  std::string text;
  if (changed.size() == 1)
    text += " Файл " + namesOf(changed, false) + " изменен во время расчета кем-то другим и оставлен как есть.";
  if (changed.size() > 1)
    text += " Файлы " + namesOf(changed, false) + " изменены во время расчета кем-то другим и оставлены как есть.";
  if (linked.size() == 1)
    text += " Файл " + namesOf(linked, false) +
            " получил во время расчета и другие имена (жесткая ссылка) и оставлен как есть.";
  if (linked.size() > 1)
    text += " Файлы " + namesOf(linked, false) +
            " получили во время расчета и другие имена (жесткие ссылки) и оставлены как есть.";
  if (files.size() == 1)
    text += " Записанное в файл " + namesOf(files, false) + " не отменено (" + files[0]->reason + ").";
  if (files.size() > 1) text += " Записанное в файлы " + namesOf(files, true) + " не отменено.";
  if (folders.size() == 1)
    text += " Созданная расчетом папка " + namesOf(folders, false) + " не удалена (" + folders[0]->reason + ").";
  if (folders.size() > 1) text += " Созданные расчетом папки " + namesOf(folders, true) + " не удалены.";
  return text;
}

std::string finishedBeforeSignalMessage(int signal) {
  return "Расчет закончен, его файлы записаны полностью; программа завершена сигналом " + signalName(signal) +
         ", результаты не показаны.";
}

std::string overflowMessage() {
  return std::string("Результаты расчета не выражаются конечными числами: выплаты или стоимости слишком велики.") +
         kStopped;
}

double deviationForBoxes(double mean, double secondMoment, int boxes, double correlation) {
  if (!std::isfinite(mean) || !std::isfinite(secondMoment)) throw FiguresOverflow();
  // Rounding can leave a variance a hair below zero; its root is then 0.
  const double variance = std::max(0.0, secondMoment - mean * mean);
  const double n = boxes;
  return std::sqrt(variance) * std::sqrt(n + correlation * n * (n - 1));
}

bool runPasses(const std::function<void(ComputationRun&)>& passes, ComputationRun& run) {
  channels().startComputation();
  const std::string failure = passesOrFailure(passes, run);
  if (failure.empty()) return true;
  reportFailure(failure);
  return false;
}

void runComputation(Dialog& dialog, int id, int code, const ComputationSteps& steps) {
  std::string failure;
  double start = 0;
  int signal = 0;
  {
    // Until the results are shown, a signal stops the computation (at the
    // next chunk) rather than ending the program.
    InterruptibleComputation interruptible;
    const BusyShell busy;
    start = wallClockSeconds();
    ComputationRun run(computationSeed(), workerThreads());
    shell().clearText();
    failure = steps.readSettings(dialog);
    // One computation at a time in a run folder: another program's is left
    // to run, untouched.
    std::optional<RunFolderHold> hold;
    if (failure.empty() && !hold.emplace().held()) failure = kFolderBusyForComputation;
    if (failure.empty() && !hold->notLocked().empty()) shell().writeText(folderNotLockedText(hold->notLocked()));
    if (failure.empty()) {
      (void)id;
      (void)code;
      channels().startComputation();
      const std::vector<std::string> files = steps.files ? steps.files() : std::vector<std::string>();
      // A name the passes will not write that cannot be cleared is a line;
      // one they write stops the computation.
      const ClearingOutcome cleared = clearBeforeComputation(files);
      if (!cleared.note.empty()) shell().writeText(cleared.note);
      if (!cleared.stop.empty()) failure = cleared.stop + kStopped;
      if (failure.empty()) {
        run.lookAtTimeFile();
        failure = filesOrFailure(files);
      }
      if (failure.empty()) failure = passesOrFailure(steps.run, run);
      channels().endComputation();
    }
    signal = interruptible.leave();
  }
  if (signal != 0) {
    // What it wrote is taken back, or it had finished (the signal came after
    // its last chunk): the program ends as the signal asks, saying which.
    const std::string text = failure.empty() ? finishedBeforeSignalMessage(signal) : failure;
    shell().reportBeforeEnd(text);
    endAfterSignal(signal, text);
  }
  if (!failure.empty()) {
    reportFailure(failure);
    return;
  }
  steps.showResults((wallClockSeconds() - start) / 60);
}

}  // namespace ps
