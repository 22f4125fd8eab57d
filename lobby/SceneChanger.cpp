/*
 * Drives a full-screen cover frame by frame around a scene load. ChangeSceneTo stores a name and
 * raises a flag; Update then raises the opacity and loads once it passes 1. FadeOut is called by
 * the scene-loaded handler or by ResumeScene, and it lifts the cover gradually only when that load
 * has set _isSceneSmoothlyChanging. The object outlives scene loads, and _instance points to the
 * one in use.
 */
#include "lobby/SceneChanger.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "progression/ZeltoConstants.h"

SceneChanger* SceneChanger::Existing() {
    return _instance;
}

SceneChanger& SceneChanger::Instance() {
    if (_instance) return *_instance;
    Canvas& canvas = Style::MakeCanvas("SceneChanger", kCanvasOrder);
    RectTransform& cover = Style::MakeRect(canvas.GetTransform(), "FadingImage");
    cover.Stretch();
    Image& image = cover.GetGameObject().AddComponent<Image>();
    image.SetRaycastTarget(false);
    auto& changer = canvas.GetGameObject().AddComponent<SceneChanger>();
    changer.FadingImage = &image;
    // FadingImage has to be set by now, because SetOpacity skips an empty reference and the cover
    // would keep its initial look.
    changer.SetOpacity(0);
    return changer;
}

void SceneChanger::Awake() {
    // A second changer (a scene that brings its own) gives way to the run's first.
    if (_instance && _instance != this) {
        Destroy(GetGameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(GetGameObject());
    // A scene without a ResumeScene (the table's) would stay covered: lift the fade for it.
    _sceneLoaded = Engine::Current().Scenes().OnSceneLoaded().Subscribe([this](const std::string&) {
        if (!FindObjectOfType<ResumeScene>(true)) FadeOut();
    });
}

void SceneChanger::OnDestroy() {
    // A duplicate turned away in Awake must not clear the pointer to the changer that stays.
    if (_instance == this) _instance = nullptr;
}

void SceneChanger::SetOpacity(float opacity) {
    // The raw value is kept and only the colour is clamped, since Update detects the end of a fade
    // by passing 1 or 0.
    _opacity = opacity;
    if (Image* image = FadingImage.Get()) {
        image->SetColor(Color{Whiteness, Whiteness, Whiteness, std::clamp(opacity, 0.0f, 1.0f)});
        // While covered the screen takes no taps; once clear, taps go through.
        image->SetRaycastTarget(opacity > 0);
        image->GetGameObject().SetActive(opacity > 0);
    }
}

void SceneChanger::ChangeSceneTo(const std::string& name) {
    _sceneToLoad = name;
    _fadingOut = false;
    _fadingIn = true;
    Engine::Current().RequestFrame();
}

void SceneChanger::FadeOut() {
    _fadingIn = false;
    // With no covered load behind it, the call clears the screen at once. The flag is used up
    // below, so a second call also cuts short a lift in progress.
    if (!_isSceneSmoothlyChanging) {
        _fadingOut = false;
        SetOpacity(0);
        return;
    }
    _isSceneSmoothlyChanging = false;
    _fadingOut = true;
    _fadeOutWait = 0.1;
    SetOpacity(1);
    Engine::Current().RequestFrame();
}

void SceneChanger::Update() {
    const double dt = Clock::Main().UnscaledDeltaTime();
    if (_fadingIn) {
        Engine::Current().RequestFrame();
        SetOpacity(_opacity + static_cast<float>(dt) * AnimSpeed);
        if (_opacity > 1) {
            _fadingIn = false;
            // Set before the load, so that FadeOut finds it when the new scene arrives.
            _isSceneSmoothlyChanging = true;
            SetOpacity(1);
            ZeltoConstants::CurrentScene = _sceneToLoad;
            LoadScene(_sceneToLoad);
        }
    } else if (_fadingOut) {
        Engine::Current().RequestFrame();
        // At 0.016 s a frame, the 0.1 s pause holds the cover for seven frames.
        if (_fadeOutWait > 0) {
            _fadeOutWait -= dt;
            return;
        }
        SetOpacity(_opacity - static_cast<float>(dt) * AnimSpeed);
        if (_opacity < 0) {
            _fadingOut = false;
            SetOpacity(0);
        }
    }
}

void ResumeScene::Start() {
    if (SceneChanger* changer = SceneChanger::Existing()) changer->FadeOut();
}
