#include "platform/audio/audio_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_tone.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace qr {

namespace {

constexpr float kHearingDistance = 60.0f;
#ifdef __EMSCRIPTEN__
constexpr auto kSynthesisLaunch = std::launch::deferred;  // no threads: on the first update
#else
constexpr auto kSynthesisLaunch = std::launch::async;
#endif
// The one-shot slot of the interface's clicks, which have no audio source in the scene.
const char kClickSlot = 0;

// A sound server or a sound card to talk to. Without either, asking the audio drivers only makes
// them print their own complaints, so the game stays silent without asking.
bool soundReachable() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || fs::exists("/dev/snd", ec)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (fs::exists(fs::path(runtime) / "pulse", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec));
}

// Quieter with distance (gone at kHearingDistance), panned toward the side it is on.
void placeSound(Vec3 fromEar, Vec3 right, float& gain, float& pan) {
    float d = fromEar.length();
    float g = std::clamp(1.0f - d / kHearingDistance, 0.0f, 1.0f);
    gain = g * g;
    pan = d > 0.5f ? dot(fromEar / d, right) * 0.8f : 0.0f;
}

}  // namespace

AudioOutput::AudioOutput(Engine&, std::function<ClipBank()> makeClips) {
    if (!soundReachable()) return;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio at all: silence
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return;
    clips_ = std::async(kSynthesisLaunch, std::move(makeClips));
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    out->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::takeReadyClips() {
    if (!clips_.valid() || clips_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    ClipBank clips = clips_.get();
    SDL_LockAudioDevice(device_);
    mixer_.setClips(std::move(clips));
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::update(Engine& engine, int uiClicks) {
    if (!device_) return;
    takeReadyClips();
    SDL_LockAudioDevice(device_);
    sync(engine, mixer_, state_, uiClicks);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::sync(Engine& engine, Mixer& mixer, AudioSyncState& st, int uiClicks) {
    Scene* scene = engine.scene();
    if (engine.sceneSerial() != st.sceneSerial) {
        mixer.clear();
        st = AudioSyncState{};
        st.sceneSerial = engine.sceneSerial();
        st.uiClicks = uiClicks;
    }
    mixer.setPaused(engine.audioPaused());
    if (!scene) return;

    // The listener is the running camera; without one sounds are not placed.
    Vec3 ear{}, right = kRight;
    bool placed = false;
    if (const Camera* c = runningCamera(*scene)) {
        ear = c->object().position();
        right = c->object().right();
        placed = true;
    }
    for (AudioSource* a : scene->all<AudioSource>()) {
        int& seen = st.plays[a];
        if (!a->isRunning() || !a->playing()) {
            mixer.stop(a);
            seen = a->playCount();
            continue;
        }
        // A source on something in the world (a bike's tyres) is heard from where it is; a
        // top-level one (music, the coin chime) is heard as it is.
        float gain = 1, pan = 0;
        if (placed && a->object().parent()) placeSound(a->object().position() - ear, right, gain, pan);
        if (a->playCount() != seen || (a->loop && !mixer.playing(a)))
            mixer.start(a, a->clip, a->loop, a->volume * gain, pan);
        else
            mixer.setVolume(a, a->volume * gain, pan);
        seen = a->playCount();
    }

    std::vector<const void*> engines;
    for (EngineTone* e : scene->all<EngineTone>()) {
        if (!e->isRunning()) continue;
        float gain = 1, pan = 0;
        if (placed) placeSound(e->object().position() - ear, right, gain, pan);
        mixer.setEngine(e, e->hz(), e->volume * gain, pan);
        engines.push_back(e);
    }
    mixer.dropEnginesExcept(engines);

    if (uiClicks != st.uiClicks) mixer.start(&kClickSlot, kClickClip, false, 0.6f);
    st.uiClicks = uiClicks;
}

}  // namespace qr
