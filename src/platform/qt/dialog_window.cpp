#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QThread>
#include <cmath>
#include <string>

#include "platform/qt/failures.h"
#include "platform/qt/qt_text.h"

namespace ps::qt {

int DialogMetrics::px(int unitsX) const { return static_cast<int>(std::lround(unitsX * unitX)); }
int DialogMetrics::py(int unitsY) const { return static_cast<int>(std::lround(unitsY * unitY)); }

DialogMetrics dialogMetricsFor(const QFont& font) {
  DialogMetrics m;
  m.font = font;
  QFontMetricsF fm(m.font);
  // A dialog unit is a quarter of the font's average character width and an
  // eighth of its line height. The texts are Russian, so the average is
  // taken over the Cyrillic letters as well as the Latin ones: the boxes
  // then fit their texts in any font.
  const QString letters = QString::fromUtf8(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
  m.unitX = fm.horizontalAdvance(letters) / letters.size() / 4.0;
  m.unitY = fm.height() / 8.0;
  return m;
}

const DialogMetrics& dialogMetrics() {
  static const DialogMetrics metrics = [] {
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    // The dialogs were drawn for an 8-point font; a smaller system font
    // would make their texts hard to read.
    if (font.pointSizeF() > 0 && font.pointSizeF() < 8.0) font.setPointSizeF(8.0);
    return dialogMetricsFor(font);
  }();
  return metrics;
}

namespace {

// A static text shows '&' as the access-key mark, as push buttons do: a
// single '&' disappears, "&&" is one '&'.
QString withoutAccessMarks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') { out += u'&'; ++i; }
      continue;
    }
    out += text[i];
  }
  return out;
}

Qt::Alignment horizontal(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

DialogCheckBox::DialogCheckBox(bool textLeft, bool wrap, Qt::Alignment align, QWidget* parent)
    : QCheckBox(parent), textLeft_(textLeft), wrap_(wrap), align_(align) {}

QRect DialogCheckBox::indicatorRect() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
  const int x = textLeft_ ? width() - r.width() : 0;
  return QRect(x, (height() - r.height()) / 2, r.width(), r.height());
}

QRect DialogCheckBox::textRect() const {
  const QRect box = indicatorRect();
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
  const int w = std::max(0, width() - box.width() - gap);
  return textLeft_ ? QRect(0, 0, w, height()) : QRect(box.right() + 1 + gap, 0, w, height());
}

int DialogCheckBox::textFlags() const {
  return static_cast<int>(align_ | Qt::AlignVCenter) | Qt::TextShowMnemonic | (wrap_ ? Qt::TextWordWrap : 0);
}

void DialogCheckBox::paintEvent(QPaintEvent*) {
  // Drawn by hand: the caption may stand left of the box, and a box two
  // lines high wraps its caption; a caption too long is cut at its end.
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  opt.rect = indicatorRect();
  p.drawPrimitive(QStyle::PE_IndicatorCheckBox, opt);
  const QRect text = textRect();
  p.setClipRect(text);
  p.drawItemText(text, textFlags(), palette(), isEnabled(), this->text(), QPalette::WindowText);
  p.setClipping(false);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = p.boundingRect(text, textFlags(), this->text()).intersected(text).adjusted(-1, 0, 1, 0);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

bool DialogCheckBox::hitButton(const QPoint& pos) const {
  // A click on the caption toggles the box too.
  return rect().contains(pos);
}

DialogWindow::DialogWindow(Dialog& model, QWidget* owner) : QDialog(owner), model_(model) {
  const DialogMetrics& m = dialogMetrics();
  setFont(m.font);
  setModal(true);
  setWindowTitle(fromUtf8(model_.caption()));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (const DialogDef* def = model_.definition()) {
    setFixedSize(m.px(def->w), m.py(def->h));
    for (const ControlDef& c : def->controls) {
      QWidget* w = build(c);
      items_.push_back(Item{c.id, c.kind, w});
    }
    // Group frames lie under the controls they hold.
    for (const Item& item : items_)
      if (item.kind == ControlKind::Group && item.widget) item.widget->lower();
  }
  syncAll();
  model_.setObserver([this](int id) {
    if (QThread::currentThread() == thread()) {
      syncId(id);
    } else {
      QPointer<DialogWindow> self(this);
      QMetaObject::invokeMethod(this, [self, id] { if (self) self->syncId(id); }, Qt::QueuedConnection);
    }
  });
}

DialogWindow::~DialogWindow() { model_.setObserver({}); }

QWidget* DialogWindow::build(const ControlDef& def) {
  const DialogMetrics& m = dialogMetrics();
  const QRect box(m.px(def.x), m.py(def.y), m.px(def.w), m.py(def.h));
  const int id = def.id;
  QWidget* w = nullptr;
  switch (def.kind) {
    case ControlKind::Edit: {
      auto* e = new QLineEdit(this);
      e->setAlignment(horizontal(def.align) | Qt::AlignVCenter);
      connect(e, &QLineEdit::textEdited, this, [this, id, e](const QString& text) {
        const std::string utf8 = text.toStdString();
        typingIn_ = e;
        userAction([&] { model_.userText(id, utf8); });
        typingIn_ = nullptr;
      });
      w = e;
      break;
    }
    case ControlKind::Static: {
      auto* l = new QLabel(this);
      l->setTextFormat(Qt::PlainText);
      const bool severalLines = wrapsText(def);
      l->setWordWrap(severalLines);
      l->setAlignment(horizontal(def.align) | (severalLines ? Qt::AlignTop : Qt::AlignVCenter));
      w = l;
      break;
    }
    case ControlKind::Button: {
      auto* b = new QPushButton(this);
      b->setAutoDefault(false);
      b->setDefault(def.isDefault);
      connect(b, &QPushButton::clicked, this, [this, id] { userAction([&] { model_.userPress(id); }); });
      w = b;
      break;
    }
    case ControlKind::Check: {
      auto* c = new DialogCheckBox(def.textLeft, wrapsText(def), horizontal(def.align), this);
      connect(c, &QCheckBox::clicked, this, [this, id](bool on) { userAction([&] { model_.userCheck(id, on); }); });
      w = c;
      break;
    }
    case ControlKind::List: {
      auto* c = new QComboBox(this);
      c->setEditable(false);
      connect(c, &QComboBox::activated, this, [this, id](int index) {
        userAction([&] { model_.userSelect(id, index + 1); });
      });
      // The definition's height may count the dropped-down list: the closed
      // box keeps its natural height.
      const int natural = c->sizeHint().height();
      w = c;
      w->setGeometry(box.x(), box.y(), box.width(), std::min(box.height(), natural));
      w->show();
      return w;
    }
    case ControlKind::Scroll: {
      auto* s = new QScrollBar(def.vertical ? Qt::Vertical : Qt::Horizontal, this);
      connect(s, &QScrollBar::actionTriggered, this, [this, id, s](int) {
        const int position = s->sliderPosition();
        userAction([&] { model_.userScroll(id, position); });
      });
      w = s;
      break;
    }
    case ControlKind::Group: {
      auto* g = new QGroupBox(this);
      w = g;
      break;
    }
  }
  w->setGeometry(box);
  w->show();
  return w;
}

QWidget* DialogWindow::widget(int id) const {
  if (id < 0) return nullptr;
  for (const Item& item : items_)
    if (item.id == id) return item.widget;
  return nullptr;
}

void DialogWindow::syncAll() {
  for (const Item& item : items_) sync(item);
}

void DialogWindow::syncId(int id) {
  for (const Item& item : items_)
    if (item.id == id) sync(item);
}

void DialogWindow::sync(const Item& item) {
  QWidget* w = item.widget;
  if (!w) return;
  // The model keeps its controls in definition order, as items_ does; a
  // routine that re-initialises the dialog normally keeps the same definition.
  const std::size_t index = static_cast<std::size_t>(&item - items_.data());
  const auto& controls = model_.controls();
  if (index >= controls.size()) return;
  const ControlState& c = controls[index];
  if (c.def.kind != item.kind) return;  // re-initialised from another definition
  const QSignalBlocker block(w);
  switch (item.kind) {
    case ControlKind::Edit: {
      auto* e = static_cast<QLineEdit*>(w);
      const QString text = fromUtf8(c.text);
      if (e->text() != text) {
        e->setText(text);
        // A text the program sets shows from its start: were it ever too
        // long, its leading digits would stay in sight, not its last ones.
        // In the edit the user is typing in, the cursor stays at the end.
        if (e != typingIn_) e->setCursorPosition(0);
      }
      break;
    }
    case ControlKind::Static: {
      auto* l = static_cast<QLabel*>(w);
      const QString text = withoutAccessMarks(fromUtf8(c.text));
      if (l->text() != text) l->setText(text);
      break;
    }
    case ControlKind::Button: {
      auto* b = static_cast<QPushButton*>(w);
      const QString text = fromUtf8(c.text);
      if (b->text() != text) b->setText(text);
      break;
    }
    case ControlKind::Check: {
      auto* b = static_cast<QCheckBox*>(w);
      const QString text = fromUtf8(c.text);
      if (b->text() != text) b->setText(text);
      if (b->isChecked() != c.checked) b->setChecked(c.checked);
      break;
    }
    case ControlKind::List: {
      auto* box = static_cast<QComboBox*>(w);
      bool same = box->count() == static_cast<int>(c.items.size());
      for (int k = 0; same && k < box->count(); ++k) same = box->itemText(k) == fromUtf8(c.items[k]);
      if (!same) {
        box->clear();
        for (const auto& s : c.items) box->addItem(fromUtf8(s));
      }
      const int index = c.selected >= 1 && c.selected <= box->count() ? c.selected - 1 : -1;
      if (box->currentIndex() != index) box->setCurrentIndex(index);
      break;
    }
    case ControlKind::Scroll: {
      auto* s = static_cast<QScrollBar*>(w);
      s->setRange(std::min(c.rangeMin, c.rangeMax), std::max(c.rangeMin, c.rangeMax));
      s->setSingleStep(c.smallStep);
      s->setPageStep(c.bigStep);
      s->setValue(c.position);
      break;
    }
    case ControlKind::Group: {
      auto* g = static_cast<QGroupBox*>(w);
      const QString text = fromUtf8(c.text);
      if (g->title() != text) g->setTitle(text);
      break;
    }
  }
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  if (w->isVisibleTo(this) != c.visible) w->setVisible(c.visible);
}

template <class F>
void DialogWindow::userAction(F&& action) {
  // A routine runs to its end before the window takes the next command.
  if (inRoutine_ > 0) return;
  ++inRoutine_;
  runShowingFailures(action);
  --inRoutine_;
  if (routineEnd_) routineEnd_();
  if (model_.ended()) {
    done(model_.exitValue());
    return;
  }
  // A routine may have re-initialised the dialog: show its whole state.
  syncAll();
}

void DialogWindow::reject() {
  // Escape and the close box are the cancel command of the model.
  userAction([&] { model_.userCancel(); });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        userAction([&] { model_.userEnter(); });
        return;
      case Qt::Key_Escape:
        reject();
        return;
      default:
        break;
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace ps::qt
