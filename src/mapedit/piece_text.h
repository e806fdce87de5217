// A piece of a map as text, for the desktop's clipboard, so that two
// programs can hand pieces to each other: one line naming what follows,
// then the record lines of the patch format (patch/patch.h), kind by kind
// in the order the first line names them, each kind numbered from 000:
//
//   KESTO clipboard: 4 vertexes, 4 linedefs, 4 sidedefs, 1 sector, 0 things
//   000 0000 0000
//   ...
//
// The text comes from outside the program, so it is read strictly: the
// first line exactly as written here, exactly as many record lines as it
// names, each whole and in order, and every reference inside the piece.
#pragma once

#include <string>
#include <string_view>

#include "mapedit/piece.h"

namespace shape {

std::string piece_text(const Piece& p);

// What a text held.
struct PieceFromText {
    enum class Fault {
        None,    // `piece` is what the text holds
        Foreign, // it does not start with the first line of a piece
        Bad,     // it does, but what follows does not read; `why` says where
    } fault = Fault::None;
    Piece piece;
    std::string why; // "line 3: \"0bbz\" is not a hexadecimal number"
};
PieceFromText piece_from_text(std::string_view text);

} // namespace shape
