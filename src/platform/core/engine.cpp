#include "platform/core/engine.h"

#include "platform/core/key_store.h"

#include <algorithm>

namespace qr {

namespace {
// The frame loops' test, kept inline: it runs for every component several times a frame.
inline bool running(const Component* c) { return c->enabled() && c->created() && c->object().activeInScene(); }
}  // namespace

Engine::Engine(KeyStore& store) : store_(&store) {
    calls_.reserve(64);
    dueNow_.reserve(64);
    firstRunBatch_.reserve(256);
}

Engine::~Engine() { unloadScene(); }

void Engine::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Engine::loadScene(std::string name) { pendingScene_ = std::move(name); }

void Engine::unloadScene() {
    if (!scene_) return;
    calls_.clear();
    scene_->shutDown();
    // Calls scheduled from disable or destroy steps belong to the dying scene too.
    calls_.clear();
    scene_.reset();
    // The sky is a component of the scene just destroyed; the next scene sets its own.
    sky_ = nullptr;
    paused_ = false;
}

bool Engine::loadSceneNow(const std::string& name) {
    pendingScene_.clear();
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log_.error("Scene '" + name + "' does not exist; the current scene stays loaded.");
        return false;
    }
    unloadScene();
    time_.fixedAccumulator = 0;
    scene_ = std::make_unique<Scene>(*this, name);
    ++sceneLoads_;
    ++sceneSerial_;
    it->second(*scene_);
    scene_->finishBuild();
    // A scene change is a quiet moment to fold the saved store's log into its file.
    store_->compact();
    return true;
}

void Engine::frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.realSinceStart += realSeconds;
    float step = static_cast<float>(std::min(realSeconds, static_cast<double>(GameTime::kMaxFrameStep)));
    time_.unscaledDeltaTime = step;
    time_.deltaTime = step * time_.timeScale;
    time_.gameTime += static_cast<double>(step) * time_.timeScale;
    ++time_.frameCount;

    if (scene_) {
        runFirstRuns();
        time_.fixedAccumulator += static_cast<double>(step) * time_.timeScale;
        const double fixed = time_.fixedDeltaTime;
        while (time_.fixedAccumulator + 1e-9 >= fixed) {
            time_.fixedAccumulator -= fixed;
            runPhysicsStep();
        }
        // By index: a step may add components, which join the lists' ends.
        const auto& framers = scene_->framers_;
        for (size_t i = 0; i < framers.size(); ++i) {
            Component* c = framers[i];
            if (c->firstRunDone_ && running(c)) c->onFrame();
        }
        runDueCalls();
        const auto& lateFramers = scene_->lateFramers_;
        for (size_t i = 0; i < lateFramers.size(); ++i) {
            Component* c = lateFramers[i];
            if (c->firstRunDone_ && running(c)) c->onLateFrame();
        }
        for (auto& s : scene_->systems_) s->lateFrame(time_.deltaTime);
    }
    if (drawHook_) drawHook_(*this);
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        loadSceneNow(next);
    }
}

void Engine::runFirstRuns() {
    // Only components enabled since the last frame, in the order they were added to the scene;
    // those switched off again before this frame wait for their next enable. Components that a
    // first-run step switches on get theirs in the same frame.
    auto& pending = scene_->pendingFirstRun_;
    while (!pending.empty()) {
        std::sort(pending.begin(), pending.end(),
                  [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
        firstRunBatch_.swap(pending);
        for (size_t i = 0; i < firstRunBatch_.size(); ++i) {
            Component* c = firstRunBatch_[i];
            if (!c->firstRunDone_ && running(c)) {
                c->firstRunDone_ = true;
                c->onFirstRun();
            }
        }
        firstRunBatch_.clear();
    }
}

void Engine::runPhysicsStep() {
    ++time_.physicsSteps;
    const auto& steppers = scene_->physicsSteppers_;
    for (size_t i = 0; i < steppers.size(); ++i) {
        Component* c = steppers[i];
        if (c->firstRunDone_ && running(c)) c->onPhysicsStep();
    }
    for (auto& s : scene_->systems_) s->physicsStep(time_.fixedDeltaTime);
}

void Engine::scheduleCall(Component& c, Component::DelayedMethod method, float seconds) {
    calls_.push_back(Call{&c, method, time_.gameTime + std::max(0.0f, seconds), callSeq_++});
}

bool Engine::isScheduled(const Component& c, Component::DelayedMethod method) const {
    for (auto& call : calls_)
        if (call.target == &c && call.method == method) return true;
    return false;
}

void Engine::cancelCalls(const Component& c, Component::DelayedMethod method) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& k) { return k.target == &c && k.method == method; }),
                 calls_.end());
}

void Engine::runDueCalls() {
    // Only calls due now; calls they schedule wait for a later frame.
    const double now = time_.gameTime + 1e-9;
    dueNow_.clear();
    for (size_t i = 0; i < calls_.size();) {
        if (calls_[i].due <= now) {
            dueNow_.push_back(calls_[i]);
            calls_[i] = calls_.back();
            calls_.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(dueNow_.begin(), dueNow_.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    const Scene* owner = scene_.get();
    for (size_t i = 0; i < dueNow_.size(); ++i) {
        if (scene_.get() != owner) break;
        dueNow_[i].method(*dueNow_[i].target);
    }
    dueNow_.clear();
}

void Engine::setQualityLevel(int level) { quality_ = std::clamp(level, 0, kQualityLevels - 1); }

void Engine::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlOpener_) urlOpener_(url);
}

void Engine::resetToStart() {
    unloadScene();
    pendingScene_.clear();
    time_ = GameTime{};
    input_ = InputState{};
    quality_ = 2;
    sky_ = nullptr;
    paused_ = false;
    audioPaused_ = false;
    quitRequested_ = false;
    openedUrls_.clear();
    sceneLoads_ = 0;
    sessionValues_.resetAll();
}

}  // namespace qr
