/*
 * Keeps the two links through which the game flow reaches the table screen and the panels. While
 * none is registered, callers get a shared object of the base class, so they can call through the
 * reference without a null test.
 */
#include "table/TableLinksRummy.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"

namespace table {

namespace {
ITableScreenRummy* g_screen = nullptr;
ITablePanelsRummy* g_panels = nullptr;
}  // namespace

Vector2 ITableScreenRummy::GetScreenDimen() {
    Vector2 size{21.333f, 12.0f};
    if (Camera* camera = Camera::Main()) size = camera->VisibleSize();
    if (size.x < size.y) std::swap(size.x, size.y);
    return size;
}

void ITableScreenRummy::ArrangeShuffledDeck() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    const Vector3 place = ShuffledDeckPosition();
    int i = 0;
    for (Card* card : game->Context().Cards.GetShuffleDeck()) {
        if (CardViewRummy* view = CardViewRummy::Of(card)) {
            view->StopMoves();
            view->SetFace(false);
            // Each card lies 0.004 above the one before and sorts one step higher, so the last in
            // the list is on top; the card at i = 50 is raised by 0.2.
            view->GetTransform().SetPosition({place.x, place.y + 0.004f * static_cast<float>(i), place.z});
            view->GetTransform().SetLocalScale({1, 1, 1});
            view->SetSortingOrder(i);
        }
        ++i;
    }
}

ITableScreenRummy& TableLinksRummy::Screen() {
    static ITableScreenRummy none;
    return g_screen ? *g_screen : none;
}

ITablePanelsRummy& TableLinksRummy::Panels() {
    static ITablePanelsRummy none;
    return g_panels ? *g_panels : none;
}

void TableLinksRummy::SetScreen(ITableScreenRummy* screen) {
    g_screen = screen;
}
// Clears only the caller's own link: a new screen may register before the old one is destroyed,
// and must stay linked.
void TableLinksRummy::ClearScreen(const ITableScreenRummy* screen) {
    if (g_screen == screen) g_screen = nullptr;
}
void TableLinksRummy::SetPanels(ITablePanelsRummy* panels) {
    g_panels = panels;
}
void TableLinksRummy::ClearPanels(const ITablePanelsRummy* panels) {
    if (g_panels == panels) g_panels = nullptr;
}

}  // namespace table
