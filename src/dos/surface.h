// The graphics surface: the BGI calls of a DOS graphics library, drawing
// into the emulated PC's 16-colour framebuffer.  Colour arguments use their
// low four bits.  Coordinates are relative to the current viewport and every
// drawing operation clips to it (right column and bottom row included).
#pragma once

#include <cstddef>
#include <cstdint>

namespace bgi {

// initgraph() drivers and modes.
inline constexpr int DETECT = 0;
inline constexpr int VGA = 9;
inline constexpr int EGA = 3;
inline constexpr int VGAHI = 2;  // 640 x 480
inline constexpr int EGAHI = 1;  // 640 x 350 (EGA driver)
inline constexpr int VGAMED = 1; // 640 x 350 (VGA driver)
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grError = -11;
inline constexpr int grInvalidMode = -10;

// Pixels are always copied: COPY_PUT is the one write mode of setwritemode()
// and the one operation of putimage().
inline constexpr int COPY_PUT = 0;
// Bars are always filled solid, whatever the pattern.
inline constexpr int SOLID_FILL = 1;

// The display adapter that DETECT finds on this PC: VGA (the default) or
// EGA.  A VGA is driven in VGAHI (640 x 480), an EGA in EGAHI (640 x 350).
void set_adapter(int driver);

int registerbgidriver(void (*driver)()); // >= 0: registered
void EGAVGA_driver();
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult(); // the last result, then grOk
const char* grapherrormsg(int errorcode);
void restorecrtmode(); // back to text mode
int getgraphmode();
void setgraphmode(int mode); // into graphics again; screen cleared
// A serial that changes whenever initgraph(), setgraphmode() or reset() put
// the viewport back to the whole screen, for callers that skip a
// setviewport() to a rectangle they set before.
unsigned mode_sets();

// The current position moves to the new viewport's origin, as in BGI.
// clip 0 clips to the screen only.
void setviewport(int left, int top, int right, int bottom, int clip);
void setcolor(int colour);
int getcolor();
int getbkcolor();
void setwritemode(int mode); // every mode copies
void moveto(int x, int y);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void rectangle(int left, int top, int right, int bottom);
void setfillstyle(int pattern, int colour); // the pattern is always solid
void bar(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void outtextxy(int x, int y, const char* text); // 8 x 8 font

// Image blocks: a 4-byte header (width - 1, height - 1 as 16-bit words) and
// one byte per pixel.  imagesize() reports 65535 for blocks of 64 KB or more;
// getimage() writes nothing for a block that imagesize() cannot report
// exactly, so a block allocated with imagesize() bytes is never overrun.
// Reading takes the screen's pixels whatever the clip rectangle (0 outside
// the screen); putimage() clips like every drawing operation.
inline constexpr unsigned kImageHeader = 4;
inline constexpr unsigned kImageTooBig = 65535;
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* block);
void putimage(int left, int top, const void* block, int op); // op: always a copy

// Back to the start-up state (tests); counts as a mode set.
void reset();
// Number of setviewport() calls since reset() (tests).
int setviewport_calls();

} // namespace bgi
