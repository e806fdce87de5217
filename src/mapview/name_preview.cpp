// The name list's preview.
#include "mapview/name_preview.h"

namespace mv {

void draw_name_preview(View&, const std::string&) {}

} // namespace mv
