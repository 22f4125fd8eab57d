#include <cstdlib>

// Linked into every test program: the XDG data and settings folders point into the build, so no
// test (nor a game it starts) can touch the player's own data or settings. A test that needs
// other values sets them itself.
namespace {
struct TestHome {
    TestHome() {
        setenv("XDG_DATA_HOME", RUMMY_TEST_HOME "/data", 1);
        setenv("XDG_CONFIG_HOME", RUMMY_TEST_HOME "/config", 1);
    }
} const testHome;
}  // namespace
