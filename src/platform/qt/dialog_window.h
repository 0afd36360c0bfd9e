#pragma once
// A dialog model shown as real widgets. The window is built from the model's
// definition (dialog units turned into pixels by the dialog font's metrics),
// shows every change of the model at once and hands only the user's own
// edits back to the model, which runs the bound routines.
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/dialog.h"

class QWidget;

namespace ps::qt {

// The font dialogs are laid out with, and the pixel size of its dialog units.
struct DialogMetrics {
  QFont font;
  double unitX = 1.5;  // pixels per horizontal dialog unit (average character width / 4)
  double unitY = 1.75; // pixels per vertical dialog unit (line height / 8)

  int px(int unitsX) const;
  int py(int unitsY) const;
};

// The metrics of the system's sans-serif font at a readable size.
const DialogMetrics& dialogMetrics();
// The metrics of dialogs laid out with `font`.
DialogMetrics dialogMetricsFor(const QFont& font);

// A static text or check box two lines high (16 units or more) wraps its
// text at word ends; a lower one keeps it on one line.
inline bool wrapsText(const ControlDef& def) { return def.h >= 16; }

// A dialog's check box: the caption right of the box, or left of it with the
// box at the control's right end; a box two lines high wraps its caption.
class DialogCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  DialogCheckBox(bool textLeft, bool wrap, Qt::Alignment align, QWidget* parent);
  // Where the caption is drawn, and how.
  QRect textRect() const;
  int textFlags() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QRect indicatorRect() const;

  bool textLeft_;
  bool wrap_;
  Qt::Alignment align_;
};

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the widgets of `model` (which must be initialised) and ties them
  // to it; the model's observer is ours until the window goes.
  DialogWindow(Dialog& model, QWidget* owner);
  ~DialogWindow() override;

  Dialog& model() { return model_; }
  // The widget of control `id` (nullptr when the dialog has none).
  QWidget* widget(int id) const;
  // The widget of the control at this place of the definition (numbered or not).
  QWidget* widgetAt(std::size_t index) const {
    return index < items_.size() ? items_[index].widget.data() : nullptr;
  }
  // Brings every widget in step with the model.
  void syncAll();
  // Called after each routine that a user action ran has returned.
  void setRoutineEndHook(std::function<void()> hook) { routineEnd_ = std::move(hook); }

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Item {
    int id;
    ControlKind kind;
    QPointer<QWidget> widget;
  };

  QWidget* build(const ControlDef& def);
  void sync(const Item& item);
  void syncId(int id);
  // Runs one user action on the model, then closes the window when a
  // routine (or a button without routine) ended the dialog.
  template <class F> void userAction(F&& action);

  Dialog& model_;
  std::vector<Item> items_;
  QWidget* typingIn_ = nullptr;  // the edit whose typed text is being handed on
  int inRoutine_ = 0;  // a routine of this dialog runs: the window takes no commands
  std::function<void()> routineEnd_;
};

}  // namespace ps::qt
