/*
 * Plays one music stream and a pool of effect channels through SDL_mixer. The load methods open
 * the output on demand, while the playback calls only act once it is open. Decoded data belongs to
 * shared pointers and is freed with the last one, which also ends its playback, so the caller must
 * hold the pointer for as long as it should sound.
 */
#include "host/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace nf::host {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kChannels = 16;

// Clamping comes before scaling to SDL_mixer's 0 to 128, so 0.5 gives 64 and 1.7 gives 128. A
// negative number would make the mixer only report the volume instead of setting it.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct AudioDevice::Music {
    Mix_Music* music = nullptr;
    ~Music() {
        if (music) Mix_FreeMusic(music);
    }
};

struct AudioDevice::Sound {
    Mix_Chunk* chunk = nullptr;
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioDevice::AudioDevice() = default;

bool AudioDevice::open() {
    // The first outcome is final: after a failure, later loads return at once instead of trying
    // the device again.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        error_ = std::string("no audio device: ") + Mix_GetError();
        // A half-finished opening is undone here, because the destructor skips a device that is
        // not open.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // This has to follow the channel allocation, as -1 reaches only channels that exist.
    Mix_Volume(-1, mixVolume(soundVolume_));
    return true;
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::MusicPtr AudioDevice::loadMusic(const std::string& path) {
    if (!open()) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return nullptr;
    auto owned = std::make_shared<Music>();
    owned->music = music;
    return owned;
}

AudioDevice::SoundPtr AudioDevice::loadSound(const std::string& path) {
    if (!open()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    auto owned = std::make_shared<Sound>();
    owned->chunk = chunk;
    return owned;
}

// This is the size of the decoded samples in memory, not of the file.
std::size_t AudioDevice::bytes(const SoundPtr& sound) { return sound && sound->chunk ? sound->chunk->alen : 0; }

bool AudioDevice::playMusic(const MusicPtr& music, bool loop) {
    if (!open_ || !music) return false;
    // Mix_PlayMusic counts plays, so 1 is once, whereas Mix_PlayChannel counts extra repeats, so 0
    // is once. For both, -1 loops without end.
    return Mix_PlayMusic(music->music, loop ? -1 : 1) == 0;
}

void AudioDevice::stopMusic() {
    if (open_) Mix_HaltMusic();
}
void AudioDevice::pauseMusic() {
    if (open_) Mix_PauseMusic();
}
void AudioDevice::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}
void AudioDevice::rewindMusic() {
    if (open_) Mix_RewindMusic();
}
// SDL_mixer still reports paused music as playing, so the pause is tested separately.
bool AudioDevice::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }
void AudioDevice::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

int AudioDevice::playSound(const SoundPtr& sound, bool loop) {
    if (!open_ || !sound) return -1;
    // The mixer picks a free channel. With all 16 busy it returns -1 and the sound is not played.
    return Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
}

bool AudioDevice::isPlaying(int channel, const SoundPtr& sound) const {
    // Mix_GetChunk can still name a finished sound, so Mix_Playing is needed as well. A negative
    // channel is refused first, since Mix_Playing(-1) would count all channels. A paused sound
    // still counts as playing.
    return open_ && sound && channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk;
}

void AudioDevice::stopChannel(int channel) {
    if (open_) Mix_HaltChannel(channel);
}
void AudioDevice::pauseChannel(int channel) {
    if (open_) Mix_Pause(channel);
}
void AudioDevice::resumeChannel(int channel) {
    if (open_) Mix_Resume(channel);
}
void AudioDevice::setSoundVolume(float volume) {
    soundVolume_ = volume;
    if (open_) Mix_Volume(-1, mixVolume(volume));
}

}  // namespace nf::host
