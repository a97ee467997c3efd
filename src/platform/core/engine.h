#pragma once
// The engine: scenes by name, the frame loop, game time, delayed calls, logs and the engine's
// own state (quality level, render sky, audio pause, input, quit, web addresses).
//
// A frame runs, in order: pending first-run steps; fixed physics steps every 0.02 s of game time
// (components' physics steps, then each scene system, which delivers trigger events); frame steps;
// due delayed calls; late steps; scene systems' late step; drawing; then a requested scene change.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/session_values.h"

namespace qr {

class KeyStore;

struct GameTime {
    double realSinceStart = 0;  // real seconds since the engine started (or a script's restart)
    double gameTime = 0;        // scaled seconds, what delayed calls and physics run on
    float deltaTime = 0;        // this frame's scaled step
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    int64_t physicsSteps = 0;
    static constexpr float kMaxFrameStep = 1.0f / 3.0f;
};

struct InputState {
    bool backHeld = false;  // the device back key (Escape)
    float steer = 0;        // -1 left .. +1 right
    float throttle = 0;     // 0..1
    float brake = 0;        // 0..1
    bool handbrake = false;
    bool nitro = false;
    // A screen waiting for a key to bind sets choosingKey: the next key pressed is then only
    // reported in keyPressed (a scancode, 0 for none), for one frame.
    bool choosingKey = false;
    int keyPressed = 0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(KeyStore& store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    KeyStore& store() const { return *store_; }
    void setStore(KeyStore& store) { store_ = &store; }
    Log& log() { return log_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    InputState& input() { return input_; }
    // What the game carries between scenes for this session (the last race's outcome, ...).
    SessionValues& sessionValues() { return sessionValues_; }

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Takes effect at the end of the current frame.
    void loadScene(std::string name);
    // Drops the current scene and builds `name` at once.
    bool loadSceneNow(const std::string& name);
    void unloadScene();
    Scene* scene() const { return scene_.get(); }
    std::string sceneName() const { return scene_ ? scene_->name() : std::string(); }
    const std::string& pendingScene() const { return pendingScene_; }
    // Scene loads since the engine started (or a script's restart); scripts and tests count them.
    int sceneLoads() const { return sceneLoads_; }
    // The current scene's generation: unique to every scene this engine has built, never reset
    // (a restart included), 0 while no scene is loaded. Anything outside the scene that keeps a
    // pointer into it keeps this beside it and drops the pointer once the two differ.
    uint64_t sceneSerial() const { return scene_ ? sceneSerial_ : 0; }

    // One frame of `realSeconds` real time.
    void frame(double realSeconds);

    // Delayed calls of a component's method, in game time (Component::schedule names the method).
    void scheduleCall(Component& c, Component::DelayedMethod method, float seconds);
    bool isScheduled(const Component& c, Component::DelayedMethod method) const;
    void cancelCalls(const Component& c, Component::DelayedMethod method);
    size_t pendingCalls() const { return calls_.size(); }

    // Engine-wide state.
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);
    static constexpr int kQualityLevels = 5;
    Component* renderSky() const { return sky_; }
    void setRenderSky(Component* sky) { sky_ = sky; }
    // A pause the scene asked for (the race's pause panel): the window asks this, never the time
    // scale, which a pause may set as it likes. A scene change ends it.
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    bool audioPaused() const { return audioPaused_; }
    void setAudioPaused(bool paused) { audioPaused_ = paused; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }
    // Asks the platform to open a web address; the opener decides what it accepts.
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

    // Drawing and per-frame platform work, called after the late steps.
    void setDrawHook(std::function<void(Engine&)> hook) { drawHook_ = std::move(hook); }

    // Services shared by every scene (ads, analytics, configuration), looked up by type.
    template <class T>
    void setService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Everything the engine owns back to how it starts, session values included (scripts'
    // `restart`).
    void resetToStart();

private:
    struct Call {
        Component* target;
        Component::DelayedMethod method;
        double due;
        uint64_t seq;
    };
    void runFirstRuns();
    void runPhysicsStep();
    void runDueCalls();

    KeyStore* store_;
    Log log_;
    GameTime time_;
    InputState input_;
    SessionValues sessionValues_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    int sceneLoads_ = 0;
    uint64_t sceneSerial_ = 0;
    std::vector<Call> calls_;
    std::vector<Call> dueNow_;
    std::vector<Component*> firstRunBatch_;
    uint64_t callSeq_ = 0;
    int quality_ = 2;
    Component* sky_ = nullptr;
    bool paused_ = false;
    bool audioPaused_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
    std::function<void(Engine&)> drawHook_;
    std::map<std::type_index, void*> services_;
};

}  // namespace qr
