// Hero voices: one at a time across the game, never voice 0, and silent while the tutorial speaks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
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

}  // namespace
}  // namespace nf::data
