/*
 * Forwards each query to the current engine's screen record and stores nothing, so callers see its
 * values as of the call.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

int Screen::Width() {
    return Engine::Current().GetScreen().width;
}
int Screen::Height() {
    return Engine::Current().GetScreen().height;
}
float Screen::Aspect() {
    return Engine::Current().GetScreen().Aspect();
}
Rect Screen::SafeArea() {
    return Engine::Current().GetScreen().safeArea;
}
float Screen::Dpi() {
    return Engine::Current().GetScreen().dpi;
}
