// The two places the patch code's messages go: the error stream of a batch
// run, and the message position of the main menu.
#pragma once

#include <string>

#include "patch/reporter.h"

namespace drv {

// Batch: every message a line on standard error.
class ErrorStreamReport final : public patch::Reporter {
public:
    void say(const std::string& text) const override;
    void refused(const std::string& text) const override;
    void refused_type() const override;
};

// The main menu: every message the timed message at the message position.
class MenuReport final : public patch::Reporter {
public:
    // Timed messages held for a refused block before the menu only counts
    // them: a patch of hundreds of bad blocks must not keep the user waiting
    // two seconds for each.
    static constexpr int kRefusalsShown = 3;

    void say(const std::string& text) const override;
    // The refusals after the first few show only their running count
    // ("7 blocks refused"), in place and without the pause.
    void refused(const std::string& text) const override;
    void refused_type() const override;
    // After the run: the count of the refusals not shown, held as a timed
    // message.
    void finish() const;

private:
    mutable int refusals_ = 0;
};

} // namespace drv
