#include "engine/core/Object.h"

Object::~Object() = default;
