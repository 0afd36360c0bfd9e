#pragma once
// The Qt tests share one application (offscreen platform), one shell with its
// frame and menu bar, and a folder for the screenshots.
#include <QString>

class QLineEdit;
class QWidget;

namespace ps::qt {
class QtShell;
}

namespace qttest {

ps::qt::QtShell& shell();
// Where a screenshot of this name goes (PS_PNG_DIR/name.png).
QString pngPath(const QString& name);
// The user types `text` over the whole contents of the edit, key by key.
void typeOver(QLineEdit* edit, const QString& text);
// Handles the events that are waiting (paint, queued calls).
void settle();

}  // namespace qttest
