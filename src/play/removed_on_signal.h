// The play-test's temporary file removed when a signal ends the program
// (the terminal closed, a kill, Ctrl+C in a batch run), not only when the
// engine ends: nothing that KESTO alone reads is left in $TMPDIR.
#pragma once

#include <string>

namespace play {

// While armed, each signal that would end the program (its disposition the
// default one when armed) first removes `path`, then ends the program as
// it would have.  Signals the program handles (SIGINT in the window, where
// it is the PC's break) or ignores are left as they are.  One file at a
// time: arming again names the new one.
void remove_on_signal(const std::string& path);
// The signals' dispositions as they were before remove_on_signal.
void keep_on_signal();

} // namespace play
