#pragma once
// Background music and sound effects by name, as the data names them ("sound/effect/queding.mp3"): the name is
// looked for as given, then with the extension ".ogg". Volumes run from 0 to 1; muting keeps the volume for later.
// A missing or unreadable sound is logged once and plays nothing; without a sound device nothing plays at all, and
// everything else behaves the same. The sound output opens with the first sound or music loaded or played, so that the
// start waits for no sound system. One player is current at a time (the application's, or a test's).
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/Audio.h"

namespace nf::engine {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    static AudioPlayer* current();
    /// Opens the sound output unless that was tried already; false when there is none.
    bool hasDevice() { return openDevice(); }

    // --- music ----------------------------------------------------------------------------------------------
    void playMusic(std::string_view name, bool loop = false);
    /// release drops the decoded music as well.
    void stopMusic(bool release = false);
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    void preloadMusic(std::string_view name);
    /// Music has been started and not stopped (paused counts; so does music that cannot be heard).
    bool isMusicPlaying() const { return musicOn_; }
    /// A music is set to play (asked for and not stopped), whether or not it can be heard now.
    bool willPlayMusic() const { return !musicName_.empty() && musicOn_; }
    const std::string& currentMusic() const { return musicName_; }
    float getMusicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);
    void setMusicMuted(bool muted);
    bool isMusicMuted() const { return musicMuted_; }

    // --- effects --------------------------------------------------------------------------------------------
    /// The effect's id (from 1), or 0 when nothing plays (missing sound, effects muted, no device).
    int playEffect(std::string_view name, bool loop = false);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(std::string_view name);
    void unloadEffect(std::string_view name);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void setEffectsMuted(bool muted);
    bool isEffectsMuted() const { return effectsMuted_; }
    /// Effects started and not yet known to have ended, those waiting for their sound included.
    std::size_t playingEffects() const;
    /// The bytes of decoded effects kept for their next play: past them the effects played longest ago are let go,
    /// and read again when next played; an effect that plays stays.
    void setEffectsKeptBytes(std::size_t bytes);
    /// The bytes of the decoded effects kept now.
    std::size_t effectsKeptBytes() const;

    /// Effects read off the frame's thread: once on, an effect played or preloaded before its sound is decoded has
    /// it read on another thread, and one played starts when collectLoaded finds it read, instead of the frame
    /// waiting while it is decoded. Off by default: the sound then plays as it is asked for.
    void setLoadInBackground(bool on) { loadInBackground_ = on; }
    /// Takes in the sounds read on the other threads and starts the effects that waited for them. Run between
    /// frames.
    void collectLoaded();

private:
    struct Playing {
        int channel;
        host::AudioDevice::SoundPtr sound;
    };
    std::optional<std::string> resolve(std::string_view name);
    host::AudioDevice::SoundPtr sound(std::string_view name);
    /// Starts reading the sound on another thread unless it is decoded or on its way; false when it cannot be read
    /// (missing, no device).
    bool loadInBackground(std::string_view name);
    /// Takes a decoded sound into the cache, and lets go of those played longest ago past the bytes kept.
    void keep(std::string_view name, host::AudioDevice::SoundPtr loaded);
    void keepWithinBytes();
    /// Starts an effect on a channel; its id, or 0.
    int start(int id, host::AudioDevice::SoundPtr sound, bool loop);
    host::AudioDevice::MusicPtr music(std::string_view name);
    void missing(std::string_view name);
    /// Opens the output on first need; says once when there is none.
    bool openDevice();
    void forgetEnded();

    host::AudioDevice device_;
    std::map<std::string, host::AudioDevice::SoundPtr, std::less<>> sounds_;
    /// When each sound of sounds_ was last asked for, counted in asks.
    std::map<std::string, std::uint64_t, std::less<>> lastAsked_;
    std::uint64_t asks_ = 0;
    std::size_t keptBytes_;
    std::map<std::string, host::AudioDevice::MusicPtr, std::less<>> musics_;
    std::map<int, Playing> playing_;
    /// Effects asked for whose sound is still being read, by id.
    struct Waiting {
        std::string name;
        bool loop = false, paused = false;
    };
    std::map<int, Waiting> waiting_;
    bool loadInBackground_ = false;
    std::set<std::string, std::less<>> missing_;
    std::string musicName_;
    bool musicOn_ = false, musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    bool musicMuted_ = false, effectsMuted_ = false, deviceTried_ = false;
    int nextId_ = 1;
    AudioPlayer* previous_ = nullptr;
    /// The sounds being read on other threads, by name; they end before the device closes.
    std::map<std::string, std::future<host::AudioDevice::SoundPtr>, std::less<>> loading_;
};

}  // namespace nf::engine
