#pragma once
// The rules that keep the fields of the stud settings dialog consistent
// while the user edits them: each enables or disables the fields that
// depend on the changed one, resets a field that stops applying, or copies a
// "для всех" value along its row. Bound routines (dialog, control id,
// callback code); what a rule sets never runs another rule.
namespace ps {

class Dialog;

// Minimum and maximum Bet (1003, 1539): the untouched one follows when they
// cross; a Bet range allows the minimum game by Bet and forbids the switch.
void CheckBetRange(Dialog& d, int id, int code);
// The switch between boxes (1258): no simplified algorithm and no fixed
// cards with a switch; the box counts become even.
void ApplySwitchModeRules(Dialog& d, int id, int code);
// The number of decks (1005): every rank gets 4 cards per deck; then the
// drawing-dealer and four-card-view rules and CheckDeckComposition.
void ApplyDeckCount(Dialog& d, int id, int code);
// A deck-composition edit: five of a kind is possible, and its pays
// editable, once a rank holds more than four cards.
void CheckDeckComposition(Dialog& d, int id, int code);
// 1116, 1115, 1105, 1086: what may follow the purchase of a sixth card.
void ApplySixthCardOptions(Dialog& d, int id, int code);
// 1089: the sixth card after the first exchange needs a second exchange.
void ApplySixthCardAfterExchange1(Dialog& d, int id, int code);
// Player cards (1000), dealer cards (1001), open dealer cards (1002) and
// the no-exchange minimum game (1191).
void ApplyCardCountRules(Dialog& d, int id, int code);
// The "для всех" fold losses 1222 (before the exchange) and 1226 (after).
void SetAllFoldLoss(Dialog& d, int id, int code);
// 1111 into the "Наличие 2-ого обмена" row.
void SetAllSecondExchange(Dialog& d, int id, int code);

// The counts per rank that CheckDeckComposition last read, set to what the
// thirteen edits show now (whoever writes all of them at once calls this).
void RememberDeckComposition(const Dialog& d);

}  // namespace ps
