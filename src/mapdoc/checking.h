// The map checks of a document: run again after every edit, undo, redo and
// save, into its CheckResult, with the slower ones kept while what they look
// at stays the same.
#pragma once

#include "catalogue/target.h"
#include "mapdoc/document.h"
#include "wad/wad.h"

namespace doc {

// Whether the document's check result is of the map as it is now.
bool checks_current(const Document& d);

// Checks the map of `d` again: its texture and flat names looked up in `w`
// and `iwad` (either may be none), its absent lumps as `w` lists them.
void run_checks(Document& d, const wad::Wad* w, const wad::Wad* iwad,
                cat::Target target = cat::Target::Vanilla);

} // namespace doc
