// Dumping lumps to a patch file and applying patch files: the main menu's D
// and P prompts and the -d and -p batch modes.
#pragma once

#include <string>

#include "driver/command.h"

namespace drv {

// Main menu D: asks for the lump type and the file name, appends the dump of
// the current map.  The WAD must be open.
void dump_prompt();
// Main menu P: asks for the file name and applies it; the selection follows
// the block headers.  The WAD must be open.
void patch_prompt();

// -d descr file: opens the WAD, appends the chosen lumps of the selected
// map (of every map after --all-maps) to `file` and ends the program
// (status 0, or 1 on any failure, said on the error stream).
[[noreturn]] void batch_dump(const Command& command);
// -p file: opens the WAD, copies the name into the prompts' file name,
// applies the file and ends the program (status 0 when every block was
// applied, else 1; every message on the error stream).
[[noreturn]] void batch_patch(const Command& command);

// The map lump type code of a -d descriptor: its first three characters,
// letter case ignored (THI LIN SID VER SEG SSE NOD SEC ALL); 11 otherwise.
int dump_code(const char* descr);
// The map lump type code of a key at the dump prompt (scan code); 11 otherwise.
int dump_key_code(int scan);

} // namespace drv
