#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace table {

// The inside of a panel most games never open (settings, exit, rules, a message...): made the
// first time the panel is needed instead of at every table's build. It sits on the panel's
// hidden root; whoever shows the panel or reads its widgets calls Fill (or Ensure) first, so the
// inside is made under the hidden root just as an eager build would have made it. A root shown
// some other way fills as it wakes.
class PanelContentRummy final : public Component {
public:
    explicit PanelContentRummy(std::function<void()> fill) : _fill(std::move(fill)) {}

    bool Filled() const { return !_fill; }
    void Fill() {
        if (!_fill) return;
        const std::function<void()> fill = std::move(_fill);
        _fill = nullptr;
        fill();
    }
    // Fills the panel whose root is `root` (nothing for none, or a panel made whole).
    static void Ensure(GameObject* root) {
        if (!root) return;
        if (auto* content = root->GetComponent<PanelContentRummy>()) content->Fill();
    }

protected:
    void Awake() override { Fill(); }

private:
    std::function<void()> _fill;
};

}  // namespace table
