#pragma once
// The text window's pane: lines from any thread, drawn on the window thread
// within a drawing budget.
#include <QPlainTextEdit>
#include <QStringList>
#include <chrono>
#include <functional>
#include <mutex>
#include <string_view>

namespace ps::qt {

// A text window: lines may come from any thread; the window thread shows
// them. Lines written on the window thread are drawn at once, unless a flood
// of lines would make the drawing slow a computation down.
class TextPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextPane(QWidget* parent = nullptr);
  void write(std::string_view line);
  void clearLines();
  // Shows the lines written so far (window thread only).
  void flush();
  // The lines the window shows (after flush).
  QStringList lines() const;
  // The clock the drawing budget is reckoned by: the steady clock, or a
  // test's own; the budget starts full.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock);

 private:
  // Shows what write or clearLines changed: at once on the window thread
  // (within the drawing budget), else by a flush posted to that thread.
  void showChanges();
  void postFlush();

  std::mutex mutex_;
  QStringList pending_;
  bool clearPending_ = false;
  bool flushPosted_ = false;
  // Milliseconds of drawing allowed now, and when that was reckoned.
  double budgetMs_ = 20.0;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::chrono::steady_clock::time_point budgetTime_ = clock_();
};

}  // namespace ps::qt
