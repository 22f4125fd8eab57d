#include "engine/render/Renderer2D.h"

#include <algorithm>

#include "engine/core/Camera.h"

namespace {
std::vector<Renderer2D*>& List() {
    static std::vector<Renderer2D*> list;
    return list;
}
}  // namespace

Vector3 WorldView::WorldToScreen(Vector3 world) const {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Renderer2D::~Renderer2D() { Unlist(); }

const std::vector<Renderer2D*>& Renderer2D::Enabled() { return List(); }

void Renderer2D::OnEnable() {
    if (!_listed) {
        List().push_back(this);
        _listed = true;
    }
}

void Renderer2D::OnDisable() { Unlist(); }

void Renderer2D::Unlist() {
    if (!_listed) return;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _listed = false;
}
