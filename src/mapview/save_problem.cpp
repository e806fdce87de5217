#include "mapview/save_problem.h"

#include <algorithm>
#include <cstddef>

namespace mv {

namespace {

// The text broken into rows of at most `cols`, at blanks where it can be;
// a word longer than a row is split.
std::vector<std::string> wrap(const std::string& text, size_t cols)
{
    std::vector<std::string> rows;
    size_t pos = text.find_first_not_of(' ');
    while (pos != std::string::npos && pos < text.size()) {
        size_t len = std::min(text.size() - pos, cols);
        if (pos + len < text.size()) {
            const size_t blank = text.rfind(' ', pos + len);
            if (blank != std::string::npos && blank > pos) len = blank - pos;
        }
        rows.push_back(text.substr(pos, len));
        pos = text.find_first_not_of(' ', pos + len);
    }
    return rows;
}

size_t width_of(int cols)
{
    return cols > 0 ? static_cast<size_t>(cols) : 1;
}

size_t height_of(int rows)
{
    return rows > 0 ? static_cast<size_t>(rows) : 0;
}

} // namespace

// Said whole when it fits, else shortened before the reason, and clipped
// only at the end.
std::vector<std::string> save_note_rows(const std::string& note, int cols, int rows)
{
    if (note.empty()) return {};
    const size_t width = width_of(cols), height = height_of(rows);
    const size_t reason_at = note.rfind(": ");
    std::string reason;
    if (reason_at != std::string::npos) reason.append(" ").append(note, reason_at + 2);
    std::string text = note;
    text[0] = 'S';
    if (wrap(text, width).size() > height) text = "Saved, folder not synced:" + reason;
    std::vector<std::string> out = wrap(text, width);
    if (out.size() > height) out.resize(height);
    return out;
}

std::vector<std::string> save_problem_rows(const std::string& why, int cols, int rows)
{
    const size_t width = width_of(cols), height = height_of(rows);

    const size_t after_at = why.find("; ");
    const std::string head = why.substr(0, after_at);
    const std::string after = after_at == std::string::npos ? "" : why.substr(after_at);
    const size_t reason_at = head.rfind(": ");
    const std::string reason = reason_at == std::string::npos ? head : head.substr(reason_at + 2);
    const std::string steps = reason_at == std::string::npos ? "" : head.substr(0, reason_at + 1);

    // From the whole account down to the bare headline: the steps, the
    // first step only ("THINGS of E1M1:"), nothing.
    std::vector<std::string> leads;
    if (!steps.empty()) leads.push_back("Not saved: " + steps);
    if (const size_t first = steps.find(": "); first != std::string::npos)
        leads.push_back("Not saved: " + steps.substr(0, first + 1));
    leads.push_back("Not saved:");

    auto fits = [&](const std::string& text) { return wrap(text, width).size() <= height; };
    // The longest lead with which everything fits; else the longest with
    // which the reason still does, the rest clipped.
    std::string chosen;
    for (const std::string& lead : leads) {
        if (fits(lead + " " + reason + after)) {
            chosen = lead;
            break;
        }
    }
    if (chosen.empty()) {
        chosen = leads.back();
        for (const std::string& lead : leads) {
            if (fits(lead + " " + reason)) {
                chosen = lead;
                break;
            }
        }
    }
    std::vector<std::string> out = wrap(chosen + " " + reason + after, width);
    if (out.size() > height) out.resize(height);
    return out;
}

} // namespace mv
