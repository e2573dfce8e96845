/*
 * Turns the game's fixed effect names into playback. The play_ functions hand a file name to
 * playFile, which builds the path and looks for an output on every call: first an EffectPlayer
 * service in the current Game, then the running audio player. Nothing is cached here, so a service
 * put into the Game later takes effect with the next sound. audioClickfun ties these functions to
 * buttons by wrapping a click handler in one of them.
 */
#include "game/common/GameSounds.h"

#include <string>

#include "engine/AudioPlayer.h"
#include "game/common/EffectSound.h"

namespace nf {
namespace {

int playFile(std::string_view file, bool stopFirst = false) {
    const std::string path = "sound/effect/" + std::string(file);
    // Game::current() is reached only when a Game exists; without one the sound goes straight to
    // the audio player.
    if (Game::exists()) {
        if (auto* player = Game::current().find<EffectPlayer>(); player && player->play) {
            // Stopping comes before playing, or the new effect would be cut off with the old ones.
            // A service without stopAll still plays.
            if (stopFirst && player->stopAll) player->stopAll();
            return player->play(path, false);
        }
    }
    auto* audio = engine::AudioPlayer::current();
    // Without an audio player the sound is dropped and the handle is 0.
    if (!audio) return 0;
    if (stopFirst) audio->stopAllEffects();
    return audio->playEffect(path, false);
}

}  // namespace

// Takes a name relative to the effect folder: "lingqu.mp3" plays "sound/effect/lingqu.mp3".
// Effects already running go on.
int playEffectSound(std::string_view file) { return playFile(file); }

void play_press() { playFile("queding.mp3"); }
void play_queding() { playFile("queding.mp3"); }
void play_fanhui() { playFile("fanhui.mp3"); }
void play_xuanze() { playFile("xuanze.mp3", true); }
void play_buzhenluoxia() { playFile("buzhen-luoxia.mp3"); }
void play_buzhenyidong() { playFile("buzhen-yidong.mp3"); }
void play_yijianshangzhen() { playFile("yijianshangzhen.mp3"); }
void play_jibaichenggong() { playFile("yijianshangzhen.mp3"); }
void play_chongxue() { playFile("chongxue.mp3"); }
void play_chongxuefail() { playFile("roleupgrade.mp3"); }
void play_chuangonghunpoyidong() { playFile("chuangong-hunpoyidong.mp3"); }
void play_chuangongrenwushengji() { playFile("chuangong-renwushengji.mp3"); }
void play_linglianshangsuo() { playFile("jingliangshangsuo.mp3"); }
void play_hechengbaoshiqianru() { playFile("hecheng-baoshiqianru.mp3"); }
void play_hechenghecheng() { playFile("hecheng-hecheng.mp3"); }
void play_saodangjiesuan() { playFile("saodangjiesuan.mp3"); }
void play_lingqu() { playFile("lingqu.mp3"); }
void play_lingdaolitisheng() { playFile("lingdaolitisheng.mp3"); }
void play_chongzhichenggong() { playFile("chongzhichenggong.mp3"); }
void play_qianghuabaoji_shengxingchenggong() { playFile("qianghuabaoji_shengxingchenggong.mp3", true); }
void play_shuzibiandong() { playFile("shuzibiandong.mp3"); }
void play_xiangqian() { playFile("xiangqian.mp3"); }
void play_jinruyouxi() { playFile("jinruyouxi.mp3"); }
void play_wanlijiajichuxian() { playFile("wanli-jiajichuxian.mp3"); }
void play_zhaomu_pengwan() { playFile("pengwan.mp3"); }
void play_zhaomu_chouquxiake() { playFile("chouquxiake.mp3"); }
void play_zhaomu_chouquxiahun() { playFile("chouquxiahun.mp3"); }
void play_caikuang_shuaxin() { playFile("martial.mp3"); }
int play_daicaikuang() { return playFile("intensify.mp3"); }
int play_lingquyongjin() { return playFile("openbox.mp3"); }
int play_qianxing_jiaobusheng() { return playFile("jiaobusheng.mp3"); }
void play_jinengxiulian() { playFile("jinengxiulian.mp3"); }
void play_jinglian() { playFile("jinglian.mp3"); }
void play_shengxingshibai() { playFile("shengxingshibai.mp3"); }
void play_shili_bailizhaomu() { playFile("shili_bailizhaomu.mp3"); }
void play_wanlizhaomu() { playFile("wanli-zhaomu.mp3"); }
void play_xiuliandengjitisheng() { playFile("xiuliandengjitisheng.mp3"); }
void play_caozuoshibai() { playFile("caozuoshibai.mp3"); }
void play_fight_begin() { playFile("fight_begin.mp3"); }
void play_baguazhuandong() { playFile("baguazhuandong.mp3"); }

// The wrapper owns the handler and keeps the sound as a plain function pointer; a null pointer
// falls back to play_press.
std::function<void(QKWidget&)> audioClickfun(std::function<void(QKWidget&)> handler, ClickSound sound) {
    return [handler = std::move(handler), sound](QKWidget& widget) {
        (sound ? sound : play_press)();
        // The sound has been started by now, even if the handler closes the screen. An empty
        // handler leaves a button that only clicks.
        if (handler) handler(widget);
    };
}

}  // namespace nf
