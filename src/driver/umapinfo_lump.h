// The WAD's UMAPINFO lump as the driver reads, checks and writes it.
#pragma once

#include <string>
#include <vector>

#include "checks/problem.h"
#include "umapinfo/umapinfo.h"
#include "wad/status.h"
#include "wad/wad.h"

namespace drv {

// The WAD's own UMAPINFO, read; a WAD without one reads as an empty text.
umi::Parsed wad_umapinfo(const wad::Wad& w);

// `text` as the WAD's UMAPINFO lump, through the journaled save.
wad::Status write_umapinfo(wad::Wad& w, const std::string& text);

// --check's problems of map `map` in the WAD's UMAPINFO: a next or secret
// exit map that neither the WAD nor its game's IWAD (when given) has.
std::vector<checks::Problem> umapinfo_problems(const umi::Document& doc, const std::string& map,
                                               const wad::Wad& w, const wad::Wad* iwad);

// The warning that the WAD's UMAPINFO cannot be read, and why.
checks::Problem unreadable_umapinfo(const std::string& why);

} // namespace drv
