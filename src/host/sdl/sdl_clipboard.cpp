/*
 * Passes text between the program and SDL's clipboard, keeping no copy of its own.
 */
#include "host/sdl/sdl_clipboard.h"

#include <SDL.h>

namespace host::sdl {

bool SdlClipboard::set_text(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::text()
{
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* got = SDL_GetClipboardText(); // "" when it could not be had
    if (!got) return std::nullopt;
    // Copied before SDL_free, which ends the buffer's life.
    std::string text(got);
    SDL_free(got);
    return text;
}

} // namespace host::sdl
