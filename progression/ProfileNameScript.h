#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/ProfileFullData.h"

class Text;

// Shows the player's name, cut to fit a name plate.
class ProfileNameScript : public Component {
public:
    static constexpr std::size_t kMaxCharacters = 16;

    Text* NameText = nullptr;

    // Longer than 16 characters: cut at the first blank (unless the name starts with one), and
    // what is still too long is cut to 16. Counted in characters, not bytes.
    static std::string ShortName(const std::string& name);
    const std::string& ShownName() const { return _playerName; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const ProfileFullData* profile);
    std::string _playerName;
    Event<const ProfileFullData&>::Subscription _updated;
};
