#pragma once
// The application frame: the menu bar, the start-up of the text window, the
// description and the About box.

namespace ps {

// Appends the eleven menu entries to the active shell; always true.
bool BuildMenuBar();
// Opens the text window (channel 10) and arranges the frame, then returns:
// the shell's own loop keeps the program alive, nothing waits here.
void RunMainProgram();
void ShowDescription(int& checked);
void ShowAbout(int& checked);

}  // namespace ps
