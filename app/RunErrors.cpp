#include "app/RunErrors.h"

#include <ostream>
#include <stdexcept>

#include "engine/data/LoadError.h"

int RunReportingErrors(const std::function<int()>& run, std::ostream& errors) {
    try {
        return run();
    } catch (const engine::data::LoadError& e) {
        errors << "volley: level data: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        errors << "volley: " << e.what() << "\n";
        return 2;
    } catch (const std::runtime_error& e) {
        errors << "volley: " << e.what() << "\n";
        return 1;
    }
}
