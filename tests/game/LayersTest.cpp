#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layers are read from the folder tree: these tests read every include of
// engine/, game/ and app/ so that an arrow against the layers fails the suite
// where it is written, not later when someone tries to lift a folder out.
namespace {

const std::filesystem::path Root = std::filesystem::path(VOLLEY_SHIPPED_DATA_DIR).parent_path();

struct Include {
    std::string file;    // the including file, from the repository root
    int line = 0;
    std::string target;  // the included path as written
};

std::string Describe(const Include& inc) {
    return inc.file + ":" + std::to_string(inc.line) + ": #include \"" + inc.target + "\"";
}

std::vector<Include> ReadIncludes(const std::vector<std::string>& tops) {
    static const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> found;
    for (const std::string& top : tops) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (std::regex_search(text, m, directive))
                    found.push_back({std::filesystem::relative(entry.path(), Root).generic_string(), number, m[1]});
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Include& a, const Include& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return found;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "game/enemies/statemachine/X.h" -> "game/enemies"; a file right under game/ is the "game" node.
std::string GameFolder(const std::string& path) {
    if (!StartsWith(path, "game/")) return {};
    const auto slash = path.find('/', 5);
    return slash == std::string::npos ? "game" : path.substr(0, slash);
}

// Every strongly connected set of two or more game/ folders, each with the
// include lines that run between its members.
std::vector<std::pair<std::set<std::string>, std::vector<Include>>> FolderCycles(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> arrows;
    for (const Include& inc : includes) {
        const std::string from = GameFolder(inc.file), to = GameFolder(inc.target);
        if (from.empty() || to.empty() || from == to) continue;
        arrows[from].insert(to);
        arrows[to];
    }
    // Tarjan's algorithm; the graph has a dozen nodes, so recursion is fine.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> components;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : arrows[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        if (component.size() > 1) components.push_back(component);
    };
    for (const auto& [v, _] : arrows)
        if (!index.count(v)) visit(v);

    std::vector<std::pair<std::set<std::string>, std::vector<Include>>> cycles;
    for (const auto& component : components) {
        std::vector<Include> ties;
        for (const Include& inc : includes) {
            const std::string from = GameFolder(inc.file), to = GameFolder(inc.target);
            if (from != to && component.count(from) && component.count(to)) ties.push_back(inc);
        }
        cycles.emplace_back(component, ties);
    }
    return cycles;
}

std::string CycleReport(const std::vector<Include>& includes) {
    std::ostringstream out;
    for (const auto& [folders, ties] : FolderCycles(includes)) {
        out << "game/ folders that include each other in a cycle:";
        for (const std::string& f : folders) out << " " << f << "/";
        out << "\n";
        for (const Include& inc : ties) out << "  " << Describe(inc) << "\n";
    }
    return out.str();
}

std::string Offending(const std::vector<Include>& includes, const std::function<bool(const Include&)>& wrong) {
    std::ostringstream out;
    for (const Include& inc : includes)
        if (wrong(inc)) out << "  " << Describe(inc) << "\n";
    return out.str();
}

TEST(Layers, TheSourceTreeIsRead) {
    const auto includes = ReadIncludes({"engine", "game", "app"});
    const auto fromGame = std::count_if(includes.begin(), includes.end(),
                                        [](const Include& inc) { return StartsWith(inc.file, "game/"); });
    EXPECT_GT(fromGame, 100) << "too few includes read under " << Root << "; the checks below would pass on nothing";
}

TEST(Layers, NoTwoGameFoldersIncludeEachOtherInACycle) {
    const std::string report = CycleReport(ReadIncludes({"game"}));
    EXPECT_TRUE(report.empty()) << report;
}

TEST(Layers, OnlyFlowIncludesFlow) {
    // flow/ wires a level together from every subsystem; a subsystem that
    // reaches back into it is a cycle in waiting. The type registry at the top
    // of game/ names every type, flow's included.
    const std::string report = Offending(ReadIncludes({"game"}), [](const Include& inc) {
        return StartsWith(inc.target, "game/flow/") && !StartsWith(inc.file, "game/flow/") &&
               GameFolder(inc.file) != "game";
    });
    EXPECT_TRUE(report.empty()) << "includes of game/flow/ from outside it:\n" << report;
}

TEST(Layers, EngineIncludesNeitherGameNorApp) {
    const std::string report = Offending(ReadIncludes({"engine"}), [](const Include& inc) {
        return StartsWith(inc.target, "game/") || StartsWith(inc.target, "app/");
    });
    EXPECT_TRUE(report.empty()) << "engine/ includes the game or the executables:\n" << report;
}

TEST(Layers, GameDoesNotIncludeApp) {
    const std::string report =
        Offending(ReadIncludes({"game"}), [](const Include& inc) { return StartsWith(inc.target, "app/"); });
    EXPECT_TRUE(report.empty()) << "game/ includes the executables:\n" << report;
}

// The cycle check itself, on a made-up tree: a loop of three folders is found
// with its include lines, a folder that only hangs below it is left out.
TEST(Layers, ACycleIsReportedWithItsFilesAndLines) {
    const std::vector<Include> includes = {
        {"game/a/A.cpp", 3, "game/b/B.h"},       {"game/b/B.cpp", 4, "game/c/sub/C.h"},
        {"game/c/sub/C.cpp", 5, "game/a/A.h"},   {"game/c/C2.cpp", 6, "game/shared/S.h"},
        {"game/a/A.cpp", 7, "engine/core/X.h"},
    };
    const auto cycles = FolderCycles(includes);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].first, (std::set<std::string>{"game/a", "game/b", "game/c"}));
    const std::string report = CycleReport(includes);
    EXPECT_NE(report.find("game/a/A.cpp:3: #include \"game/b/B.h\""), std::string::npos) << report;
    EXPECT_NE(report.find("game/b/B.cpp:4: #include \"game/c/sub/C.h\""), std::string::npos) << report;
    EXPECT_NE(report.find("game/c/sub/C.cpp:5: #include \"game/a/A.h\""), std::string::npos) << report;
    EXPECT_EQ(report.find("game/shared"), std::string::npos) << report;
}

}  // namespace
