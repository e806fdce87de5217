// How the file layer, and every library above it, say that something
// failed: a status that is either ok or carries the text to show, and a
// value that is either there or missing for such a reason.  Both are
// [[nodiscard]], so a failure cannot be dropped without the compiler seeing.
// A fatal failure is one after which the program cannot go on (memory for
// a lump cannot be had); the program decides what to do with it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fileio {

class [[nodiscard]] Status {
public:
    Status() = default; // ok

    static Status failure(std::string why) { return Status(std::move(why), false); }
    static Status fatal(std::string why) { return Status(std::move(why), true); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    bool is_fatal() const { return fatal_; }
    // The text to show; "" when ok.
    const std::string& error() const { return error_; }

private:
    Status(std::string why, bool fatal) : failed_(true), fatal_(fatal), error_(std::move(why)) {}

    bool failed_ = false;
    bool fatal_ = false;
    std::string error_;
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
