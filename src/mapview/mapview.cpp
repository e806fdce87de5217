// Entering and leaving the map view.  The map is loaded and checked before
// the screen changes, so that a map that cannot be shown is refused with a
// message on the text screen and the view never opens.
#include "mapview/mapview.h"

#include <string>

#include "dos/console.h"
#include "dos/mouse.h"
#include "dos/surface.h"
#include "mapview/kept_settings.h"
#include "mapview/loop_screen.h"
#include "mapview/scale.h"
#include "mapview/view.h"
#include "toolkit/message.h"
#include "wad/wad.h"

namespace mv {

namespace {

// The leaving sequence, also when the loop is left by an exception (the end
// of the program, or a test's script running out).  The history keeps the
// edited flags, so the next view's saves write those lumps too.
struct LeaveView {
    View& v;
    ~LeaveView()
    {
        v.doc.map = wad::Map{};
        v.doc.reindex(); // nothing left to index: its memory goes too
        v.doc.history.start_view();
        dos::hidemouse();
        bgi::restorecrtmode();
        con::setcbrk(1);
    }
};

} // namespace

wad::Status enter_view(View& v, wad::Wad& w, wad::MapId id)
{
    if (!w.present(id)) {
        con::show_message(w.absent_map_message(id));
        return wad::Status::failure(w.absent_map_message(id));
    }
    wad::Result<wad::Map> loaded = w.load_map(id);
    if (!loaded) {
        if (loaded.status().is_fatal()) {
            con::clrscr();
            return loaded.status();
        }
        con::show_message(loaded.error());
        return loaded.status();
    }
    doc::History kept = std::move(v.doc.history); // the edited flags carry over
    settings::Settings* const choices = v.settings;
    const wad::Wad* const game = v.iwad; // the driver's, as the settings are
    const cat::Target target = v.target; // and the target
    const Additions additions = v.additions;
    play::EngineSearch search = std::move(v.engine_search);
    std::string tmpdir = std::move(v.tmpdir);
    shape::Piece copied = std::move(v.copied);
    std::string copied_text = std::move(v.copied_text);
    v = View(w, std::move(*loaded));
    v.doc.history = std::move(kept);
    v.settings = choices;
    v.iwad = game;
    v.target = target;
    v.additions = additions;
    v.engine_search = std::move(search);
    v.tmpdir = std::move(tmpdir);
    v.copied = std::move(copied);
    v.copied_text = std::move(copied_text);
    take_kept_settings(v);
    set_up_screen(v);
    compute_extents(v);
    return {};
}

wad::Status view_map(wad::Wad& w, wad::MapId id)
{
    View v;
    return view_map(v, w, id);
}

wad::Status view_map(View& v, wad::Wad& w, wad::MapId id)
{
    const wad::Status entered = enter_view(v, w, id);
    if (!entered) return entered.is_fatal() ? entered : wad::Status{};
    LeaveView leave{v};
    // Ctrl+C copies in the view; Ctrl+Break still breaks.
    if (v.additions.many_records) con::setcbrk(0);
    map_mode(v);
    return {};
}

} // namespace mv
