// Where the patch code's messages go: in a batch run each is a line on the
// error stream, from the main menu each is the timed message at the
// message position.
#pragma once

#include <string>

namespace patch {

class Reporter {
public:
    static Reporter error_stream() { return Reporter(true); } // batch
    static Reporter screen() { return Reporter(false); }      // main menu

    bool batch() const { return batch_; }
    void say(const std::string& text) const;

private:
    explicit Reporter(bool batch) : batch_(batch) {}
    bool batch_;
};

} // namespace patch
