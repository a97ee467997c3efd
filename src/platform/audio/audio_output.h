#pragma once
// The sound device: plays what the scene's audio sources ask for (those on things in the world
// from where they are), an engine note for every quad bike (louder and panned by where it is from
// the camera) and interface clicks, all muted by the engine's audio pause.
// Without an audio device it stays silent and says nothing. The clips are synthesized beside the
// game once a device is open, so that the first frames do not wait for them; sounds asked for
// before they are ready are not heard, loops start when they are.
#include <SDL2/SDL.h>
#include <cstdint>

#include <functional>
#include <future>
#include <map>
#include <string>

#include "platform/audio/mixer.h"

namespace qr {

class AudioSource;
class Engine;

// What the sync remembers between frames.
struct AudioSyncState {
    uint64_t sceneSerial = 0;  // the scene whose sources the maps hold
    std::map<const AudioSource*, int> plays;
    int uiClicks = 0;
};

// The interface's click, a clip of the game's sounds.
inline constexpr const char* kClickClip = "click";

class AudioOutput {
public:
    // makeClips: the game's sounds by name, made once a device is open.
    AudioOutput(Engine& engine, std::function<ClipBank()> makeClips);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // Once a frame. uiClicks: the interface's click count so far.
    void update(Engine& engine, int uiClicks = 0);

    // What the scene asks of the mixer, without a device (tests use it the same way).
    static void sync(Engine& engine, Mixer& mixer, AudioSyncState& state, int uiClicks);

private:
    static void callback(void* self, Uint8* stream, int bytes);
    // Gives the mixer the synthesized clips once they are ready.
    void takeReadyClips();
    Mixer mixer_{ClipBank{}};
    std::future<ClipBank> clips_;
    AudioSyncState state_;
    SDL_AudioDeviceID device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace qr
