#include "app/RunErrors.h"

#include <ostream>

#include "engine/data/LoadError.h"

int RunReportingErrors(const std::function<int()>& run, std::ostream& errors) {
    try {
        return run();
    } catch (const engine::data::LoadError& e) {
        errors << "volley: level data: " << e.what() << "\n";
        return 1;
    } catch (const UsageError& e) {
        errors << "volley: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Game code that meets a value it cannot handle (a negative damage
        // from data no check caught) is not the user's command line.
        errors << "volley: error: " << e.what() << "\n";
        return 1;
    }
}

int PrintSummary(const std::string& summary, std::ostream& out, std::ostream& errors) {
    out << summary << "\n";
    out.flush();
    if (out) return 0;
    errors << "volley: could not write the summary to standard output\n";
    return 1;
}
