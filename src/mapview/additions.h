// What this version adds to the screens the classic program drew, each on
// or off.  All are on by default; the classic mode (--classic, or
// "classic = yes" in the settings) turns them all off, so that a classic
// IWAD under the classic keys shows every screen as it always did.  The
// driver decides once and hands the value down to the view and the
// listings; nothing else asks.
#pragma once

namespace mv {

struct Additions {
    // The linedef and sector menus' and panels' rows below the classic
    // ones: flag bits, specials and sector types by name, light and tag.
    bool code_rows = true;
    // The texture and flat names behind the sidedef menu's side rows and
    // the sector menu's style rows, where the classic pages are titles.
    bool name_lists = true;
    // The count of the map's errors at the left of the title strip.
    bool error_count = true;
    // Names as engines use them: the sidedef's first texture under
    // "Upper:", things 14 and 23 named.
    bool engine_names = true;
    // The choices kept in the settings file (decimal, the grid, true
    // proportions, ...), read and written.
    bool kept_choices = true;
    // F1 at the main menu: the page of its keys.
    bool menu_keys_page = true;
    // While a menu page is shown, typed letters are the menu's (they never
    // rotate a thing or hide the grid), and the pointer may leave the
    // panel: a click on the map closes the menu and acts there.  The
    // classic view took R, L, C and I over a page and held the pointer in
    // the panel.
    bool modeless_menus = true;
    // The view's keys and clicks beyond the classic ones: V, D, G, N, P,
    // F1, F3, F9, undo and redo, Alt+A, Insert and Delete of things, the
    // wheel, and presses in the selection modes.  Off, the keys the
    // classic view left unused do nothing, as they did.
    bool view_keys = true;
    // Maps made from nothing: N at the main menu, and an empty map shown
    // from -1024 to 1024 with the grid on (the classic view's box of a map
    // without vertexes is inside out).
    bool new_maps = true;
    // Many records chosen at once: Shift+click, the rubber band on empty
    // map space, Ctrl+A, Esc letting them go first, their highlight and
    // count, the key page's second page, and copy and paste (Ctrl+C, which
    // is then no break, Ctrl+X, Ctrl+V).
    bool many_records = true;
    // T at the main menu: the next target (vanilla, boom, mbf, mbf21).
    bool targets = true;
    // The mapper's constructions: in sector mode Ctrl+D a door, Ctrl+L a
    // lift, Ctrl+T stairs, J joined sectors, Ctrl+G a light gradient; in
    // side mode A aligned walls and O x offsets to 0.
    bool constructions = true;
    // U at the main menu: the map's properties page, kept in UMAPINFO.
    bool map_properties = true;
    // Drawing as a mapper means it: Shift+drag rectangles and O polygons,
    // the grid's point closing a shape, the reach measured in the map's
    // own proportions, new sectors from the kept new-sector settings or the
    // room they are drawn against (and the menus' "Use as default for new
    // sectors" rows), lines an edit made cross counted as errors.
    bool drawing_aids = true;
    // The fields a mapper otherwise patched by hand: light and tag in the
    // sector menu, the tag in the linedef menu (T there for the next unused
    // tag), a thing's type and angle typed, the vertex menu's X and Y; the
    // linedef panel's sectors of each side and the front ticks of line mode.
    bool more_fields = true;

    // Everything off: the classic screens.
    static constexpr Additions classic()
    {
        return {false, false, false, false, false, false, false, false,
                false, false, false, false, false, false, false};
    }
};

// Every flag is a bool and classic() names each one: a flag added above
// is added there too, or it would stay on in the classic mode.
static_assert(sizeof(Additions) == 15, "classic() turns off every addition");

} // namespace mv
