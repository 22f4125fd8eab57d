/*
 * Parses the command line, answers help, version and bad options itself (the last with exit code
 * 2), and otherwise returns whatever RunGame gives as the exit code.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/Launcher.h"
#include "engine/render/Platform.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error, help;
    if (!ParseAppOptions(argc, argv, options, error, &help)) {
        std::cerr << "rummy: " << error << "\nTry 'rummy --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << help;
        return 0;
    }
    if (options.version) {
        std::cout << "rummy " << Platform::Version() << "\n";
        return 0;
    }
    return RunGame(options);
}
