/*
 * Turns the command line into options, plays the games they ask for and prints the figures as text
 * or as one line of JSON. Parsing comes first, so a bad line or a request for help ends the
 * program before a simulator is built.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/rummy-sim/SimOptions.h"
#include "tools/rummy-sim/Simulator.h"

// rummy-sim: whole games through the table, checked after every turn. Exit code 0 when no
// check failed, 1 when one did, 2 for a bad command line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptions options;
    std::string error;
    if (!sim::ParseSimOptions(args, options, error)) {
        std::cerr << "rummy-sim: " << error << "\nTry 'rummy-sim --help'.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << sim::SimHelp();
        return 0;
    }
    sim::Simulator simulator(options);
    // The result is a reference into simulator, so it holds only while simulator lives, here to
    // the end of main.
    const sim::SimResult& result = simulator.Run();
    if (options.Json) {
        Json out = result.ToJson();
        // SimResult knows nothing of the options, so they are added here, for JSON output only.
        out["options"] = {{"seats", options.Seats},
                          {"variant", options.Nepali ? "nepali" : "indian"},
                          {"packs", options.Packs},
                          {"jokers", options.Jokers},
                          {"seed", options.Seed},
                          {"rate", options.Rate},
                          {"max_turns", options.MaxTurns},
                          {"speed", options.Speed},
                          {"restore_every", options.RestoreEvery}};
        std::cout << out.dump() << "\n";
    } else {
        std::cout << result.ToText();
    }
    return result.Violations.empty() ? 0 : 1;
}
