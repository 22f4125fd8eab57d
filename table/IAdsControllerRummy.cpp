/*
 * Holds a single non-owning pointer to the registered controller, with a shared do-nothing object
 * standing in while it is null.
 */
#include "table/IAdsControllerRummy.h"

namespace table {

namespace {
IAdsControllerRummy* g_controller = nullptr;
}  // namespace

IAdsControllerRummy& IAdsControllerRummy::Current() {
    static IAdsControllerRummy none;
    return g_controller ? *g_controller : none;
}

void IAdsControllerRummy::SetCurrent(IAdsControllerRummy* controller) {
    g_controller = controller;
}

void IAdsControllerRummy::ClearCurrent(const IAdsControllerRummy* controller) {
    // A late clear from a replaced controller leaves its successor registered.
    if (g_controller == controller) g_controller = nullptr;
}

}  // namespace table
