// The main menu's T: the target offered to a PWAD as its COMPLVL lump,
// written through the WAD's journaled save.  Never into an IWAD, nor into
// a WAD that cannot be written.
#pragma once

#include <string>

namespace drv {

bool complvl_offered();
// "Write boom into the WAD's COMPLVL lump (Y/N)?"
std::string complvl_question();
// Writes the run's target as the COMPLVL lump; the message to show, "COMPLVL
// written: boom" or why it was not.
std::string write_complvl();

} // namespace drv
