/*
 * Fills the guild hall's record panel from the manager's current factionInfo and turns its buttons
 * into manager requests. refreshWindow first sets the buttons by post, or by application state for
 * another guild; drawRecord then writes the labels and, for the leader in state 2, swaps dissolve
 * for cancel and starts a one-second countdown. Edits and level-ups are confirmed by manager
 * events, so editText and levelUp leave what was asked in modifyText and oldLevel for the handlers
 * set in bind. One object serves the own guild and others, so whatever is shown for one has to be
 * undone for the next.
 */
#include "game/features/guild/FactinoInfo.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/EditBannerLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/FationLevelUp.h"
#include "game/features/guild/GuildScreenRules.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/jsTipsPop.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::guild {
namespace {

int post() { return guilds().getPostInFaction(); }
std::int64_t ownId() { return the<model::MainPlayer>().getPlayerId(); }

/// The four numbers of a banner id, a missing one counting 1.
std::array<int, 4> bannerParts(const std::string& bannerId) {
    // Starts from all ones, so an empty or short id still gives four usable parts: "3_2" becomes
    // 3, 2, 1, 1.
    std::array<int, 4> parts{1, 1, 1, 1};
    const auto numbers = data::stringToNumberTable(bannerId, "_");
    // Bounded by both lengths: numbers after the fourth are ignored, and an entry without a value
    // keeps its 1.
    for (std::size_t i = 0; i < parts.size() && i < numbers.size(); ++i)
        if (numbers[i]) parts[i] = int(*numbers[i]);
    return parts;
}

}  // namespace

FactinoInfo::FactinoInfo(BaseLayer& hall, QKWidget& root) : FactionHallTab(hall, root) {
    auto* level = hall_.find("btn_shengji");
    kit::addBtnWaterEffect(*level, true, 1);
    // Stays hidden until refreshWindow knows the player's post; for another guild it is not shown
    // at all.
    level->setVisible(false);
    decideLeaderTools();
    hall_.find<QKLoadingBar>("bar_exp")->setDirection(LoadingBarDirection::Left);
    hall_.find<QKLoadingBar>("bar_exp")->setPercent(0);
}

// refreshWindow hides these two buttons for another guild but does not show them again for the own
// one. After such a visit, a call of this method is what brings them back for the leader.
void FactinoInfo::decideLeaderTools() {
    // Decided when the hall opens, not at every redraw: the hall is cached and serves the own guild and others.
    const bool leader = isSelf() && post() == FactionManager::Leader;
    hall_.find("btn_bianji")->setVisible(leader);
    hall_.find("btn_gaiming")->setVisible(leader);
}

void FactinoInfo::bind() {
    hall_.onClick("btn_shengji", [this] { levelUp(); });
    hall_.onClick("btn_js", [this] { dissolve(); });
    hall_.onClick("btn_qxjs", [this] { cancelDissolve(); });
    hall_.onClick("btn_tuichu", [this] { leave(); });
    // Both edit buttons are named btn_xiugai, so the path through bg_xy or bg_gg tells them apart.
    // The index passed on is the one showText uses: 2 for the declaration, 1 for the notice.
    hall_.onClick("bg_xy.btn_xiugai", [this] { editText(2); });
    hall_.onClick("bg_gg.btn_xiugai", [this] { editText(1); });
    hall_.onClick("btn_youjian", [this] { mail(); });
    hall_.onClick("btn_bianji", [this] { editBanner(); });
    hall_.onClick("btn_gaiming", [this] { rename(); });
    hall_.onClick("btn_sqjr", [this] { apply(); });
    hall_.onClick("btn_qxsq", [this] { cancelApply(); });
    // The event brings no text with it; what is drawn is the text and index editText stored just
    // before its request.
    hall_.listen(FactionManager::modifyNoticeUpdate, [this] { showText(modifyTextIndex, modifyText); });
    // The popup goes from the level remembered in levelUp to the one above it, so a rise from 4
    // shows 4 and 5 whatever the record holds by then. The window is redrawn afterwards for the
    // new level, experience and member limit.
    hall_.listen(FactionManager::levelUpUpdate, [this] {
        auto& popup = the<AlertManager>().addLayerByFile<FationLevelUp>(FationLevelUp::kPath, LayerMode::BlockAndGray,
                                                                        LayerTween::None);
        popup.setLevel(oldLevel, oldLevel + 1);
        the<AlertManager>().show();
        refreshWindow();
    });
    // Draws the id the event carries, without waiting for a redraw from factionInfo.
    hall_.listen(FactionManager::bannerUpdate, [this](const std::string& bannerId) {
        setBanner(bannerId);
        toastMessage(data::text("Guild_flag_modify"));
    });
}

void FactinoInfo::unbind() {
    // The hall's scope ends the handlers; the countdown goes with them.
    stopCountDown();
}

// The timer's callback holds this panel and two of its widgets, so it must not outlive them.
void FactinoInfo::dispose() { stopCountDown(); }

// countDown keeps its last value after a stop, so the timer's presence, not the number, tells
// whether a countdown runs.
std::optional<int> FactinoInfo::countDownLeft() const {
    if (!countDownTimer) return std::nullopt;
    return countDown;
}

void FactinoInfo::refreshWindow() {
    // Hidden up front for both kinds of guild; drawRecord shows it again in the one case that
    // needs it.
    hall_.find("btn_qxjs")->setVisible(false);
    // With no record yet the pointer is null, which counts as not applied: the apply button shows
    // and the cancel button does not.
    const auto* record = guilds().factionInfo ? &*guilds().factionInfo : nullptr;
    if (!isSelf()) {
        const bool applied = record && record->apply;
        hall_.find("btn_qxsq")->setVisible(applied);
        hall_.find("btn_sqjr")->setVisible(!applied);
        for (const char* hidden : {"btn_js", "btn_tuichu", "btn_shengji", "bg_xy.btn_xiugai", "bg_gg.btn_xiugai",
                                   "btn_bianji", "btn_gaiming", "btn_youjian"})
            hall_.find(hidden)->setVisible(false);
    } else {
        hall_.find("btn_sqjr")->setVisible(false);
        hall_.find("btn_qxsq")->setVisible(false);
        hall_.find("btn_youjian")->setVisible(true);
        const int p = post();
        const bool leader = p == FactionManager::Leader, managing = manages();
        hall_.find("bg_xy.btn_xiugai")->setVisible(managing);
        hall_.find("bg_gg.btn_xiugai")->setVisible(managing);
        hall_.find("btn_js")->setVisible(leader);
        hall_.find("btn_tuichu")->setVisible(!leader);
        hall_.find("btn_shengji")->setVisible(managing);
        hall_.find("btn_youjian")->setVisible(managing);
        // Set again at each redraw because the red mark depends on whether a level-up is possible
        // now, which changes with the guild's experience.
        kit::addBtnWaterEffect(*hall_.find("btn_shengji"), guilds().canViewRedLevelUp(), 1);
    }
    // Must come after the buttons are set by post: the branch above shows btn_js to the leader,
    // and drawRecord hides it again while a dissolution is pending.
    drawRecord();
}

// The first two parts choose the background and the last two the icon, so "1_2_3_4" takes its
// ground from 1 and 2 and its emblem from 3 and 4.
void FactinoInfo::setBanner(const std::string& bannerId) {
    const auto parts = bannerParts(bannerId);
    hall_.find<QKImage>("bg_qizhi")->setTexture(FactionManager::getBannerBgPath(parts[0], parts[1]));
    hall_.find<QKImage>("img_qi")->setTexture(FactionManager::getBannerIconPath(parts[2], parts[3]));
}

void FactinoInfo::drawRecord() {
    // Without a record the widgets keep what they showed before.
    if (!guilds().factionInfo) return;
    const GuildInfo& info = *guilds().factionInfo;
    setBanner(info.bannerId);
    hall_.find<QKLabel>("txt_name")->setText(info.name);
    kit::setLabelText(hall_.find("txt_level"), levelLabel(info.level));
    hall_.find<QKLabel>("txt_bzname")->setText(info.presidentName);
    hall_.find<QKLabel>("txt_zhanli")->setText(std::to_string(info.power));
    hall_.find<QKLabel>("txt_id")->setText(info.guildId ? std::to_string(*info.guildId) : std::string());
    // Besides drawing, these two calls store the texts that editText later offers for editing.
    showText(2, info.declaration);
    showText(1, info.notice);
    // Experience is measured against the next level's need: a guild at level 4 is compared with
    // the figure for level 5.
    const int needed = FactionManager::getFactionLevelUpExp(info.level + 1);
    // A guild can hold more experience than the next level needs, because levelling up is a
    // separate step. The bar then stops at 100 while the label shows the true figures, such as
    // 300/200.
    hall_.find<QKLoadingBar>("bar_exp")->setPercent(float(std::min(percentOf(info.exp, needed), 100)));
    hall_.find<QKLabel>("txt_exp")->setText(std::to_string(info.exp) + "/" + std::to_string(needed));
    hall_.find<QKLabel>("txt_renshu")
        ->setText(std::to_string(info.memberCount) + "/" +
                  std::to_string(FactionManager::getFactionMaxMember(info.level)));

    // State 2 is the pending dissolution. The countdown is started afresh at each redraw, which
    // brings it back in line with operateTime.
    if (info.state == 2 && isSelf() && post() == FactionManager::Leader) {
        hall_.find("btn_js")->setVisible(false);
        hall_.find("btn_qxjs")->setVisible(true);
        startCountDown();
    } else {
        // Also ends a countdown left from an earlier draw, for instance when the dissolution was
        // cancelled or the hall now shows another guild.
        stopCountDown();
    }
}

// Needs factionInfo to be set, as it is read without a check; drawRecord, the one caller, has
// tested it.
void FactinoInfo::startCountDown() {
    // Removes the previous timer first; otherwise each redraw would add another and the seconds
    // would drop several at a time.
    stopCountDown();
    countDown = secondsUntil(guilds().factionInfo->operateTime);
    auto* time = hall_.find<QKLabel>("txt_time");
    auto* tip = hall_.find("txt_timetip");
    time->setText(FactionManager::getTimeString(countDown));
    tip->setVisible(countDown <= 0);
    // Ticks once a second. From 2 the label goes to 1, then 0, and the tick after that ends the
    // countdown, clears the label and shows the tip, so zero stays visible for a second.
    countDownTimer = hall_.addTimer(1000, Timers::kForever, nullptr, [this, time, tip](double) {
        if (countDown <= 0) {
            stopCountDown();
            time->setText("");
            tip->setVisible(true);
            return;
        }
        tip->setVisible(false);
        --countDown;
        time->setText(FactionManager::getTimeString(countDown));
    });
}

// Does nothing when no timer is set. The handle is cleared with the removal, so a second call does
// not remove the same id twice.
void FactinoInfo::stopCountDown() {
    if (countDownTimer) the<Director>().removeTimer(*countDownTimer);
    countDownTimer.reset();
}

// The checks run from top level to post to experience, and the first that fails gives its message.
// Nothing changes locally on success; the new level is drawn when levelUpUpdate arrives.
void FactinoInfo::levelUp() {
    if (!guilds().factionInfo) return;
    const GuildInfo& info = *guilds().factionInfo;
    // The number of rows in the table is the highest level: with 10 rows, a guild at level 10 is
    // turned away. Testing this first keeps level + 1 below within the table's length.
    if (info.level >= int(data::FactionLevelUpData().length()))
        return (void)toastMessage(data::text("factionInfo_dingji"));
    if (!manages()) return refused();
    if (info.exp < FactionManager::getFactionLevelUpExp(info.level + 1))
        return (void)toastMessage(data::text("factionInfo_jianyan"));
    // Kept for the levelUpUpdate handler, since the record may already carry the new level when it
    // runs.
    oldLevel = info.level;
    guilds().requestAppoint(OperateType::levelup, ownId());
}

void FactinoInfo::dissolve() {
    if (!guilds().factionInfo) return;
    // States 1 to 3 each mean that something is already pending and answer with their own message;
    // any other state goes on to the confirmation.
    switch (guilds().factionInfo->state) {
        case 1:
            return (void)toastMessage(data::text("factionInfo_text1"));
        case 2:
            return (void)toastMessage(data::text("factionInfo_text2"));
        case 3:
            return (void)toastMessage(data::text("factionInfo_text3"));
        default:
            break;
    }
    SureOptions options;
    options.title = data::text("factionInfo_exit");
    options.msg = data::text("factionInfo_exit_tips");
    // The first callback sends the request and the second merely closes the popup. Neither
    // captures this panel, so they do not depend on it while the popup is open.
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { guilds().requestAppoint(OperateType::dissolved, ownId()); },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

void FactinoInfo::cancelDissolve() {
    if (!guilds().factionInfo) return;
    // Worked out once as the popup opens, so the time in its message stands still. If the message
    // cannot be formatted, it is left empty.
    const int remaining = secondsUntil(guilds().factionInfo->operateTime);
    SureOptions options;
    options.title = data::text("factionInfo_exit_stop");
    options.msg = data::stringUtils::format(data::text("factionInfo_exit_stop_tips"),
                                            FactionManager::getTimeStringChinese(remaining))
                      .value_or("");
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { guilds().requestAppoint(OperateType::Canceldissolved, ownId()); },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

void FactinoInfo::leave() {
    auto& popup = the<AlertManager>().addLayerByFile<jsTipsPop>(jsTipsPop::kPath, LayerMode::BlockAndGrayClose,
                                                                LayerTween::Tween1);
    popup.setUIConfig(jsTipsPop::kLayout);
    popup.setTitle(data::text("factionInfo_exit_fa"));
    popup.setMsg(data::text("factionInfo_exit_ok"));
    // Leaving is requested from this handler alone; the other button gets none.
    popup.setBtnHandle([](const std::any&) { guilds().requestExitFaction(); }, nullptr);
    the<AlertManager>().show();
}

// Any index but 2 is treated as the notice. The text is stored as given, even when empty, so the
// edit popup opens blank rather than with the placeholder that the box shows.
void FactinoInfo::showText(int index, const std::string& text) {
    const bool declaration = index == 2;
    (declaration ? declaration_ : notice_) = text;
    const std::string& none = data::text(declaration ? "applyLayer_no_declaration" : "factionInfo_no_notice");
    kit::setLabelText(hall_.find(declaration ? "TxtArea_xy" : "TxtArea_gg"), text.empty() ? none : text);
}

void FactinoInfo::editText(int index) {
    const bool declaration = index == 2;
    guilds().showNoticePopLayer(
        [this, index](const std::string& text) {
            // The post is tested on confirmation, not when the popup opens, because it may have
            // changed while the player was typing. The text and index are stored before the
            // request so that modifyNoticeUpdate finds them.
            if (!manages()) return refused();
            modifyText = text;
            modifyTextIndex = index;
            guilds().modifyFactionNotice(index, text);
        },
        [] {},
        {.title = data::text(declaration ? "factionInfo_xuanyan" : "factionInfo_gonggao"),
         .msg = declaration ? declaration_ : notice_,
         .MaxLength = declaration ? 40 : 120});
}

void FactinoInfo::mail() {
    if (!manages()) return (void)toastMessage(data::text("common_no_power"));
    the<AlertManager>().addLayerByFile("logic.faction.FactionMailLayer", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
}

void FactinoInfo::editBanner() {
    // Asked again at the tap because the button's visibility dates from the opening of the hall,
    // and the post may have changed since.
    if (post() != FactionManager::Leader) return (void)toastMessage(data::text("common_no_power"));
    if (!guilds().factionInfo) return;
    const auto parts = bannerParts(guilds().factionInfo->bannerId);
    auto& editor = the<AlertManager>().addLayerByFile<EditBannerLayer>(EditBannerLayer::kPath, LayerMode::BlockAndGray,
                                                                       LayerTween::None);
    editor.setData({parts[0], parts[1], parts[2], parts[3]}, true);
    the<AlertManager>().show();
}

void FactinoInfo::rename() { guilds().EnterModifyFationName(); }

// The popup closes even when the record has no guild id and no request was sent; only the refusal
// by checkCanJoinFaction leaves it open.
void FactinoInfo::apply() {
    if (!guilds().checkCanJoinFaction()) return (void)toastMessage(data::text("factionInfo_exit_time"));
    if (guilds().factionInfo && guilds().factionInfo->guildId)
        guilds().requestJoinFaction(*guilds().factionInfo->guildId);
    the<AlertManager>().close();
}

void FactinoInfo::cancelApply() {
    if (guilds().factionInfo && guilds().factionInfo->guildId)
        guilds().requestCancelJoinFaction(*guilds().factionInfo->guildId);
    the<AlertManager>().close();
}

}  // namespace nf::guild
