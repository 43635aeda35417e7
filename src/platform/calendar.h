// Today's date on the player's own calendar, for the daily course.
#pragma once

#include "core/course_random.h"

// The local date now: the desktop's time zone, or the browser's.
LocalDate todaysDate();

// Tests only: a function that gives the date instead; nullptr puts the
// real calendar back.
void setDateSource(LocalDate (*source)());
