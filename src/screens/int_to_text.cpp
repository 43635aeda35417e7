#include "screens/int_to_text.h"

#include "core/catalogue.h"
std::string intToText(std::int32_t value)
{
    // Not locale-dependent, unlike a stream, so no digit grouping can creep in.
    return std::to_string(value);
}

std::string speedText(int percent)
{
    // TRANSLATORS: beside a score flown at a slower game speed, as in "(70 % speed)".
    // xgettext:no-c-format
    return fillIn(tr("({} % speed)"), {intToText(percent)});
}
