/*
 * Turns an errno value into a failure whose wording and kind come from the same number.
 */
#include "fileio/result.h"

#include <cerrno>
#include <cstring>

namespace fileio {

ErrorKind kind_of_errno(int error)
{
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM: return ErrorKind::read_only;
    case ENOSPC:
    case EDQUOT: return ErrorKind::no_space;
    case ENOENT: return ErrorKind::not_found;
    case EIO: return ErrorKind::io;
    case ETXTBSY:
    case EBUSY: return ErrorKind::in_use;
    default: return ErrorKind::general;
    }
}

Status Status::from_errno(const std::string& doing, int error)
{
    // A later strerror call may overwrite its buffer; the std::string parameter copies the words
    // first.
    return failure(doing, std::strerror(error), kind_of_errno(error));
}

} // namespace fileio
