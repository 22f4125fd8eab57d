#include "engine/core/Object.h"

namespace {
std::uint64_t nextInstanceId = 0;
}

Object::Object() : _instanceId(++nextInstanceId) {}

Object::~Object() = default;

std::uint64_t Object::LastInstanceId() {
    return nextInstanceId;
}
