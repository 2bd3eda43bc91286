// Reads a control's text tag as a decimal integer (0 when it is not one).
#pragma once
#include <charconv>
#include <string>

#include "platform/Button.h"

inline int tagValue(const eng::Button& control) {
    int value = 0;
    const std::string& tag = control.tag;
    std::from_chars(tag.data(), tag.data() + tag.size(), value);
    return value;
}
