// The document's undo history and the edited flags.  One step per edit, each
// holding only what the edit changed: the bytes of the lump's range of
// records as they were before and after, at its offset (a thing added is
// one record after and none before).  So the history grows with the edits
// made, not with the size of the lump they were made in.
//
// The history is also the one place of the edited flags, which say which
// lumps every save writes: those flagged since the WAD was opened, carried
// from one view to the next.  It knows where the file's state lies among
// its steps, so that undoing back to what was last saved clears the
// unsaved-changes mark and the flags say exactly which lumps differ from
// the file.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "wad/map.h"

namespace doc {

struct EditStep {
    int code = 0;      // map lump type code of the lump changed
    size_t offset = 0; // where the changed bytes start in the lump
    std::vector<std::byte> before, after;
    // Made by the same edit as the step before it, in another lump (a
    // vertex moved with the linedefs it joins): undone and redone together.
    bool with_previous = false;
};

// A lump's bytes just before an edit; dropped once the edit is recorded.
struct Snapshot {
    int code = 0;
    std::vector<std::byte> bytes;
};

class History {
public:
    // A view opens (or closes): the steps of the view before go, the flags
    // stay as they are and the file holds the map as it is loaded.
    void start_view();

    Snapshot take(const wad::Map& m, int code) const;
    // The edit since `before` is one step and flags its lump; the steps
    // that were undone are dropped.  An edit that left the bytes as they
    // were is a step too, as it counts as a change.
    void record(const wad::Map& m, const Snapshot& before);
    // The same for an edit of several lumps, one snapshot each: one step
    // to undo, whatever it changed.
    void record(const wad::Map& m, std::span<const Snapshot> before);
    // Flags lump `code` for every save from now on, with no step.
    void mark(int code) { now_[static_cast<size_t>(code)] = 1; }

    bool can_undo() const { return pos_ > 0; }
    bool can_redo() const { return pos_ < steps_.size(); }
    // The changes of the edit to take back (before -> after reversed, last
    // change first) or forward; the position moves past them and the flags
    // follow it.
    std::span<const EditStep> undo();
    std::span<const EditStep> redo();

    // The map, as it is now, has been saved with the flags as they are.
    void saved();
    // 1 while the map differs from the file as last saved.
    int changed() const { return !saved_reachable_ || pos_ != saved_pos_ ? 1 : 0; }
    // Which lumps every save writes.
    const wad::EditedFlags& edited() const { return now_; }

    // Changes recorded (one per lump an edit changed).
    size_t steps() const { return steps_.size(); }
    // Moves on with every edit, undo, redo and save: what was worked out
    // from the map at one revision holds until the next.
    size_t revision() const { return revision_; }
    size_t position() const { return pos_; }

private:
    std::vector<EditStep> steps_;
    size_t pos_ = 0;       // steps applied
    size_t saved_pos_ = 0; // where the file's state is, or branched off
    size_t revision_ = 0;
    // False once the steps that led to the saved state were dropped: no
    // position holds it any more.
    bool saved_reachable_ = true;
    // The lumps flagged when the file was last saved or the view opened:
    // they stay flagged whatever is undone.
    wad::EditedFlags at_save_{};
    // The flags now: those at the save and the lumps that steps between
    // there and here touch (and any marked since).
    wad::EditedFlags now_{};

    void follow_position();
};

} // namespace doc
