#include "platform/calendar.h"

#include <ctime>

namespace {

LocalDate (*dateSource)() = nullptr;

LocalDate localDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Both C libraries give the local date: the desktop's from its zone
    // files, the browser's from the page's own clock and zone.
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

LocalDate todaysDate()
{
    return dateSource ? dateSource() : localDateNow();
}

void setDateSource(LocalDate (*source)())
{
    dateSource = source;
}
