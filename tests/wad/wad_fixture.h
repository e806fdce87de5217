// A fixture WAD on disk, opened as the program opens it, and the way to see
// how a fatal condition ended the program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dos/program_exit.h"
#include "support/fixture_wad.h"
#include "wad/mapdata.h"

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
    } catch (const dos::ProgramExit& e) {
        o.status = e.status;
    }
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

class WadTest : public testing::Test {
protected:
    void SetUp() override { wad::reset(); }
    void TearDown() override { wad::reset(); }

    // Writes `bytes` as doom.wad in the temporary directory and opens it.
    Outcome open(const fixture::Bytes& bytes, const std::string& name = "doom.wad")
    {
        path = dir.file(name);
        fixture::write_file(path, bytes);
        return open_path(path);
    }
    Outcome open_path(const std::string& p)
    {
        path = p;
        wad::wadname = p;
        return run_captured([] { wad::init_wad(); });
    }
    void select(int ep, int map)
    {
        wad::ep = ep;
        wad::map = map;
    }

    fixture::TempDir dir;
    std::string path;
};
