// The engines a run's maps are made for, decided once as the WAD opens:
// --target over the WAD's COMPLVL lump over the kept setting `target`.
#pragma once

#include <optional>

#include "catalogue/target.h"
#include "settings/settings.h"
#include "wad/wad.h"

namespace drv {

cat::Target chosen_target(const std::optional<cat::Target>& given, const wad::Wad& w,
                          const settings::Settings& kept);

} // namespace drv
