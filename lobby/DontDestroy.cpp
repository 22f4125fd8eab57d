/*
 * Hands its own object to DontDestroyOnLoad when it awakes.
 */
#include "lobby/DontDestroy.h"

#include "engine/core/Engine.h"

void DontDestroy::Awake() {
    DontDestroyOnLoad(GetGameObject());
}
