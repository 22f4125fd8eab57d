/*
 * Puts a small coloured plate with a text above a bot's seat, used when hands are revealed. Build
 * makes the badge once, hidden; SetScore and SetWinText choose the words and both go through
 * ShowOn, which places, colours and reveals it. Hide only deactivates the object, so the last text
 * stays readable through ShownText.
 */
#include "table/ScoreSetterInProfilePicRummy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"
#include "rules/RummyContext.h"
#include "table/GameManagerRummy.h"
#include "table/PlayerRummy.h"
#include "table/ResultsPicturesRummy.h"

namespace table {

namespace {
const Color kWinPlate = Color::FromRgba8(46, 160, 84);
const Color kLossPlate = Color::FromRgba8(122, 28, 38);
}  // namespace

ScoreSetterInProfilePicRummy& ScoreSetterInProfilePicRummy::Build(Transform& parent, int index) {
    ResultsPicturesRummy::RegisterAll();
    SceneManager& scenes = Engine::Current().Scenes();
    GameObject& badge = scenes.CreateObject("PointsBadge" + std::to_string(index), &parent);
    auto& setter = badge.AddComponent<ScoreSetterInProfilePicRummy>();
    GameObject& plate = scenes.CreateObject("plate", &badge.GetTransform());
    setter.Plate = &plate.AddComponent<SpriteRenderer>();
    setter.Plate->SetSprite(ResultsPicturesRummy::kBadge);
    setter.Plate->SetSize(Vector2{1.3f, 0.62f});
    setter.Plate->SetSortingOrder(kSortingOrder);
    GameObject& text = scenes.CreateObject("ScoreValText", &badge.GetTransform());
    setter.ScoreValText = &text.AddComponent<TextMeshRenderer>();
    setter.ScoreValText->SetFontSize(0.38f);
    setter.ScoreValText->SetBold(true);
    setter.ScoreValText->SetColor(Color::White());
    // One above the plate's order, 61 over 60, so the plate never covers the words.
    setter.ScoreValText->SetSortingOrder(kSortingOrder + 1);
    badge.SetActive(false);
    return setter;
}

void ScoreSetterInProfilePicRummy::ShowOn(PlayerRummy& seat, const std::string& text, bool winner) {
    // Leaves before anything is touched, so a call for the human keeps the badge's earlier place,
    // text and visibility.
    if (seat.IsHuman()) return;
    const Vector3 at = seat.GetTransform().Position();
    // The place is taken from the seat at the moment of the call: a seat at y 2.0 puts the badge
    // at 3.15. A seat that moves later needs another call.
    GetTransform().SetPosition({at.x, at.y + kOffsetY, at.z});
    if (ScoreValText) ScoreValText->SetText(text);
    if (Plate) Plate->SetColor(winner ? kWinPlate : kLossPlate);
    GetGameObject().SetActive(true);
}

void ScoreSetterInProfilePicRummy::SetScore(PlayerRummy& thisPlayer) {
    const HandRummy& hand = thisPlayer.Hand;
    // The Indian variant shows the hand's playerPoint, the other variants its CurrentRoundScore.
    // Both get the loss plate, as only SetWinText passes true for the winner.
    const bool indian = GameManagerRummy::CountryGameType == GameVariantRummy::Indian;
    ShowOn(thisPlayer, std::to_string(indian ? hand.playerPoint : hand.CurrentRoundScore), false);
}

void ScoreSetterInProfilePicRummy::SetWinText(PlayerRummy& thisPlayer) {
    ShowOn(thisPlayer, "Show", true);
}

void ScoreSetterInProfilePicRummy::Hide() {
    GetGameObject().SetActive(false);
}

bool ScoreSetterInProfilePicRummy::IsShown() const {
    return GetGameObject().ActiveSelf();
}

const std::string& ScoreSetterInProfilePicRummy::ShownText() const {
    static const std::string none;
    // The result is a reference, so a badge without a text returns a static empty string that
    // outlives the call.
    return ScoreValText ? ScoreValText->GetText() : none;
}

}  // namespace table
