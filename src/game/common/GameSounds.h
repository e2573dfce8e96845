#pragma once
// The game's fixed sound effects, and the click wrapper through which every button plays one before its handler.
// Each play_ function plays one file of sound/effect/ once; those that return an int give the effect's handle, so
// that the caller can stop it later.
#include <functional>
#include <string_view>

#include "framework/core/Game.h"

namespace nf {

class QKWidget;

/// Where the effects go: the running audio player unless a test puts its own in the Game.
struct EffectPlayer : Service {
    std::function<int(std::string_view path, bool loop)> play;
    std::function<void()> stopAll;
};

/// A click sound: one of the play_ functions below.
using ClickSound = void (*)();

void play_press();
void play_queding();
void play_fanhui();
void play_xuanze();  // stops every effect first
void play_buzhenluoxia();
void play_buzhenyidong();
void play_yijianshangzhen();
void play_jibaichenggong();
void play_chongxue();
void play_chongxuefail();
void play_chuangonghunpoyidong();
void play_chuangongrenwushengji();
void play_linglianshangsuo();
void play_hechengbaoshiqianru();
void play_hechenghecheng();
void play_saodangjiesuan();
void play_lingqu();
void play_lingdaolitisheng();
void play_chongzhichenggong();
void play_qianghuabaoji_shengxingchenggong();  // stops every effect first
void play_shuzibiandong();
void play_xiangqian();
void play_jinruyouxi();
void play_wanlijiajichuxian();
void play_zhaomu_pengwan();
void play_zhaomu_chouquxiake();
void play_zhaomu_chouquxiahun();
void play_caikuang_shuaxin();
int play_daicaikuang();
int play_lingquyongjin();
int play_qianxing_jiaobusheng();
void play_jinengxiulian();
void play_jinglian();
void play_shengxingshibai();
void play_shili_bailizhaomu();
void play_wanlizhaomu();
void play_xiuliandengjitisheng();
void play_caozuoshibai();
void play_fight_begin();
void play_baguazhuandong();

/// A click handler that plays the sound (the default click without one) and then runs the handler with the widget.
std::function<void(QKWidget&)> audioClickfun(std::function<void(QKWidget&)> handler, ClickSound sound = play_press);

}  // namespace nf
