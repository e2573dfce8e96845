#include "game/features/arena/ArenaScreens.h"

#include "game/common/AlertManager.h"
#include "game/common/NotBuilt.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/FittedText.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/OtherArmyVSLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::arena {

namespace {

hubs::PaneRegistration<ArenaHomeLayer> pane{std::string(ArenaHomeLayer::kPath)};
ScreenRegistration<ArenaLayer> registration{std::string(ArenaLayer::kPath)};
ScreenRegistration<ArenaResultLayer> resultRegistration{std::string(ArenaResultLayer::kPath)};

constexpr float kCloseArea = 100;
/// An opponent's name stands between his rank and the power caption, in the layout's size while it fits.
constexpr kit::FitRoom kNameRoom{.width = 230, .size = 22, .smallest = 16};

template <class T = QKWidget>
T* part(const QKWidget* parent, std::string_view name) {
    return dynamic_cast<T*>(Director::getChildByName(parent, name));
}

void setText(QKWidget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(widget)) label->setText(text);
}

std::string rankText(int rank) {
    return data::stringUtils::format(data::text("arena_rank"), rank).value_or(std::to_string(rank));
}

}  // namespace

// --- the hub's page --------------------------------------------------------------------------------------------

ArenaHomeLayer::ArenaHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ArenaHomeLayer"); }

int ArenaHomeLayer::openLevel() {
    return askFeature<guide::PlayerGuideManager>(
        0, [](auto& guides) { return guides.getFunctionOpenLevelByName(data::text("arenafightreport_rank")); });
}

void ArenaHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        const int level = openLevel();
        if (the<model::MainPlayer>().getLevel() < level) {
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
            return;
        }
        the<ArenaManager>().openArenaLayer();
    });
}

// --- the challenge list ----------------------------------------------------------------------------------------

ArenaLayer::ArenaLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaLayer");
    setLayerName(std::string(kPath));
}

ArenaLayer& ArenaLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<ArenaLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return screen;
}

void ArenaLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("row_player"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void ArenaLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    listen(ArenaManager::updatePlayerListEvent, [this](const ArenaList&) { refreshUI(); });
    listen(lineup::OpenEnemyInfolayerEvent, [this](BaseLayer* view) { onViewOpened(view); });
}

void ArenaLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ArenaLayer::refreshUI() {
    const auto& list = the<ArenaManager>().playerList();
    const bool own = !list.empty();
    find("panel_self")->setVisible(own);
    if (own) {
        setText(find("panel_self.txt_rank"), rankText(list.front().rank + 1));
        // The own power is the main line-up's, as the player's own heroes count it.
        setText(find("panel_self.txt_power"), std::to_string(the<lineup::StrategyManager>().getPower()));
        setText(find("panel_self.txt_winrate"), ArenaManager::winRate(list.front()));
    }
    const int opponents = own ? static_cast<int>(list.size()) - 1 : 0;
    find("txt_empty")->setVisible(opponents == 0);
    rows_.setCount(opponents);
}

void ArenaLayer::fillRow(QKWidget& row, int index) {
    const auto& list = the<ArenaManager>().playerList();
    if (index + 1 >= static_cast<int>(list.size())) return;
    const ArenaEntry& entry = list[std::size_t(index + 1)];
    setText(part(&row, "txt_rank"), rankText(entry.rank + 1));
    if (auto* name = part<QKLabel>(&row, "txt_name")) kit::fitText(*name, entry.playerName, kNameRoom);
    setText(part(&row, "txt_level"),
            data::stringUtils::format(data::text("arena_level"), entry.playerLevel).value_or(""));
    setText(part(&row, "txt_power"), std::to_string(entry.fightPower));
    const std::int64_t id = entry.playerId;
    onClick(*part(&row, "btn_look"), [this, id] {
        asked_ = id;
        the<ArenaManager>().showDetail(id, "show");
    });
    onClick(*part(&row, "btn_vs"), [this, id] {
        asked_ = id;
        the<ArenaManager>().showDetail(id, "vs");
    });
}

void ArenaLayer::onViewOpened(BaseLayer* view) {
    auto& arena = the<ArenaManager>();
    const ArenaEntry* other = arena.entryOf(asked_);
    if (!other || arena.playerList().empty()) return;
    const ArenaEntry& self = arena.playerList().front();
    if (auto* vs = dynamic_cast<lineup::OtherArmyVSLayer*>(view)) {
        // Arena fights are not played yet: the view sets the line-ups side by side without a challenge.
        vs->getChangeBtn()->setVisible(false);
        setText(vs->txt_rank_self, std::to_string(self.rank + 1));
        setText(vs->txt_winRate_self, ArenaManager::winRate(self));
        setText(vs->txt_rank_other, std::to_string(other->rank + 1));
        setText(vs->txt_winRate_other, ArenaManager::winRate(*other));
    } else if (auto* show = dynamic_cast<lineup::OtherArmyLayer*>(view)) {
        show->getChangeBtn()->setVisible(false);
        setText(show->txt_rank, std::to_string(other->rank + 1));
        setText(show->txt_winRate, ArenaManager::winRate(*other));
    }
}

}  // namespace nf::arena

namespace nf::arena {

// --- the best-rank popup ---------------------------------------------------------------------------------------

ArenaResultLayer::ArenaResultLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaResultLayer");
    setLayerName(std::string(kPath));
}

ArenaResultLayer& ArenaResultLayer::open(const ArenaBestUpdate& record) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<ArenaResultLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    popup.loadData(record);
    alerts.show();
    return popup;
}

void ArenaResultLayer::loadData(const ArenaBestUpdate& record) {
    setText(find("txt_des"),
            data::stringUtils::format(data::text("arenaresultlayer_text1"), record.currentRank + 1, record.walk)
                .value_or(""));
    setText(find("txt_sycee"), std::to_string(record.sycee));
}

void ArenaResultLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_ok")); }

}  // namespace nf::arena
