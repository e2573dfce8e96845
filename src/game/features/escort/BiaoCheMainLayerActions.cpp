// The race screen's controls around the track: the late sign-up, the attack line-up, the own attack's detail, the
// rest with its cool-down, the rules and rewards, the race's end, and the own attack's panel.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/OperateSure.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/escort/EscortTrack.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

// The second picture is drawn only once the own attacker has no health left; both the state
// without an attack and the standing one use the first.
constexpr std::string_view kRestImage = "ui_new/faction/biaoche/btn_jgxz.png",
                           kFallenRestImage = "ui_new/faction/biaoche/btn_jgxz_h.png";

double constant(std::string_view key) { return data::ConstantData().getValue(key); }
double now() { return the<model::MainPlayer>().getNowtime(); }

}  // namespace

// Everything that depends on a reply starts hidden: onShow decides on the late sign-up,
// pushNextMsg brings up the banner. Both constants must be read before the first showRestColdTime,
// which counts from them.
void BiaoCheMainLayer::initActions() {
    find("btn_fangshoubaoming")->setVisible(false);
    find("img_yuanbaobg")->setVisible(false);
    kit::setLabelText(find("img_yuanbaobg.txt_number"),
                      std::to_string(static_cast<long long>(constant("EscortAgencyLateFill"))));
    find("img_bobaobg")->setVisible(false);
    endTime_ = static_cast<std::int64_t>(constant("EscortAgencyEndBattle"));
    restColdTime_ = static_cast<std::int64_t>(constant("EscortAgencyRestInTime"));
    addTimer(kClockTickMs, Timers::kForever, nullptr, [this](double) { showRestColdTime(); });
    // Called once by hand, so that the two countdowns have their texts without waiting a second
    // for the first tick.
    showRestColdTime();
    // The last attack's data is dropped before the new request, so drawAttackInfo below hides the
    // panel. It comes back with RECEIVE_MY_ATTACK_STATE, once the reply has found the player among
    // the attackers.
    race().setMyPlayerData(std::nullopt);
    race().requestMyAttackDetail();
    drawAttackInfo();
    initRanks();
}

void BiaoCheMainLayer::registerEvents() {
    onClick("btn_back", [] { the<AlertManager>().close(); });
    onClick("btn_fangshoubaoming", [this] { lateSignUp(); });
    // The race's attack line-up is the main one: the editor says so.
    onClick("btn_jingongzhenrong", [] { lineup::ArmyLayer::open(true).showNote(true); });
    onClick("btn_jingongxiangqing", [] {
        // Guild id 0 means that no attack is under way. The flag true asks for detail type 4,
        // whose reply also opens the part the player attacks.
        if (const std::int64_t id = race().getAttackGuildId(); id != 0) return race().requestCarDetailInfo(id, true);
        toastMessage(data::text("Biaochemainlayer_attack_null"));
    });
    onClick("btn_jingongxiuzheng", [this] { rest(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("biaoxingtianxia2"); });
    onClick("btn_reward", [] { race().openRewardLayer(); });
    onClick("Panel_move", [this] { onRankBtnClick(); });
    for (int tab = 1; tab <= kTabs; ++tab)
        onClick(kTabButtons[tab - 1], [this, tab] {
            // A click on the tab already chosen does nothing, so the list is not filled again.
            if (tab != rankType_) showRankList(tab);
        });
    // The race info has just replaced the attacked guild's id, so the own attack is asked for
    // again. The ranking is redrawn only while the drawer is open; opening it later fills it
    // anyway.
    listen(BiaoCheManager::RECEIVE_MAIN_INFO, [this] {
        if (drawerOpen()) showRankList(rankType_);
        race().requestMyAttackDetail();
        needBrushBuff_ = true;
    });
    listen(BiaoCheManager::RECEIVE_CONVERGE_INFO, [this] {
        // The list exists only after the drawer was opened once. A refresh is enough here, because
        // a new target moves the rows' marks but not their number.
        if (rankList_) rankList_.refresh();
    });
    listen(BiaoCheManager::RECEIVE_MY_ATTACK_STATE, [this] { drawAttackInfo(); });
    listen(chat::NotifyManager::NOTIFY_31_MSG, [this](const chat::Notify31Record& message) { pushMsg(message); });
}

void BiaoCheMainLayer::onShow() {
    BaseLayer::onShow();
    const bool late = !race().getIsSign();
    find("btn_fangshoubaoming")->setVisible(late);
    find("img_yuanbaobg")->setVisible(late);
}

// Tests in this order: the player has a guild, that guild has a cart in the race, and the price
// can be paid. The price is only compared here; the request fetches the sign-up detail, and its
// reply opens the list of defenders.
void BiaoCheMainLayer::lateSignUp() {
    if (the<guild::FactionManager>().getPersonalInfo().guildId.value_or(0) == 0) {
        toastMessage(data::text("BiaoCheBaoMing_txt1"));
        return;
    }
    if (!race().getMyInfoNode().guildId) {
        toastMessage(data::text("BiaoCheBaoMing_txt0"));
        return;
    }
    if (!the<model::MainPlayer>().isEnoughSycee(static_cast<std::int64_t>(constant("EscortAgencyLateFill")), true))
        return;
    race().requestSignUpInfo();
}

void BiaoCheMainLayer::rest() {
    // With a last rest at 1000, a cool-down of 600 and the time at 1500, 100 seconds are left and
    // the text with the EscortAgencyRest number is chosen. The test picks the text only: a
    // confirmed dialog sends the request in both cases.
    const bool cooling = double(race().getRestTime() + restColdTime_) - now() > 0;
    const std::string message = cooling
                                    ? data::stringUtils::format(data::text("Biaochemainlayer_reset"),
                                                                static_cast<long long>(constant("EscortAgencyRest")))
                                          .value_or("")
                                    : data::text("Biaochemainlayer_reset_2");
    // The callback captures nothing of this screen, so it stays valid if the screen goes before
    // the dialog. The tick box travels as flag 1 or 0.
    auto& dialog = the<connection::CommonManager>().showOperateSureTipLayer(
        [](const std::any&, bool ticked) { race().requestRest(ticked ? 1 : 0); }, nullptr,
        {.title = data::text("common_tips"), .msg = message, .showtype = LayerMode::BlockAndGrayClose});
    if (auto* label = dialog.findOptional<QKLabel>("Label_Game_1"))
        label->setText(data::text("Biaochemainlayer_reset_1"));
}

void BiaoCheMainLayer::showRestColdTime() {
    // Rounding up keeps a last fraction visible: 0.4 s left shows as 1 second, and the text
    // empties only when the end is reached, at the same moment rest() changes its message.
    const auto left = static_cast<std::int64_t>(std::ceil(double(race().getRestTime() + restColdTime_) - now()));
    if (left > 0) {
        // 3725 seconds give 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5 seconds.
        const std::int64_t hours = left / 3600, minutes = (left - hours * 3600) / 60, seconds = left % 60;
        kit::setLabelText(
            find("txt_shuoming"),
            data::stringUtils::format(data::text("Biaochemainlayer_reset_3"), hours, minutes, seconds).value_or(""));
    } else {
        kit::setLabelText(find("txt_shuoming"), "");
    }
    // endTime_ counts seconds within the week, so the present time is turned into the same measure
    // before the subtraction.
    kit::setLabelText(find("txt_resttime"), data::clockText(double(endTime_ - data::weekSecond(now()))));
}

void BiaoCheMainLayer::drawAttackInfo() {
    auto* panel = find("img_xueliangbg");
    auto* button = find<QKButton>("btn_jingongxiuzheng");
    const auto& mine = race().getMyPlayerData();
    // The panel hides without an attack, and also when the attacker still stands but the part is
    // already broken. An attacker with no health left is shown even if the part broke, because the
    // first half of the test fails for him.
    if (!mine || (mine->hpPer > 0 && mine->isInBreak == 1)) {
        panel->setVisible(false);
        button->setTextureNormal(std::string(kRestImage));
        return;
    }
    panel->setVisible(true);
    if (auto* head = find<QKImage>("img_xueliangbg.img_touxiang")) {
        head->setTexture(roleIcon(mine->player.useCoin.value_or(kFallbackRole)));
        kit::addFrameImg(*head, mine->player.frameId.value_or(1));
    }
    const bool standing = mine->hpPer > 0;
    button->setTextureNormal(std::string(standing ? kRestImage : kFallenRestImage));
    find("img_xueliangbg.img_tou")->setGrayEnabled(!standing);
    kit::setLabelText(find("img_xueliangbg.txt_zhandouzhong"),
                      data::text(standing ? "BiaoCheBaoMyInfo_txt1" : "BiaoCheBaoMyInfo_txt3"));
    kit::setLabelText(find("img_xueliangbg.txt_xueliang"),
                      standing ? data::text("BiaoCheBaoMyInfo_txt2") + std::to_string(mine->hpPer) + "%"
                               : data::text("BiaoCheBaoMyInfo_txt4"));
}

}  // namespace nf::escort
