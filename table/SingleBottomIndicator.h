#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;
class SpriteRenderer;
class TextMeshRenderer;

namespace table {

// One label ribbon under a group of the human's hand: a rounded band coloured by the group's
// type, its label ("1st Life", "Set", ...) and the add-to-group button.
class SingleBottomIndicator final : public Component {
public:
    int GroupIndex = 0;
    Color InvalidColor = Color::FromRgba8(196, 62, 54);
    Color PureRunColor = Color::FromRgba8(38, 150, 76);
    Color ImpureRunColor = Color::FromRgba8(34, 110, 186);
    Color SetColor = Color::FromRgba8(128, 72, 170);
    Color SetOfTwoColor = Color::FromRgba8(160, 110, 200);
    Color SingleCardColor = Color::FromRgba8(112, 112, 112);

    static constexpr int kSortingOrder = 470;  // above the fan's cards (400 + 2 per card)

    void SetIndicatorName(std::string_view name);
    void SetWidthOfIndicator(float width, float height);
    void SetIndicatorSortingOrder(int sortingOrder);
    void SetCanvasSortingOrder(int sortingOrder);
    void SetIndicatorColor(std::string_view colorCodeName, bool secondColor = false);
    void ShowAddButton(bool show);
    // The add button: the selected cards join this ribbon's group.
    void AddSelectedCardsToThisGroup();

    const std::string& Label() const { return _label; }
    Color CurrentColor() const { return _color; }
    float Width() const { return _width; }
    bool AddButtonShown() const;
    GameObject* AddButtonObject() const { return _addButton; }
    // Makes the band, label and add button (once; Awake does it if nobody did before). A ribbon
    // built on a hidden object is whole while its pieces sleep until it is first shown.
    void Build();

protected:
    void Awake() override;

private:
    SpriteRenderer* _left = nullptr;
    SpriteRenderer* _middle = nullptr;
    SpriteRenderer* _right = nullptr;
    TextMeshRenderer* _text = nullptr;
    GameObject* _addButton = nullptr;
    SpriteRenderer* _addDisc = nullptr;
    TextMeshRenderer* _addPlus = nullptr;
    std::string _label;
    std::string _colorName;
    Color _color = Color::White();
    bool _colorSecond = false;  // the set's second colour was asked for with _colorName
    float _width = 0;
    float _height = 1.25f;
    bool _sized = false;  // its parts have been sized once (by Awake)
};

}  // namespace table
