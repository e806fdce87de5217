// Runs the whole program in-process on the headless host with a script of
// keys: each time the program waits for a key and none is queued, the
// screen is kept and the next key of the script is pressed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "driver/kesto.h"
#include "pc/keymap.h"
#include "pc/machine.h"
#include "support/fixture_wad.h"
#include "support/session.h"
#include "wad/records.h"

namespace program {

struct Key {
    uint8_t scan;
    uint8_t shift = 0;
    bool close = false; // the user closes the window instead
    bool brk = false;   // the user presses Ctrl+Break instead
};
inline Key ctrl(uint8_t scan)
{
    return {scan, pc::kCtrl};
}
inline Key close_window()
{
    return {0, 0, true};
}
inline Key ctrl_break()
{
    return {0, 0, false, true};
}

struct Run {
    support::RunResult result;
    // screens[i]: the text screen when the program asked for key i.
    std::vector<std::string> screens;
    // Text screens seen while a timed message was up.
    std::vector<std::string> messages;
    int hosts_made = 0;
};

// One line of a kept screen, 1-based, as 80 characters.
inline std::string row(const std::string& screen, int r)
{
    return screen.substr(static_cast<size_t>(r - 1) * 81, 80);
}
// The same with trailing blanks removed.
inline std::string trimmed(const std::string& screen, int r)
{
    std::string s = row(screen, r);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

inline Run run(const std::vector<std::string>& args, const std::vector<Key>& keys,
               const std::function<void(host::HeadlessHost&)>& setup = {})
{
    support::Session s;
    Run out;
    size_t next = 0;
    s.host().on_wait([&](host::HeadlessHost& h) {
        if (next >= keys.size()) return;
        out.screens.push_back(h.text_screen());
        const Key& k = keys[next++];
        if (k.close)
            h.close_window();
        else if (k.brk)
            h.press_break();
        else
            h.key(k.scan, k.shift);
    });
    s.host().on_delay([&](host::HeadlessHost& h) { out.messages.push_back(h.text_screen()); });
    if (setup) setup(s.host());
    std::vector<std::string> argv_text = {"kesto"};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    out.result = s.run([&] {
        return drv::kesto_main(static_cast<int>(argv_text.size()), argv.data(), s.factory());
    });
    out.hosts_made = s.hosts_made();
    return out;
}

// A fixture WAD on disk in a temporary directory.
struct Wad {
    fixture::TempDir dir;
    std::string path;
    explicit Wad(const fixture::Bytes& bytes, const std::string& name = "doom.wad")
        : path(dir.file(name))
    {
        fixture::write_file(path, bytes);
    }
};

// The classic fixture with E1M1's things replaced.
inline fixture::Bytes with_e1m1_things(const std::vector<wad::Thing>& things)
{
    fixture::WadImage img = fixture::classic_wad();
    img.lumps[6 + 1].data = fixture::to_bytes(things);
    return img.bytes();
}

// A batch run: no window is ever asked for.
inline support::RunResult kesto(const std::vector<std::string>& args)
{
    Run r = run(args, {});
    EXPECT_TRUE(r.result.ok()) << r.result.failure;
    EXPECT_EQ(r.hosts_made, 0);
    return r.result;
}

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Runs a shell command; its exit status, or -1.
inline int shell(const std::string& command)
{
    const int st = std::system(command.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// `s` as one word of a shell command (it holds no single quote).
inline std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

} // namespace program
