/*
 * Fills the ranking popup once, when it is shown, from what WestClimbManager holds at that moment.
 * It sends no request itself, so the ranking has to be fetched before the popup is opened, as
 * XilingListLayer does.
 */
#include "game/features/tower/XilingRankLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tower/WestClimbManager.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<XilingRankLayer> xilingRankLayerRegistration{std::string(XilingRankLayer::kPath)};

using data::stringUtils::format;
constexpr float kRankRewardScale = 0.6f, kRankRewardStep = 70;

}  // namespace

XilingRankLayer::XilingRankLayer() : BaseLayer(std::string(kLayout)) { setClassName("XilingRankLayer"); }

void XilingRankLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void XilingRankLayer::onShow() {
    BaseLayer::onShow();
    auto& west = the<WestClimbManager>();
    const auto& ranks = west.getRankInfo();
    // The labels count from 1 and the list from 0. With three players, labels 1 to 3 are filled
    // and 4 to 8 hidden; players beyond kRows are not drawn.
    for (int i = 1; i <= kRows; ++i) {
        auto* row = find<QKLabel>("txt_rank" + std::to_string(i));
        const bool has = std::size_t(i) <= ranks.size();
        row->setVisible(has);
        if (!has) continue;
        const SerdangRank& r = ranks[std::size_t(i - 1)];
        row->setText(format(data::text("xiling_rank_row"), r.rank, r.name, r.floorId).value_or(""));
    }
    // A place of 0 means the player is not ranked and gets a text without a number.
    find<QKLabel>("txt_mine")
        ->setText(west.myRanking() > 0 ? format(data::text("xiling_rank_mine"), west.myRanking()).value_or("")
                                       : data::text("xiling_rank_none"));
    auto* holder = find("panel_reward");
    holder->removeAllChildren();
    // Unlike the tower screen's centred row, this one starts at the left edge: the centres fall on
    // 35, 105, 175 and so on.
    float x = kRankRewardStep / 2;
    // Without a reward the panel stays empty, as the old icons are already gone.
    if (const auto reward = west.getCurReward())
        for (const auto& r : *reward) {
            auto icon = kit::createIconNumNode(r);
            icon->setScale(kRankRewardScale);
            kit::RewardSlot::centreAt(*icon, {x, holder->getSize().height / 2});
            holder->addChild(icon);
            x += kRankRewardStep;
        }
}

}  // namespace nf::tower
