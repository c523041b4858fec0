#pragma once
// The result screens' times: seconds rounded to hundredths (ties to even) and
// printed in the shortest general form, so 12.35 reads "12.35s", a whole 12
// reads "12s" and a negative difference keeps its sign ("-0.1s").
#include <string>

namespace redline::race {

// `seconds` rounded to 2 decimals, ties to even; never -0.
double RoundToHundredths(double seconds);

// "{0}s" of an already rounded time.
std::string SecondsText(double rounded);

// A difference: "+" before a positive one, nothing before 0 or a negative one.
std::string DifferenceText(double rounded);

}  // namespace redline::race
