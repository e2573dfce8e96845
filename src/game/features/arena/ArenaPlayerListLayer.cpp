/*
 * Shows the arena's challenge list as figures in slots, with the player's own standing, rewards
 * and wait around them. Three ArenaManager events fill it: the challenge list goes to the slots,
 * the home info to rank, rewards and win rate, and the top list is only kept for looking up
 * opponents. A tap on a figure stores the picked id and asks for the comparison view; when that
 * view announces itself, its labels are filled and its button is tied to the challenge. A
 * repeating timer keeps the wait panel current.
 */
#include "game/features/arena/ArenaPlayerListLayer.h"

#include "engine/Armature.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerResTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/ArenaFightReport.h"
#include "game/features/arena/ArenaOtherArmyVSLayer.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKPanel.h"
#include "widgets/WidgetHost.h"

namespace nf::arena {
namespace {

ScreenRegistration<ArenaPlayerListLayer> arenaPlayerListLayerRegistration{std::string(ArenaPlayerListLayer::kPath)};

constexpr int kPageZ = 2, kFigureZ = 1, kBackdropZ = -1, kGuideZ = 100;
constexpr std::uint8_t kGuideOpacity = 80;
constexpr auto kCounter = data::EnumRecoverableResType::QUNHAO;

/// The rewards of a rank for the label, each number straight before its name and two spaces between rewards. A line
/// breaks only between two rewards, so that no figure stands apart from its unit.
std::string rewardLines(int rank, const QKLabel& label) {
    // Lines are filled greedily, measured in the label's own font. If the width holds two rewards
    // but not three, then 100A, 50B and 20C become "100A  50B" and, below it, "20C".
    const float width = label.getTextAreaSize().width;
    std::string text, line;
    if (const auto rewards = ArenaManager::getRewardList(rank))
        for (const auto& reward : *rewards) {
            const std::string one = std::to_string(reward.number.value_or(0)) + reward.name.value_or("");
            const std::string longer = line.empty() ? one : line + "  " + one;
            // An empty line takes the reward whatever its width, so one that is too wide gets a
            // line of its own and no blank line comes before it. A width of zero or less turns
            // breaking off.
            if (line.empty() || width <= 0 ||
                WidgetHost::measureText(longer, label.getFontName(), label.getFontSize()).width <= width) {
                line = longer;
                continue;
            }
            text += line + "\n";
            line = one;
        }
    // The line still being filled has not been added yet, so it is joined here. A rank without
    // rewards gives an empty string.
    return text + line;
}

}  // namespace

ArenaPlayerListLayer::ArenaPlayerListLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ArenaPlayerListLayer");
    setLayerName(std::string(kPath));
}

void ArenaPlayerListLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    find("bg_reset")->setVisible(false);
    // The one page: the challenge list, over the arena's ground.
    auto* list = find("panel_list");
    // page_ must be set before the first slotPanel call, which searches in it.
    page_ = createUIByLayoutNew(kPageLayout);
    list->addChild(page_, kPageZ);
    // The slots stay hidden until a list arrives, and slotPlayer answers 0 for them meanwhile.
    for (int slot = 1; slot <= kSlots; ++slot) slotPanel(slot)->setVisible(false);
    // The moving ground is optional: when it does not load, the page simply goes without. Its
    // negative z puts it behind the page's figures and texts.
    if (auto ground = engine::Armature::load("fightmap/effect/arena_map1_f.xml", "arena_map1_f_anim")) {
        ground->setAnimationFps(float(the<GameConfig>().ANIM_FPS));
        ground->setPosition({page_->getSize().width / 2, page_->getSize().height / 2});
        ground->playByIndex(0, -1);
        page_->addChild(ground, kBackdropZ);
    }
    addTopBar(data::ModuleType::Arena,
              {data::HeadResType::QUNHAO, data::HeadResType::HERO_SCORE, data::HeadResType::SYCEE});
}

// Slots count from 1 but the widget names from 0: slot 1 is "panel_role0".
QKWidget* ArenaPlayerListLayer::slotPanel(int slot) const {
    return kit::namedChild(page_.get(), "panel_role" + std::to_string(slot - 1));
}

// Visibility is checked because slotIds_ keeps the last player of a slot even after a shorter list
// has hidden it. A slot out of range also gives 0.
std::int64_t ArenaPlayerListLayer::slotPlayer(int slot) const {
    if (slot < 1 || slot > kSlots || !slotPanel(slot)->isVisible()) return 0;
    return slotIds_[std::size_t(slot - 1)];
}

void ArenaPlayerListLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_reward", [] { the<ArenaManager>().showRewardList(); });
    onClick("btn_refresh", [] { the<ArenaManager>().updatePlayerList(); });
    onClick("btn_duihuan", [] { the<mall::MallManager>().openQunHaoShopHome(); });
    // homeInfo is read at the tap, so the report screen gets the latest standing, or an empty one
    // if no home info has come yet.
    onClick("Button_ArenaPlayerListLayer_1", [this] { ArenaFightReport::open(homeInfo); });
    onClick(*kit::namedChild(page_.get(), "Button_ArenaPlayerPage1Layer_1"), [] {
        the<lineup::ZhengbaManager>().openArmyLayer(int(data::EnumFightStrategyType::StrategyType_AREAN), true);
    });
    onClick("Btn_reset", [] { the<ArenaManager>().requestResetWaitTime(int(kCounter)); });
    listen(ArenaManager::updatePlayerListEvent, [this](const ArenaList& list) { loadPlayerData(list); });
    listen(ArenaManager::updateTopPlayerListEvent, [this](const ArenaList& list) { topPlayerList = list; });
    listen(ArenaManager::updateHomeInfoEvent, [this](const ArenaHomeInfo& info) {
        homeInfo = info;
        refreshUI();
    });
    listen(lineup::OpenEnemyInfolayerEvent, [this](BaseLayer* view) { onComparisonOpened(view); });
    listen(model::MainPlayer::ChallengeTimesChange, [this](int) { refreshBaseUI(); });
    listen(model::MainPlayer::CoinChange, [this](int) { refreshBaseUI(); });
    listen(model::MainPlayer::SyceeChange, [this](int) { refreshBaseUI(); });
    addTimer(kWaitRefreshMs, Timers::kForever, nullptr, [this](double) { refreshWaitTime(); });
}

void ArenaPlayerListLayer::removeEvents() {
    TopBarScreen::removeEvents();
    // Takes down a veil that is still up and gives the buttons their touch back; without a veil it
    // does no harm.
    guide(false);
}

void ArenaPlayerListLayer::onShow() {
    TopBarScreen::onShow();
    refreshBaseUI();
    refreshWaitTime();
}

// The power is written in two places, txt_power and the label of slot 1 that fillSlot stores in
// myPower, so that both show the same live figure.
void ArenaPlayerListLayer::refreshBaseUI() {
    auto& me = the<model::MainPlayer>();
    kit::setLabelText(find("panel_self.txt_name"), me.getPlayerName());  // the list's figures hold names of their own
    if (const auto head = me.getHeadPath()) find<QKImage>("img_touxiang")->setTexture(*head);
    const std::string power = std::to_string(the<lineup::StrategyManager>().getPower());
    kit::setLabelText(find("txt_power"), power);
    kit::setLabelText(myPower, power);
}

// Ranks are held from 0, while the label and the reward table count from 1: myRank 0 shows as 1
// and asks for the rewards of rank 1. Nothing is written before the first home info.
void ArenaPlayerListLayer::refreshUI() {
    if (!homeInfo) return;
    kit::setLabelText(find("txt_paimingzhi"), std::to_string(homeInfo->myRank + 1));
    auto* rewards = find<QKLabel>("txt_jiangli");
    kit::setLabelText(rewards, rewardLines(homeInfo->myRank + 1, *rewards));
    kit::setLabelText(find("txt_shenglvzhi"),
                      ArenaManager::winRate(homeInfo->challengeWinCount, homeInfo->challengeTotalCount));
}

// The first entry is the player's own, so its formation is passed on as his arena defence before
// the slots are drawn. An empty list leaves the stored defence alone and hides all slots.
void ArenaPlayerListLayer::loadPlayerData(const ArenaList& list) {
    playerList = list;
    if (!playerList.empty()) {
        lineup::LineupRecord defence;
        const auto& formation = playerList.front().formation;
        // Index 0 of the formation is grid position 1; cells beyond the grid are ignored, and a
        // short formation sets only the cells it has.
        for (std::size_t i = 0; i < formation.size() && i < std::size_t(lineup::kGridCells); ++i)
            defence.set(int(i) + 1, formation[i]);
        the<lineup::ZhengbaManager>().qunHaoDefFormationSet(int(data::EnumFightStrategyType::StrategyType_AREAN),
                                                            defence);
    }
    // Hiding all slots first clears what a longer list left behind: with three entries, slots 1 to
    // 3 come back and the rest stay hidden.
    for (int slot = 1; slot <= kSlots; ++slot) slotPanel(slot)->setVisible(false);
    for (int slot = 1; slot <= kSlots && slot <= int(playerList.size()); ++slot)
        fillSlot(slot, playerList[std::size_t(slot - 1)]);
}

// Rank, level and power are written on each call, as they can change for the same player. The
// figure is rebuilt only when the slot gets another player, which spares the costly part on a
// refresh.
void ArenaPlayerListLayer::fillSlot(int slot, const ArenaEntry& entry) {
    QKWidget* panel = slotPanel(slot);
    panel->setVisible(true);
    kit::setLabelText(kit::namedChild(panel, "txt_paiming"),
                      data::stringUtils::format(data::text("arenaplaylistlayer_list"), entry.rank + 1).value_or(""));
    kit::setLabelText(kit::namedChild(panel, "txt_lv"), std::to_string(entry.playerLevel) + "d");
    auto* power = kit::namedChild(panel, "txt_zhanlizhi");
    // Slot 1 is the player himself: his power comes from the current line-up, not from the entry,
    // which may be older than his last change.
    if (slot == 1) {
        myPower = power;
        kit::setLabelText(power, std::to_string(the<lineup::StrategyManager>().getPower()));
    } else {
        kit::setLabelText(power, std::to_string(entry.fightPower));
    }
    auto& remembered = slotIds_[std::size_t(slot - 1)];
    if (remembered == entry.playerId) return;  // the same player keeps his figure, name and tap
    remembered = entry.playerId;
    kit::setLabelText(kit::namedChild(panel, "txt_name"), entry.playerName);
    auto* holder = kit::namedChild(panel, "img_rolexingxiang");
    // The former player's figure goes first, or the two would stand on top of each other.
    holder->removeAllChildren();
    // Only the player's own figure faces right. If no figure can be made, the holder stays empty
    // but still gets its tap below.
    if (auto figure = kit::slotFigure(entry.generalId, {.facesRight = slot == 1})) {
        figure->setPosition({holder->getSize().width / 2, 0});
        holder->addChild(figure, kFigureZ);
        // The entry names the pieces of the best suit its figure wears.
        if (entry.suitNum > 0) kit::OtherPlayEffectOnRole(*holder, {{0, entry.suitNum}}, figure->getPosition());
        ++figuresBuilt_;
    }
    // The id is copied because entry refers into playerList, which the next list replaces, while
    // the handler lives on.
    const std::int64_t id = entry.playerId;
    onClick(*holder, [this, id] { pickPlayer(id); });
}

// The id is stored before the view is requested, since onComparisonOpened and challenge both read
// it later. A tap on the player's own figure opens his hero list instead.
void ArenaPlayerListLayer::pickPlayer(std::int64_t playerId) {
    selectPlayerId = playerId;
    if (!playerList.empty() && playerList.front().playerId == playerId)
        the<model::CardRoleManager>().openRoleList();
    else
        the<ArenaManager>().showDetail(playerId, "vs");
    guide(false);
}

// The event reports opponent views in general; the cast lets only the arena comparison through.
void ArenaPlayerListLayer::onComparisonOpened(BaseLayer* view) {
    auto* vs = dynamic_cast<ArenaOtherArmyVSLayer*>(view);
    if (!vs) return;
    // The handler sits on a button of that very screen, so a strong pointer in it would keep the
    // screen alive through itself.
    std::weak_ptr<BaseLayer> handle = std::static_pointer_cast<BaseLayer>(vs->shared());
    // The button is tied before the checks below, so a challenge is possible even when the ranks
    // cannot be filled in.
    onClick(*vs->getChangeBtn(), [this, handle] { challenge(handle); });
    if (!homeInfo) return;
    kit::setLabelText(vs->txt_rank_self, std::to_string(homeInfo->myRank + 1));
    kit::setLabelText(vs->txt_winRate_self,
                      ArenaManager::winRate(homeInfo->challengeWinCount, homeInfo->challengeTotalCount));
    const ArenaEntry* other = nullptr;
    // The challenge list is searched before the top list and the first match is kept, so a player
    // found in both shows the challenge list's entry. A player in neither leaves the opponent's
    // labels untouched.
    for (const ArenaList* list : {&playerList, &topPlayerList})
        for (const auto& entry : *list)
            if (!other && entry.playerId == selectPlayerId) other = &entry;
    if (!other) return;
    kit::setLabelText(vs->txt_rank_other, std::to_string(other->rank + 1));
    kit::setLabelText(vs->txt_winRate_other, ArenaManager::winRate(*other));
}

// The counter is checked first: without an attempt left the comparison stays open and no request
// goes out. If the view has already gone, the challenge is still sent for the picked player.
void ArenaPlayerListLayer::challenge(std::weak_ptr<BaseLayer> view) {
    if (!the<model::MainPlayer>().isEnoughTimes(kCounter, 1, true)) return;
    // That screen, not whatever stands on top of it.
    if (auto screen = view.lock()) the<AlertManager>().closeLayer(*screen);
    the<ArenaManager>().challengePlayer(selectPlayerId);
}

// Runs from the timer and on each show. The panel hides itself when the counter is unknown or has
// no wait left, so no other call has to close it.
void ArenaPlayerListLayer::refreshWaitTime() {
    auto* panel = find("bg_reset");
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(kCounter);
    const auto left = counter ? counter->getWaitTimeExpression(":") : std::nullopt;
    if (!left) return panel->setVisible(false);
    const data::PlayerResRow* row = data::PlayerResConfigure().objectByID(int(kCounter));
    if (row && row->reset_wait_cost_type > 0)
        find<QKImage>("img_res_icon")
            ->setTexture(data::GetResourceIconForGeneralHead(data::HeadResType(row->reset_wait_cost_type)));
    panel->setVisible(true);
    kit::setLabelText(find("txt_lengque"), *left);
    // The price is that of the next reset: after two resets today it asks for the third. Without a
    // row or a price the label shows 0.
    const auto price = row ? row->getResetWaitPrice(counter->todayResetWait + 1) : std::nullopt;
    kit::setLabelText(find("txt_cost"), std::to_string(static_cast<long long>(price.value_or(0))));
}

// Lays a dark veil over the head panel that swallows touches, and locks the reward and shop
// buttons while it is up. Calling it twice with the same value is harmless: guidePanel_ prevents a
// second veil, and a missing one is not removed.
void ArenaPlayerListLayer::guide(bool on) {
    auto* head = findOptional("panel_head");
    if (on) {
        if (!guidePanel_ && head) {
            auto veil = QKPanel::create();
            veil->setBackGroundColorType(BackGroundColorType::Solid);
            veil->setBackGroundColor(Color3{0, 0, 0});
            veil->setBackGroundColorOpacity(kGuideOpacity);
            veil->setSize(head->getSize());
            veil->setPosition(head->getPosition());
            // Size, position and anchor are all copied and the parent is the same, so the veil
            // covers the head panel exactly.
            veil->setAnchorPoint(head->getAnchorPoint());
            veil->setTouchEnabled(true);
            veil->setSwallowTouch(true);
            head->getParent()->addChild(veil, kGuideZ);
            guidePanel_ = veil;
        }
    } else if (guidePanel_) {
        guidePanel_->removeFromParent();
        guidePanel_ = nullptr;
    }
    find("btn_reward")->setTouchEnabled(!on);
    find("btn_duihuan")->setTouchEnabled(!on);
    // Switching the guide on leaves the refresh button as it was; switching it off makes the
    // button touchable in any case.
    if (!on) find("btn_refresh")->setTouchEnabled(true);
}

}  // namespace nf::arena
