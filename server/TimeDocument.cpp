/*
 * Splits a time point into whole seconds and microseconds and prints them, counted from 1900,
 * inside a fixed line of markup.
 */
#include "server/TimeDocument.h"

#include <cstdio>

std::string TimeDocument::build(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const long long micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    long long seconds = micros / 1000000;
    long long fraction = micros % 1000000;
    // Division truncates toward zero: -250000 microseconds gives 0 and -250000, corrected to -1
    // and 750000.
    if (fraction < 0) {
        fraction += 1000000;
        seconds -= 1;
    }
    char text[160];
    std::snprintf(text, sizeof text, "<HTML><HEAD><TITLE>ntp</TITLE></HEAD><BODY>%lld.%06lld</BODY></HTML>\n",
                  seconds + kSeconds1900To1970, fraction);
    return text;
}
