/*
 * Checks the avatar list and the one selection it can hold, using the static Avatars calls, the
 * callbacks and the preference store. Two stored keys carry the selection: the chosen identifier
 * and an in-use flag. The tests change one of them, directly or through Avatars, then read back
 * both the returned avatar and the stored value. Relaunch shows that a choice survives a new
 * launch.
 */
#include <gtest/gtest.h>

#include <set>

#include "progression/Avatars.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using AvatarsTest = ProgressionTest;

TEST_F(AvatarsTest, AFreshInstallListsEveryPictureAndSelectsNone) {
    const auto& avatars = Avatars::GetAvatars();
    ASSERT_EQ(avatars.size(), static_cast<std::size_t>(ProgressionAssets::kAvatarCount));
    // Gathering the names in a set makes a repeated name show up as a size smaller than the list.
    std::set<std::string> names;
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        EXPECT_EQ(avatars[i].id, "avatar-" + std::to_string(i));
        EXPECT_FALSE(avatars[i].name.empty());
        names.insert(avatars[i].name);
    }
    EXPECT_EQ(names.size(), avatars.size());
    EXPECT_EQ(Avatars::GetSelectedAvatar(), nullptr);
}

TEST_F(AvatarsTest, SelectionIsStoredAndAnnounced) {
    std::vector<std::string> announced;
    auto sub = Avatars::OnAvatarSelected.Subscribe([&](const AvatarData& a) { announced.push_back(a.id); });
    std::vector<bool> marks;
    // This handler sits on one list element, so it hears the mark of avatar-3 alone, while the
    // subscription above hears the shared event.
    auto mark = Avatars::GetAvatars()[3].OnSelected.Subscribe([&](bool on) { marks.push_back(on); });
    std::string succeeded;
    Avatars::SetAvatarSelection("avatar-3", [&](const AvatarData& a) { succeeded = a.id; });
    EXPECT_EQ(succeeded, "avatar-3");
    EXPECT_EQ(announced, std::vector<std::string>{"avatar-3"});
    EXPECT_EQ(marks, std::vector<bool>{true});
    EXPECT_EQ(Prefs().GetString("key_avatar_selected"), "avatar-3");

    Relaunch();
    ASSERT_NE(Avatars::GetSelectedAvatar(), nullptr);
    EXPECT_EQ(Avatars::GetSelectedAvatar()->id, "avatar-3");
}

TEST_F(AvatarsTest, AnUnknownIdentifierLeavesNothingSelected) {
    // A valid choice comes first, so the null at the end shows that a failed selection clears the
    // earlier one instead of keeping it.
    Avatars::SetAvatarSelection("avatar-1");
    std::string failure;
    Avatars::SetAvatarSelection("avatar-99", {}, [&](const std::string& text) { failure = text; });
    EXPECT_EQ(failure, "Provided avatar id avatar-99 not found.");
    EXPECT_EQ(Avatars::GetSelectedAvatar(), nullptr);
}

TEST_F(AvatarsTest, InUseWithoutAChoiceSelectsTheFirst) {
    // The flag is set while no identifier is stored, which makes the lookup fall back to the first
    // entry.
    Prefs().SetInt("KEY_Avatar_In_Use_Status", 1);
    ASSERT_NE(Avatars::GetSelectedAvatar(), nullptr);
    EXPECT_EQ(Avatars::GetSelectedAvatar()->id, "avatar-0");
}

TEST_F(AvatarsTest, NotInUseForgetsTheChoice) {
    Avatars::SetAvatarSelection("avatar-2");
    Avatars::AvatarIsNotInUse();
    EXPECT_EQ(Avatars::GetSelectedAvatar(), nullptr);
    // The identifier key is removed outright, but the flag is written as 0; the default of -1
    // below tells a stored 0 from a missing key.
    EXPECT_FALSE(Prefs().HasKey("key_avatar_selected"));
    EXPECT_EQ(Prefs().GetInt("KEY_Avatar_In_Use_Status", -1), 0);
}

TEST_F(AvatarsTest, AnEmptyListRefusesAnySelection) {
    ProgressionAssets::SetAvatarList(std::nullopt);
    std::string failure;
    Avatars::SetAvatarSelection("avatar-0", {}, [&](const std::string& text) { failure = text; });
    EXPECT_EQ(failure, "There is no avatar data to update");
}

TEST_F(AvatarsTest, AddedAvatarsGetThePrefix) {
    int dummy = 0;
    const auto* picture = reinterpret_cast<const Picture*>(&dummy);  // never drawn here
    Avatars::AddNewAvatar(picture, "gold");
    Avatars::AddNewAvatar(picture, "");
    Avatars::AddNewAvatar(nullptr, "none");
    const auto& avatars = Avatars::GetAvatars();
    // Twelve built-in avatars plus two make 14, as the null picture is refused. The empty suffix
    // is replaced by the list position: 13 entries existed by then, hence avatar-13.
    ASSERT_EQ(avatars.size(), 14u);
    EXPECT_EQ(avatars[12].id, "avatar-gold");
    EXPECT_EQ(avatars[13].id, "avatar-13");
}

}  // namespace
