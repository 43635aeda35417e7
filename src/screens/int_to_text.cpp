#include "screens/int_to_text.h"

std::string intToText(std::int32_t value)
{
    // Not locale-dependent, unlike a stream, so no digit grouping can creep in.
    return std::to_string(value);
}

std::string speedText(int percent)
{
    return "(" + intToText(percent) + " % speed)";
}
