#pragma once
// The Omaha settings and results dialogs and the computation behind
// "РАСЧЕТ".
namespace ps {

class Dialog;

// Fills a dialog initialised from resource 116 with its defaults and binds
// its routines (the menu routine does this, then runs it).
void PrepareOmahaSettings(Dialog& dialog);

}  // namespace ps
