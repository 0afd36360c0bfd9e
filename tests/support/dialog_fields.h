#pragma once
// Readers of a dialog's fields for the tests.
#include <string>

#include "platform/dialog.h"

namespace pstest {

// The text of a field ("" when the dialog lacks it).
inline std::string text(const ps::Dialog& d, int id) { return d.text(id); }

inline bool checked(const ps::Dialog& d, int id) { return d.isChecked(id); }

inline bool enabled(const ps::Dialog& d, int id) {
  bool on = false;
  d.get(id, on, ps::Attr::Enabled);
  return on;
}

}  // namespace pstest
