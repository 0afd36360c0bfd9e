#pragma once
// Whether a dialog's labels stand where they belong at a given font: each
// column heading over its own field, each row label beside one row of fields
// (the rules are in platform/dialog_def.h); whether a field shows a text
// whole.
#include <QString>
#include <string>
#include <vector>

#include "platform/dialog_def.h"
#include "platform/qt/dialog_window.h"

class QLabel;
class QLineEdit;

namespace qttest {

// One line per misplaced label, naming the label, its text and the field.
std::vector<std::string> labelPlacementProblems(const ps::DialogDef& def, const ps::qt::DialogMetrics& metrics);

// How many pixels a line edit lacks to show `text` whole, without scrolling,
// as QLineEdit lays it out (0 when it shows it whole).
int lineEditShortfall(const QLineEdit& edit, const QString& text);
// The same for a label that shows `text`.
int labelShortfall(const QLabel& label, const QString& text);

}  // namespace qttest
