#pragma once
// The audio facade every screen plays music and sound effects through; it passes each call to the engine's audio
// player and does nothing where there is none (no sound device, tests).
#include <string_view>

namespace nf {

class QKAudio {
public:
    QKAudio() = delete;

    static void playMusic(std::string_view path, bool loop = false);
    static void stopMusic(bool release = false);
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    static void preloadMusic(std::string_view path);
    static bool isMusicPlaying();
    static bool willPlayMusic();
    static float getMusicVolume();
    static void setMusicVolume(float volume);

    /// The effect's id; 0 when nothing plays it.
    static int playEffect(std::string_view path, bool loop = false);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void preloadEffect(std::string_view path);
    static void unloadEffect(std::string_view path);
    static float getEffectsVolume();
    static void setEffectsVolume(float volume);
};

}  // namespace nf
