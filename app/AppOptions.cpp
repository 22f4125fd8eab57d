/*
 * Turns the command line into a filled AppOptions. Each option is registered with a handler that
 * checks its own value and writes straight into the caller's struct, and the parser runs the
 * handlers in the order of the arguments. Rules that join two options are checked once the whole
 * line is read, so the order of the arguments does not matter to them. Values that follow from
 * other options are filled in last. A failed run keeps whatever was written before the failure.
 */
#include "app/AppOptions.h"

// The handlers hold a reference to o, so it must outlive every Parse call on p. An option given
// twice runs its handler twice and the later value stays: --table 5 --table 20 plays at 20.
void RegisterAppOptions(CommandLine& p, AppOptions& o) {
    p.Value("data-dir", "DIR", "keep the game's data (preferences, saves) in DIR", [&o](std::string_view v, std::string& e) {
        if (v.empty()) {
            e = "needs a folder";
            return false;
        }
        o.dataDir = std::filesystem::path(std::string(v));
        return true;
    });
    p.Value("seed", "N", "seed of the random source (the same seed plays the same game)", [&o](std::string_view v, std::string& e) {
        // The result is stored first and tested afterwards. The test asks whether a number is
        // present, not whether it is non-zero, so 0 is a valid seed.
        o.seed = CommandLine::ParseUnsigned(v);
        if (!o.seed) e = "expects a whole number, got '" + std::string(v) + "'";
        return o.seed.has_value();
    });
    p.Value("windowed", "WxH", "open a window of W by H points (default 1280x720)", [&o](std::string_view v, std::string& e) {
        o.windowed = CommandLine::ParseSize(v);
        if (!o.windowed) e = "expects a size like 1280x720, got '" + std::string(v) + "'";
        return o.windowed.has_value();
    });
    p.Flag("fullscreen", "fill the screen", [&o] { o.fullscreen = true; });
    p.Flag("headless", "run without a window or sound", [&o] { o.headless = true; });
    p.Value("screenshot", "FILE", "run headless to the moment given by --at, write that frame as PNG, exit",
            [&o](std::string_view v, std::string& e) {
                if (v.empty()) {
                    e = "needs a file name";
                    return false;
                }
                o.screenshot = std::filesystem::path(std::string(v));
                return true;
            });
    p.Value("at", "SECONDS", "virtual time of the --screenshot frame (default 0: the first frame)",
            [&o](std::string_view v, std::string& e) {
                const auto s = CommandLine::ParseSeconds(v);
                if (!s || *s > 86400) {
                    e = "expects seconds from 0 to 86400, got '" + std::string(v) + "'";
                    return false;
                }
                o.screenshotAt = *s;
                // Records that --at was written at all, since --at 0 leaves the same number as the
                // default.
                o.atGiven = true;
                return true;
            });
    p.Value("table", "RATE", "start straight at a table of RATE coins per point (0: practice)",
            [&o](std::string_view v, std::string& e) {
                const auto rate = CommandLine::ParseUnsigned(v);
                // The range is checked on the 64-bit number, before the cast to int could cut it.
                // A rate of 0 passes and still counts as given, because tableRate is an optional.
                if (!rate || *rate > 1000000) {
                    e = "expects coins per point from 0 to 1000000, got '" + std::string(v) + "'";
                    return false;
                }
                o.tableRate = static_cast<int>(*rate);
                return true;
            });
    p.Value("variant", "indian|nepali", "the variant of the --table game (default indian)",
            [&o](std::string_view v, std::string& e) {
                if (v != "indian" && v != "nepali") {
                    e = "expects indian or nepali, got '" + std::string(v) + "'";
                    return false;
                }
                o.nepali = v == "nepali";
                return true;
            });
    p.Value("seats", "N", "with --table: deal at once for N seats (2 to 5), without the starting panel",
            [&o](std::string_view v, std::string& e) {
                const auto n = CommandLine::ParseUnsigned(v);
                if (!n || *n < 2 || *n > 5) {
                    e = "expects 2 to 5 seats, got '" + std::string(v) + "'";
                    return false;
                }
                o.seats = static_cast<int>(*n);
                return true;
            });
    p.Flag("autoplay", "seat 0 plays by itself; headless it runs as fast as it can", [&o] { o.autoplay = true; });
    p.Value("autoplay-games", "N", "with --autoplay: quit after N finished games",
            [&o](std::string_view v, std::string& e) {
                const auto n = CommandLine::ParseUnsigned(v);
                // 0 is refused because autoplayGames uses it to mean no limit.
                if (!n || *n < 1 || *n > 1000000) {
                    e = "expects 1 to 1000000 games, got '" + std::string(v) + "'";
                    return false;
                }
                o.autoplayGames = static_cast<int>(*n);
                return true;
            });
    p.Flag("help", "show this help", [&o] { o.help = true; });
    p.Flag("version", "print the version", [&o] { o.version = true; });
}

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error, std::string* helpText) {
    CommandLine parser;
    RegisterAppOptions(parser, options);
    // Filled before parsing, so the caller has the help text even when the arguments are refused.
    if (helpText) *helpText = parser.Help("rummy", "Indian Rummy against computer players.");
    if (!parser.Parse(argc, argv, error)) return false;
    if (options.fullscreen && options.windowed) {
        error = "--fullscreen and --windowed exclude each other";
        return false;
    }
    if (options.atGiven && !options.screenshot) {
        error = "--at goes with --screenshot";
        return false;
    }
    // Tested before the default rate is filled in below, so --autoplay --seats 3 is refused unless
    // --table is written too.
    if (options.seats && !options.tableRate) {
        error = "--seats goes with --table";
        return false;
    }
    if (options.autoplayGames > 0 && !options.autoplay) {
        error = "--autoplay-games goes with --autoplay";
        return false;
    }
    // Headless autoplay runs on a back-end that draws nothing, so there would be no frame to
    // write.
    if (options.autoplay && options.screenshot) {
        error = "--autoplay and --screenshot exclude each other";
        return false;
    }
    // Makes Launch choose the headless back-end, the one RunGame can save a frame from.
    if (options.screenshot) options.headless = true;
    // The demo plays at a table: straight there (10 coins per point unless --table says).
    if (options.autoplay && !options.tableRate) options.tableRate = 10;
    return true;
}
