#pragma once
// Dialog routines shared by the game settings dialogs.
//
// The settings dialogs of the games give the same control id to the same
// kind of field (accuracy and boxes, the pay twins, the rows of the
// kind-of-play grid with their "для всех" column, the deck composition), so
// every routine here acts on control ids alone and any game dialog can bind
// it. A control that the dialog at hand lacks is skipped: setting it does
// nothing and reading it leaves the value as it was. What a routine sets
// never runs the routine of the control it sets.
//
// Every routine has the signature of a bound routine (dialog, control id,
// callback code), acts on the dialog it is given and ignores the code.
#include "platform/dialog.h"

namespace ps {

// The long-lived dialog objects: each game's settings dialog is initialised
// on settingsDialog() at every opening; the side dialogs of the stud settings
// run on subDialog() above it.
Dialog& settingsDialog();
Dialog& subDialog();

// --- accuracy, boxes, second buy, pays, deck ------------------------------

// 1071 "точность" and its scroll bar 1280 follow each other; a new first box
// count (1074) becomes the last one too (1007), resets and enables or
// disables the additional cards (1009); with the full information exchange
// (1254 item 1) and more than one box, the return of discarded cards (1271)
// is unchecked and disabled.
void SyncAccuracyAndBoxes(Dialog& d, int id, int code);
// The cost of the second buy (1027) is editable only for "платная" (1251).
void ApplySecondBuyMode(Dialog& d, int id, int code);
// A Bet pay of the "без обмена" line is copied into its "после обмена" twin.
void CopyPayAfterExchange(Dialog& d, int id, int code);
// The "для всех" text of the no-game pays (1320) goes into every no-game pay.
void SetAllNoGamePay(Dialog& d, int id, int code);
// No rank of the deck composition may hold more than 4 cards: a count above
// 4 is replaced by "4" (hold'em and Omaha ids, then joker ids).
void ClampDeckCounts(Dialog& d, int id, int code);
void ClampJokerDeckCounts(Dialog& d, int id, int code);

// --- the "для всех" column of the kind-of-play grid -------------------------

void SetAllExchangeAvailable(Dialog& d, int id, int code);  // 1082
void SetAllExchangeCost(Dialog& d, int id, int code);       // 1202
// 1056 into the minimum-game row, then the enable rules that depend on the
// dealer's minimum game (1273, 1277 and the drawing dealer 1014).
void SetAllMinGame(Dialog& d, int id, int code);
void SetAllAnteNotPaid(Dialog& d, int id, int code);   // 1109
void CopyAnteNotPaidRow(Dialog& d, int id, int code);  // 1083 into its row
// 1110 copies the "Втемную" row. A box of that row switched on while two or
// more dealer cards are open (1002 item 3 or more) opens the open-exchange
// side dialog, when a game has installed one.
void SetAllBlindExchange(Dialog& d, int id, int code);

// The side dialog that asks from which holding on the dealer's open cards a
// blind exchange is made face up; it runs above `settings`. Only the stud
// game can open two dealer cards, so it installs its dialog here; with none
// installed a "Втемную" box opens nothing.
using OpenExchangePrompt = void (*)(Dialog& settings);
void setOpenExchangePrompt(OpenExchangePrompt prompt);

// The drawing-dealer rule of the stud dialog: "дилер меняет 1-2 карты" (1014)
// is allowed only with no open dealer card (1002 item 1), a minimum game of
// a pair or "x" in the list `minGameId` (item 17 or more), one deck (1005
// item 1) and five dealer cards (1001 item 1); otherwise it is unchecked
// and disabled. Enabling keeps its check state.
void ApplyDealerDrawRule(Dialog& d, int minGameId);

}  // namespace ps
