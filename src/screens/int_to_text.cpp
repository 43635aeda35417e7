#include "screens/int_to_text.h"

#include "core/catalogue.h"

std::string intToText(std::int32_t value)
{
    // Not locale-dependent, unlike a stream, so no digit grouping can creep in.
    return std::to_string(value);
}

std::string tenthsToText(int tenths)
{
    const std::string whole = intToText(tenths / 10);
    if (tenths % 10 == 0) {
        return whole;
    }
    // TRANSLATORS: a number with one decimal, as in "1.5 s": the whole part,
    // your language's decimal separator, the tenths. Write "{},{}" where
    // readers write "1,5".
    return fillIn(tr("{}.{}"), {whole, intToText(tenths % 10)});
}

std::string speedText(int percent)
{
    // TRANSLATORS: beside a score flown at a slower game speed, as in "(70 % speed)".
    // xgettext:no-c-format
    return fillIn(tr("({} % speed)"), {intToText(percent)});
}
