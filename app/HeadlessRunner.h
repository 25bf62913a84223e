#pragma once
#include <iosfwd>

#include "app/Options.h"

// Plays the game without a window: frames of --dt seconds, taps from the
// script (or the bot), until --seconds have passed, the script quits or the
// process is told to stop; then prints the summary line. Returns the exit
// status.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors);
