// rummy-hand: the rules engine on the command line, for players checking a hand, testers and
// bug reports. See --help.

#include <iostream>
#include <string>
#include <vector>

#include "tools/rummy-hand/CommandLine.h"
#include "tools/rummy-hand/HandCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        CommandLine cl = CommandLine::Parse(args);
        if (cl.Help) {
            std::cout << CommandLine::HelpText();
            return 0;
        }
        std::cout << HandCommands(cl).Run() << '\n';
        return 0;
    } catch (const BadInput& e) {
        std::cerr << "rummy-hand: " << e.what() << '\n';
        return 2;
    }
}
