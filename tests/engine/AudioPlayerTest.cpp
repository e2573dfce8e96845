/*
 * Drives AudioPlayer with real tone files in a temporary folder and SDL's dummy driver in place of
 * a sound card. The fixture writes the tones, makes the folder a search root and gathers the
 * engine log in one string, which the tests search for complaints. Each test picks the driver
 * through the environment before its player opens the output, then checks the player's own answers
 * against what SDL_mixer reports. Effects are asked for as .mp3 while the files end in .ogg, so
 * the lookup of names is exercised as well.
 */
#include "engine/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"

namespace nf::engine {
namespace {
namespace fs = std::filesystem;

// A short tone as a WAV file. The mixer reads an effect by its content, so it serves under the ".ogg" name the
// content builder would give it.
void writeTone(const fs::path& path, double seconds) {
    // 0.2 seconds give 4410 samples, or 8820 bytes of sound at two bytes each.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus the
    // samples, so 8856 for the 0.2 second tone.
    out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVEfmt ", 8);
    // Plain PCM, one channel, 16 bits: two bytes a frame and so rate * 2 bytes a second.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(8000 * std::sin(i * 0.1)));
}

struct AudioPlayerTest : testing::Test {
    AudioPlayerTest() {
        fs::create_directories(dir / "sound" / "effect");
        writeTone(dir / "sound" / "effect" / "queding.ogg", 0.2);
        writeTone(dir / "sound" / "effect" / "long.ogg", 5);
        fs::create_directories(dir / "sound" / "bgmusic");
        writeTone(dir / "sound" / "bgmusic" / "home.wav", 5);  // music is read by its extension
        files.addSearchPath(dir.string());
        previous =
            setEngineLogSink([this](EngineLogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
    }
    ~AudioPlayerTest() override {
        // The old sink returns before the members die, since the one installed here writes to
        // logged through this.
        setEngineLogSink(std::move(previous));
        fs::remove_all(dir);
    }
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("nf_audio_" + std::to_string(::getpid()));
    FileUtils files;
    std::string logged;
    EngineLogSink previous;
};

TEST_F(AudioPlayerTest, EffectsAndMusicPlayByTheirDataNamesOnTheDummyDevice) {
    // SDL reads this variable when audio starts, so it has to be set before the player opens its
    // output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice()) << logged;
    // Looped, so that the count below cannot depend on how fast the test runs.
    const int id = audio.playEffect("sound/effect/long.mp3", true);
    EXPECT_GT(id, 0);
    EXPECT_EQ(audio.playingEffects(), 1u);
    EXPECT_NE(audio.playEffect("sound/effect/queding.mp3"), id);
    audio.stopEffect(id);
    audio.stopEffect(id);  // a second stop is harmless
    // Muting has two effects here: a new effect is refused with 0, and the short tone started just
    // above no longer counts as playing.
    audio.setEffectsMuted(true);
    EXPECT_EQ(audio.playEffect("sound/effect/queding.mp3"), 0);
    EXPECT_EQ(audio.playingEffects(), 0u);
    audio.setEffectsMuted(false);

    audio.playMusic("sound/bgmusic/home.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "sound/bgmusic/home.wav");
    audio.setMusicVolume(3);
    EXPECT_EQ(audio.getMusicVolume(), 1);
    audio.setMusicMuted(true);
    EXPECT_EQ(audio.getMusicVolume(), 1);  // muting keeps the volume for later
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(logged.find("missing") == std::string::npos) << logged;
}

TEST_F(AudioPlayerTest, ReadInTheBackgroundAnEffectStartsWhenItsSoundIsInAndOneStoppedMeanwhileNever) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioPlayer audio;
        audio.setLoadInBackground(true);
        // Handles are given out before the sounds are read, so an effect can be stopped or paused
        // while it still waits.
        const int looped = audio.playEffect("sound/effect/long.mp3", true);
        const int stopped = audio.playEffect("sound/effect/queding.mp3");
        const int paused = audio.playEffect("sound/effect/queding.mp3");
        ASSERT_GT(looped, 0) << logged;
        EXPECT_NE(stopped, looped);
        EXPECT_NE(paused, stopped);
        // A name without a file gives 0 at once, even when reading happens in the background.
        EXPECT_EQ(audio.playEffect("sound/effect/none.mp3"), 0);
        EXPECT_EQ(Mix_Playing(-1), 0) << "nothing is on a channel before its sound is read";
        EXPECT_EQ(audio.playingEffects(), 3u);
        audio.stopEffect(stopped);
        audio.pauseEffect(paused);
        EXPECT_EQ(audio.playingEffects(), 2u);
        // Waits at most 500 * 10 ms, five seconds. The count of two holds once reached: one tone
        // loops, and a paused channel still counts in Mix_Playing without running out.
        for (int i = 0; i < 500 && Mix_Playing(-1) < 2; ++i) {
            audio.collectLoaded();
            SDL_Delay(10);
        }
        // One more round, so that the stopped effect would show up if its sound had come in last.
        audio.collectLoaded();
        EXPECT_EQ(Mix_Playing(-1), 2) << "the looped tone and the paused one; the stopped one never starts";
        EXPECT_EQ(Mix_Paused(-1), 1);
        EXPECT_EQ(audio.playingEffects(), 2u);
        EXPECT_GT(audio.playEffect("sound/effect/queding.mp3"), 0);
        EXPECT_EQ(Mix_Playing(-1), 3) << "a sound read already plays at once";
        audio.stopAllEffects();
        EXPECT_EQ(audio.playingEffects(), 0u);
    }
    {
        AudioPlayer leaving;  // goes while its sound is still being read
        leaving.setLoadInBackground(true);
        leaving.preloadEffect("sound/effect/long.mp3");
        EXPECT_GT(leaving.playEffect("sound/effect/long.mp3"), 0);
    }
    EXPECT_EQ(logged.find("missing: sound/effect/long"), std::string::npos) << logged;
    EXPECT_NE(logged.find("sound missing: sound/effect/none.mp3"), std::string::npos);
}

TEST_F(AudioPlayerTest, DecodedEffectsAreKeptWithinTheirBytesThosePlayedLongestAgoGoingFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice()) << logged;
    // Stops the sound after starting it, because a playing one is held whatever the limit and
    // would spoil the byte counts.
    const auto played = [&](const char* name) {
        const bool started = audio.playEffect(name) > 0;
        audio.stopAllEffects();
        return started;
    };
    ASSERT_TRUE(played("sound/effect/queding.mp3"));
    const std::size_t shortTone = audio.effectsKeptBytes();
    ASSERT_TRUE(played("sound/effect/long.mp3"));
    // Sizes are measured, not computed, as the decoded size depends on the format the device was
    // opened with.
    const std::size_t longTone = audio.effectsKeptBytes() - shortTone;
    ASSERT_GT(shortTone, 0u);
    ASSERT_GT(longTone, shortTone);

    // Both tones are kept at this point, so the total is over the limit by the short one. The long
    // one alone fits exactly, which shows that the limit itself is still allowed.
    audio.setEffectsKeptBytes(longTone);
    EXPECT_EQ(audio.effectsKeptBytes(), longTone) << "the short tone was played longest ago";
    ASSERT_TRUE(played("sound/effect/queding.mp3")) << "a sound let go is read again";
    EXPECT_EQ(audio.effectsKeptBytes(), shortTone) << "now the long one was";

    // One that plays stays, whatever the bytes; once it has stopped it goes with the next sound kept.
    const int looped = audio.playEffect("sound/effect/long.mp3", true);
    ASSERT_GT(looped, 0);
    audio.setEffectsKeptBytes(0);
    EXPECT_EQ(audio.effectsKeptBytes(), longTone);
    EXPECT_EQ(audio.playingEffects(), 1u);
    audio.stopEffect(looped);
    // Setting the same limit again makes the player trim anew, now that nothing holds the long
    // tone.
    audio.setEffectsKeptBytes(0);
    EXPECT_EQ(audio.effectsKeptBytes(), 0u);
    // With no bytes to keep, an effect still plays; it is merely not kept for later.
    EXPECT_TRUE(played("sound/effect/long.mp3"));
}

TEST_F(AudioPlayerTest, TheOutputOpensWithTheFirstSoundAndTakesTheVolumesSetBefore) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioPlayer audio;
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    audio.stopMusic();
    audio.stopAllEffects();
    // This also needs players from earlier tests in the process to have shut SDL audio down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing has sounded yet";
    audio.playMusic("sound/bgmusic/home.wav", true);
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 here and 0.25 becomes 32 for the effect below. A
    // volume of -1 only asks.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_GT(audio.playEffect("sound/effect/queding.mp3"), 0);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(AudioPlayerTest, AMissingSoundOrNoDeviceAtAllPlaysNothingAndTheGameGoesOn) {
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioPlayer audio;
        EXPECT_EQ(audio.playEffect("sound/effect/none.mp3"), 0);
        EXPECT_EQ(audio.playEffect("sound/effect/none.mp3"), 0);
        audio.playMusic("../sound/effect/long.ogg");  // refused: outside the search roots
        // The first and last match coincide only if the line was not logged twice, though the
        // effect was asked for twice.
        EXPECT_EQ(logged.find("sound missing: sound/effect/none.mp3"),
                  logged.rfind("sound missing: sound/effect/none.mp3"));
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioPlayer silent;
        EXPECT_FALSE(silent.hasDevice());
        EXPECT_EQ(silent.playEffect("sound/effect/queding.mp3"), 0);
        silent.playMusic("sound/effect/long.mp3", true);
        // The request for music is remembered even though no device can sound it.
        EXPECT_TRUE(silent.willPlayMusic());
        silent.pauseAllEffects();
        silent.stopMusic();
    }
    // The environment outlives the test, so the unknown driver must not be left for the next one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(logged.find("without sound"), std::string::npos);
}

}  // namespace
}  // namespace nf::engine
