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

    // Timed messages held for a refused block before the menu only counts
    // them: a patch of hundreds of bad blocks must not keep the user waiting
    // two seconds for each.
    static constexpr int kRefusalsShown = 3;

    bool batch() const { return batch_; }
    void say(const std::string& text) const;
    // A block that was not applied: said as say() does, except that on the
    // screen the refusals after the first few show only their running count
    // ("7 blocks refused"), without the pause.
    void refused(const std::string& text) const;
    // After the run: on the screen, the count of the refusals not shown, held
    // as a timed message.
    void finish() const;

private:
    explicit Reporter(bool batch) : batch_(batch) {}
    bool batch_;
    mutable int refusals_ = 0;
};

} // namespace patch
