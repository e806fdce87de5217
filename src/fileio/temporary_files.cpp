/*
 * Picks the folder from the argument alone, without checking it exists.
 */
#include "fileio/temporary_files.h"

namespace fileio {

std::string temporary_folder(const std::string& tmpdir)
{
    return tmpdir.empty() ? "/tmp" : tmpdir;
}

} // namespace fileio
