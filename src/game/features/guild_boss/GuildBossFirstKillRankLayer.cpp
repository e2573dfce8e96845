/*
 * Shows who first passed each stage, from the rank data held by GuildBossManager. The first onShow
 * sorts those rows in place and builds the list; later shows only update its count. fillRow looks
 * a row up by its index in the same data, so list order and data order have to stay the same.
 */
#include "game/features/guild_boss/GuildBossFirstKillRankLayer.h"

#include "framework/core/Director.h"
#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_boss/GuildBossLists.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossFirstKillRankLayer> guildBossFirstKillRankLayerRegistration{std::string(kFirstKillPath)};

}  // namespace

GuildBossFirstKillRankLayer::GuildBossFirstKillRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GuildBossFirstKillRankLayer");
    setLayerName(std::string(kFirstKillPath));
}

void GuildBossFirstKillRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* row = find("bg_1");
    // Cloned before the sample row leaves the layout, so the list has its own model and the sample
    // does not show as an extra row.
    rowModel_ = row->clone();
    row->removeFromParent();
}

void GuildBossFirstKillRankLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
}

void GuildBossFirstKillRankLayer::onShow() {
    BaseLayer::onShow();
    auto& model = the<GuildBossManager>();
    if (!sorted_) {
        // Guards the sorting and the building of the list together, so both happen on the first
        // show only.
        sorted_ = true;
        // The held rows themselves, highest stage first, in the game array's order for ties; sorted once.
        if (auto* info = model.getRankInfo(GuildBossManager::RankType_2); info && info->guildBossRank) {
            QKArray<s2c::GuildBossRankRow> rows;
            for (const auto& r : *info->guildBossRank) rows.pushBack(r);
            // A row without a stage counts as stage 0 and so ends up behind the numbered ones.
            rows.sort([](const s2c::GuildBossRankRow& a, const s2c::GuildBossRankRow& b) {
                return a.stage.value_or(0) > b.stage.value_or(0);
            });
            // Written back into the manager's data, because fillRow reads from there and not from
            // this local array.
            info->guildBossRank->assign(rows.begin(), rows.end());
        }
        list_ = kit::RowList(
            *find("panel_paiming"), [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index); });
        list_.setCount(model.getRankSize(GuildBossManager::RankType_2));
        watchScrollMarks(*list_.view(), find("img_lineshang"), nullptr);
    }
    list_.setCount(model.getRankSize(GuildBossManager::RankType_2));
}

void GuildBossFirstKillRankLayer::removeUI() {
    // The list's row factory clones this model, so no new row may be made after this point.
    rowModel_.reset();
    BaseLayer::removeUI();
}

void GuildBossFirstKillRankLayer::fillRow(QKWidget& row, int index) {
    const auto* info = the<GuildBossManager>().getRankInfo(GuildBossManager::RankType_2);
    // The data is fetched anew on each fill and may be absent or shorter than the list expects;
    // such a row is hidden instead of reading past the end.
    const bool shown = info && info->guildBossRank && std::size_t(index) < info->guildBossRank->size();
    row.setVisible(shown);
    if (!shown) return;
    const auto& r = (*info->guildBossRank)[std::size_t(index)];
    // Fields are optional: a missing stage is formatted as 0, missing names stay empty and a
    // missing time counts as 0 seconds.
    kit::setLabelText(childByPath<QKWidget>(row, "txt_shunxu"),
                      data::stringUtils::format(data::text("EquipGradeUpCount"), r.stage.value_or(0)).value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt_bp"), r.guildName.value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt_qufu"), r.serverName.value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt2"), tookText(r.time.value_or(0)));
    childByPath<QKWidget>(row, "bg_more")->setVisible(false);
}

}  // namespace nf::guild_boss
