#include "app/HeadlessRunner.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/Script.h"
#include "engine/data/LoadError.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors) {
    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            errors << "volley: cannot read the script '" << options.script << "'\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = ParseScript(text.str(), options.script, error);
        if (!parsed) {
            errors << "volley: " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }

    try {
        GameSession session(options, errors);
        session.Start();
        g_quit = 0;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);

        size_t next = 0;
        bool quit = false;
        while (!quit && !g_quit) {
            const double now = session.context().time().UnscaledTime();
            if (options.seconds && now + 1e-9 >= *options.seconds) break;
            // Taps due by the end of the coming frame go into it; a quit
            // ends the run once its time has been reached.
            while (next < script.size() && script[next].time <= now + options.dt + 1e-9) {
                const ScriptCommand& c = script[next];
                if (c.kind == ScriptCommand::Kind::Quit) {
                    if (now + 1e-9 >= c.time) quit = true;
                    break;
                }
                ++next;
                float x = c.x, y = c.y;
                if (c.kind == ScriptCommand::Kind::TapObject && !session.CentreOf(c.object, x, y)) {
                    errors << "volley: " << options.script << ":" << c.line << ": no UI object named '" << c.object
                           << "' in the scene at " << now << " s\n";
                    continue;
                }
                session.Tap(x, y);
            }
            if (quit) break;
            session.Frame(options.dt);
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        out << session.Summary() << "\n";
        out.flush();
    } catch (const engine::data::LoadError& e) {
        errors << "volley: level data: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        errors << "volley: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
