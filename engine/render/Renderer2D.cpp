#include "engine/render/Renderer2D.h"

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
    if (_listedAt != kNotListed) return;
    auto& list = List();
    _listedAt = list.size();
    list.push_back(this);
}

void Renderer2D::OnDisable() { Unlist(); }

void Renderer2D::Unlist() {
    if (_listedAt == kNotListed) return;
    // The list has no order (the draw pass sorts it): the last one takes this one's place, so a
    // scene's teardown does not scan the list once per renderer.
    auto& list = List();
    Renderer2D* last = list.back();
    list[_listedAt] = last;
    last->_listedAt = _listedAt;
    list.pop_back();
    _listedAt = kNotListed;
}
