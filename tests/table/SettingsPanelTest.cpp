// The table's settings panel drawn over a game: it opens on the stored speed, blocks the hand
// while open and gives it back on Continue. Set RUMMY_TABLE_SHOTS to a folder to keep the PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "table/GameSpeedRummy.h"
#include "table/SettingsRummy.h"
#include "tests/table/HandSceneFixture.h"

namespace {

class SettingsPanelShot : public HandSceneFixture {
protected:
    void SetUp() override {
        Drawn = true;
        HandSceneFixture::SetUp();
    }
};

TEST_F(SettingsPanelShot, OpensOnTheStoredSpeedOverTheGame) {
    Preferences::Current().SetFloat(table::GameSpeedRummy::KeySpeed, 2);
    DealToHumanTurn(3);
    table::SettingsRummy& settings = *table::SettingsRummy::GetInstance();
    settings.ShowPanel();
    App().RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(settings.SpeedSlider->Value(), 2);
    EXPECT_EQ(settings.SpeedValueText->GetText(), "2.0x");
    EXPECT_FALSE(Flags().IsGameActive);
    if (const char* dir = std::getenv("RUMMY_TABLE_SHOTS")) {
        EXPECT_TRUE(Headless()->SaveFrame(std::filesystem::path(dir) / "settings.png"));
    }
    settings.ContinueGame();
    EXPECT_TRUE(Flags().IsGameActive);
    EXPECT_FALSE(settings.Panel->ActiveSelf());
}

}  // namespace
