#pragma once
// The numbered output channels of every game, in one place. A channel is
// opened on a file (platform/channels.h); the numbers are the game's own and
// some carry several files one after another.
#include "platform/channels.h"

namespace ps::channel {

constexpr int kStandardOutput = 6;                   // the shell's standard output channel
constexpr int kTextWindow = kTextWindowChannel;      // 10: the text window
constexpr int kStrategyFile = 16;                    // "strateg.txt"
constexpr int kDrawStrategyFile = 17;                // "strateg0.txt"
constexpr int kResultLog = 19;                       // "rezult.txt" and the clearing routines; during a
                                                     // pass three-card "exchange.txt", hold'em "preflop.txt"
constexpr int kFlopFile = 20;                        // "flop.txt"
constexpr int kTimeEstimate = 24;                    // "time.txt"
constexpr int kHoldemExchangeLog = 29;               // hold'em "exchange.txt"
constexpr int kTernFile = 30;                        // "tern.txt"
constexpr int kRiverFile = 40;                       // "river.txt"
constexpr int kSwitchLog = 190;                      // "switch.txt"
// A stud per-class file of decision stage 1 or 2, class code and kb 0..6
// (1100 is ".\kb=0\11(NoHand).txt"), and the third-exchange file of a kb.
constexpr int kbClassFile(int stage, int classCode, int kb) { return 1000 * stage + classCode + kb; }
constexpr int kbExchangeFile(int kb) { return 3000 + kb; }

}  // namespace ps::channel
