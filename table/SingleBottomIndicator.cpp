#include "table/SingleBottomIndicator.h"

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"
#include "rules/ConstantRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/TablePicturesRummy.h"

namespace table {

namespace {
// The add button takes its tap through the world's pointer callbacks.
class RibbonAddButton final : public Component {
public:
    explicit RibbonAddButton(SingleBottomIndicator* ribbon) : _ribbon(ribbon) {}
    void OnPointerClick(const PointerEventData&) override {
        if (_ribbon) _ribbon->AddSelectedCardsToThisGroup();
    }

private:
    SingleBottomIndicator* _ribbon;
};

constexpr float kAddButtonSize = 0.9f;
}  // namespace

void SingleBottomIndicator::Awake() {
    Build();
}

void SingleBottomIndicator::Build() {
    if (_left) return;
    TablePicturesRummy::RegisterAll();
    SceneManager& scenes = Engine::Current().Scenes();
    auto piece = [&](const char* name, const char* picture) {
        GameObject& o = scenes.CreateObject(name, &GetTransform());
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.SetSprite(picture);
        return &sprite;
    };
    _left = piece("left", TablePicturesRummy::kDisc);
    _middle = piece("band", TablePicturesRummy::kWhite);
    _right = piece("right", TablePicturesRummy::kDisc);

    GameObject& label = scenes.CreateObject("label", &GetTransform());
    _text = &label.AddComponent<TextMeshRenderer>();
    _text->SetFontSize(0.42f);
    _text->SetBold(true);
    _text->SetColor(Color::White());

    GameObject& add = scenes.CreateObject("addbutton", &GetTransform());
    add.SetTag("addbutton");
    _addDisc = &add.AddComponent<SpriteRenderer>();
    _addDisc->SetSprite(TablePicturesRummy::kDisc);
    _addDisc->SetSize(Vector2{kAddButtonSize, kAddButtonSize});
    _addDisc->SetColor(Color::FromRgba8(233, 161, 28));
    auto& collider = add.AddComponent<BoxCollider2D>();
    collider.Size = {kAddButtonSize, kAddButtonSize};
    add.AddComponent<RibbonAddButton>(this);
    GameObject& plus = scenes.CreateObject("plus", &add.GetTransform());
    _addPlus = &plus.AddComponent<TextMeshRenderer>();
    _addPlus->SetText("+");
    _addPlus->SetFontSize(0.7f);
    _addPlus->SetBold(true);
    _addPlus->SetColor(Color::White());
    _addButton = &add;
    add.SetActive(false);

    SetIndicatorSortingOrder(kSortingOrder);
    SetWidthOfIndicator(2.25f, _height);
    SetIndicatorColor(ConstantRummy::InvalidGroup);
}

void SingleBottomIndicator::SetIndicatorName(std::string_view name) {
    // A grey ribbon under one or two loose cards needs no words; a red one under three or more
    // cards that make nothing says so, or the player cannot tell why the hand does not count.
    const bool loose = name == ConstantRummy::InvalidGroup && _colorName == ConstantRummy::SingleCardColor;
    const std::string_view label = loose ? std::string_view() : name;
    // A layout names every ribbon again; most keep the name they had.
    if (label == _label) return;
    _label = label;
    if (_text) _text->SetText(_label);
}

void SingleBottomIndicator::SetWidthOfIndicator(float width, float height) {
    // A layout sizes every ribbon again, most as they were.
    if (_sized && width == _width && height == _height) return;
    _sized = true;
    _width = width;
    _height = height;
    const float band = width > height ? width - height : 0;
    if (_middle) _middle->SetSize(Vector2{band, height});
    if (_left) {
        _left->SetSize(Vector2{height, height});
        _left->GetTransform().SetLocalPosition({-band / 2, 0, 0});
    }
    if (_right) {
        _right->SetSize(Vector2{height, height});
        _right->GetTransform().SetLocalPosition({band / 2, 0, 0});
    }
    // The label sits in the lower half, below the cards' corner indices; the add button rides
    // on the right end where the finger finds it.
    if (_text) _text->GetTransform().SetLocalPosition({0, -0.22f, 0});
    if (_addButton) _addButton->GetTransform().SetLocalPosition({width / 2 - kAddButtonSize * 0.55f, 0.2f, 0});
}

void SingleBottomIndicator::SetIndicatorSortingOrder(int sortingOrder) {
    for (SpriteRenderer* s : {_left, _middle, _right})
        if (s) s->SetSortingOrder(sortingOrder);
    SetCanvasSortingOrder(sortingOrder + 1);
}

void SingleBottomIndicator::SetCanvasSortingOrder(int sortingOrder) {
    if (_text) _text->SetSortingOrder(sortingOrder);
    if (_addDisc) _addDisc->SetSortingOrder(sortingOrder + 1);
    if (_addPlus) _addPlus->SetSortingOrder(sortingOrder + 2);
}

void SingleBottomIndicator::SetIndicatorColor(std::string_view name, bool secondColor) {
    // A layout colours every ribbon again, most as they were (the first call, from Awake, always
    // paints: no colour has a name before it).
    if (name == _colorName && secondColor == _colorSecond && !_colorName.empty()) return;
    Color c = InvalidColor;
    if (name == ConstantRummy::PureRunRummy) c = PureRunColor;
    else if (name == ConstantRummy::ImpureRunRummy) c = ImpureRunColor;
    else if (name == ConstantRummy::SetRummy) c = secondColor ? SetOfTwoColor : SetColor;
    else if (name == ConstantRummy::SingleCardColor) c = SingleCardColor;
    _colorSecond = secondColor;
    if (c == _color && name == _colorName) return;
    _color = c;
    _colorName = std::string(name);
    for (SpriteRenderer* s : {_left, _middle, _right})
        if (s) s->SetColor(c);
}

void SingleBottomIndicator::ShowAddButton(bool show) {
    if (_addButton) _addButton->SetActive(show);
}

bool SingleBottomIndicator::AddButtonShown() const { return _addButton && _addButton->ActiveSelf(); }

void SingleBottomIndicator::AddSelectedCardsToThisGroup() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr) human->AddSelectedCardsToGroup(GroupIndex);
}

}  // namespace table
