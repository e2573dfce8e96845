// Hero voices: one at a time across the game, never voice 0, and silent while the tutorial speaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/HeroRowTables.h"
#include "support/Content.h"

namespace nf::data {
namespace {

TEST(HeroVoice, OneVoiceAtATimeAndNoneWhileTheGuideSpeaks) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils files;
    files.addSearchPath(test::contentDir().string());
    engine::AudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    test::DataGame data;
    data.game().emplace<LooksRandom>(7);
    const RoleSoundTable& voices = RoleSoundData();

    const auto first = voices.playSoundByIndex(77, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(audio.playingEffects(), 1u);
    const auto second = voices.playSoundByIndex(77);  // a drawn voice replaces the one playing
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(audio.playingEffects(), 1u);

    EXPECT_FALSE(voices.playSoundByIndex(77, 0));
    EXPECT_FALSE(voices.playSoundByIndex(99999));
    EXPECT_EQ(audio.playingEffects(), 1u);  // refusals leave the voice playing

    bool guideSpeaking = true;
    db().guideVoicePlaying = [&] { return guideSpeaking; };
    EXPECT_FALSE(voices.playSoundByIndex(77, 2));
    voices.playFightSoundByIndex(77);
    EXPECT_EQ(audio.playingEffects(), 1u);
    guideSpeaking = false;
    voices.playFightSoundByIndex(77);  // the attack voice, past sound_num
    EXPECT_EQ(audio.playingEffects(), 1u);
    voices.stopEffect();
    EXPECT_EQ(audio.playingEffects(), 0u);
}

// Most heroes have no voice: saying so at every blow of a fight filled the terminal, so it is a debug line.
TEST(HeroVoice, AHeroWithoutAVoiceIsToldOnlyAtTheDebugLevel) {
    test::DataGame data;
    data.game().emplace<LooksRandom>(7);
    db().guideVoicePlaying = nullptr;
    const RoleSoundTable& voices = RoleSoundData();
    std::vector<LogLevel> seen;
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view) { seen.push_back(level); });
    voices.playFightSoundByIndex(99999);
    EXPECT_FALSE(voices.playSoundByIndex(99999));
    setLogSink(previous);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], LogLevel::Debug);
    EXPECT_EQ(seen[1], LogLevel::Debug);
}

}  // namespace
}  // namespace nf::data
