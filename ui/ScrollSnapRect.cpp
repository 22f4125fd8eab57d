/*
 * Lays cards out at fixed offsets and moves the list so that one of them sits in the middle of the
 * view. Start and Reload run the same sequence: find the scroll view, detach inactive cards,
 * count, place. Placement fills _itemPositions, whose entry k is the list position that centres
 * the k-th active child, so cards added or removed need a Reload before indices match again. Drags
 * and jumps set _lerp and then start Glide, which carries the list to _lerpTo, while ScaleItems
 * sizes the cards by their distance from the centre.
 */
#include "ui/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"

namespace {
// Glide moves at most SnapSpeed per step, so this sets its pace: 10 units at 240 steps a second is
// 2400 units a second.
constexpr double GlideStep = 1.0 / 240.0;
constexpr double CoastStep = 1.0 / 120.0;

Vector2 CentreOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

float SquaredDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void ScrollSnapRect::Start() {
    _scalingDist = static_cast<float>(Screen::Width()) / 48.0f;
    if (!FindScrollView()) return;
    _lerp = false;
    DetachInactiveItems();
    CountItems();
    if (_itemCount == 0) return;
    const auto items = ActiveItems();
    _rectSize = items.front()->Size().x;
    SetItemPositions();
    LerpToItem(std::clamp(StartingItem, 0, _itemCount - 1), false);
    ScaleItems();
}

// Fetches the scroll view and prepares its content. Reload calls it again each time, so every step
// must bear repeating. False means there is no scroll view or no content, and callers stop there.
bool ScrollSnapRect::FindScrollView() {
    if (!_scrollRectComponent) {
        ScrollView* scroll = GetComponent<ScrollView>();
        if (!scroll) scroll = GetComponentInChildren<ScrollView>(true);
        _scrollRectComponent = scroll;
    }
    ScrollView* scroll = _scrollRectComponent.Get();
    if (!scroll || !scroll->Content()) return false;
    _container = scroll->Content();
    // The carousel places the cards and keeps the list in range itself.
    scroll->SetMovementType(ScrollView::MovementType::Unrestricted);
    if (auto* layout = _container->GetComponent<LayoutGroup>()) layout->SetEnabled(false);
    _horizontal = scroll->Horizontal() || !scroll->Vertical();
    // The content hangs from the viewport's centre line, centred on its own middle, so a list
    // position of minus a card's offset puts that card in the middle of the view.
    RectTransform& content = *_container.Get();
    if (_horizontal)
        content.SetAnchors({0.5f, 0}, {0.5f, 1});
    else
        content.SetAnchors({0, 0.5f}, {1, 0.5f});
    content.SetPivot({0.5f, 0.5f});
    const Vector2 size = content.SizeDelta();
    content.SetSizeDelta(_horizontal ? Vector2{size.x, 0} : Vector2{0, size.y});
    return true;
}

// The order of the result is what card indices refer to. Objects waiting to be destroyed can still
// be children, so they are left out here.
std::vector<RectTransform*> ScrollSnapRect::ActiveItems() const {
    std::vector<RectTransform*> out;
    RectTransform* container = _container.Get();
    if (!container) return out;
    for (Transform* child : container->GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf() || object.IsDestroyPending()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void ScrollSnapRect::CountItems() {
    _itemCount = static_cast<int>(ActiveItems().size());
}

// Drops cards that are themselves switched off from the container. ScaleItems calls this too, so a
// card deactivated while listed loses its parent and must be added again to come back.
void ScrollSnapRect::DetachInactiveItems() {
    RectTransform* container = _container.Get();
    if (!container) return;
    const std::vector<Transform*> children = container->GetTransform().Children();
    for (Transform* child : children)
        if (!child->GetGameObject().ActiveSelf()) child->SetParent(nullptr, false);
}

Vector2 ScrollSnapRect::ListPosition() const {
    RectTransform* container = _container.Get();
    return container ? container->AnchoredPosition() : Vector2{};
}

void ScrollSnapRect::SetListPosition(Vector2 position) {
    if (RectTransform* container = _container.Get()) container->SetAnchoredPosition(position);
}

// Places the cards symmetrically about the content's middle and records each negated offset as a
// list position. With three cards 300 wide the pitch is 450 and the length 1350, so horizontal
// offsets are -450, 0 and 450, and list positions 450, 0 and -450. Vertical lists start at the
// top, with offset 450 first.
void ScrollSnapRect::SetItemPositions() {
    if (_itemCount <= 0) return;
    try {
        EngineLog::Info("## Setting positions item count : " + std::to_string(_itemCount));
        RectTransform* container = _container.Get();
        if (!container) return;
        _pitch = static_cast<int>(std::floor(_rectSize * 1.5f));
        const int p = _pitch;
        const int length = _itemCount * p;
        container->SetSizeWithCurrentAnchors(
            _horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
            static_cast<float>(length));
        _itemPositions.clear();
        int k = 0;
        for (RectTransform* item : ActiveItems()) {
            const int along = _horizontal ? p * k + p / 2 - length / 2 : length / 2 - p / 2 - p * k;
            const Vector2 at =
                _horizontal ? Vector2{static_cast<float>(along), 0} : Vector2{0, static_cast<float>(along)};
            item->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            item->SetAnchoredPosition(at);
            _itemPositions.push_back(-at);
            ++k;
        }
        _currentItem = std::clamp(_currentItem, 0, _itemCount - 1);
        // A reload stays on the current card, clamped above in case the list got shorter;
        // otherwise StartingItem decides.
        const int starting = _reloading ? _currentItem : std::clamp(StartingItem, 0, _itemCount - 1);
        // The flag is static: the first carousel laid out uses it up for the others.
        if (IsFirstLoad) {
            IsFirstLoad = false;
            StartRoutine(OpeningGlide(starting));
        } else {
            _currentItem = starting;
            _lerpTo = _itemPositions[static_cast<std::size_t>(starting)];
            SetListPosition(_lerpTo);
        }
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("## Error setting position: ") + e.what());
    }
}

// Starts the list on card 4, or on the last one in a shorter list, and glides to startingItem at a
// raised SnapSpeed. The old speed returns after about 0.47 seconds, overwriting a value set
// meanwhile.
Routine ScrollSnapRect::OpeningGlide(int startingItem) {
    const float saved = SnapSpeed;
    SnapSpeed = 25;
    co_await Wait::Realtime(0.01);
    if (!_itemPositions.empty()) {
        const std::size_t from = std::min<std::size_t>(4, _itemPositions.size() - 1);
        SetListPosition(_itemPositions[from]);
    }
    if (startingItem > 0) StartingItem = startingItem;
    co_await Wait::Realtime(0.01);
    LerpToItem(startingItem, false);
    SmoothSnap(startingItem);
    ScaleItems();
    co_await Wait::Realtime(0.45);
    SnapSpeed = saved;
}

// With snap false this only records the target and raises _lerp; the list doesn't move until
// SmoothSnap starts a glide.
void ScrollSnapRect::LerpToItem(int index, bool snap) {
    if (_itemPositions.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_itemPositions.size()) - 1);
    _lerpTo = _itemPositions[static_cast<std::size_t>(index)];
    _lerp = true;
    _currentItem = index;
    if (snap) SmoothSnap(-1);
}

// Stops the running glide first, so two never pull at the list together. Callers raise _lerp
// beforehand, as Glide's moving loop runs only while it is set.
void ScrollSnapRect::SmoothSnap(int forced) {
    if (_glide) StopRoutine(_glide);
    _glide = 0;
    _glide = StartRoutine(Glide(forced));
}

// Waits out a fast flick, picks the target, then steps towards it. A forced index of 0 or more is
// capped at the last card; a negative one means the card nearest once coasting has ended.
Routine ScrollSnapRect::Glide(int forced) {
    ScrollView* scroll = _scrollRectComponent.Get();
    auto speed = [&] {
        if (!scroll) return 0.0f;
        return std::fabs(_horizontal ? scroll->Velocity().x : scroll->Velocity().y);
    };
    if (_itemPositions.empty()) co_return;
    // The list coasts freely, but never past its end cards.
    auto pastTheEnds = [&] {
        const float at = _horizontal ? ListPosition().x : ListPosition().y;
        const Vector2 first = _itemPositions.front(), last = _itemPositions.back();
        const float a = _horizontal ? first.x : first.y, b = _horizontal ? last.x : last.y;
        return at > std::max(a, b) || at < std::min(a, b);
    };
    while (speed() > VelocityBeforeSnap && !pastTheEnds()) {
        ScaleItems();
        co_await Wait::Realtime(CoastStep);
        // Fetched again after the wait, because the scroll view may have gone meanwhile.
        scroll = _scrollRectComponent.Get();
    }
    if (_itemPositions.empty()) co_return;
    const int last = static_cast<int>(_itemPositions.size()) - 1;
    const int target = forced >= 0 ? std::min(forced, last) : GetNearestItem();
    _lerpTo = _itemPositions[static_cast<std::size_t>(target)];
    // From here the glide alone moves the list.
    if (scroll) scroll->StopMovement();
    while (_lerp) {
        ScaleItems();
        const Vector3 next = Vector3::MoveTowards(Vector3(ListPosition()), Vector3(_lerpTo), SnapSpeed);
        SetListPosition(next.XY());
        // Both sides are squared: 0.25 lands the list once it is within half a unit.
        if (SquaredDistance(next.XY(), _lerpTo) < SnapDelta) {
            SetListPosition(_lerpTo);
            _lerp = false;
            if ((scroll = _scrollRectComponent.Get())) scroll->StopMovement();
            _currentItem = GetNearestItem();
            ScaleItems();
            break;
        }
        co_await Wait::Realtime(GlideStep);
    }
    _glide = 0;
}

// Ties go to the lower index because the comparison is strict. Without positions it answers the
// current card.
int ScrollSnapRect::GetNearestItem() const {
    if (_itemPositions.empty()) return _currentItem;
    const Vector2 at = ListPosition();
    int nearest = _currentItem;
    float best = 0;
    for (std::size_t i = 0; i < _itemPositions.size(); ++i) {
        const float d = SquaredDistance(at, _itemPositions[i]);
        if (i == 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::ScaleItems() {
    DetachInactiveItems();
    ScrollView* scroll = _scrollRectComponent.Get();
    RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!viewport) return;
    const Vector2 centre = CentreOf(*viewport);
    const float unit = DistanceUnit > 0 ? DistanceUnit : 1;
    // Below 1 while UnscaledTime is under a second, which eases the scales in; later they take
    // their target at once.
    const float blend = static_cast<float>(std::min(1.0, Engine::Current().GetClock().UnscaledTime()));
    for (RectTransform* item : ActiveItems()) {
        Transform& t = item->GetTransform();
        const float d = std::min(_scalingDist, Vector2::Distance(CentreOf(*item), centre) / unit);
        if (d < 30) {
            // With the default settings, d = 0 gives 1.85, held to FocusedScale; d = 1 gives about
            // 1.18, used as it is; d = 2 gives 0.85. A gain under 0.1 falls back to DefaultScale,
            // which also catches values below it.
            const float s = DefaultScale + (Divider - d) / std::max(d + Divider, 1e-4f);
            float target = s;
            if (FocusedScale < s)
                target = FocusedScale;
            else if (s - DefaultScale < 0.1f)
                target = DefaultScale;
            const Vector3 now = t.LocalScale();
            t.SetLocalScale({Mathf::Lerp(now.x, target, blend), Mathf::Lerp(now.y, target, blend), 1});
        } else {
            t.SetLocalScale({DefaultScale, DefaultScale, 1});
        }
    }
}

// The sign makes positive travel mean a lower index on both axes, as OnEndDrag expects.
float ScrollSnapRect::AlongAxis(Vector2 screen) const {
    return _horizontal ? screen.x : -screen.y;
}

void ScrollSnapRect::OnBeginDrag(UIPointerEvent& event) {
    _lerp = false;
    if (_glide) StopRoutine(_glide);
    _glide = 0;
    // From where the finger went down: the drag itself only begins past the drag threshold.
    _dragStartX = AlongAxis(event.pressPosition);
    // OnEndDrag compares against this to see whether the drag alone already changed cards.
    _currentItem = GetNearestItem();
}

void ScrollSnapRect::OnDrag(UIPointerEvent&) {
    ScaleItems();
}

void ScrollSnapRect::Update() {
    // Coasting and springing move the list outside the glide too; the focus follows every frame.
    if (_itemCount > 0) ScaleItems();
}

void ScrollSnapRect::OnEndDrag(UIPointerEvent& event) {
    _lerp = true;
    _dragEndX = AlongAxis(event.position);
    ScrollView* scroll = _scrollRectComponent.Get();
    const float speed = scroll ? std::fabs(_horizontal ? scroll->Velocity().x : scroll->Velocity().y) : 0.0f;
    // A flick coasts inside Glide and settles on the nearest card. An empty list goes this way
    // too, since _itemCount - 1 would be no valid index below.
    if (speed >= VelocityBeforeSnap || _itemCount == 0) {
        SmoothSnap(-1);
        return;
    }
    const float moved = _dragEndX - _dragStartX;
    const int nearest = GetNearestItem();
    int target = -1;  // none: the nearest card
    // From card 2, a travel of 40 goes to card 1 if 2 is still nearest; if the drag already
    // brought 1 to the middle, the target stays 1 instead of skipping to 0. The clamps hold at the
    // end cards.
    if (moved > SwipeThreshold)
        target = std::max(0, nearest == _currentItem ? nearest - 1 : nearest);
    else if (moved < -SwipeThreshold)
        target = std::min(_itemCount - 1, nearest == _currentItem ? nearest + 1 : nearest);
    SmoothSnap(target);
}

void ScrollSnapRect::JumpTo(int index) {
    if (_itemCount <= 0 || _itemPositions.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_itemPositions.size()) - 1);
    // Glide chooses its own target, so the index has to go to SmoothSnap as well.
    LerpToItem(index, false);
    SmoothSnap(index);
}

int ScrollSnapRect::IndexOf(const GameObject& card) const {
    int k = 0;
    for (RectTransform* item : ActiveItems()) {
        if (&item->GetGameObject() == &card) return k;
        ++k;
    }
    return -1;
}

bool ScrollSnapRect::NeedsScrollToCenter(GameObject& card) {
    const int index = IndexOf(card);
    if (index < 0 || index == GetNearestItem()) return false;
    JumpTo(index);
    return true;
}

void ScrollSnapRect::ItemSelected(GameObject& card) {
    NeedsScrollToCenter(card);
}

void ScrollSnapRect::Reload(bool resize) {
    try {
        if (!FindScrollView()) return;
        // Read before SetItemPositions, which clears the flag; the opening glide does its own
        // scaling.
        const bool firstLayout = IsFirstLoad;
        if (resize) {
            const auto items = ActiveItems();
            if (!items.empty()) {
                EngineLog::Info("## Resizing the items");
                _rectSize = items.front()->Size().x;
            }
        }
        EngineLog::Info("## Setting positions");
        _reloading = true;
        DetachInactiveItems();
        CountItems();
        EngineLog::Info("## _itemCount---- " + std::to_string(_itemCount));
        SetItemPositions();
        if (!firstLayout) {
            EngineLog::Info("## Scaling items");
            ScaleItems();
        }
        _reloading = false;
        if (resize) StartRoutine(ReloadAgain());
    } catch (const std::exception& e) {
        _reloading = false;
        EngineLog::Error(std::string("Failed to reload the items: ") + e.what());
    }
}

Routine ScrollSnapRect::ReloadAgain() {
    // Sizes settle after a frame or two of layout; lay out once more with them.
    co_await Wait::Realtime(0.25);
    // False ends the chain, as only a resizing reload starts this routine.
    Reload(false);
}
