// A fresh emulated PC in 640 x 480 graphics for the drawing tests of the DOS
// surface and of the toolkit.  The toolkit's viewports and windows are reset
// too where the toolkit is in view (its tests and those above it); below it,
// nothing can have changed them.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "dos/surface.h"
#include "host/host.h"
#include "pc/machine.h"
#if __has_include("toolkit/window.h")
#include "toolkit/viewport.h"
#include "toolkit/window.h"
#define KESTO_TEST_RESETS_TOOLKIT 1
#endif

namespace kesto_test {

using PixelSet = std::set<std::pair<int, int>>;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::install(machine, nullptr);
        bgi::reset();
#ifdef KESTO_TEST_RESETS_TOOLKIT
        tk::reset_viewports();
        tk::reset_windows();
#endif
        int driver = bgi::DETECT, mode = 0;
        bgi::initgraph(&driver, &mode, "");
    }
    void TearDown() override
    {
#ifdef KESTO_TEST_RESETS_TOOLKIT
        tk::reset_windows();
        tk::reset_viewports();
#endif
        bgi::reset();
        host::uninstall();
    }

    const pc::Framebuffer& fb() const
    {
        return machine.display.graphics;
    }
    int pixel(int x, int y) const
    {
        return fb().get(x, y);
    }
    // Every pixel that is not background, in screen coordinates.
    PixelSet lit() const
    {
        PixelSet s;
        const std::vector<uint8_t>& p = fb().pixels;
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i] != 0)
                s.insert({static_cast<int>(i % fb().width), static_cast<int>(i / fb().width)});
        return s;
    }
    void clear_screen()
    {
        machine.display.graphics.resize(fb().height);
    }
    // One pixel through the surface: viewport coordinates, clipped.
    static void dot(int x, int y, int colour)
    {
        bgi::setfillstyle(bgi::SOLID_FILL, colour);
        bgi::bar(x, y, x, y);
    }

    pc::Machine machine;
};

} // namespace kesto_test
