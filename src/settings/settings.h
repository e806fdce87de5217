// The choices a user makes once and expects to find again (the grid, the
// engine to play-test in, how the map view shows values): a small file of
// `key = value` lines, `$XDG_CONFIG_HOME/kesto/kesto.conf` (or
// `~/.config/kesto/kesto.conf`).  Lines starting with `#` and blank lines
// are kept out of the way; keys are lower-case words with dashes.
//
//   std::string warning;
//   settings::Settings s =
//       settings::Settings::load(settings::default_path(xdg_config_home, home), warning);
//   int grid = s.get_int("grid-size", 64, 8, 1024);
//   s.set_int("grid-size", 128);
//   (void)s.save();
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "fileio/result.h"

namespace settings {

// Where the settings live, given the values of XDG_CONFIG_HOME and HOME
// ("" for one that is not set; one that is not an absolute path counts as
// not set); "" when neither gives a place (then nothing is kept).
std::string default_path(std::string_view xdg_config_home, std::string_view home);

class Settings {
public:
    Settings() = default; // the defaults, kept nowhere
    explicit Settings(std::string path) : path_(std::move(path)) {}

    // The settings at `path`.  A missing file gives the defaults silently;
    // a file that cannot be read or has a line that is not `key = value`
    // gives the defaults and a one-line `warning` (else "").
    static Settings load(std::string path, std::string& warning);
    // Reads `text` as a settings file; false (and nothing set) on a bad
    // line, with `bad_line` its number.
    bool parse(std::string_view text, int& bad_line);

    std::string get(std::string_view key, std::string_view fallback) const;
    // The value as a decimal within [lo, hi]; `fallback` when missing or not.
    int get_int(std::string_view key, int fallback, int lo, int hi) const;
    // "yes"/"no" (also "true"/"false", "1"/"0"); `fallback` otherwise.
    bool get_bool(std::string_view key, bool fallback) const;

    // `value` must hold no line end.
    void set(std::string_view key, std::string value);
    void set_int(std::string_view key, int value);
    void set_bool(std::string_view key, bool value);

    // The file's text, keys in order.
    std::string text() const;
    // Writes the file whole (beside, synced, renamed), making its folder
    // when there is none.  Ok and nothing written when there is no path.
    fileio::Status save() const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace settings
