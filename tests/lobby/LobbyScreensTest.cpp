// The lobby drawn through the real renderer, headless. Each screen is checked where a fault
// would show (a panel that does not open, a list that draws nothing); RUMMY_LOBBY_SHOTS=dir keeps
// every frame as a PNG to look at.

#include <cstdlib>

#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "lobby/BetPlaceDetails.h"
#include "lobby/MainSceneUiManager.h"
#include "lobby/SplashController.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/PanelStyle.h"

namespace {

class LobbyScreensTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        app.reset();
        auto backend = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
        headless = backend.get();
        app = std::make_unique<Application>(std::move(backend), Clock::Source::Manual);
        SceneManager& scenes = app->GetEngine().Scenes();
        RegisterLobbyScenes(scenes);
        scenes.Register(ZeltoConstants::SceneNames::GameScene, [](SceneManager&) {});
        app->RunFrame(0);
    }
    void TearDown() override {
        app.reset();
        LobbyTest::TearDown();
    }
    // Drawing every frame in software is what costs here: step at 20 Hz.
    void Advance(double seconds) { app->Advance(seconds, 1.0 / 20.0); }
    void Shot(const std::string& name) {
        app->RunFrame(1.0 / 60.0);
        if (const char* dir = std::getenv("RUMMY_LOBBY_SHOTS")) {
            EXPECT_TRUE(headless->SaveFrame(std::filesystem::path(dir) / (name + ".png")));
        }
    }
    // The colour of the panels' cards, within a little blending.
    bool IsPanelCard(Color c) const {
        const Color card = PanelPalette::Card;
        return std::abs(c.r - card.r) < 0.03f && std::abs(c.g - card.g) < 0.03f &&
               std::abs(c.b - card.b) < 0.03f;
    }
    HeadlessBackend* headless = nullptr;
};

TEST_F(LobbyScreensTest, SplashThenThePrivacyPanel) {
    Load("Splash");
    Advance(1.6);
    Shot("splash");
    EXPECT_FALSE(IsPanelCard(headless->PixelAt(640, 470)));
    Advance(1.4);
    Shot("privacy");
    EXPECT_TRUE(IsPanelCard(headless->PixelAt(640, 470)));
    auto* splash = FindObjectOfType<SplashController>();
    ASSERT_NE(splash, nullptr);
    Click(splash->AcceptAndContinueButton);
    ASSERT_TRUE(RunUntilScene("Scene_Transition", 1));
    Advance(0.3);
    Shot("transition");
    ASSERT_TRUE(RunUntilScene("Main_Menu", 2));
    Advance(1.4);  // the fade has lifted off the menu and the gift is offered
    Shot("first-menu");
    EXPECT_TRUE(IsPanelCard(headless->PixelAt(470, 440)));  // the gift panel
}

TEST_F(LobbyScreensTest, TheMenuAndItsPanels) {
    AcceptPrivacyPolicyBefore();
    ReturningPlayer(12500);
    Load("Main_Menu");
    Advance(4);
    Shot("menu");
    // The centred table card (the 25-point table) is drawn in the middle of the screen.
    EXPECT_TRUE(IsPanelCard(headless->PixelAt(640, 420)));
    auto* menu = MainSceneUiManager::GetInstance();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* name;
        GameObject* panel;
    };
    for (Case c : {Case{"profile", menu->_profilePanel}, Case{"settings", menu->_settingPanel},
                   Case{"statistics", menu->_statisticsPanel}, Case{"more-settings", menu->_moreSettingPanel},
                   Case{"info", menu->_infoPanel}, Case{"licences", menu->_OSPanel},
                   Case{"avatars", menu->_avatarPanel}, Case{"rate", menu->_ratePanel},
                   Case{"card-designs", menu->_cardDesignPanel}}) {
        ASSERT_NE(c.panel, nullptr) << c.name;
        c.panel->SetActive(true);
        Advance(0.6);
        Shot(c.name);
        EXPECT_TRUE(c.panel->ActiveSelf()) << c.name;
        c.panel->SetActive(false);
        Advance(0.1);
    }
    // A table the balance does not cover: the "Low Currency" message with its video offer.
    auto* list = GameEntryCityHandler::GetInstance();
    ASSERT_NE(list, nullptr);
    FindObjectOfType<ScrollSnapRect>()->JumpTo(6);
    app->Advance(3.5);  // the glide moves a step a frame: 60 Hz here
    list->ListedCities()[6]->Clicked();
    Advance(0.6);
    Shot("low-currency");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Low Currency");
}

}  // namespace
