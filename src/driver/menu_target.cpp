// T at the main menu: the next target, and the offer to keep it in a PWAD's
// COMPLVL lump, where the engines that read it find it too.  An IWAD is
// never written: the game's own file stays as it came.
#include "driver/menu_target.h"

#include <cstring>

#include "catalogue/target.h"
#include "driver/program.h"

namespace drv {

bool complvl_offered()
{
    const wad::Wad& w = program().wad;
    return std::memcmp(w.header().name, "PWAD", 4) == 0 && !w.read_only();
}

std::string complvl_question()
{
    return std::string("Write ") + cat::target_name(program().target) +
           " into the WAD's COMPLVL lump (Y/N)?";
}

std::string write_complvl()
{
    Program& p = program();
    const std::string word = std::string(cat::target_name(p.target)) + "\n";
    const auto* bytes = reinterpret_cast<const std::byte*>(word.data());
    const wad::Status saved = p.wad.put_named_lump("COMPLVL", {bytes, word.size()});
    if (!saved) return saved.error();
    return std::string("COMPLVL written: ") + cat::target_name(p.target);
}

} // namespace drv
