#pragma once
#include <functional>
#include <iosfwd>

// Runs a front end and turns what it throws into a message and an exit
// status: 2 for a bad command line or script, 1 for broken level data or a
// failure of the platform.
int RunReportingErrors(const std::function<int()>& run, std::ostream& errors);
