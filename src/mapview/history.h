// The view's undo history: one step per edit, each holding the bytes of the
// lump range it changed as they were before and after (the whole lump when
// its size changed: a thing added or deleted).  The history also knows
// where the file's state lies in it, so that undoing back to what was last
// saved clears the unsaved-changes mark and the edited flags say exactly
// which lumps differ from the file.  It lives as long as the view.
#pragma once

#include <cstddef>
#include <vector>

#include "wad/map.h"

namespace mv {

struct EditStep {
    int code = 0;       // map lump type code of the lump changed
    size_t offset = 0;  // where the changed bytes start (0 for a whole lump)
    bool whole = false; // before and after are the whole lump (its size changed)
    std::vector<std::byte> before, after;
};

// A lump's bytes just before an edit.
struct Snapshot {
    int code = 0;
    std::vector<std::byte> bytes;
};

class History {
public:
    // A fresh history for a view entered with these edited flags: the file
    // holds the map as loaded.
    void start(const wad::EditedFlags& edited);

    Snapshot take(const wad::Map& m, int code) const;
    // The edit since `before` is one step; the steps that were undone are
    // dropped.  An edit that left the bytes as they were is a step too, as
    // it counts as a change.
    void record(const wad::Map& m, const Snapshot& before);

    bool can_undo() const { return pos_ > 0; }
    bool can_redo() const { return pos_ < steps_.size(); }
    // The step to take back (before -> after reversed) or forward; the
    // position moves past it.
    const EditStep& undo() { return steps_[--pos_]; }
    const EditStep& redo() { return steps_[pos_++]; }

    // The map, as it is now, has been saved with these edited flags.
    void saved(const wad::EditedFlags& edited);
    // 1 while the map differs from the file as last saved.
    int changed() const { return !saved_reachable_ || pos_ != saved_pos_ ? 1 : 0; }
    // The edited flags true to that difference: the lumps flagged when the
    // file was last saved (they stay flagged, and are written again by
    // every save) and those that steps between there and here touch.
    wad::EditedFlags edited() const;

    size_t steps() const { return steps_.size(); }
    size_t position() const { return pos_; }

private:
    std::vector<EditStep> steps_;
    size_t pos_ = 0;       // steps applied
    size_t saved_pos_ = 0; // where the file's state is, or branched off
    // False once the steps that led to the saved state were dropped: no
    // position holds it any more.
    bool saved_reachable_ = true;
    wad::EditedFlags sticky_{};
};

} // namespace mv
