#pragma once
// The stud settings dialog's control ids (stud_shared/stud_control_ids.h) and the
// small routines its menu routine, field rules, rule standards and side
// dialogs share.
#include <array>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "stud_shared/stud_control_ids.h"

namespace ps::stud {

// Enables or disables a control.
inline void setEnabled(Dialog& d, int id, bool on) { d.set(id, on, Attr::Enabled); }
// Fills a list with its items (count first, then each text).
template <std::size_t N>
void fillList(Dialog& d, int id, const std::array<std::string_view, N>& items) {
  d.set(id, static_cast<int>(N), Attr::ItemCount);
  for (std::size_t k = 0; k < N; ++k) d.set(id, items[k], static_cast<int>(k) + 1);
}

// The items of the lists both stud dialogs show alike.
constexpr std::array<std::string_view, 3> kDealerDiscardItems{"старшую", "младшую", "6-я карта"};
constexpr std::array<std::string_view, 3> kSecondBuyItems{"нет", "бонусная(русский)", "платная"};
constexpr std::array<std::string_view, 12> kInsurancePayoutItems{
    "0", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "100%+1антэ"};
constexpr std::array<std::string_view, 10> kInsuranceFromItems{
    "пустая", "А-К", "пара", "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "стрит-флеш"};

// Routines and the controls each is bound to.
struct Binding {
  void (*routine)(Dialog&, int, int);
  std::vector<int> ids;
};
inline void bindAll(Dialog& d, const std::vector<Binding>& bindings) {
  for (const Binding& b : bindings)
    for (int id : b.ids) d.bind(id, b.routine);
}
template <std::size_t N>
std::vector<int> ids(const std::array<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
}

// The accuracy's scroll bar (1280) of both stud dialogs: 1..1000, steps of 1.
inline void setUpAccuracyBar(Dialog& d) {
  d.set(kAccuracyBar, 1, Attr::RangeMin);
  d.set(kAccuracyBar, 1000, Attr::RangeMax);
  d.set(kAccuracyBar, 1, Attr::SmallStep);
  d.set(kAccuracyBar, 1, Attr::BigStep);
}

}  // namespace ps::stud
