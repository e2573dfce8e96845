/*
 * Lists the guild's members and offers on each row the actions that the player's post and the
 * guild's state allow. refill copies members, post, state and times from the manager into fields,
 * and fillRow draws rows from that copy, so refill has to run before the list's count is set. The
 * choice of buttons is left to memberRowButtons, which gets the facts gathered here. Confirmations
 * work the other way round: they read the manager's live state when the player agrees, because the
 * copy may be out of date by then.
 */
#include "game/features/guild/FactinoMembers.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QKArray.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/GuildHallRules.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

constexpr kit::BadgeOffsets kBadges{.hiddenVip = 20, .shownVip = 110};
constexpr int kInfoShowType = 3;
constexpr Color3 kOwnName{145, 60, 41}, kOtherName{61, 61, 61};
/// The buttons that stand in the left slot beside make-friends, or in the right one without it.
constexpr std::string_view kSlotted[] = {"Btn_renming", "Btn_tanghe", "Btn_quxiaotanghe", "Btn_tanghezhong",
                                         "Btn_quxiaorenming"};

model::MainPlayer& player() { return the<model::MainPlayer>(); }

}  // namespace

FactinoMembers::FactinoMembers(BaseLayer& hall, QKWidget& root) : FactionHallTab(hall, root) {
    // The list builds rows from the cell layout and calls back into fillRow for their content.
    // Both the row maker and the filler stay with the list, and the filler holds this panel.
    list_ = kit::RowList(
        at("Panel_chengyueliebiao"), [] { return createUIByLayoutNew(kCellLayout); }, {kRowWidth, kRowHeight},
        [this](QKWidget& row, int i) { fillRow(row, i); });
}

void FactinoMembers::bind() {
    // Makes the next refreshWindow start at the top of the list; later refreshes leave the scroll
    // position alone.
    tableViewNeedInit = true;
    hall_.listen(FactionManager::getCoinUpdate, [this](int amount) {
        QKArray<data::RewardDisplay> rewards;
        // The amount is wrapped as a coin reward for the common reward popup. If no reward can be
        // built from it, no popup opens, but the list is still redrawn.
        if (auto reward = data::db().getReward({int(data::EnumDropType::COIN), 0, amount})) rewards.push(*reward);
        if (rewards.length() > 0) the<RewardManager>().showRewardListLayer(rewards);
        refill();
        list_.setCount(cellMax);
    });
}

// Replaces the list by an empty one, letting go of the callbacks that point back to this panel.
void FactinoMembers::dispose() { list_ = {}; }

// Takes everything the rows need in one go, so that all rows of a redraw agree on post, state and
// times.
void FactinoMembers::refill() {
    auto& guild = guilds();
    myInfo = guild.getPersonalInfo();
    memberInfo = guild.getMemberInfo();  // a copy: the model sorts its own list at every call
    myPost = guild.getPostInFaction();
    const GuildInfo& info = guild.getFactionInfo();
    currState = info.state, operateTime = info.operateTime, operateId = info.operateId;
    canImpeach = guild.isCanImpeach();
    // fillRow uses this as its bound, so it must change together with memberInfo.
    cellMax = int(memberInfo.size());
    // Tries left are the total minus those used: 3 used of 5 shows 2. At 0, canMakePlayer turns
    // false and no row offers make-friends.
    const int left = FactionManager::getTotalMakePlayerTimes() - guild.getCurrMakePlayerTimes();
    kit::setLabelText(&at("txt_times"), data::stringUtils::format(data::text("common_times"), left).value_or(""));
    canMakePlayer = left > 0;
}

void FactinoMembers::refreshWindow() {
    refill();
    list_.setCount(cellMax);
    // True just once after bind, so a refresh caused by an action does not throw the player back
    // to the first row.
    if (tableViewNeedInit) {
        tableViewNeedInit = false;
        list_.scrollToIndex(0);
    }
}

// Sets the row's state anew each time, so the same widget can be filled for a different member.
// The buttons are hidden before the index is tested, which leaves an out-of-range row without
// actions.
void FactinoMembers::fillRow(QKWidget& row, int index) {
    for (const char* name : {"Btn_jjjl", "Btn_jiejiao", "Btn_renming", "Btn_tanghe", "Btn_quxiaotanghe",
                             "Btn_tanghezhong", "Btn_quxiaorenming"})
        partOf(row, name).setVisible(false);
    if (index < 0 || index >= cellMax) return;
    const GuildMemberInfo m = memberInfo[std::size_t(index)];
    auto& guild = guilds();
    const bool own = m.playerId == player().getPlayerId();

    MemberRowFacts facts;
    facts.own = own, facts.memberPost = m.competence, facts.myPost = myPost, facts.currState = currState;
    // operateId has two readings, by state: the member who is to receive the leadership, or the
    // one who started the impeachment. Both are passed on, and memberRowButtons weighs them with
    // currState.
    facts.handoverReceiver = m.playerId == operateId;
    facts.iAmImpeacher = operateId == player().getPlayerId();
    facts.canImpeach = canImpeach, facts.coin = myInfo.coin;
    // Four conditions must hold: the member's level is above the player's (an equal one does not
    // count), the player has tries left, the two have not done it yet, and the member has tries
    // left too.
    facts.befriendable = m.level > player().getLevel() && canMakePlayer && !guild.isMakePlayerDoneWithID(m.playerId) &&
                         guild.getMemberMakePlayerTimes(m.playerId) > 0;
    const MemberRowButtons shown = memberRowButtons(facts);
    partOf(row, "Btn_jjjl").setVisible(shown.claim);
    partOf(row, "Btn_jiejiao").setVisible(shown.makeFriends);
    partOf(row, "Btn_renming").setVisible(shown.appoint);
    partOf(row, "Btn_tanghe").setVisible(shown.impeach);
    partOf(row, "Btn_quxiaotanghe").setVisible(shown.cancelImpeach);
    partOf(row, "Btn_tanghezhong").setVisible(shown.impeaching);
    partOf(row, "Btn_quxiaorenming").setVisible(shown.cancelHandover);
    // The time goes to all three buttons, whichever of them is visible. It is worked out when the
    // row is filled and does not tick; the next fill brings it up to date.
    if (shown.timeShown()) {
        const std::string left = FactionManager::getTimeString(secondsUntil(operateTime), 2);
        for (const char* button : {"Btn_quxiaotanghe", "Btn_tanghezhong", "Btn_quxiaorenming"})
            kit::setLabelText(&partOf(row, std::string(button) + ".txt_time"), left);
    }
    // The layout puts make-friends in the right slot and appoint in the left; without make-friends the others move
    // to the right.
    const float rightX = partOf(row, "Btn_jiejiao").getPositionX();
    // Read from a separate marker because the buttons in kSlotted are moved below: after a first
    // fill their own positions no longer tell where the left slot is. Btn_jiejiao stays put, so it
    // can mark the right one.
    const float leftX = partOf(row, "slot_left").getPositionX();
    for (const auto name : kSlotted) partOf(row, name).setPositionX(shown.makeFriends ? leftX : rightX);
    // This button merely shows that an impeachment is running and has no click handler, so it
    // takes no touch.
    partOf(row, "Btn_tanghezhong").setTouchEnabled(false);

    auto& head = partOf(row, "bg");
    kit::addInfoListen(head, !own, kInfoShowType, m.playerId);
    // The player's own head opens no info popup and so takes no touch either.
    head.setTouchEnabled(!own);
    auto* name = dynamic_cast<QKLabel*>(&partOf(row, "txt_name"));
    if (name) {
        name->setText(m.name);
        name->setFontFillColor(own ? kOwnName : kOtherName);
    }
    auto& image = static_cast<QKImage&>(partOf(row, "Image_MembersCell_1"));
    // An icon of 0 means none was chosen, and head 1 stands in for it.
    image.setTexture(kit::PlayerHead::heroHead(m.icon == 0 ? 1 : m.icon));
    kit::addFrameImg(image, m.headPicFrame);
    kit::setLabelText(&partOf(row, "txt_level"), std::to_string(m.level) + "d");
    // The post picks the picture, held within 1 to 3 so that a file name outside that range is not
    // asked for: 0 gives img_cy1.png and 5 gives img_cy3.png.
    static_cast<QKImage&>(partOf(row, "icon_zhiwei"))
        .setTexture("ui_new/faction/img_cy" + std::to_string(std::clamp(m.competence, 1, 3)) + ".png");
    auto& vip = partOf(row, "txt_vip");
    kit::showVipMark(vip, &partOf(row, "img_vip"), m.vip, kVipBadgeScale);
    kit::showBadges(partOf(row, "panel_name"), vip.getPosition(), m.vip, m.starHeroRanking.value_or(0),
                    m.ladderGrade.value_or(0), kBadges);
    kit::setLabelText(&partOf(row, "txt_zhandouli"), std::to_string(m.power));
    kit::setLabelText(&partOf(row, "txt_leijigongxian"), std::to_string(m.totleDedication));
    kit::setLabelText(&partOf(row, "txt_jinrigongxian"), std::to_string(m.todayDedication));
    // lastLoginTime is in milliseconds and getNowtime in seconds, so it is divided by 1000 and
    // rounded down: 90500 becomes 90. What is formatted is the number of seconds since the last
    // login.
    kit::setLabelText(&partOf(row, "txt_offlinetime"),
                      m.online ? data::text("factionInfo_play_online")
                               : friends::FriendManager::formatTimeToString(
                                     player().getNowtime() - std::floor(double(m.lastLoginTime) / 1000)));

    // The handlers keep the member's id, not the row index, because after a refresh the same index
    // can belong to someone else.
    const std::int64_t id = m.playerId;
    hall_.onClick(partOf(row, "Btn_jjjl"), [] { guilds().requestCoin(); });
    hall_.onClick(partOf(row, "Btn_jiejiao"), [id] { guilds().makePlayerIdSet(id); });
    hall_.onClick(partOf(row, "Btn_renming"), [id] { guilds().AppointPlayerIdSet(id); });
    hall_.onClick(partOf(row, "Btn_tanghe"), [this] { impeach(); });
    hall_.onClick(partOf(row, "Btn_quxiaotanghe"), [this] { cancelImpeach(); });
    hall_.onClick(partOf(row, "Btn_quxiaorenming"), [this, id] { cancelHandover(id); });
}

// Reads the guild's state afresh instead of currState, as it may have changed since the rows were
// drawn. A pending operation in states 1 to 3 blocks a new impeachment with its own message.
void FactinoMembers::impeach() {
    switch (guilds().getFactionInfo().state) {
        case 1:
            return toastKey("factionInfo_text1");
        case 2:
            return toastKey("factionInfo_text2");
        case 3:
            return toastKey("factionInfo_text3");
        default:
            break;
    }
    if (!guilds().isCanImpeach()) return toastKey("factionMembers_taihe_conditidon");
    SureOptions options;
    options.title = data::text("factionMembers_taihe_title");
    options.msg = data::text("factionMembers_taihe");
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) {
            // The fee is checked on confirmation, against the sycee held at that moment: 499 is
            // refused and 500 passes. The request names the player as the one who impeaches, not
            // the leader.
            if (player().getSycee() < kImpeachFee) return toastKey("common_no_yuanbao");
            guilds().requestAppoint(OperateType::Impeach, player().getPlayerId());
        },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

void FactinoMembers::cancelImpeach() {
    SureOptions options;
    options.title = data::text("factionMembers_stop");
    options.msg = data::text("factionMembers_taihe_stop");
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) {
            // The popup may have stood open for a while, so state and time are read again here.
            // State 0 means the matter is already settled; a time that has run out brings a
            // message and a fresh member list instead of a request.
            const GuildInfo& info = guilds().getFactionInfo();
            if (info.state == 0) return toastKey("factionMembers_taihe_suc");
            if (secondsUntil(info.operateTime) <= 0) {
                toastKey("factionMembers_taihe_timeout");
                return guilds().requestMemberInfo();
            }
            guilds().requestAppoint(OperateType::cancelImpeach, player().getPlayerId());
        },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

// The time in the message comes from the copy taken by refill, while the confirmation below uses
// the live record.
void FactinoMembers::cancelHandover(std::int64_t memberId) {
    SureOptions options;
    options.title = data::text("factionMembers_chanrang_stop");
    options.msg = data::stringUtils::format(data::text("factionMembers_chanrang_tips"),
                                            FactionManager::getTimeStringChinese(secondsUntil(operateTime)))
                      .value_or("");
    the<connection::CommonManager>().showOperateSureLayer(
        [memberId](const std::any&) {
            const GuildInfo& info = guilds().getFactionInfo();
            if (info.state == 0) return toastKey("factionMembers_chanrang_suc");
            if (secondsUntil(info.operateTime) <= 0) {
                toastKey("factionMembers_chanrang_timeout");
                return guilds().requestMemberInfo();
            }
            // Carries the id of the row's member, unlike cancelImpeach, which sends the player's
            // own.
            guilds().requestAppoint(OperateType::cancelDemise, memberId);
        },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

}  // namespace nf::guild
