/*
 * Checks the picture catalogue that maps names to pictures, together with the avatar faces. The
 * fixture registers the card and progression art in Resources, and the tests then ask Images by
 * name and compare picture pointers. Names used by rewards and inventory items are looked up in
 * the same catalogue, so an item naming an absent picture fails here.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/CardArt.h"
#include "engine/render/Picture.h"
#include "engine/render/Resources.h"
#include "progression/Images.h"
#include "progression/ProgressionArt.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class ImagesTest : public ProgressionTest {
protected:
    // The base setup runs first, then both art sets are registered, because the tests load
    // pictures such as coin by name from Resources.
    void SetUp() override {
        ProgressionTest::SetUp();
        CardArt::RegisterAll(Resources::Instance());
        ProgressionArt::RegisterAll(Resources::Instance());
    }
};

TEST_F(ImagesTest, EveryBuiltInNameHasAPicture) {
    const auto& list = Images::GetImageListObject().ImageItemList;
    std::set<std::string> names;
    for (const auto& item : list) {
        names.insert(item.identifer);
        EXPECT_NE(Images::GetImage(item.identifer), nullptr) << item.identifer;
    }
    for (const char* asked : {"coin", "coin_small_heap", "coin_multiple", "xp", "gem", "avatar-0",
                              "avatar-11", "frontcard_4", "backcard_3", "background_1"})
        EXPECT_TRUE(names.count(asked)) << asked;
    // Comparing pointers shows that the catalogue hands out the picture held by Resources and not
    // a copy.
    EXPECT_EQ(Images::GetImage("coin"), Resources::Instance().Load("coin"));
    // Every reward and look names a picture of the catalogue.
    for (const auto& item : ProgressionAssets::BuiltInRewardItemList().rewardItemsList)
        EXPECT_TRUE(names.count(item.image.identifier)) << item.identifier;
    for (const auto& item : ProgressionAssets::BuiltInInventoryList().InventoryList)
        EXPECT_TRUE(names.count(item.image.identifier)) << item.identifier;
}

TEST_F(ImagesTest, FirstPictureThumbnailAndReplacement) {
    const Picture* a = Resources::Instance().Load("coin");
    const Picture* b = Resources::Instance().Load("xp");
    const Picture* t = Resources::Instance().Load("gem");
    // The braces hold the name, the pictures and the thumbnail. With a null thumbnail, asking for
    // one gives the first picture, as checked for double below.
    Images::AddImageItem({"double", {a, b}, nullptr});
    Images::AddImageItem({"thumbed", {a}, t});
    Images::AddImageItem({"double", {b}, nullptr});  // a known name is not added again
    EXPECT_EQ(Images::GetImage("double"), a);
    EXPECT_EQ(Images::GetImage("double", true), a);
    EXPECT_EQ(Images::GetImage("thumbed", true), t);
    // Two pictures remain, so the second item called double neither replaced nor extended the
    // first.
    EXPECT_EQ(Images::GetImages("double").size(), 2u);
    EXPECT_EQ(Images::GetImage("unknown"), nullptr);

    Images::ReplaceImage("double", nullptr);
    EXPECT_TRUE(
        LoggedAt(EngineLog::Level::Warning, "double doesn't have sprite so not using it for replacing."));
    // A real picture replaces the whole list: the two entries a and b become the single entry t.
    Images::ReplaceImage("double", t);
    EXPECT_EQ(Images::GetImages("double"), std::vector<const Picture*>{t});
}

TEST_F(ImagesTest, AvatarFacesAreDistinctRoundPictures) {
    // The set holds whole pixel buffers, so two identical faces would collapse into one and make
    // the final count too small.
    std::set<std::vector<std::uint8_t>> seen;
    const auto& avatars = Avatars::GetAvatars();
    ASSERT_EQ(avatars.size(), 12u);
    for (const auto& avatar : avatars) {
        ASSERT_NE(avatar.avatarSprite, nullptr) << avatar.id;
        const auto& px = avatar.avatarSprite->Pixels();
        const int s = avatar.avatarSprite->Width();
        // Pixels are stored row by row with four bytes each, alpha last. For a width of 100, the
        // point (2, 2) would have its alpha at (2 * 100 + 2) * 4 + 3 = 811.
        auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * s + x) * 4 + 3]; };
        // An opaque centre and a clear point near the corner are what make the picture count as
        // round.
        EXPECT_EQ(alpha(s / 2, s / 2), 255) << avatar.id;
        EXPECT_EQ(alpha(2, 2), 0) << avatar.id;
        seen.insert(px);
    }
    EXPECT_EQ(seen.size(), avatars.size());
}

}  // namespace
