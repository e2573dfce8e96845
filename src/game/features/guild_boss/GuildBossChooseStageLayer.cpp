/*
 * Lists the guild boss stages and sends the one picked. initUI turns the two row looks of the
 * layout into one row model and preselects a stage, and fill builds the list from that model on
 * first use. A tap on a row changes only curSelectStage_ and refills the list; the request goes
 * out with the OK button, which then closes the layer.
 */
#include "game/features/guild_boss/GuildBossChooseStageLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_boss/GuildBossLists.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossChooseStageLayer> guildBossChooseStageLayerRegistration{std::string(kChooseStagePath)};

}  // namespace

GuildBossChooseStageLayer::GuildBossChooseStageLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GuildBossChooseStageLayer");
    setLayerName(std::string(kChooseStagePath));
}

void GuildBossChooseStageLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row model holds both looks of a row, each filling it.
    auto model = QKPanel::create();
    model->setSize({kRowWidth, kRowHeight});
    for (const char* look : {"bg_wxz", "bg_xz"}) {
        auto* widget = find(look);
        // This shared pointer keeps the widget alive between leaving the layout and joining the
        // row model.
        auto kept = std::static_pointer_cast<QKWidget>(widget->shared());
        widget->removeFromParent();
        kept->setAnchorPoint({0, 0});
        kept->setPosition(0, 0);
        model->addChild(kept);
    }
    rowModel_ = model;
    const int pass = the<GuildBossManager>().getMianInfo().passStage;
    // Starts on the best passed stage, or on stage 1 when none has been passed yet.
    curSelectStage_ = pass == 0 ? 1 : pass;
}

void GuildBossChooseStageLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_ok", [this] {
        curSelectStage_ = std::max(1, curSelectStage_);
        the<GuildBossManager>().requestChooseStage(curSelectStage_);
        the<AlertManager>().closeLayer(*this);
    });
}

void GuildBossChooseStageLayer::onShow() {
    BaseLayer::onShow();
    fill();
}

void GuildBossChooseStageLayer::removeUI() {
    rowModel_.reset();
    BaseLayer::removeUI();
}

void GuildBossChooseStageLayer::fill() {
    const int count = std::max(0, GuildBossManager::getStageSize());
    // Built once; later calls, such as those from choose, reuse the list and only set its count
    // again to refresh the rows.
    if (!list_) {
        list_ = kit::RowList(
            *find("panel_huadong"), [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index + 1); });
    }
    list_.setCount(count);
    auto* view = list_.view();
    // The scroll position is set on the first fill only, so that picking a stage does not make the
    // list jump.
    if (firstLoad_) {
        firstLoad_ = false;
        watchScrollMarks(*view, nullptr, find("img_guodu"));
        // The chosen stage's row at the top, or the list's end when the rows after it do not fill the view.
        const float height = find("panel_huadong")->getSize().height;
        // Offset 0 is the end of the list and negative values lie nearer the top. With a view 400
        // high and 20 stages, stage 5 has 16 rows from itself to the end, giving 400 - 1056 =
        // -656. Stage 18 has 3, giving 400 - 198 = 202, which is cut to 0.
        const float y = std::min(0.0f, height - kRowHeight * float(count - curSelectStage_ + 1));
        view->setContentOffset({view->getContentOffset().x, y});
    }
}

void GuildBossChooseStageLayer::fillRow(QKWidget& row, int stage) {
    const bool chosen = stage == curSelectStage_;
    auto* look = childByPath<QKWidget>(row, chosen ? "bg_xz" : "bg_wxz");
    // Each row carries both looks, so the other one is hidden on every fill; otherwise a changed
    // choice would leave both visible.
    childByPath<QKWidget>(row, chosen ? "bg_wxz" : "bg_xz")->setVisible(false);
    look->setVisible(true);
    kit::setLabelText(childByPath<QKWidget>(*look, "txt_jie"),
                      data::stringUtils::format(data::text("EquipGradeUpCount"), stage).value_or(""));
    const auto* data = GuildBossManager::getStageData(stage);
    kit::setLabelText(childByPath<QKWidget>(*look, "txt_zl"), std::to_string(data ? data->power : 0));
    auto* lock = childByPath<QKWidget>(*look, "img_suo");
    if (lock) lock->setVisible(false);
    auto* button = dynamic_cast<QKButton*>(childByPath<QKWidget>(*look, "btn_xz"));
    // With passStage 3, stage 4 is still open and stage 5 is the first locked one.
    const bool locked = stage > the<GuildBossManager>().getMianInfo().passStage + 1;
    button->setVisible(!locked);
    if (locked) {
        if (lock) lock->setVisible(true);
        return;
    }
    button->setTextureNormal(chosen ? "ui_new/common/check_yes.png" : "ui_new/common/check_no.png");
    onClick(*button, [this, stage] { choose(stage); });
}

void GuildBossChooseStageLayer::choose(int stage) {
    // Tapping the chosen stage again keeps it chosen; there is no way to deselect.
    if (stage == curSelectStage_) return;
    curSelectStage_ = stage;
    fill();
}

}  // namespace nf::guild_boss
