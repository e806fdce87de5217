// A fake DOOM engine for the play-testing tests: a shell script that writes
// its argument vector, one argument a line, to args.txt beside it, copies
// the file given after -file to pwad.wad, notes that file's permission bits
// in mode.txt, waits while the file named in wait-for (if any) is missing,
// and ends with the status in status.txt (0 when none), making the file
// ended just before.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_files.h"

namespace fake_engine {

inline const char* kScript = R"sh(#!/bin/sh
here=$(dirname "$0")
: > "$here/args.txt"
for a in "$0" "$@"; do printf '%s\n' "$a" >> "$here/args.txt"; done
while [ $# -gt 0 ]; do
  if [ "$1" = -file ]; then cp "$2" "$here/pwad.wad"; stat -c %a "$2" > "$here/mode.txt"; fi
  shift
done
[ -f "$here/wait-for" ] && while [ -d "$here" ] && [ ! -e "$(cat "$here/wait-for")" ]; do sleep 0.05; done
[ -d "$here" ] && : > "$here/ended"
[ -f "$here/status.txt" ] && exit "$(cat "$here/status.txt")"
exit 0
)sh";

// Writes the script as `name` in `folder` (made when needed); its path.
inline std::string install(const std::string& folder, const std::string& name)
{
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name;
    std::ofstream(path) << kScript;
    ::chmod(path.c_str(), 0700);
    return path;
}

// Waits up to five seconds for the script to have ended; true when it has.
inline bool ended(const std::string& folder)
{
    for (int i = 0; i < 500; ++i) {
        struct stat st {};
        if (::stat((folder + "/ended").c_str(), &st) == 0) return true;
        ::usleep(10000);
    }
    return false;
}

// The lines of a file written by the script.
inline std::vector<std::string> lines_of(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace fake_engine
