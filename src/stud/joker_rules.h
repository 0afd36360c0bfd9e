#pragma once
// The rules that keep the settings dialog of the stud game with jokers
// consistent while the user edits it. Bound routines (dialog, control id,
// callback code); what a rule sets never runs another rule.
namespace ps {

class Dialog;

namespace joker {

// What two jokers make with a high card, and with a pair or three of a
// kind; what three jokers make (shown with four jokers in the deck).
inline constexpr const char* kTwoJokersHighCardText = "j j + старшая карта = тройка";
inline constexpr const char* kTwoJokersPairAndTripsText = "j j + пара = карэ        j j + тройка = покер";
inline constexpr const char* kThreeJokersText = "j j j + стар. карта = карэ    j j j + пара = покер";

}  // namespace joker

// "j заменяет любую карту" (1279): checking it selects the strongest item
// of the eight joker-rule lists; unchecking changes nothing.
void ApplyJokerWild(Dialog& d, int id, int code);
// 1032 "j + 4 на флеш =": the lower item of "j + 4 на с-флеш=" reads like
// it. 1324 the joker card: the 53rd card has no suit or rank. 1001 the
// number of jokers: with two or four no sixth card and no exchange pruning,
// and the texts of what several jokers make.
void ApplyJokerCount(Dialog& d, int id, int code);
// 1002: without an open dealer card there is no fixed dealer card and no
// information exchange.
void ApplyOpenCards(Dialog& d, int id, int code);
// 1222 / 1226: the "для всех" fold loss into its row of 14 edits.
void SetAllJokerFoldLoss(Dialog& d, int id, int code);
// 1082: the "для всех" availability into its row, except the sixth card
// while two or more jokers forbid it.
void SetAllJokerExchangeAvailable(Dialog& d, int id, int code);

}  // namespace ps
