/*
 * Keeps settings as a sorted map of text values, read from and written to one small file. Loading
 * always yields a usable object: a missing file gives the defaults silently, an unreadable or
 * malformed one gives them with a warning. Values are interpreted only when asked for, and one
 * that does not fit gives the caller's fallback. Changes stay in memory until they are saved.
 */
#include "settings/settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sys/stat.h>

#include "fileio/checked_file.h"
#include "fileio/replacement_file.h"

namespace settings {

namespace {

// A settings file is a few hundred bytes; anything past this is not one.
constexpr uint64_t kLargestFile = 64 * 1024;

// Dropping \r as well lets files with CRLF line ends read the same.
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool valid_key(std::string_view key)
{
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Makes `folder` and the folders above it that are missing, private to the
// user as configuration folders are.
bool make_folders(const std::string& folder)
{
    // Starts at 1 to skip the root's slash. For "/home/u/.config" it makes "/home", "/home/u",
    // then the whole, where find gives npos and substr takes everything. A part that exists
    // already is no failure.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

} // namespace

// A relative value of either variable is passed over, so the file never depends on the current
// folder. "" means no file: load() then gives the defaults and save() does nothing.
std::string default_path(std::string_view xdg_config_home, std::string_view home)
{
    if (xdg_config_home.starts_with('/')) return std::string(xdg_config_home) + "/kesto/kesto.conf";
    if (home.starts_with('/')) return std::string(home) + "/.config/kesto/kesto.conf";
    return "";
}

Settings Settings::load(std::string path, std::string& warning)
{
    warning.clear();
    Settings s(path);
    if (path.empty()) return s;
    struct stat st {};
    const bool looked = ::stat(path.c_str(), &st) == 0;
    // No file yet is the ordinary first run, hence no warning. Other stat failures go on to the
    // open, whose error is reported.
    if (!looked && errno == ENOENT) return s;

    // Never waiting on a FIFO or a device put under the name, nor reading
    // more than a settings file can be: the program must start whatever
    // is there.  (The open checks again what it opened.)
    fileio::CheckedFile file;
    fileio::Status opened = looked && !S_ISREG(st.st_mode)
                                ? fileio::Status::failure(path + " is not a regular file")
                                : file.open_without_waiting(path);
    const uint64_t size = file.identity().size;
    if (opened && size > kLargestFile)
        opened = fileio::Status::failure(path + " is too large to be a settings file");
    // Sized from the opened file, after the limit check, so the allocation stays at 64 KiB or
    // less.
    std::string text(opened ? size : 0, '\0');
    if (opened) opened = file.read_at(0, text.data(), text.size());
    if (!opened) {
        warning = "settings not read (" + opened.error() + "): using the defaults";
        return s;
    }
    int bad_line = 0;
    // A failed parse leaves the values empty, so one bad line means defaults throughout, never a
    // mixture.
    if (!s.parse(text, bad_line))
        warning = path + " line " + std::to_string(bad_line) +
                  " is not \"key = value\": using the default settings";
    return s;
}

bool Settings::parse(std::string_view text, int& bad_line)
{
    // Collected apart and moved into values_ only after the last line has passed.
    std::map<std::string, std::string, std::less<>> read;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        // The first = parts key from value, so a value may hold more of them: "engine = woof -x=1"
        // gives "woof -x=1".
        const auto equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        if (equals == std::string_view::npos || !valid_key(key)) {
            bad_line = number;
            return false;
        }
        // A key given twice keeps its last value; an empty value is stored as "".
        read[std::string(key)] = std::string(trimmed(line.substr(equals + 1)));
    }
    values_ = std::move(read);
    return true;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? std::string(fallback) : found->second;
}

int Settings::get_int(std::string_view key, int fallback, int lo, int hi) const
{
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const std::string& v = found->second;
    int n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole value must be a number: "12x" stops at the x and gives the fallback, as does a
    // number too large for int. One outside lo to hi is not clamped but also gives the fallback.
    if (error != std::errc{} || end != v.data() + v.size() || n < lo || n > hi) return fallback;
    return n;
}

// The words are matched exactly, so "Yes" or an empty value gives the fallback, just as a missing
// key does.
bool Settings::get_bool(std::string_view key, bool fallback) const
{
    const std::string v = get(key, "");
    if (v == "yes" || v == "true" || v == "1") return true;
    if (v == "no" || v == "false" || v == "0") return false;
    return fallback;
}

// Nothing is checked here. To be read back unchanged, the key must be one valid_key() accepts, and
// the value a single line without blanks at its ends.
void Settings::set(std::string_view key, std::string value)
{
    values_[std::string(key)] = std::move(value);
}

void Settings::set_int(std::string_view key, int value)
{
    set(key, std::to_string(value));
}

void Settings::set_bool(std::string_view key, bool value)
{
    set(key, value ? "yes" : "no");
}

// Built from the map alone, in key order, so comments and line order of a file edited by hand do
// not survive a save. The heading starts with #, which parse() skips.
std::string Settings::text() const
{
    std::string out = "# KESTO settings: key = value, one per line\n";
    for (const auto& [key, value] : values_) out += key + " = " + value + "\n";
    return out;
}

fileio::Status Settings::save() const
{
    if (path_.empty()) return {};
    const auto slash = path_.rfind('/');
    // A name without a slash, or directly under the root, has no folder to make.
    if (slash != std::string::npos && slash > 0 && !make_folders(path_.substr(0, slash)))
        return fileio::Status::failure("cannot make the folder of " + path_ + ": " +
                                       std::strerror(errno));
    // Held in a variable because the span below only views its bytes.
    const std::string body = text();
    return fileio::replace_whole(path_, std::as_bytes(std::span(body)), path_);
}

} // namespace settings
