/*
 * Draws four columns of helpers, one per boss, from the lists kept by GuildBossManager. refresh is
 * the common path for onShow, loadData and the RECEIVE_BOSS_HELP_LIST event: it builds the lists
 * and the timer on its first run and only refills them afterwards. It clones cellModel_, so initUI
 * has to run before it. The helper attack button and its cool-down text work from the same two
 * inputs, the manager's info and the player's current time.
 */
#include "game/features/guild_boss/YanWuZhaoJiLayer.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/features/guild_boss/GuildBossLists.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<YanWuZhaoJiLayer> yanWuZhaoJiLayerRegistration{std::string(kZhaoJiPath)};

std::string column(int c) { return "panel_zhenlie" + std::to_string(c); }

}  // namespace

YanWuZhaoJiLayer::YanWuZhaoJiLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("YanWuZhaoJi");
    setLayerName(std::string(kZhaoJiPath));
}

void YanWuZhaoJiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& model = the<GuildBossManager>();
    for (int c = 1; c <= 4; ++c) {
        // Columns are not in type order: column 1 shows type 2 and column 4 shows type 1, the type
        // whose buff label stays empty.
        const int type = kColumnBoss[std::size_t(c)];
        std::string buff;
        if (type != GuildBossManager::BossType_1)
            if (const auto* boss = model.getBossInfoByType(type))
                if (const auto* row = GuildBossManager::getBuffDataByid(boss->bossBuff)) buff = row->desc;
        kit::setLabelText(find(column(c) + ".txt_jipo"), buff);
    }
    // The cell of column 1 serves as the model for all four columns.
    auto* cell = find(column(1) + ".panel_role_cell");
    cellModel_ = cell->clone();
    cell->removeFromParent();
}

void YanWuZhaoJiLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_bianji", [] { the<GuildBossManager>().openYanWuEditorLayer(GuildBossManager::BossType_1); });
    onClick("btn_zzjg", [this] { helpAttack(); });
    listen(GuildBossManager::RECEIVE_BOSS_HELP_LIST, [this] { refresh(); });
}

void YanWuZhaoJiLayer::onShow() {
    BaseLayer::onShow();
    refresh();
}

void YanWuZhaoJiLayer::removeUI() {
    // The timer goes first, since its callback captures this and writes to a label of this layer.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    cellModel_.reset();
    BaseLayer::removeUI();
}

void YanWuZhaoJiLayer::loadData() { refresh(); }

void YanWuZhaoJiLayer::refresh() {
    for (int c = 1; c <= 4; ++c) {
        auto& list = columns_[std::size_t(c)];
        const int type = kColumnBoss[std::size_t(c)];
        // Building only when the list is empty lets refresh run any number of times. The type is
        // captured by value, so each list stays tied to its own boss.
        if (!list)
            list = kit::RowList(
                *find(column(c) + ".Panel_role"), [this] { return cellModel_->clone(); }, Size{kCellWidth, kCellHeight},
                [this, type](QKWidget& cell, int index) { fillCell(cell, type, index); });
        // The count is fixed, whatever the number of helpers: empty places are still drawn, and
        // helpers beyond the thirtieth get no cell.
        list.setCount(kCellsShown);
        list.refresh();
    }
    showCoolDown();
    // The timer outlives single refreshes; the check keeps a second one from being started beside
    // it.
    if (!timer_) timer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) { showCoolDown(); });
}

void YanWuZhaoJiLayer::fillCell(QKWidget& cell, int bossType, int index) {
    const auto& helpers = the<GuildBossManager>().getBossHelpInfo()[std::size_t(bossType)];
    // With 5 helpers, cells 0 to 4 are filled, cell 5 has the plus, and cells 6 to 29 show
    // neither. With 30 helpers no cell has the plus.
    const bool filled = std::size_t(index) < helpers.size();
    childByPath<QKWidget>(cell, "img_putong")->setVisible(filled);
    // The plus stands in the first free place only; the whole cell takes the tap.
    childByPath<QKWidget>(cell, "btn_jia")->setVisible(!filled && std::size_t(index) == helpers.size());
    // The button's own touch is switched off so that it does not take the tap meant for the cell.
    childByPath<QKWidget>(cell, "btn_jia")->setTouchEnabled(false);
    cell.setTouchEnabled(true);
    // Set before the early return below, so empty places open the editor as well.
    onClick(cell, [bossType] { the<GuildBossManager>().openYanWuEditorLayer(bossType); });
    if (!filled) return;
    const auto& helper = helpers[std::size_t(index)];
    showHelperHead(*childByPath<QKWidget>(cell, "img_putong.img_touxiang"), helper.useCoin, helper.frameId);
    kit::setLabelText(childByPath<QKWidget>(cell, "img_putong.txt_name"), helper.playerName);
    kit::setLabelText(childByPath<QKWidget>(cell, "img_putong.txt_num"), std::to_string(helper.power));
}

void YanWuZhaoJiLayer::showCoolDown() {
    // The text is worked out afresh from the current time rather than counted down, so a late tick
    // adds no error.
    kit::setLabelText(find("btn_zzjg.txt_lengque"),
                      helperCoolDownText(the<GuildBossManager>().getMianInfo(), the<model::MainPlayer>().getNowtime()));
}

void YanWuZhaoJiLayer::helpAttack() {
    auto& model = the<GuildBossManager>();
    // Checked again at the tap, whatever the label shows. A refusal gives a message and leaves the
    // layer open; only None goes on to the request.
    switch (helpAttackCheck(model.getMianInfo(), the<model::MainPlayer>().getNowtime())) {
        case HelpAttackRefusal::TooEarly:
            toastMessage(data::text("GuildBoss_main_helpAttackLimit"));
            return;
        case HelpAttackRefusal::CoolDown:
            toastMessage(data::text("GuildBoss_main_helpattackcold"));
            return;
        case HelpAttackRefusal::None:
            break;
    }
    model.requireHelpAttack();
    // The layer closes right after the call, without waiting for a result.
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::guild_boss
