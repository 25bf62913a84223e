/*
 * Parses the command line and hands over to the headless or windowed runner, whose result becomes
 * the exit code.
 */
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    std::string message;
    int exitCode = 0;
    auto options = ParseOptions(argc, argv, message, exitCode);
    // No options with exit code 0 is no error, so its message goes to standard output.
    if (!options) {
        (exitCode == 0 ? std::cout : std::cerr) << message;
        return exitCode;
    }
    if (options->headless) return RunHeadless(*options, std::cout, std::cerr);
    return RunWindowed(*options, std::cout, std::cerr);
}
