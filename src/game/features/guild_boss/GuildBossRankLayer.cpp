/*
 * Draws the RankType_1 list held by GuildBossManager and keeps no copy of it. initUI lifts one row
 * out of the layout as a template, the first onShow builds the list from clones of it, and fillRow
 * asks the manager again for each row it fills. Without rank data, onShow hides both panels of the
 * own guild.
 */
#include "game/features/guild_boss/GuildBossRankLayer.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_boss/GuildBossLists.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossRankLayer> guildBossRankLayerRegistration{std::string(kRankPath)};

}  // namespace

GuildBossRankLayer::GuildBossRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GuildBossRankLayer");
    setLayerName(std::string(kRankPath));
}

void GuildBossRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The layout's own row is cloned and then taken out, so that it does not show beside the rows
    // of the list.
    auto* row = find("bg_1");
    rowModel_ = row->clone();
    row->removeFromParent();
}

void GuildBossRankLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    // Asks for RankType_2, while the list drawn here is RankType_1; the handler does not close
    // this layer.
    onClick("btn_jdsp", [] { the<GuildBossManager>().requestRank(GuildBossManager::RankType_2); });
}

void GuildBossRankLayer::onShow() {
    BaseLayer::onShow();
    auto& model = the<GuildBossManager>();
    // The list is built on the first show only; later shows keep it and just set its count again.
    if (!list_) {
        list_ = kit::RowList(
            *find("panel_paiming"), [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index); });
        list_.setCount(model.getRankSize(GuildBossManager::RankType_1));
        watchScrollMarks(*list_.view(), find("img_lineshang"), find("img_linedi"));
    }
    list_.setCount(model.getRankSize(GuildBossManager::RankType_1));
    const auto* info = model.getRankInfo(GuildBossManager::RankType_1);
    find("panel_wbpm")->setVisible(info != nullptr);
    find("panel_wbjp")->setVisible(info != nullptr);
    if (!info) return;
    const int ranking = info->myRanking.value_or(0), stage = info->myStage.value_or(0);
    kit::setLabelText(find("panel_wbpm.txt_listnum"),
                      ranking > 0 ? std::to_string(ranking) : data::text("shalu_info_txt1"));
    kit::setLabelText(find("panel_wbjp.txt_listnum"),
                      stage > 0 ? std::to_string(stage) : data::text("common_not_record"));
}

void GuildBossRankLayer::removeUI() {
    // The list's row factory dereferences rowModel_, so no row may be made from here until initUI
    // has set it again.
    rowModel_.reset();
    BaseLayer::removeUI();
}

void GuildBossRankLayer::fillRow(QKWidget& row, int index) {
    const auto* info = the<GuildBossManager>().getRankInfo(GuildBossManager::RankType_1);
    // The data is fetched anew here and may not match the count set in onShow, so the index is
    // checked against it; a row without an entry is hidden.
    const bool shown = info && info->guildBossRank && std::size_t(index) < info->guildBossRank->size();
    row.setVisible(shown);
    if (!shown) return;
    const auto& r = (*info->guildBossRank)[std::size_t(index)];
    kit::setLabelText(childByPath<QKWidget>(row, "txt_name"), r.guildName.value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt_qufu"), r.serverName.value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt_jd"),
                      data::stringUtils::format(data::text("EquipGradeUpCount"), r.stage.value_or(0)).value_or(""));
    kit::setLabelText(childByPath<QKWidget>(row, "txt2"), tookText(r.time.value_or(0)));
    childByPath<QKWidget>(row, "bg_more")->setVisible(false);
    // An entry without a rank takes its position: index 3 gives 4, which is past kMedals and shown
    // as a number. The picture's file name is built from the rank, so it is set for 1 to 3 only.
    const int rank = r.rank.value_or(index + 1);
    const bool medal = rank >= 1 && rank <= kMedals;
    auto* image = dynamic_cast<QKImage*>(childByPath<QKWidget>(row, "img_shunxu"));
    image->setVisible(medal);
    if (medal) image->setTexture("ui_new/leaderboard/no" + std::to_string(rank) + ".png");
    childByPath<QKWidget>(row, "txt_shunxu")->setVisible(!medal);
    kit::setLabelText(childByPath<QKWidget>(row, "txt_shunxu"), std::to_string(rank));
}

}  // namespace nf::guild_boss
