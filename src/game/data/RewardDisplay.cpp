/*
 * Turns a drop record into what a reward cell shows, taking the data from one of four sources
 * according to the record's kind: an item row, a hero row, a fixed currency entry or a recharge
 * ticket. getReward tries them in that order and only the first match fills the record. Fixed
 * entries hold either literal text or a catalogue key, which is resolved anew at each call.
 * Whichever source matched, even none, the kind and id are copied in last.
 */
#include "game/data/RewardDisplay.h"

#include <map>
#include <string_view>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<RechargeTicketTable> rewardDisplayStartTables;

/// A currency's fixed display. A name or description that starts with "@" is a catalogue key.
struct FixedKind {
    // The views do not own their text. They may point at string literals, as all entries below do,
    // but a view of a temporary string would dangle.
    std::string_view name, path;
    int quality;
    std::string_view desc;
};

// "@ResourceName" has to be tested before the general "@" case, because it is looked up by kind:
// for kind 24 it becomes textAt("ResourceName", 24). Other keys lose their "@" and stand alone, so
// "@youli_yueli_des" becomes text("youli_yueli_des"). Text without the mark is copied as it is.
std::string shown(std::string_view written, int kind) {
    if (written == "@ResourceName") return textAt("ResourceName", kind);
    if (written.starts_with('@')) return text(written.substr(1));
    return std::string(written);
}

// Built on the first call and only read afterwards. A number without an entry, such as 20, makes
// the search in getReward fail, so that a later branch or none handles it.
const std::map<int, FixedKind>& fixedKinds() {
    static const std::map<int, FixedKind> kinds = {
        {3, {"金币", "ui_new/common/qhp_tb_icon.png", 4, "金币是装备强化，角色养成等玩法的主要消耗资源"}},
        {4, {"元宝", "ui_new/common/qhp_yb_icon.png", 4, "元宝可在商城中招募卡牌以及购买物品"}},
        {5, {"真气", "ui_new/common/icon_zhenqi.png", 4, "真气可用于提升角色经脉"}},
        {6, {"队伍经验", "ui_new/common/icon_exp.png", 4, "队伍经验"}},
        {7, {"角色经验", "ui_new/common/icon_role_exp.png", 4, "角色经验"}},
        {8, {"积分", "ui_new/common/qhp_jifen.png", 4, "华山论剑积分可用于在华山论剑中购买物品"}},
        {9, {"VIP积分", "ui_new/common/icon_vip.png", 4, "VIP积分"}},
        {10, {"侠义值", "ui_new/common/icon_xiayi2.png", 4, "侠义值"}},
        {11,
         {"帮派贡献", "ui_new/faction/icon_gongxianbig.png", 4, "参加帮派玩法获得，可用于在帮派商店购买珍稀道具。"}},
        {12, {"活动积分", "ui_new/common/lianchoujifen.png", 4, "可通过参加对应活动获得，用于兑换各种超值奖励"}},
        {14, {"精露", "ui_new/climb/wl_jinglu.png", 4, "精露可用于穴位突破"}},
        {15, {"八卦精元", "ui_new/climb/wl_xx.png", 4, "师门试炼南峰达成对应挑战产出，可用于八卦阵主角培养。"}},
        {16, {"@youli_drop_tips1", "ui_new/tianshu/yuelibig.png", 4, "@youli_yueli_des"}},
        {17, {"@youli_drop_tips2", "ui_new/youli/icon_skillscore.png", 4, "@youli_shalu_des"}},
        {18, {"@youli_drop_tips3", "ui_new/common/qhp_tb_icon.png", 4, "@youli_coin_des"}},
        {19, {"@youli_drop_tips1", "ui_new/tianshu/yuelibig.png", 4, "@youli_yueli_des"}},
        {21, {"@multiFight_lowhonor", "ui_new/wulin/icon_ryl2.png", 4, "@multiFight_lowhonor_des"}},
        {22, {"@multiFight_highthonor", "ui_new/wulin/icon_ryl.png", 5, "@multiFight_highthonor_des"}},
        {24, {"@ResourceName", "ui_new/lunjian/img_score.png", 4, "@LunJianFeng_peak_score_des"}},
        {25, {"@ResourceName", "ui_new/climb/icon_txb_big.png", 4, "@Xiling_txt_res_desc2"}},
        {26, {"@ResourceName", "ui_new/climb/icon_tjb_big.png", 5, "@Xiling_txt_res_desc3"}},
        {30, {"慧心币", "ui_new/shixintai/icon_hxb.png", 4, "心法专用货币，可用于心法培养（不会被他人掠夺）。"}},
        {31, {"珠心币", "ui_new/shixintai/icon_zxb.png", 4, "心法专用货币，可用于心法培养。"}},
        {33, {"威望值", "ui_new/hero/icon_wwz.png", 5, "通过英雄大会获得的威望值。"}},
        {35, {"英雄大会积分", "ui_new/hero/icon_yxjf.png", 4, "英雄大会积分，积分越多排名越高"}},
        {38, {"精魄", "ui_new/common/icon_jingpo3.png", 4, "由天命分解而成，可在精魄商店中购买物品"}},
        {39, {"灵气", "ui_new/qiyu/jisi/img_lq3.png", 4, "灵气是祭祀玩法的主要消耗资源"}},
        {126, {"体力", "ui_new/common/img_tili.png", 4, "体力"}},
    };
    return kinds;
}

/// Ticket icons: ids 1 to 6 their own, 7 to 12 the same six again, anything else the first.
int ticketIcon(std::optional<int> id) {
    // Absence is tested first, since reading an empty optional is undefined. Id 4 stays 4, 9
    // becomes 9 - 6 = 3 and 12 becomes 6, while 0, 13 or no id give 1.
    if (!id || *id < 1 || *id > 12) return 1;
    return *id <= 6 ? *id : *id - 6;
}

}  // namespace

std::optional<RewardDisplay> getReward(const DropRecord& record) {
    constexpr int kTicketQuality = 5;
    RewardDisplay shownRecord;
    // A missing kind is treated as 0, which has no fixed entry, and a missing number as 1. The
    // defaults serve the choice of branch and the shown number; the type stored at the end is
    // still the record's own.
    const int kind = record.type.value_or(0);
    const long long number = record.number.value_or(1);
    const bool goods = kind == toInt(EnumDropType::GOODS) || kind == toInt(EnumDropType::BIBLE) ||
                       kind == toInt(EnumDropType::AdventurePrecious);
    // Without an id this branch is passed over rather than failing, so the record comes back
    // without name or icon. Only an id that the table lacks gives an absent result.
    if (goods && record.itemId) {
        const ItemRow* row = ItemData().objectByID(*record.itemId);
        if (!row) {
            logWarning("获取奖励物品失败，没有找到此物品，id == " + std::to_string(*record.itemId));
            return std::nullopt;
        }
        // This replaces the whole record. The two empty braces are itemid and type, which are
        // filled after the branches, and multiple stays absent.
        shownRecord = {row->name, row->quality, number, row->GetPath(), row->details, {}, {}};
    } else if (kind == toInt(EnumDropType::ROLE) && record.itemId) {
        const RoleRow* row = RoleData().objectByID(*record.itemId);
        if (!row) {
            logWarning("获取奖励物品(角色卡牌)失败，没有找到此角色卡牌，id == " + std::to_string(*record.itemId));
            return std::nullopt;
        }
        // Uses the table's name rather than getName(), so a custom name given by the player does
        // not appear in rewards.
        shownRecord = {row->name, row->quality, number, row->getIconPath(), row->description, {}, {}};
    } else if (const auto it = fixedKinds().find(kind); it != fixedKinds().end()) {
        const FixedKind& fixed = it->second;
        shownRecord = {
            shown(fixed.name, kind), fixed.quality, number, std::string(fixed.path), shown(fixed.desc, kind), {}, {}};
    } else if (kind == toInt(EnumDropType::RECHARGE_TICKET)) {
        // The name, quality and icon do not depend on the ticket's row. An unknown ticket
        // therefore still shows and merely lacks a description, unlike goods or heroes without a
        // template.
        shownRecord.name = textAt("ResourceName", kind);
        shownRecord.quality = kTicketQuality;
        shownRecord.number = number;
        shownRecord.path = "ui_new/pay/ticket_icon" + std::to_string(ticketIcon(record.itemId)) + ".png";
        if (record.itemId)
            if (const RechargeTicketRow* ticket = db().table<RechargeTicketTable>().objectByID(*record.itemId))
                shownRecord.desc = ticket->desc;
    }
    // Must come after the branches, because several of them assign the whole record and would wipe
    // these two fields.
    shownRecord.itemid = record.itemId;
    shownRecord.type = record.type;
    return shownRecord;
}

}  // namespace nf::data
