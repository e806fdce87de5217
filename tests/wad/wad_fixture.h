// A fixture WAD on disk, opened as the program opens it, and the way to see
// how a fatal condition ended the program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fixture_wad.h"
#include "wad/wad.h"

// How the program ends on a fatal condition, as exiting ends it: the WAD
// library below the platform never exits itself.
struct ProgramEnd {
    int status;
};

struct Outcome {
    int status = -1; // -1: the program did not end
    std::string out; // what it printed on standard output
};

inline Outcome run_captured(const std::function<void()>& body)
{
    Outcome o;
    testing::internal::CaptureStdout();
    try {
        body();
    } catch (const ProgramEnd& e) {
        o.status = e.status;
    }
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

// The WAD under test (w), the selected map (sel), the map loaded from it
// (m) and the lumps flagged for saving (edited), with the operations of the
// tests written as the program calls them.
class WadTest : public testing::Test {
protected:
    // Writes `bytes` as doom.wad in the temporary directory and opens it.
    Outcome open(const fixture::Bytes& bytes, const std::string& name = "doom.wad")
    {
        path = dir.file(name);
        fixture::write_file(path, bytes);
        return open_path(path);
    }
    // Opens as the program does: a failure prints its line and ends.
    Outcome open_path(const std::string& p)
    {
        path = p;
        m = wad::Map{};
        edited = {}; // a WAD opened starts with no lump flagged
        return run_captured([this, &p] {
            const wad::Status opened = w.open(p);
            if (!opened) {
                std::printf("%s\n", opened.error().c_str());
                throw ProgramEnd{1};
            }
        });
    }
    void select(int ep, int map) { sel = wad::MapId{ep, map}; }

    // Adds lump `code` of the selected map to m ("" or the failure).
    std::string wadread(int code)
    {
        if (m.id != sel) m = wad::Map(sel);
        return w.load_lump(m, code).error();
    }
    // The map for the view into m.
    std::string getmapmem()
    {
        wad::Result<wad::Map> loaded = w.load_map(sel);
        if (!loaded) return loaded.error();
        m = std::move(*loaded);
        return "";
    }
    std::string save_wad() { return w.save(m, edited).error(); }
    std::string write_lump(int code) { return w.write_lump(m, code).error(); }

    fixture::TempDir dir;
    std::string path;
    wad::Wad w;
    wad::MapId sel;
    wad::Map m;
    wad::EditedFlags edited{}; // the lumps a save writes
};
