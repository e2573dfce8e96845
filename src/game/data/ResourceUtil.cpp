/*
 * Answers what a resource looks like (icon, frame, name, quality) and what the top bar shows for
 * it: its amount and whether it can be bought. Icons and slot rules sit in constant tables
 * searched front to back, so the first matching row wins and no state is kept between calls.
 * Amounts are read live from the running game's TopBarSource, along the path the slot's row names,
 * and then shortened if large. Types without a row are logged and get a default, except in
 * canBuyResource, which quietly answers false.
 */
#include "game/data/ResourceUtil.h"

#include <cstdio>

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::data {
namespace {

using D = EnumDropType;
using H = HeadResType;
using C = EnumRecoverableResType;

struct DropIcon {
    D type;
    const char* icon;
};
// Several types may share a picture, as COIN and TEMP_COIN do. A type left out here falls through
// to the head icons and then to the default icon.
constexpr DropIcon kDropIcons[] = {
    {D::COIN, "ui_new/common/icon_coin.png"},
    {D::SYCEE, "ui_new/common/icon_sycee.png"},
    {D::GENUINE_QI, "ui_new/common/xx_xingliandian_icon.png"},
    {D::EXP, "ui_new/common/icon_exp.png"},
    {D::ROLE_EXP, "ui_new/common/icon_role_exp.png"},
    {D::HERO_SCORE, "ui_new/spectrum/qh_jifenda_icon.png"},
    {D::VIP_SCORE, "ui_new/common/icon_vip.png"},
    {D::XIAYI, "ui_new/common/icon_xiayi.png"},
    {D::FACTION_GX, "ui_new/faction/icon_gongxian.png"},
    {D::VESSELBREACH, "ui_new/climb/wl_jinglu_s.png"},
    {D::CLIMBSTAR, "ui_new/climb/wl_xingxing.png"},
    {D::YUELI, "ui_new/tianshu/img_yueli.png"},
    {D::SHALU_VALUE, "ui_new/youli/skillscore.png"},
    {D::TEMP_COIN, "ui_new/common/icon_coin.png"},
    {D::TEMP_YUELI, "ui_new/tianshu/img_yueli.png"},
    {D::LOWHONOR, "ui_new/wulin/icon_ryl4.png"},
    {D::HIGHTHONOR, "ui_new/wulin/icon_ryl3.png"},
    {D::PEAK_SCORE, "ui_new/lunjian/img_score_s.png"},
    {D::TIANXIANG_COIN, "ui_new/climb/icon_txb.png"},
    {D::TIANJI_COIN, "ui_new/climb/icon_tjb.png"},
};

// The head types that GetResourceIcon knows after the drop types, with their reward-list icons.
struct HeadIcon {
    H type;
    const char* icon;
};
// Kept apart from kHeadSlots because some pictures differ: JINGPO is icon_jingpo1 here and
// icon_jingpo2 in the top bar, and SPECIAL_QI is img_lq here and img_lq2 there.
constexpr HeadIcon kHeadIconsForRewards[] = {
    {H::ZHUXIN, "ui_new/common/icon_zxb.png"},      {H::HUIXIN, "ui_new/common/icon_hxb.png"},
    {H::SHIXINTAI, "ui_new/common/icon_zzl.png"},   {H::WEIWANG, "ui_new/common/icon_wwz.png"},
    {H::HERO, "ui_new/common/icon_yxl.png"},        {H::VIPJF, "ui_new/pay/img_gbjf.png"},
    {H::SPECIAL_QI, "ui_new/qiyu/jisi/img_lq.png"}, {H::JINGPO, "ui_new/common/icon_jingpo1.png"},
};

// Selects the branch of getResValueByTypeForGH that reads the amount and so fixes the meaning of
// HeadSlot::detail. None marks a slot that has an icon but no amount.
enum class Source { Field, CounterLeft, CounterText, Bag, NorthDiamond, TeamStamina, None };

struct HeadSlot {
    H type;
    const char* icon;
    Source source;
    int detail;  // the field, counter or item
    // Returned as it stands by canBuyResource, except for SHIXINTAI, which is decided from the
    // trial teams.
    bool buy;
};
// F and K turn a field or counter into the plain int that detail holds, and the reader casts it
// back according to source. The compiler can't check the pairing: F belongs with Field, K with the
// counter sources and TeamStamina, and a bare item id with Bag.
constexpr int F(PlayerField f) { return static_cast<int>(f); }
constexpr int K(C c) { return static_cast<int>(c); }

// One row per head type; a second row for the same type would never be reached. For example,
// ZHENBCY shows the bag count of item 30099 and can't be bought.
constexpr HeadSlot kHeadSlots[] = {
    {H::COIN, "ui_new/common/icon_coin.png", Source::Field, F(PlayerField::coin), true},
    {H::SYCEE, "ui_new/common/icon_sycee.png", Source::Field, F(PlayerField::sycee), true},
    {H::GENUINE_QI, "ui_new/common/xx_xingliandian_icon.png", Source::Field, F(PlayerField::genuine_qi), false},
    {H::EXP, "ui_new/common/xx_xingliandian_icon.png", Source::Field, F(PlayerField::curExp), false},
    {H::ROLE_EXP, "icon/notfound.png", Source::None, 0, false},
    {H::HERO_SCORE, "ui_new/spectrum/qh_jifenda_icon.png", Source::Field, F(PlayerField::qunHaoScore), false},
    {H::PUSH_MAP, "ui_new/common/img_tili.png", Source::CounterText, K(C::PUSH_MAP), true},
    {H::QUNHAO, "ui_new/spectrum/qh_tiaozhancishu_icon.png", Source::CounterLeft, K(C::QUNHAO), true},
    {H::CLIMB, "ui_new/climb/wls_stone.png", Source::CounterLeft, K(C::CLIMB), true},
    {H::SKILL_POINT, "ui_new/skilltree/skill_point_icon.png", Source::CounterLeft, K(C::SKILL_POINT), true},
    {H::XIAYI, "ui_new/common/icon_xiayi.png", Source::Field, F(PlayerField::errantry), false},
    {H::FACTION_GX, "ui_new/faction/icon_gongxian.png", Source::Field, F(PlayerField::dedication), false},
    {H::RECRUITINTEGRAL, "ui_new/common/lianchoujifen_s.png", Source::Field, F(PlayerField::recruitIntegral), false},
    {H::CLIMBDIAMOD, "ui_new/climb/icon_wlsz.png", Source::NorthDiamond, 0, false},
    {H::JIEKUANGLING, "ui_new/mining/icon_jkl.png", Source::CounterLeft, K(C::MINE), true},
    {H::CLIMBSTAR, "ui_new/climb/wl_xingxing.png", Source::Field, F(PlayerField::climbStar), false},
    {H::YUELI, "ui_new/tianshu/img_yueli.png", Source::Field, F(PlayerField::yueli), false},
    {H::BAOZI, "ui_new/youli/icon_baozi.png", Source::CounterLeft, K(C::BAOZI), true},
    {H::LOWHONOR, "ui_new/wulin/icon_ryl4.png", Source::Field, F(PlayerField::lowHonor), false},
    {H::HIGHTHONOR, "ui_new/wulin/icon_ryl3.png", Source::Field, F(PlayerField::seniorHonor), false},
    {H::PEAK, "ui_new/wulin/icon_ryl3.png", Source::CounterLeft, K(C::PEAK), true},
    {H::CHUANGZHEN, "ui_new/climb/icon_tjb.png", Source::CounterLeft, K(C::CHUANGZHEN), false},
    {H::HUIXIN, "ui_new/common/icon_hxb.png", Source::Field, F(PlayerField::huixinCoin), false},
    {H::ZHUXIN, "ui_new/common/icon_zxb.png", Source::Field, F(PlayerField::zhuxinCoin), false},
    {H::WEIWANG, "ui_new/common/icon_wwz.png", Source::Field, F(PlayerField::weiwang), false},
    {H::HERO, "ui_new/common/icon_yxl.png", Source::CounterLeft, K(C::HERO), true},
    {H::JINGPO, "ui_new/common/icon_jingpo2.png", Source::Field, F(PlayerField::JINGPO), false},
    {H::SPECIAL_QI, "ui_new/qiyu/jisi/img_lq2.png", Source::CounterLeft, K(C::SPECIAL_QI), true},
    {H::ZHENBCY, "ui_new/youli/icon_cy1.png", Source::Bag, 30099, false},
    {H::SHANBCY, "ui_new/youli/icon_cy2.png", Source::Bag, 30098, false},
    {H::QUANBCY, "ui_new/youli/icon_cy3.png", Source::Bag, 30097, false},
    {H::CHAOBCY, "ui_new/youli/icon_cy4.png", Source::Bag, 30096, false},
    {H::CANBCY, "ui_new/youli/icon_cy5.png", Source::Bag, 30095, false},
    {H::SELIZI, "ui_new/common/icon_selizi.png", Source::Bag, 30125, false},
    {H::KUNLUNYU, "ui_new/longmenpo/img_kly.png", Source::Bag, 30133, true},
    {H::XIHUANGDIE, "ui_new/longmenpo/img_xhd.png", Source::Bag, 30134, true},
    {H::XILINGSTONE, "ui_new/climb/img_emengstone.png", Source::CounterLeft, K(C::XILING), true},
    {H::TIANXIANG, "ui_new/climb/icon_txb.png", Source::Field, F(PlayerField::tianxiangCoin), false},
    {H::TIANJI, "ui_new/climb/icon_tjb.png", Source::Field, F(PlayerField::tianjiCoin), false},
    {H::CAN_WU_RANK_4, "ui_new/tianshu/canwu/icon_zi.png", Source::Bag, 30237, false},
    {H::CAN_WU_RANK_5, "ui_new/tianshu/canwu/icon_cheng.png", Source::Bag, 30238, false},
    {H::LIULI, "ui_new/common/icon_liuli.png", Source::Bag, 30286, false},
    {H::VIPJF, "ui_new/pay/img_gbjf.png", Source::None, 0, false},
    {H::SHIXINTAI, "ui_new/common/icon_zzl.png", Source::TeamStamina, K(C::SHIXINTAI), true},
};

// Fields that read as 0 when the player has none; the others are always there once logged in.
bool zeroWhenAbsent(PlayerField f) {
    // Decides only whether a missing field is logged; the amount comes out as 0 either way.
    return f == PlayerField::lowHonor || f == PlayerField::seniorHonor || f == PlayerField::tianxiangCoin ||
           f == PlayerField::tianjiCoin;
}

// The pointer leads into the constant table, so it stays valid for good. It is null for a type
// without a row, which callers must check.
const HeadSlot* slotOf(H type) {
    for (const auto& slot : kHeadSlots)
        if (slot.type == type) return &slot;
    return nullptr;
}

// Looked up anew on each call, so no pointer outlives its game. Game::exists() has to be asked
// before Game::current(), and callers must accept null.
const TopBarSource* source() { return Game::exists() ? Game::current().find<TopBarSource>() : nullptr; }

constexpr const char* kIconBgFolder = "ui_new/common/icon_bg/";
// The limit itself is still written in full: 1000000 stays a number, 1000001 is shortened.
constexpr double kAbbreviateAbove = 1000000;
constexpr double kTenThousand = 10000;

bool among(D type, std::initializer_list<D> types) {
    for (D t : types)
        if (t == type) return true;
    return false;
}

}  // namespace

std::string GetCoinIcon() { return "ui_new/common/qhp_tb_icon.png"; }
std::string GetSyceeIcon() { return "ui_new/common/qhp_yb_icon.png"; }
std::string GetVitalityIcon() { return "ui_new/common/qhp_tb_icon.png"; }
std::string GetHuiXinCoinIcon() { return "ui_new/shixintai/icon_hxb.png"; }
std::string GetZhuXinCoinIcon() { return "ui_new/shixintai/icon_zxb.png"; }
std::string GetWeiWangCoinIcon() { return "ui_new/hero/icon_wwz.png"; }

// The enum's number is the key into the catalogue list, so renumbering a type changes the name
// shown.
const std::string& GetResourceName(EnumDropType type) { return textAt("ResourceName", toInt(type)); }
const std::string& GetResourceNameForGeneralHead(HeadResType type) {
    return textAt("ResourceNameForGeneralHead", toInt(type));
}

// Takes a bare number and tries it as a drop type first, then as a head type. Should a number
// stand for both, the drop icon wins, also when the call came through the HeadResType overload.
std::string GetResourceIcon(int type) {
    for (const auto& entry : kDropIcons)
        if (toInt(entry.type) == type) return entry.icon;
    for (const auto& entry : kHeadIconsForRewards)
        if (toInt(entry.type) == type) return entry.icon;
    logWarning("没有这个资源类型的图片 : " + std::to_string(type));
    return GetDefaultIcon();
}
std::string GetResourceIcon(EnumDropType type) { return GetResourceIcon(toInt(type)); }
std::string GetResourceIcon(HeadResType type) { return GetResourceIcon(toInt(type)); }

std::string GetResourceQualityBG(EnumDropType type) {
    // This group must return before the check below, which would otherwise log its types as
    // undefined.
    if (among(type, {D::HIGHTHONOR, D::TIANJI_COIN, D::RECHARGE_TICKET, D::WEIWANG}))
        return std::string(kIconBgFolder) + "cheng_124.png";
    // The list decides only whether a warning is logged. VIP_SCORE, for example, is logged and
    // still gets the same frame as COIN.
    if (!among(type, {D::COIN, D::SYCEE, D::GENUINE_QI, D::EXP, D::ROLE_EXP, D::HERO_SCORE, D::CLIMBSTAR, D::YUELI,
                      D::SHALU_VALUE, D::TEMP_COIN, D::TEMP_YUELI, D::LOWHONOR, D::TIANXIANG_COIN}))
        logWarning("Not Define : " + std::to_string(toInt(type)));
    return std::string(kIconBgFolder) + "pz_bg_jia_124.png";
}

// Gives one frame whatever the type; the list again controls only the warning and is shorter than
// the one for the 124 frames.
std::string GetResourceQualityBG82(EnumDropType type) {
    if (!among(type, {D::COIN, D::SYCEE, D::GENUINE_QI, D::EXP, D::ROLE_EXP, D::HERO_SCORE, D::CLIMBSTAR, D::YUELI,
                      D::SHALU_VALUE, D::TEMP_COIN, D::TEMP_YUELI}))
        logWarning("Not Define : " + std::to_string(toInt(type)));
    return std::string(kIconBgFolder) + "pz_bg_jia_82.png";
}

// The answer is Jia for every type, and one outside the list is also logged.
int GetResourceQuality(EnumDropType type) {
    if (!among(type, {D::COIN, D::SYCEE, D::GENUINE_QI, D::EXP, D::ROLE_EXP, D::HERO_SCORE, D::CLIMBSTAR}))
        logWarning("Not Define : " + std::to_string(toInt(type)));
    return toInt(QualityType::Jia);
}

// Needs no running game, and also serves slots without an amount, such as VIPJF.
std::string GetResourceIconForGeneralHead(HeadResType type) {
    if (const HeadSlot* slot = slotOf(type)) return slot->icon;
    logWarning("没有这个资源类型的图片 : " + std::to_string(toInt(type)));
    return GetDefaultIcon();
}

// Yields a number for every source but CounterText, which yields a text, so callers must handle
// both alternatives.
TopBarValue getResValueByTypeForGH(HeadResType type) {
    const HeadSlot* slot = slotOf(type);
    // Tested before the game is looked up, so ROLE_EXP, VIPJF and unknown types are logged even
    // when no game is running.
    if (!slot || slot->source == Source::None) {
        logWarning("unknow res type : " + std::to_string(toInt(type)));
        return 0.0;
    }
    const TopBarSource* from = source();
    if (!from) return 0.0;  // nothing to show before the player model exists
    switch (slot->source) {
        case Source::Field: {
            const auto field = static_cast<PlayerField>(slot->detail);
            const auto value = from->playerField(field);
            if (!value && !zeroWhenAbsent(field)) logWarning("top bar: the player has no field for this slot");
            return value.value_or(0);
        }
        case Source::CounterLeft:
            return static_cast<double>(from->counter(static_cast<C>(slot->detail)).first);
        case Source::CounterText: {
            const auto [left, max] = from->counter(static_cast<C>(slot->detail));
            // With 35 left of 120 this gives "35/120", which topBarExpression later passes through
            // unchanged.
            return std::to_string(left) + "/" + std::to_string(max);
        }
        case Source::Bag:
            return static_cast<double>(from->bagCount(slot->detail));
        case Source::NorthDiamond:
            return from->northDiamond();
        case Source::TeamStamina: {
            // The player's own counter is the answer unless a team lists the player as a member
            // under another leader.
            const double own = from->counter(C::SHIXINTAI).first;
            const auto teams = from->trialTeams();
            if (!teams) return own;
            const long long me = from->playerId();
            for (const auto& team : *teams) {
                // Checked before the members, so a leader who also appears in the member list
                // still sees the own counter, not the team's stamina.
                if (team.leader == me) return own;
                for (long long member : team.members)
                    if (member == me) return static_cast<double>(team.stamina);
            }
            return own;
        }
        // Already turned away above; the case keeps the switch complete.
        case Source::None:
            break;
    }
    return 0.0;
}

bool canBuyResource(HeadResType type) {
    const HeadSlot* slot = slotOf(type);
    if (!slot) return false;
    if (type == H::SHIXINTAI) {
        const TopBarSource* from = source();
        const auto teams = from ? from->trialTeams() : std::nullopt;
        // Without a game, a team list or any team, buying is allowed. This return also guarantees
        // that from is not null in the next line.
        if (!teams || teams->empty()) return true;
        // Only the first team counts here, whereas the amount shown is searched for in all teams.
        return teams->front().leader == from->playerId();
    }
    return slot->buy;
}

// Texts, negative numbers and numbers up to the limit come back unchanged; a larger number changes
// from a double to a text.
TopBarValue topBarExpression(const TopBarValue& value) {
    const double* number = std::get_if<double>(&value);
    if (!number || *number <= kAbbreviateAbove) return value;
    char buffer[64];
    // 1234567 becomes "123", 1005000 (100.5) becomes "100" and 1015000 (101.5) becomes "102".
    std::snprintf(buffer, sizeof buffer, "%.0f", *number / kTenThousand);  // halves go to the even number
    // If formatting yields nothing, the bare count of ten-thousands is shown without the
    // catalogue's wording.
    return stringUtils::format(text("fun_wan_desc"), std::string(buffer)).value_or(buffer);
}

TopBarValue getResValueExpressionByTypeForGH(HeadResType type) {
    return topBarExpression(getResValueByTypeForGH(type));
}

}  // namespace nf::data
