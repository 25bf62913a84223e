#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// Runs the built `volley` executable headless in a scratch directory and
// collects what it prints and traces.
class VolleyRun {
public:
    std::filesystem::path dir;
    int exitCode = -1;
    std::string out;
    std::vector<nlohmann::json> trace;

    explicit VolleyRun(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("volley-run-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "save");
    }
    ~VolleyRun() { std::filesystem::remove_all(dir); }

    void Script(const std::string& text) { std::ofstream(dir / "script.txt") << text; }

    // Runs with --headless, the shipped data, a fresh save directory, the
    // script (if written) and a trace, plus `extra` options.
    void Run(const std::string& extra) {
        std::string command = std::string(VOLLEY_BINARY) + " --headless --data " + VOLLEY_SHIPPED_DATA_DIR +
                              " --save-dir " + (dir / "save").string() + " --trace " + (dir / "trace.jsonl").string();
        if (std::filesystem::exists(dir / "script.txt")) command += " --script " + (dir / "script.txt").string();
        command += " " + extra + " 2>" + (dir / "err.txt").string();
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        const int status = ::pclose(pipe);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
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
