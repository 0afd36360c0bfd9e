#pragma once
// A routine that the window runs for the user (a menu entry, a dialog
// control): a failure that escapes it is shown to the user, and the window
// goes on, instead of the exception unwinding through Qt's event loop.
#include <exception>
#include <new>
#include <string>

#include "platform/shell.h"

namespace ps::qt {

template <class F>
void runShowingFailures(F&& routine) {
  try {
    routine();
  } catch (const std::bad_alloc&) {
    reportFailure("Не хватает памяти для этого действия.");
  } catch (const std::exception& e) {
    reportFailure(std::string("Внутренняя ошибка: ") + e.what());
  }
}

}  // namespace ps::qt
