// The desktop's clipboard as the PC reaches it, the way a DOS box under a
// desktop offered one to its programs: text in, text out.  A host with a
// desktop implements it over the desktop's; a host without one keeps the
// text in memory.
#pragma once

#include <optional>
#include <string>

namespace pc {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the desktop did not take it.
    virtual bool set_text(const std::string& text) = 0;
    // Nothing when the clipboard holds no text.
    virtual std::optional<std::string> text() = 0;
};

// The clipboard of a machine without a desktop.
class MemoryClipboard final : public Clipboard {
public:
    bool set_text(const std::string& text) override
    {
        text_ = text;
        return true;
    }
    std::optional<std::string> text() override { return text_; }
    void clear() { text_.reset(); }

private:
    std::optional<std::string> text_;
};

} // namespace pc
