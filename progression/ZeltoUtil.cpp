/*
 * Prepares scene changes and turns coin amounts into texts. Both load calls meet in
 * LoadThroughTransition, which records where the player came from, settles the ad question and
 * leaves the target in ZeltoConstants for the transition scene to pick up. The ad decision comes
 * from a rule function handed in from outside. The number helpers touch no shared state, apart
 * from GetCoinPerPoint, which reads GameRate.
 */
#include "progression/ZeltoUtil.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Empty until SetTransitionAdRules is called; callers must test it before use, as calling an empty
// std::function throws.
ZeltoUtil::TransitionAdRules& AdRules() {
    static ZeltoUtil::TransitionAdRules rules;
    return rules;
}

// Shortest decimal text that reads back as the same double ("10.5", "150").
std::string DecimalText(double value) {
    // The shortest form of a double needs at most 24 characters, so 64 are enough and the error
    // code is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

void ZeltoUtil::SetTransitionAdRules(TransitionAdRules rules) {
    AdRules() = std::move(rules);
}

void ZeltoUtil::LoadMainScene(GameActionsEnum gameAction) {
    LoadThroughTransition(ZeltoConstants::SceneNames::MainScene, gameAction);
}

void ZeltoUtil::LoadGameScene(GameActionsEnum gameAction) {
    LoadThroughTransition(ZeltoConstants::SceneNames::GameScene, gameAction);
}

// Also has a side effect: for the four reasons listed it stores the network, even when the answer
// is not to show, and clears it when there are no rules or no choice.
bool ZeltoUtil::CanShowInterstitialAds(GameActionsEnum gameAction) {
    switch (gameAction) {
        case GameActionsEnum::start:
        case GameActionsEnum::end_game:
        case GameActionsEnum::exit_game:
        case GameActionsEnum::restart: {
            std::optional<TransitionAdChoice> choice;
            if (AdRules()) choice = AdRules()(gameAction);
            if (!choice) {
                ZeltoConstants::AdNetworkToShowInTransition.clear();
                return false;
            }
            ZeltoConstants::AdNetworkToShowInTransition = choice->network;
            return choice->show;
        }
        default:
            EngineLog::Info("Don't show ads when transition");
            return false;
    }
}

int ZeltoUtil::GetCoinPerPoint(int totalPoints) {
    // Multiplied in 64 bits, where two ints cannot overflow: 3,000,000 points at rate 1000 make
    // 3,000,000,000, which is then held at 2,147,483,647.
    const long long coins = static_cast<long long>(totalPoints) * ZeltoConstants::GameRate;
    if (coins > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (coins < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(coins);
}

std::string ZeltoUtil::AddComma(long long number) {
    const bool negative = number < 0;
    // Through unsigned so the most negative value has a magnitude too.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567 at i = 1 (6
        // left) and i = 4 (3 left). The test on i prevents a leading comma in 123456.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

// Values below 10000, negative ones included, are written out in full. Thousands are rounded
// before the cut, so 99999 becomes 99.999, then 100, and gives "100K"; 123456 gives "123.5K".
// Millions are only cut, so 1999999 gives "1.99M".
std::string ZeltoUtil::FormatNumberToMillion(long long num) {
    if (num < 10000) return std::to_string(num);
    const double n = static_cast<double>(num);
    if (num < 100000) return FormatNumberHelper(DecimalText(RoundTo(n / 1000.0, 2)), "K", 2);
    if (num < 1000000) return FormatNumberHelper(DecimalText(RoundTo(n / 1000.0, 1)), "K", 1);
    if (num < 100000000) return FormatNumberHelper(DecimalText(n / 1000000.0), "M", 2);
    return FormatNumberHelper(DecimalText(n / 1000000.0), "M", 1);
}

std::string ZeltoUtil::FormatNumberHelper(const std::string& numToString, const std::string& mile,
                                          int floatPoints) {
    std::string text = numToString;
    const auto point = text.find('.');
    if (point != std::string::npos && floatPoints >= 0 &&
        text.size() - point - 1 >= static_cast<std::size_t>(floatPoints)) {
        // For "1.234567" and 2 digits the point is at 1, so 4 characters stay: "1.23". With 0
        // digits the point goes too. Shorter fractions are not padded.
        text.resize(point + (floatPoints > 0 ? 1 + static_cast<std::size_t>(floatPoints) : 0));
    }
    return text + mile;
}

void ZeltoUtil::ResetForTests() {
    AdRules() = nullptr;
}

void ZeltoUtil::LoadThroughTransition(const char* target, GameActionsEnum gameAction) {
    // Taken before CurrentScene can change below. The ad answer and SceneToLoad must also be in
    // place before the load, because the transition scene works from them.
    ZeltoConstants::LastScene = ZeltoConstants::CurrentScene;
    ZeltoConstants::ShowAdsOnTransition = CanShowInterstitialAds(gameAction);
    ZeltoConstants::SceneNames::SceneToLoad = target;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        EngineLog::Error(std::string("No engine to load the scene ") + target);
        return;
    }
    SceneManager& scenes = engine->Scenes();
    // The transition scene loads SceneToLoad after its fade; until it is registered, go straight there.
    if (scenes.HasScene(ZeltoConstants::SceneNames::TransitionScene)) {
        scenes.LoadScene(ZeltoConstants::SceneNames::TransitionScene);
        return;
    }
    ZeltoConstants::CurrentScene = target;
    scenes.LoadScene(target);
}
