// Test helpers: a WAD file in a temporary directory opened as the program
// opens it, and patches applied to it in batch form with their messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "loaded_lumps.h"
#include "support/fixture_wad.h"
#include "wad/wad.h"

namespace patch_test {

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Applied {
    bool ok = false;
    std::string err; // the messages, one a line
};

class WadOnDisk {
public:
    // The classic fixture, or a WAD of the given bytes, as doom.wad.
    WadOnDisk() : WadOnDisk(fixture::classic_wad().bytes()) {}
    explicit WadOnDisk(const fixture::Bytes& image)
    {
        path_ = dir_.file("doom.wad");
        fixture::write_file(path_, image);
        open();
        live() = this;
    }
    ~WadOnDisk() { live() = nullptr; }

    // While it lives, the program run by the test finds the WAD free: the
    // fixture's own open holds the writer's lock, as another program's
    // would.  Opened again (tables read afresh) when it goes.
    class StepAside {
    public:
        StepAside()
        {
            if (live()) live()->wad.close();
        }
        ~StepAside()
        {
            if (live()) live()->open();
        }
    };

    void open() { EXPECT_TRUE(wad.open(path_).ok()); }

    const std::string& path() const { return path_; }
    const fixture::TempDir& dir() const { return dir_; }
    fixture::Bytes bytes() const { return fixture::read_file(path_); }

    // Applies `text` in batch form, as a patch file would be.
    Applied apply(const std::string& text) const
    {
        const std::string file = dir_.file("in.pat");
        std::FILE* w = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), w);
        std::fclose(w);
        Applied a;
        support::capture_output(
            [&] {
                std::FILE* fp = std::fopen(file.c_str(), "r");
                const wad::Result<bool> applied = patch::dopatch(fp, wad, selection, ErrorLines());
                a.ok = applied.ok() && *applied;
                std::fclose(fp);
            },
            &a.err);
        return a;
    }

    // The dump of `dtype` of map (ep, map), loaded from the file.
    std::string dump_of(int ep, int map, int dtype) const
    {
        wad::Result<wad::Map> loaded = wad.load(wad::MapId{ep, map}, dtype);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? dump(dtype, "", *loaded) : "";
    }

    mutable wad::Wad wad;
    mutable wad::MapId selection; // the map the last block applied named

private:
    static WadOnDisk*& live()
    {
        static WadOnDisk* the_one = nullptr;
        return the_one;
    }

    fixture::TempDir dir_;
    std::string path_;
};

} // namespace patch_test
