#pragma once
#include <iosfwd>

#include "app/Options.h"

// Plays the game in a window: frames of --dt as real time passes, the mouse
// as a finger, a pause when the window loses focus, until the window is
// closed, Escape is pressed, --seconds have passed or the script quits; then
// prints the summary line. With --screenshot it opens no
// visible window: it runs frames of --dt seconds up to --at, draws that frame
// offscreen, writes it as a PNG and exits. Returns the exit status.
int RunWindowed(const Options& options, std::ostream& out, std::ostream& errors);
