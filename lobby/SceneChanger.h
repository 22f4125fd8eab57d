#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Image;

// The fade between scenes: one object for the whole run with a full-screen image on the topmost
// canvas. ChangeSceneTo darkens the screen and loads the scene once it is covered; the new
// scene's ResumeScene calls FadeOut, which lifts the cover after a short pause.
class SceneChanger final : public Component {
public:
    static constexpr int kCanvasOrder = 1000;
    float AnimSpeed = 1;
    float Whiteness = 0.05f;  // the cover's grey on all three channels
    WeakRef<Image> FadingImage;

    // The run's changer, made (with its canvas) on first use.
    static SceneChanger& Instance();
    static SceneChanger* Existing();

    void ChangeSceneTo(const std::string& name);
    void FadeOut();
    const std::string& SceneToLoad() const { return _sceneToLoad; }
    bool IsSceneSmoothlyChanging() const { return _isSceneSmoothlyChanging; }
    float Opacity() const { return _opacity; }
    bool IsFadingIn() const { return _fadingIn; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetOpacity(float opacity);

    std::string _sceneToLoad;
    bool _isSceneSmoothlyChanging = false;
    bool _fadingIn = false;   // the cover is rising towards a load
    bool _fadingOut = false;  // the cover is lifting after a load
    double _fadeOutWait = 0;  // real seconds before the cover starts lifting
    float _opacity = 0;
    Event<const std::string&>::Subscription _sceneLoaded;
    static inline SceneChanger* _instance = nullptr;
};

// Shows a loaded scene: on its first frame it asks the changer to lift the fade.
class ResumeScene final : public Component {
protected:
    void Start() override;
};

// Loads a scene through the fade when the button on its object is clicked.
class LoadSSS final : public Component {
public:
    static void Load(const std::string& name) { SceneChanger::Instance().ChangeSceneTo(name); }
};
