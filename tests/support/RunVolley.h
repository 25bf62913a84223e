#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShellQuote.h"

namespace testing_support {

// Runs the built `volley` executable headless in a scratch directory and
// collects what it prints and traces.
class VolleyRun {
public:
    std::filesystem::path dir;
    // What is run, and the data and trace it is given; tests may change them.
    std::string binary = VOLLEY_BINARY;
    std::filesystem::path data = VOLLEY_SHIPPED_DATA_DIR;
    std::filesystem::path tracePath;
    int exitCode = -1;
    std::string out;
    std::vector<nlohmann::json> trace;
    // Trace lines that are not JSON (a run that died while writing one).
    std::vector<std::string> badTraceLines;

    explicit VolleyRun(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("volley-run-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "save");
        tracePath = dir / "trace.jsonl";
    }
    ~VolleyRun() { std::filesystem::remove_all(dir); }

    void Script(const std::string& text) { std::ofstream(dir / "script.txt") << text; }

    // Runs with --headless, the data, a fresh save directory, the script (if
    // written) and a trace, plus `extra` options (pasted as they are).
    void Run(const std::string& extra) {
        std::string command = ShellQuote(binary) + " --headless --data " + ShellQuote(data) + " --save-dir " +
                              ShellQuote(dir / "save") + " --trace " + ShellQuote(tracePath);
        if (std::filesystem::exists(dir / "script.txt")) command += " --script " + ShellQuote(dir / "script.txt");
        command += " " + extra + " 2>" + ShellQuote(dir / "err.txt");
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        const int status = ::pclose(pipe);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read without throwing: a run that crashed mid-line must still
        // report its exit status and standard error to the test.
        // Only a file: a device in its place (/dev/full) reads without end.
        std::ifstream in;
        if (std::filesystem::is_regular_file(tracePath)) in.open(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (parsed.is_discarded()) badTraceLines.push_back(line);
            else trace.push_back(std::move(parsed));
        }
        if (exitCode == 0 && !badTraceLines.empty())
            ADD_FAILURE() << "a clean run left a trace line that is not JSON: " << badTraceLines.front();
    }

    std::string Errors() const {
        std::ifstream in(dir / "err.txt");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<nlohmann::json> Events(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : trace)
            if (line["ev"] == ev) found.push_back(line);
        return found;
    }

    nlohmann::json Summary() const {
        std::istringstream in(out);
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty() && line.front() == '{') last = line;
        return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
    }
};

}  // namespace testing_support
