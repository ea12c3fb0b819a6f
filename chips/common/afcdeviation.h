#pragma once

#include <string>

// The largest frequency deviation that the AFC's range limit allows, for the
// resolution fres (kHz) of the selected band. The range limit is the index of
// the list "No restriction", "+15fres to -16fres", "+7fres to -8fres",
// "+3fres to -4fres"; no restriction reads "N/A". `unit` follows each number
// (" kHz" gives "+7.5 kHz to -10 kHz").
std::string afcDeviationText(double fres, unsigned rangeLimit, const std::string& unit);
