// The desktop's clipboard through SDL: text as UTF-8, the way every other
// program on the desktop reads and writes it.
#pragma once

#include "pc/clipboard.h"

namespace host::sdl {

class SdlClipboard final : public pc::Clipboard {
public:
    bool set_text(const std::string& text) override;
    std::optional<std::string> text() override;
};

} // namespace host::sdl
