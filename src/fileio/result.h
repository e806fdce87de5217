// How the file layer, and every library above it, say that something
// failed: a status that is either ok or carries the text to show, and a
// value that is either there or missing for such a reason.  Both are
// [[nodiscard]], so a failure cannot be dropped without the compiler seeing.
// A fatal failure is one after which the program cannot go on (memory for
// a lump cannot be had); the program decides what to do with it.
//
// Beside its text a failure carries its kind, set where it is made (from
// the system's errno, or by the layer that found it), and the reason alone
// (the system's words, "No space left on device"), so that the screens
// above decide what to say from them and never from the wording.  A layer
// that puts its own words around a failure keeps both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace fileio {

enum class ErrorKind : uint8_t {
    general,          // anything not below
    read_only,        // the file cannot be written (its permissions, a read-only mount)
    folder_read_only, // no new file can be made in the folder (its permissions, a read-only mount)
    locked,           // another program holds the file's writer's lock
    in_use,           // the system keeps the file busy (a running program's, a mount's)
    no_space,         // the device or the user's quota is full
    changed_on_disk,  // the file is no longer as it was when it was loaded
    not_found,        // no file under the name
    io,               // the device failed to read or write
    not_a_wad,        // the file is no WAD: its header or directory is not one's
};

// The kind of a failure the system answered with `error`.
ErrorKind kind_of_errno(int error);

class [[nodiscard]] Status {
public:
    Status() = default; // ok

    // A failure whose whole text is its reason.
    static Status failure(std::string why, ErrorKind kind = ErrorKind::general)
    {
        std::string reason = why;
        return Status(std::move(why), std::move(reason), kind, false);
    }
    // "<doing>: <reason>".
    static Status failure(const std::string& doing, std::string reason, ErrorKind kind)
    {
        std::string why = doing + ": " + reason;
        return Status(std::move(why), std::move(reason), kind, false);
    }
    // "<doing>: <the system's words for error>", of error's kind.
    static Status from_errno(const std::string& doing, int error);
    static Status fatal(std::string why)
    {
        std::string reason = why;
        return Status(std::move(why), std::move(reason), ErrorKind::general, true);
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    bool is_fatal() const { return fatal_; }
    // The text to show; "" when ok.
    const std::string& error() const { return error_; }
    // What kind of failure it is; general when ok.
    ErrorKind kind() const { return kind_; }
    // The reason at the heart of the text, without what was being done.
    const std::string& reason() const { return reason_; }

    // The same failure with `lead` before its text ("THINGS of E1M1: ").
    Status led_by(const std::string& lead) const
    {
        Status s = *this;
        s.error_ = lead + error_;
        return s;
    }
    // The same failure with `more` after its text ("; undone, ...").
    Status followed_by(const std::string& more) const
    {
        Status s = *this;
        s.error_ += more;
        return s;
    }

private:
    Status(std::string why, std::string reason, ErrorKind kind, bool fatal)
        : failed_(true), fatal_(fatal), kind_(kind), error_(std::move(why)),
          reason_(std::move(reason))
    {
    }

    bool failed_ = false;
    bool fatal_ = false;
    ErrorKind kind_ = ErrorKind::general;
    std::string error_;
    std::string reason_;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // `failed` must not be ok.
    Result(Status failed) : status_(std::move(failed)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    const std::string& error() const { return status_.error(); }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};

} // namespace fileio
