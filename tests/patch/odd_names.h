// Names of every kind the dump's text may or may not give back: the
// writer's warning and the reader's result are both checked against it.
#pragma once

#include <string>

namespace patch_test {

struct NameCase {
    const char* what;
    std::string name; // the 8 bytes
    bool changes;     // read back as other bytes (or not as one name)
};

inline const NameCase kNameCases[] = {
    {"plain, NUL padded", std::string("STEP1\0\0\0", 8), false},
    {"a blank, written ~", std::string("A B\0\0\0\0\0", 8), false},
    {"bytes after a NUL", std::string("A\0xy\0\0\0\0", 8), false},
    {"% inside", std::string("A%\0\0\0\0\0\0", 8), false},
    {"% after a NUL", std::string("\0%\0\0\0\0\0\0", 8), false},
    {"bytes above 127", std::string("\xff\x80\0\0\0\0\0\0", 8), false},
    {"@", std::string("A@B\0\0\0\0\0", 8), true},
    {"~", std::string("SKY~\0\0\0\0", 8), true},
    {"a tab", std::string("A\tB\0\0\0\0\0", 8), true},
    {"a line end", std::string("A\nB\0\0\0\0\0", 8), true},
    {"a CR", std::string("AB\r\0\0\0\0\0", 8), true},
    {"a vertical tab", std::string("\vAB\0\0\0\0\0", 8), true},
    {"a form feed", std::string("AB\f\0\0\0\0\0", 8), true},
    {"a leading %", std::string("%PCT\0\0\0\0", 8), false},
    {"% alone", std::string("%\0\0\0\0\0\0\0", 8), false},
    {"all %", std::string("%%%%%%%%", 8), false},
};

} // namespace patch_test
