#pragma once
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

// A bad command-line value found only once the run starts (a --scene past
// the build list, a --trace file that cannot be written).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a front end and turns what it throws into a message and an exit
// status: 2 for a UsageError, 1 for broken level data, a failure of the
// platform or any other error.
int RunReportingErrors(const std::function<int()>& run, std::ostream& errors);

// Prints a run's summary line on `out`: 0, or 1 with a message on `errors`
// when it could not be written.
int PrintSummary(const std::string& summary, std::ostream& out, std::ostream& errors);
