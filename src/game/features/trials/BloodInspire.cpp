/*
 * Draws the inspiration panel and handles a tap to buy, holding no state: each call reads the run
 * from BloodFightManager and the VIP level from MainPlayer. Coin and sycee purchases are added
 * together and count against one VIP allowance. askInspire starts a purchase but redraws nothing,
 * so the panel shows the new figures when drawInspirePanel is called again.
 */
#include "game/features/trials/BloodInspire.h"

#include <algorithm>
#include <any>

#include "game/common/BaseLayer.h"
#include "game/common/DialogHost.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/data/VipTable.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

constexpr int kInspireBenefit = 2050;

// A screen without a label at this path is skipped, so screens with different layouts can share
// the panel code.
void setText(BaseLayer& screen, const std::string& path, const std::string& text) {
    if (auto* label = screen.findOptional<QKLabel>(path)) label->setText(text);
}

}  // namespace

int inspirationsLeft(int vipLevel, int bought) {
    const auto* row = data::VipData().getVipItemByTypeAndVip(kInspireBenefit, vipLevel);
    // With an allowance of 5, 3 bought leaves 2, and 6 bought gives 0 rather than -1.
    return row ? std::max(0, int(row->benefit_value) - bought) : 0;
}

double inspireTotal() {
    return the<BloodFightManager>().inspireBonus() + the<top_up::VipRuleManager>().addInspireEffect();
}

void drawInspirePanel(BaseLayer& screen, const std::string& root) {
    auto& run = the<BloodFightManager>();
    for (const int kind : {kInspireCoin, kInspireSycee}) {
        // Null when this kind has no further step; its price and bonus are then blanked, so no
        // stale text stays.
        const auto* row = run.nextInspire(kind);
        const std::string k = std::to_string(kind);
        setText(screen, root + ".txt_num" + k, row ? std::to_string(row->need_res_num) : "");
        setText(screen, root + ".txt_effect" + k, row ? "+" + std::to_string(row->add_attribute_percent) + "%" : "");
    }
    const int bought = run.coinInspireCount + run.sysceeInspireCount;
    setText(screen, root + ".txt_times", std::to_string(bought));
    // The cast drops the fraction: a total of 12.7 shows as "+12%".
    setText(screen, root + ".txt_effect", "+" + std::to_string(int(inspireTotal())) + "%");
    setText(screen, root + ".txt_inspireNum",
            std::to_string(inspirationsLeft(the<model::MainPlayer>().getVipLevel(), bought)));
}

void askInspire(int kind) {
    auto& run = the<BloodFightManager>();
    const int bought = run.coinInspireCount + run.sysceeInspireCount;
    const int vip = the<model::MainPlayer>().getVipLevel();
    const auto& vipData = data::VipData();
    if (const auto* limit = vipData.getVipItemByTypeAndVip(kInspireBenefit, vip);
        limit && int(limit->benefit_value) <= bought) {
        if (const auto* next = vipData.getVipNextAddValueVip(kInspireBenefit, vip)) {
            the<connection::CommonManager>().showOperateSureLayer(
                [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
                {.uiconfig = "common/NeedTpPayLayer",
                 .title = data::text("bloodBattleMainLayer_up_vip"),
                 .msg = data::stringUtils::format(data::text("bloodBattleMainLayer_up_count"), next->vip_level,
                                                  int(next->benefit_value))
                            .value_or("")});
        } else {
            toastMessage(data::text("bloodBattleMainLayer_no_times"));
        }
        return;
    }
    const auto* row = run.nextInspire(kind);
    if (!row) return;
    auto& player = the<model::MainPlayer>();
    const bool enough = kind == kInspireCoin ? player.isEnoughCoin(row->need_res_num, true)
                                             : player.isEnoughSycee(row->need_res_num, true);
    // The manager is given the currency's drop type, not the panel's own kind 1 or 2.
    if (enough)
        run.inspireUpgrade(kind == kInspireCoin ? int(data::EnumDropType::COIN) : int(data::EnumDropType::SYCEE));
}

}  // namespace nf::trials
