#pragma once

#include "engine/core/SceneInstance.h"

// Base of the scene's one-of-a-kind components: GetInstance() answers the stored instance, or the
// first object of type T found in the loaded scenes (inactive ones too), which is then stored.
//
//   class GameManagerRummy : public Component, public Singleton<GameManagerRummy> { ... };
template <typename T>
class Singleton : public SceneInstance<T> {};
