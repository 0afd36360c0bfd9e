#pragma once
// Small conversions the Qt backend's files share.
#include <QString>
#include <QThread>

#include <string_view>

namespace ps::qt {

// The model's UTF-8 text as a QString.
inline QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// True on the thread that owns `o` (the window thread for the widgets).
inline bool onThreadOf(const QObject* o) { return QThread::currentThread() == o->thread(); }

}  // namespace ps::qt
