/*
 * Measures the children that take part, then gives each a size and a place along one axis with a
 * running cursor. Arrange first fits the group's own rectangle if asked, using PreferredLength,
 * then reads that rectangle and works out the sizes before placing anything, since alignment needs
 * their total. Making, waking and destroying groups also keeps a shared count and the layout
 * versions up to date.
 */
#include "engine/widgets/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace {

// Children left out here take up neither length nor a gap.
std::vector<RectTransform*> LaidOutChildren(const Transform& transform) {
    std::vector<RectTransform*> out;
    for (Transform* child : transform.Children())
        if (child->GetGameObject().ActiveSelf() && !child->GetGameObject().IsDestroyPending())
            if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) out.push_back(rect);
    return out;
}

float AlignOffset(LayoutGroup::Align align, float free) {
    // Children that overflow stay at the start edge, whatever the alignment. With 40 free, Center
    // gives 20 and End gives 40.
    if (free <= 0) return 0;
    switch (align) {
        case LayoutGroup::Align::Start:
            return 0;
        case LayoutGroup::Align::Center:
            return free * 0.5f;
        case LayoutGroup::Align::End:
            return free;
    }
    return 0;
}

}  // namespace

// A canvas that had no group must walk its widgets again to let this one place its children.
LayoutGroup::LayoutGroup(Axis axis) : _axis(axis) {
    RectTransform::NoteLayoutChange();
}
LayoutGroup::~LayoutGroup() {
    RectTransform::NoteLayoutChange();
    // Only a group that woke was counted, so one destroyed before waking must not lower the count.
    if (_counted) --s_awake;
}

void LayoutGroup::Awake() {
    if (_counted) return;
    _counted = true;
    ++s_awake;
}

float LayoutGroup::PreferredLength() const {
    const bool horizontal = _axis == Axis::Horizontal;
    const auto children = LaidOutChildren(GetTransform());
    float length = horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    for (const RectTransform* child : children) length += horizontal ? child->Size().x : child->Size().y;
    // Gaps lie only between children: three of length 30, spacing 5 and padding 10 at both ends
    // need 20 + 90 + 10 = 120.
    if (children.size() > 1) length += _spacing * static_cast<float>(children.size() - 1);
    return length;
}

void LayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const bool horizontal = _axis == Axis::Horizontal;
    // Must come before GetRect below, so the children are laid out in the new length.
    if (_fitContent)
        self->SetSizeWithCurrentAnchors(
            horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, PreferredLength());
    const auto children = LaidOutChildren(GetTransform());
    if (children.empty()) return;

    const Rect r = self->GetRect();
    const float innerAlong =
        horizontal ? r.width - _padding.left - _padding.right : r.height - _padding.top - _padding.bottom;
    const float innerAcross =
        horizontal ? r.height - _padding.top - _padding.bottom : r.width - _padding.left - _padding.right;
    const float gaps = _spacing * static_cast<float>(children.size() - 1);
    // The empty case has returned, so this never divides by zero. Length 200 with spacing 10 and
    // three children gives (200 - 20) / 3 = 60 each.
    const float shared = (innerAlong - gaps) / static_cast<float>(children.size());

    std::vector<Vector2> sizes;
    float total = gaps;
    for (RectTransform* child : children) {
        Vector2 size = child->Size();
        if (_forceExpand) (horizontal ? size.x : size.y) = shared;
        if (_controlAcross) (horizontal ? size.y : size.x) = innerAcross;
        sizes.push_back(size);
        total += horizontal ? size.x : size.y;
    }

    // Children hang from the group's upper-left corner; the cursor runs right or down.
    float cursor = AlignOffset(_alongAlign, innerAlong - total);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Vector2 size = sizes[i];
        const Vector2 pivot = child->Pivot();
        // SetAnchors keeps the old anchored position, so the new one is written last.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(size);
        float left, top;  // of the child, from the group's upper-left corner
        if (horizontal) {
            left = _padding.left + cursor;
            top = _padding.top + AlignOffset(_acrossAlign, innerAcross - size.y);
            cursor += size.x + _spacing;
        } else {
            top = _padding.top + cursor;
            left = _padding.left + AlignOffset(_acrossAlign, innerAcross - size.x);
            cursor += size.y + _spacing;
        }
        // Places the pivot, not the corner, and negates y because y points up: top 10, height 40
        // and pivot 0.5 give -30.
        child->SetAnchoredPosition({left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)});
    }
}
