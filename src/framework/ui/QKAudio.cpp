/*
 * Forwards music and effect calls to the engine's current audio player. Commands go through with
 * and are dropped when there is no player; queries go through read, which then returns a fallback.
 * No player or playback state is kept here.
 */
#include "framework/ui/QKAudio.h"

#include "engine/AudioPlayer.h"

namespace nf {

namespace {

// Looks the player up again on every call, so one that appears or goes away later is noticed. The
// function runs before with returns, which is why callers may capture their arguments by
// reference.
template <class F>
void with(F&& fn) {
    if (auto* player = engine::AudioPlayer::current()) fn(*player);
}

// The fallback also fixes the return type: 0.0f makes the result a float, false a bool. The
// player's answer is converted to that type.
template <class R, class F>
R read(R fallback, F&& fn) {
    auto* player = engine::AudioPlayer::current();
    return player ? fn(*player) : fallback;
}

}  // namespace

void QKAudio::playMusic(std::string_view path, bool loop) {
    with([&](auto& p) { p.playMusic(path, loop); });
}
void QKAudio::stopMusic(bool release) {
    with([&](auto& p) { p.stopMusic(release); });
}
void QKAudio::pauseMusic() {
    with([](auto& p) { p.pauseMusic(); });
}
void QKAudio::resumeMusic() {
    with([](auto& p) { p.resumeMusic(); });
}
void QKAudio::rewindMusic() {
    with([](auto& p) { p.rewindMusic(); });
}
void QKAudio::preloadMusic(std::string_view path) {
    with([&](auto& p) { p.preloadMusic(path); });
}
bool QKAudio::isMusicPlaying() {
    return read(false, [](auto& p) { return p.isMusicPlaying(); });
}
bool QKAudio::willPlayMusic() {
    return read(false, [](auto& p) { return p.willPlayMusic(); });
}
float QKAudio::getMusicVolume() {
    // Without a player the volume reads as 0, which a caller cannot tell from a volume set to 0.
    return read(0.0f, [](auto& p) { return p.getMusicVolume(); });
}
void QKAudio::setMusicVolume(float volume) {
    with([&](auto& p) { p.setMusicVolume(volume); });
}
int QKAudio::playEffect(std::string_view path, bool loop) {
    // The fallback 0 is the id that stands for no effect.
    return read(0, [&](auto& p) { return p.playEffect(path, loop); });
}
void QKAudio::stopEffect(int id) {
    with([&](auto& p) { p.stopEffect(id); });
}
void QKAudio::pauseEffect(int id) {
    with([&](auto& p) { p.pauseEffect(id); });
}
void QKAudio::resumeEffect(int id) {
    with([&](auto& p) { p.resumeEffect(id); });
}
void QKAudio::stopAllEffects() {
    with([](auto& p) { p.stopAllEffects(); });
}
void QKAudio::pauseAllEffects() {
    with([](auto& p) { p.pauseAllEffects(); });
}
void QKAudio::resumeAllEffects() {
    with([](auto& p) { p.resumeAllEffects(); });
}
void QKAudio::preloadEffect(std::string_view path) {
    with([&](auto& p) { p.preloadEffect(path); });
}
void QKAudio::unloadEffect(std::string_view path) {
    with([&](auto& p) { p.unloadEffect(path); });
}
float QKAudio::getEffectsVolume() {
    return read(0.0f, [](auto& p) { return p.getEffectsVolume(); });
}
void QKAudio::setEffectsVolume(float volume) {
    with([&](auto& p) { p.setEffectsVolume(volume); });
}

}  // namespace nf
