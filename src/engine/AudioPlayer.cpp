/*
 * Turns sound names into decoded sounds and plays them through one output device, which opens on
 * first need. An effect is taken from the cache or read at once, or, with background loading on,
 * gets an id immediately and waits until collectLoaded finds its sound read and starts it under
 * that same id. The play, stop, pause and resume calls therefore deal with two tables, effects
 * waiting and effects on a channel. Decoded effects share a byte budget and the longest unasked
 * idle ones go first, while music has a cache of its own outside that budget.
 */
#include "engine/AudioPlayer.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "host/Image.h"

namespace nf::engine {
namespace {
AudioPlayer*& currentPlayer() {
    static AudioPlayer* player = nullptr;  // set by the player that is made, handed back when it goes
    return player;
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

/// The decoded effects kept beyond those that play: about half a minute of the mixer's sound, more than the clicks,
/// hits and voices of a screen or a fight.
constexpr std::size_t kEffectsKeptBytes = 4u << 20;
}  // namespace

// previous_ reads the current player before the body replaces it, so the destructor can hand that
// one back.
AudioPlayer::AudioPlayer() : keptBytes_(kEffectsKeptBytes), previous_(currentPlayer()) { currentPlayer() = this; }

bool AudioPlayer::openDevice() {
    if (device_.isOpen()) return true;
    if (deviceTried_) return false;
    // Set before the attempt, so that a failed opening is neither repeated nor logged again with
    // each sound asked for.
    deviceTried_ = true;
    if (device_.open()) return true;
    engineLog(EngineLogLevel::Warning, device_.error() + "; the game goes on without sound");
    return false;
}

AudioPlayer::~AudioPlayer() {
    device_.stopMusic();
    device_.stopChannel(-1);
    playing_.clear();
    if (currentPlayer() == this) currentPlayer() = previous_;
}

AudioPlayer* AudioPlayer::current() { return currentPlayer(); }

std::optional<std::string> AudioPlayer::resolve(std::string_view name) {
    const FileUtils* files = FileUtils::current();
    if (!files) return std::nullopt;
    if (auto path = files->fullPathForFilename(name)) return path;
    std::string ogg(name);
    const auto dot = ogg.rfind('.');
    // The extension is cut only when no slash follows the dot: "sound/effect/queding.mp3" becomes
    // "sound/effect/queding.ogg", while "a.b/c" keeps its folder and becomes "a.b/c.ogg".
    if (dot != std::string::npos && ogg.find('/', dot) == std::string::npos) ogg.resize(dot);
    return files->fullPathForFilename(ogg + ".ogg");
}

void AudioPlayer::missing(std::string_view name) {
    if (missing_.insert(std::string(name)).second)
        engineLog(EngineLogLevel::Warning, "sound missing: " + std::string(name));
}

host::AudioDevice::SoundPtr AudioPlayer::sound(std::string_view name) {
    if (const auto it = sounds_.find(name); it != sounds_.end()) {
        lastAsked_[it->first] = ++asks_;
        return it->second;
    }
    const auto path = resolve(name);
    if (!path) {
        missing(name);
        return nullptr;
    }
    if (!openDevice()) return nullptr;
    auto loaded = device_.loadSound(*path);
    // Without an open device the failure says nothing about the file, so the name is not reported
    // missing.
    if (!loaded && device_.isOpen()) missing(name);
    if (loaded) keep(name, loaded);
    return loaded;
}

// Callers pass a copy and keep their own pointer, so the new sound has a use count of at least two
// during the trim and cannot be dropped by its own arrival.
void AudioPlayer::keep(std::string_view name, host::AudioDevice::SoundPtr loaded) {
    sounds_[std::string(name)] = std::move(loaded);
    lastAsked_[std::string(name)] = ++asks_;
    keepWithinBytes();
}

void AudioPlayer::setEffectsKeptBytes(std::size_t bytes) {
    keptBytes_ = bytes;
    keepWithinBytes();
}

std::size_t AudioPlayer::effectsKeptBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, sound] : sounds_) bytes += host::AudioDevice::bytes(sound);
    return bytes;
}

// The total includes sounds that are playing, although these cannot be dropped, so it may stay
// above the limit. With a limit of 4 MB and three idle sounds of 2 MB each, the one asked for
// longest ago goes and the loop stops at 4 MB.
void AudioPlayer::keepWithinBytes() {
    std::size_t bytes = effectsKeptBytes();
    if (bytes <= keptBytes_) return;
    // Ended effects still hold their sounds in playing_; without this their use count would stay
    // above one and they would not count as idle.
    forgetEnded();
    // Oldest first; a sound that a channel still plays (held there too) stays.
    std::vector<std::pair<std::uint64_t, std::string>> idle;
    for (const auto& [name, sound] : sounds_)
        if (sound.use_count() == 1) idle.emplace_back(lastAsked_[name], name);
    std::sort(idle.begin(), idle.end());
    for (const auto& [asked, name] : idle) {
        if (bytes <= keptBytes_) break;
        const auto it = sounds_.find(name);
        bytes -= host::AudioDevice::bytes(it->second);
        sounds_.erase(it);
        lastAsked_.erase(name);
    }
}

bool AudioPlayer::loadInBackground(std::string_view name) {
    // A read already on its way serves each further request for that name, so several waiting
    // effects can share one.
    if (loading_.contains(name)) return true;
    const auto path = resolve(name);
    if (!path) {
        missing(name);
        return false;
    }
    if (!openDevice()) return false;
    // The path is resolved beforehand on the calling thread and copied into the task. The task
    // uses device_, which must outlive it; the future from std::async blocks on destruction until
    // the task ends.
    loading_.emplace(std::string(name), std::async(std::launch::async, [this, path = *path] {
                         auto loaded = device_.loadSound(path);
                         host::endDecodingThread();
                         return loaded;
                     }));
    return true;
}

void AudioPlayer::collectLoaded() {
    for (auto it = loading_.begin(); it != loading_.end();) {
        // A wait of zero only polls, so a sound still being read does not hold up the frame.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // Copied because erasing the entry destroys its key, and the name is still needed below.
        const std::string name = it->first;
        auto loaded = it->second.get();
        it = loading_.erase(it);
        if (loaded)
            keep(name, loaded);
        else
            missing(name);
        for (auto w = waiting_.begin(); w != waiting_.end();) {
            if (w->second.name != name) {
                ++w;
                continue;
            }
            // start returns 0 when no channel was free, and then playing_ has no entry for at() to
            // find; the order of the conditions guards that. A pause asked for during the wait is
            // applied here, once a channel exists.
            if (loaded && start(w->first, loaded, w->second.loop) && w->second.paused)
                device_.pauseChannel(playing_.at(w->first).channel);
            // The entry goes whether or not the effect started, so a failed read leaves nothing
            // waiting.
            w = waiting_.erase(w);
        }
    }
}

// Decoded music stays cached until stopMusic is called with release while that name is the current
// one.
host::AudioDevice::MusicPtr AudioPlayer::music(std::string_view name) {
    if (const auto it = musics_.find(name); it != musics_.end()) return it->second;
    const auto path = resolve(name);
    if (!path) {
        missing(name);
        return nullptr;
    }
    if (!openDevice()) return nullptr;
    auto loaded = device_.loadMusic(*path);
    if (!loaded && device_.isOpen()) missing(name);
    if (loaded) musics_[std::string(name)] = loaded;
    return loaded;
}

// --- music --------------------------------------------------------------------------------------------------

void AudioPlayer::playMusic(std::string_view name, bool loop) {
    // Recorded before loading, so isMusicPlaying and currentMusic answer the same when the file or
    // device is absent.
    musicName_ = std::string(name);
    musicLoop_ = loop;
    musicOn_ = true;
    device_.setMusicVolume(musicMuted_ ? 0 : musicVolume_);
    if (auto m = music(name)) device_.playMusic(m, loop);
}

void AudioPlayer::stopMusic(bool release) {
    device_.stopMusic();
    musicOn_ = false;
    if (release) musics_.erase(musicName_);
}

void AudioPlayer::pauseMusic() { device_.pauseMusic(); }
void AudioPlayer::resumeMusic() { device_.resumeMusic(); }

void AudioPlayer::rewindMusic() {
    if (musicOn_) device_.rewindMusic();
}

void AudioPlayer::preloadMusic(std::string_view name) { music(name); }

void AudioPlayer::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    if (!musicMuted_) device_.setMusicVolume(musicVolume_);
}

void AudioPlayer::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    device_.setMusicVolume(muted ? 0 : musicVolume_);
}

// --- effects ------------------------------------------------------------------------------------------------

void AudioPlayer::forgetEnded() {
    for (auto it = playing_.begin(); it != playing_.end();)
        it = device_.isPlaying(it->second.channel, it->second.sound) ? std::next(it) : playing_.erase(it);
}

int AudioPlayer::playEffect(std::string_view name, bool loop) {
    if (effectsMuted_) return 0;
    if (loadInBackground_ && !sounds_.contains(name)) {
        if (!loadInBackground(name)) return 0;
        // The id is handed out before the sound is read, so the caller can stop or pause the
        // effect while it waits.
        const int id = nextId_++;
        waiting_[id] = {std::string(name), loop};
        return id;
    }
    auto s = sound(name);
    if (!s) return 0;
    return start(nextId_++, std::move(s), loop);
}

int AudioPlayer::start(int id, host::AudioDevice::SoundPtr sound, bool loop) {
    // Entries are matched by channel and sound. If id 1 ended on channel 3 and the same sound
    // started there again as id 2, a leftover entry for id 1 would seem to be playing, so ended
    // ones go first.
    forgetEnded();
    device_.setSoundVolume(effectsVolume_);
    const int channel = device_.playSound(sound, loop);
    if (channel < 0) return 0;
    playing_[id] = {channel, std::move(sound)};
    return id;
}

void AudioPlayer::stopEffect(int id) {
    waiting_.erase(id);
    const auto it = playing_.find(id);
    if (it == playing_.end()) return;
    // The channel may have passed to another sound since this effect ended; the check keeps that
    // one from being stopped.
    if (device_.isPlaying(it->second.channel, it->second.sound)) device_.stopChannel(it->second.channel);
    playing_.erase(it);
}

void AudioPlayer::pauseEffect(int id) {
    if (const auto w = waiting_.find(id); w != waiting_.end()) w->second.paused = true;
    if (const auto it = playing_.find(id);
        it != playing_.end() && device_.isPlaying(it->second.channel, it->second.sound))
        device_.pauseChannel(it->second.channel);
}

void AudioPlayer::resumeEffect(int id) {
    if (const auto w = waiting_.find(id); w != waiting_.end()) w->second.paused = false;
    if (const auto it = playing_.find(id);
        it != playing_.end() && device_.isPlaying(it->second.channel, it->second.sound))
        device_.resumeChannel(it->second.channel);
}

void AudioPlayer::stopAllEffects() {
    device_.stopChannel(-1);
    playing_.clear();
    waiting_.clear();
}

void AudioPlayer::pauseAllEffects() {
    device_.pauseChannel(-1);
    // Waiting effects have no channel to pause yet, so each is marked and paused when it starts.
    for (auto& [id, w] : waiting_) w.paused = true;
}

void AudioPlayer::resumeAllEffects() {
    device_.resumeChannel(-1);
    for (auto& [id, w] : waiting_) w.paused = false;
}

void AudioPlayer::preloadEffect(std::string_view name) {
    if (!loadInBackground_)
        sound(name);
    else if (!sounds_.contains(name))
        loadInBackground(name);
}

void AudioPlayer::unloadEffect(std::string_view name) {
    // Comes before the early return because effects wait precisely when their sound is not yet in
    // sounds_.
    std::erase_if(waiting_, [&](const auto& w) { return w.second.name == name; });
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    for (auto p = playing_.begin(); p != playing_.end();) {
        // Playing entries hold the sound too, so they are stopped and dropped for its memory to be
        // freed.
        if (p->second.sound == it->second) {
            device_.stopChannel(p->second.channel);
            p = playing_.erase(p);
        } else {
            ++p;
        }
    }
    sounds_.erase(it);
    lastAsked_.erase(std::string(name));
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    device_.setSoundVolume(effectsVolume_);
}

void AudioPlayer::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    // Unlike muted music, which runs on at volume 0, muted effects end, waiting ones included, and
    // unmuting does not bring them back.
    if (muted) stopAllEffects();
}

std::size_t AudioPlayer::playingEffects() const {
    std::size_t n = waiting_.size();
    // Being const, this cannot clear ended entries, so it skips them in the count.
    for (const auto& [id, p] : playing_)
        if (device_.isPlaying(p.channel, p.sound)) ++n;
    return n;
}

}  // namespace nf::engine
