#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Lines up the active children of its object in a row (Horizontal) or a column (Vertical), with
// padding and spacing, aligned within the rectangle. ControlChildSize stretches the children
// across (and, with ForceExpand, shares the free length along the axis among them). With
// FitContent the group's own rectangle grows or shrinks along the axis to hold the children
// (a list inside a scroll view). Runs every frame before drawing and input.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    // Where the children sit across the axis and, when they do not fill it, along it.
    enum class Align { Start, Center, End };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    explicit LayoutGroup(Axis axis = Axis::Vertical);
    ~LayoutGroup() override;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;

    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis) { _axis = axis; }
    void SetPadding(Padding padding) { _padding = padding; }
    Padding GetPadding() const { return _padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetAlignment(Align along, Align across) {
        _alongAlign = along;
        _acrossAlign = across;
    }
    void SetControlChildSize(bool across, bool forceExpandAlong = false) {
        _controlAcross = across;
        _forceExpand = forceExpandAlong;
    }
    void SetFitContent(bool on) { _fitContent = on; }

    // Places the children now.
    void Arrange();
    // Length the children need along the axis, padding included.
    float PreferredLength() const;

    // Groups that have woken and not yet gone, in every engine. A layout walk visits only shown
    // objects, whose components are all awake: while this is zero it asks no object for a group.
    static int AwakeCount() { return s_awake; }

protected:
    void Awake() override;

private:
    static inline int s_awake = 0;
    bool _counted = false;
    Axis _axis;
    Padding _padding;
    float _spacing = 0;
    Align _alongAlign = Align::Start;
    Align _acrossAlign = Align::Center;
    bool _controlAcross = false;
    bool _forceExpand = false;
    bool _fitContent = false;
};
