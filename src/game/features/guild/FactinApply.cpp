/*
 * Lists the players waiting to join and turns taps on a row into accept, refuse or an information
 * popup. Each refresh takes a sorted copy of the guild model's applications, and the rows are
 * filled from that copy by index. Answers go back to the model without touching the list here, so
 * a row leaves only with a later refresh. The right to answer is tested at the tap and not when
 * the row is drawn.
 */
#include "game/features/guild/FactinApply.h"

#include <cmath>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/GuildHallRules.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"

namespace nf::guild {

FactinApply::FactinApply(BaseLayer& hall, QKWidget& root) : FactionHallTab(hall, root) {
    list_ = kit::RowList(
        at("Panel_shenqingliebiao"), [] { return createUIByLayoutNew(kCellLayout); }, {kRowWidth, kRowHeight},
        [this](QKWidget& row, int i) { fillRow(row, i); }, {.empty = "factionApply_no_message"});
}

void FactinApply::bind() {
    // The first refresh after binding scrolls to the top. Later ones keep the player's place, so
    // answering one applicant does not throw the list back.
    tableViewNeedInit = true;
    hall_.onClick(at("btn_qklb"), [this] { refuseAll(); });
}

void FactinApply::dispose() { list_ = {}; }

void FactinApply::refreshWindow() {
    // The data and its count must be replaced before setCount(), since fillRow() reads both.
    dataList = applicationsInOrder(guilds().getOtherMemberList());
    cellMax = int(dataList.size());
    list_.setCount(cellMax);
    // Nothing to refuse: the button greys, and a tap still says why nothing happens.
    at("btn_qklb").setGrayEnabled(dataList.empty());
    if (tableViewNeedInit) {
        tableViewNeedInit = false;
        list_.scrollToIndex(0);
    }
}

void FactinApply::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= cellMax) return;
    // Copied because the tap handlers below outlive this call. Each keeps its own applicant even
    // after a refresh has replaced or reordered dataList.
    const GuildApplyInfo a = dataList[std::size_t(index)];
    auto& head = partOf(row, "Image_MembersCell_1");
    // An icon number missing from the role table falls back to the profession's picture.
    const int hero = data::RoleData().objectByID(a.icon) ? a.icon : a.profession;
    static_cast<QKImage&>(head).setTexture(kit::PlayerHead::heroHead(hero));
    kit::addFrameImg(head, a.headPicFrame);
    kit::setLabelText(&partOf(row, "txt_level"), std::to_string(a.level) + "d");
    kit::setLabelText(&partOf(row, "txt_name"), a.name);
    kit::showVipMark(partOf(row, "txt_vip"), &partOf(row, "img_vip"), a.vip, kVipBadgeScale);
    kit::setLabelText(&partOf(row, "txt_zhandouli"), std::to_string(a.power));
    // The current time is in seconds and lastLoginTime in milliseconds. With now at 5000 and a
    // login at 4400700, the division floors to 4400 and 600 seconds are formatted.
    const double now = the<model::MainPlayer>().getNowtime();
    kit::setLabelText(&partOf(row, "txt_2"),
                      friends::FriendManager::formatTimeToString(now - std::floor(double(a.lastLoginTime) / 1000)));
    hall_.onClick(partOf(row, "Btn_tongyi"), [this, a] { answer(a.playerId, a.name, true); });
    hall_.onClick(partOf(row, "Btn_hulue"), [this, a] { answer(a.playerId, a.name, false); });
    auto& bg = partOf(row, "bg");
    bg.setTouchEnabled(true);
    hall_.onClick(bg, [this, a] { openInfo(a); });
}

void FactinApply::answer(std::int64_t playerId, const std::string& name, bool accept) {
    if (!manages()) return refused();
    if (accept)
        guilds().agreenJoin(playerId, name);
    else
        guilds().deleteJoin(playerId);
}

// The post is tested before the list, so a plain member is told about the missing right even when
// nobody applied. The emptiness test reads the model's current list, not the copy on screen. The 0
// at the end stands in place of a player id and covers all applicants.
void FactinApply::refuseAll() {
    if (!manages()) return refused();
    if (guilds().getOtherMemberList().empty()) return (void)toastMessage(data::text("factionApply_no_message"));
    guilds().deleteJoin(0);
}

void FactinApply::openInfo(const GuildApplyInfo& a) {
    friends::PlayerSimpleInfo record;
    record.playerId = a.playerId, record.name = a.name, record.level = a.level, record.vip = a.vip;
    // The same fallback as in the row, so popup and list show the same head.
    record.icon = data::RoleData().objectByID(a.icon) ? a.icon : a.profession;
    record.headPicFrame = a.headPicFrame, record.power = a.power, record.lastLoginTime = a.lastLoginTime;
    auto& popup = the<AlertManager>().addLayerByFile<friends::FriendInfoLayer>(
        friends::FriendInfoLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The origin and the record are set before show(), so the popup has its data when it appears.
    popup.setFromFaction(true);
    popup.setInfo(record);
    the<AlertManager>().show();
}

}  // namespace nf::guild
