// Patch files: the plain-text form of map lumps.  patchwrite() appends the
// blocks of a lump type of a loaded map, dopatch() applies a file to a WAD.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "patch/reporter.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace patch {

// Appends the blocks of lump type `dtype` (11: types 1-8) of `m`, each
// header naming `version` (the program's, "0.11": at most 16 characters)
// as the version of the format.  The records whose names would not read
// back as the same bytes are said through `report`, one line per lump.
void patchwrite(std::FILE* fp, const wad::Map& m, int dtype, const char* version,
                const Reporter& report);
// The record lines of `count` records of lump type `code` (1-8) lying at
// `records`, numbered from 000, as a block holds them (no header, no
// terminator); "" for a code without records.
std::string record_lines(int code, const std::byte* records, int count);
// Applies every block of fp to `w`.  Each block header moves `selection` to
// the map it names.  The value is true when every block was applied and
// every write succeeded; a fatal failure (memory for a lump) is the error.
wad::Result<bool> dopatch(std::FILE* fp, wad::Wad& w, wad::MapId& selection,
                          const Reporter& report);

} // namespace patch
