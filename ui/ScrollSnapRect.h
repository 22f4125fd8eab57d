#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/widgets/UIPointerEvent.h"

class GameObject;
class RectTransform;
class ScrollView;

// Turns a scroll view of equal-width cards into a carousel: the cards sit at a pitch of 1.5 card
// widths, the list glides to the card nearest the centre after every drag, the card in focus is
// drawn larger, and callers can jump to a card. Put it on the scroll view's object, after the
// scroll view (both receive the drags; the scroll view measures the flick first).
class ScrollSnapRect final : public Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    int StartingItem = 0;
    float SnapSpeed = 10;  // largest list move per glide step
    float FocusedScale = 1.25f;
    float DefaultScale = 0.85f;
    float Divider = 2;        // shapes the scale curve: larger keeps more cards enlarged
    float SnapDelta = 0.25f;  // squared distance under which a glide lands
    float VelocityBeforeSnap = 400;
    // Canvas units per unit of distance in the scale curve (the table camera shows 12 world units
    // over the 1080 units of the canvas height).
    float DistanceUnit = 90;
    // Pointer travel (pixels) that turns a slow drag into a step to the neighbouring card.
    static constexpr float SwipeThreshold = 32;
    // The next layout is the run's first: it plays the opening glide.
    static inline bool IsFirstLoad = true;

    void Reload(bool resize);
    // Clamped to the cards; glides there.
    void JumpTo(int index);
    void ItemSelected(GameObject& card);
    // As ItemSelected; true when a glide was started.
    bool NeedsScrollToCenter(GameObject& card);
    int GetNearestItem() const;
    void LerpToItem(int index, bool snap);

    int CurrentItem() const { return _currentItem; }
    int ItemCount() const { return _itemCount; }
    bool Horizontal() const { return _horizontal; }
    int Pitch() const { return _pitch; }
    const std::vector<Vector2>& ItemPositions() const { return _itemPositions; }
    bool IsGliding() const { return _lerp; }
    Vector2 ListPosition() const;
    ScrollView* GetScrollView() const { return _scrollRectComponent.Get(); }

    void OnBeginDrag(UIPointerEvent& event) override;
    void OnDrag(UIPointerEvent& event) override;
    void OnEndDrag(UIPointerEvent& event) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool FindScrollView();
    void CountItems();
    void SetItemPositions();
    void ScaleItems();
    void DetachInactiveItems();
    void SmoothSnap(int forced);
    void SetListPosition(Vector2 position);
    float AlongAxis(Vector2 screen) const;
    int IndexOf(const GameObject& card) const;
    std::vector<RectTransform*> ActiveItems() const;
    Routine Glide(int forced);
    Routine OpeningGlide(int startingItem);
    Routine ReloadAgain();

    WeakRef<ScrollView> _scrollRectComponent;
    WeakRef<RectTransform> _container;
    float _rectSize = 0;
    int _pitch = 0;
    float _dragStartX = 0;
    float _dragEndX = 0;
    bool _horizontal = true;
    int _itemCount = 0;
    int _currentItem = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _itemPositions;
    float _scalingDist = 40;
    bool _reloading = false;
    RoutineId _glide = 0;
};
