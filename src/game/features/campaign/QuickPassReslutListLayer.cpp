#include "game/features/campaign/QuickPassReslutListLayer.h"

#include <algorithm>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mall.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::campaign {
namespace {

// One screen, a look for each mode that sweeps.
const bool registered = [] {
    using Layer = QuickPassReslutListLayer;
    Layer::registerLook(Layer::kPath, "QuickPassReslutListLayer", SweepLook::campaign());
    Layer::registerLook(Layer::kTowerPath, "ClimbSweepLayer", SweepLook::tower());
    Layer::registerLook(Layer::kCarbonPath, "CarbonQuickPassLayer", SweepLook::carbon());
    Layer::registerLook(Layer::kNorthCavePath, "QuickPassNorthClimbLayer", SweepLook::northCave());
    return true;
}();

constexpr int kMinCells = 12;
constexpr float kRowIconStep = 70, kRowIconLeft = 10, kRevealScale = 1.5f;
/// A tile (the reward node, 100 wide) stands 64 wide in a row's step of 70, and in the totals as wide as the grid's
/// step leaves with a gap (the tower's 60 give 56); its count reads at 18 on screen whatever the tile's size. At
/// half size, tiles of 50 wore counts of 10 that could hardly be read.
constexpr float kTileWidth = 100, kRowScale = 0.64f, kTileGap = 4, kAmountSize = 18;
/// The card's effects are drawn to its size, so that they stay inside the popup's foot: the working glow around it,
/// and the tower's ending light rising from its top. At full size they spilled out of the popup's corner.
constexpr float kCardEffectScale = 0.5f;
constexpr std::uint8_t kHalfOpaque = 128;
constexpr int kWorkingZ = 2, kEndingZ = 100, kEndZ = 2, kSummaryZ = 3;
constexpr std::string_view kCloseHint = "ui_new/role/btn_click_close.png";
constexpr std::string_view kEmptyCell = "ui_new/mission/img_bg_cell.png";
constexpr std::string_view kWorking = "effect/mission_quick_suming", kEnding = "effect/mission_quick_sum_ending",
                           kEnd = "effect/mission_quick_sum_end";

std::shared_ptr<QKScrollView> scrollIn(QKWidget& host, ScrollDirection direction) {
    auto view = QKScrollView::create();
    view->setDirection(direction);
    view->setBounceEnabled(true);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    view->setSize(host.getSize());
    view->setInnerContainerSize(host.getSize());
    host.addChild(view);
    return view;
}

bool maxLevel() { return the<model::MainPlayer>().bMaxLevel(); }

/// The list's container is 20 taller than its rows' pitch needs. The rows stand 8 below its top, so that the first
/// row's ground has as much room above it as the last one's below (16), where it stood under an empty band of 28
/// with 4 left under the last.
constexpr float kListSlack = 20, kListTopMargin = 8;

/// Where the n-th fight's row stands, from the top of the list's container, which is at least as tall as the list:
/// a few rows stand at its top, not at its bottom under an empty area.
float rowBottom(const QKScrollView& list, int fight) {
    return list.getInnerContainerSize().height - kListTopMargin -
           float(fight) * QuickPassReslutListLayer::LIST_ITEM_HEIGHT;
}

}  // namespace

SweepLook SweepLook::tower() {
    SweepLook look;
    look.maxLevelCoins = false;
    look.strip = false;
    look.coinIcon = false;
    look.rowRedPoints = look.totalRedPoints = false;
    look.columns = 4;
    look.stepX = 60;
    look.stepY = 65;
    look.coinCell = false;
    look.target = false;
    look.releaseDrops = false;
    look.endingBesideCard = true;
    return look;
}

SweepLook SweepLook::carbon() {
    SweepLook look;
    look.maxLevelCoins = false;
    look.rowRedPoints = false;
    look.target = false;
    look.releaseDrops = false;
    return look;
}

SweepLook SweepLook::rewardsOnly(std::string_view rowCaption, std::string_view layout) {
    SweepLook look;
    look.maxLevelCoins = false;
    look.coinIcon = false;
    look.coinCell = false;
    look.target = false;
    look.releaseDrops = false;
    look.rowCaption = rowCaption;
    look.layout = layout;
    return look;
}

SweepLook SweepLook::northCave() {
    SweepLook look;
    look.maxLevelCoins = false;
    look.releaseDrops = false;
    return look;
}

std::vector<data::DropRecord> sweepTotals(const std::vector<SweepFight>& rows, bool coinCell) {
    std::vector<data::DropRecord> totals;
    long long coins = 0;
    for (const SweepFight& fight : rows) {
        coins += fight.addCoin;
        for (const data::DropRecord& drop : fight.itemlist) {
            // A copy: adding to a cell never changes the fight's own record.
            const auto same = std::find_if(totals.begin(), totals.end(), [&](const data::DropRecord& t) {
                return t.type == drop.type && t.itemId == drop.itemId;
            });
            if (same == totals.end())
                totals.push_back(drop);
            else
                same->number = same->number.value_or(0) + drop.number.value_or(0);
        }
    }
    if (coinCell && coins > 0) totals.push_back({int(data::EnumDropType::COIN), std::nullopt, coins});
    return totals;
}

std::pair<int, int> sweepGridSize(int entries, int columns) {
    const int cells = std::max(entries, kMinCells);
    const int perRow = std::max(1, columns);
    return {cells, (cells + perRow - 1) / perRow};
}

bool travellingMerchantDue(bool hasGoods, std::optional<std::int64_t> begin, std::optional<std::int64_t> end, bool flag,
                           double now) {
    if (!hasGoods || !begin || !end || !flag) return false;
    return double(*begin) <= now && now <= double(*end);
}

std::string sweepLevelText(int oldLevel, int newLevel) {
    return "(LV" + std::to_string(oldLevel) + "-LV" + std::to_string(newLevel) + ")";
}

QuickPassReslutListLayer::QuickPassReslutListLayer(SweepLook look)
    : BaseLayer(std::string(look.layout.empty() ? kLayout : look.layout)), look_(look) {
    setClassName("QuickPassReslutListLayer");
}

void QuickPassReslutListLayer::registerLook(std::string_view path, std::string className, SweepLook look) {
    registerScreen(std::string(path), [className, look] {
        auto layer = makeLayer<QuickPassReslutListLayer>(look);
        layer->setClassName(className);
        return LayerPtr(layer);
    });
}

void QuickPassReslutListLayer::setNote(const std::string& text) {
    if (auto* note = findOptional<QKLabel>("txt_shuoming")) note->setText(text);
}

QuickPassReslutListLayer& QuickPassReslutListLayer::open(std::string_view path, const SweepRecord& record) {
    auto& alerts = the<AlertManager>();
    auto& layer =
        alerts.addLayerByFile<QuickPassReslutListLayer>(path, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    layer.loadData(record);
    alerts.show();
    return layer;
}

void QuickPassReslutListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("bg_mubiao")->setVisible(false);
    find("lb_tuandui")->setLocalZOrder(kSummaryZ);
    // The summary's labels share their names with every row's: they are taken before any row exists.
    sumExp_ = find<QKLabel>("txt_addExp");
    sumLevel_ = find<QKLabel>("txt_addLevel");
    sumCoinLine_ = find("txt_tongbi");
    sumCoin_ = find<QKLabel>("txt_addcoin");
    sumCoinLine_->setVisible(false);
    list_ = scrollIn(*find("panel_list"), ScrollDirection::Vertical);
    totals_ = scrollIn(*find("panel_all"), ScrollDirection::Vertical);
    find("panel_tiaoguo")->setVisible(true);
}

void QuickPassReslutListLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
    onClick("panel_tiaoguo", [this] { onSkipClickHandle(); });
    // The hint does what it reads: skips the reveal while it runs, closes the screen once it has ended.
    onClick("img_tiaoguo", [this] {
        if (done_) return the<AlertManager>().closeLayer(*this);
        onSkipClickHandle();
    });
}

void QuickPassReslutListLayer::removeEvents() {
    BaseLayer::removeEvents();
    isSkip_ = false;
    if (reardTimeId_ != 0) the<Director>().removeTimer(reardTimeId_);
    reardTimeId_ = 0;
    if (auto closed = std::exchange(onClosed_, nullptr)) closed();
    if (!look_.releaseDrops) return;
    // The travelling merchant who came during the sweep shows up once its result closes.
    if (auto* mall = Game::current().find<mall::MallManager>()) {
        const auto& offer = mall->travelBusiness();
        if (offer && travellingMerchantDue(offer->info.has_value(), offer->beginTime, offer->endTime,
                                           mall->bYouFangSweep, the<model::MainPlayer>().getNowtime())) {
            mall->openYouFangLayer();
            mall->bYouFangSweep = false;
        }
    }
    // The campaign's sweep held back the bonus drops that came meanwhile: they show now.
    if (auto* rewards = Game::current().find<RewardManager>()) rewards->setStopGodDropShow(false);
}

void QuickPassReslutListLayer::removeUI() {
    // The icons' tweens drive the reveal: they stop with the rows.
    for (const Row& row : rows_)
        for (const auto& icon : row.icons)
            if (auto i = icon.lock()) i->stopAllActions();
    rows_.clear();
    list_.reset();
    totals_.reset();
    sumExp_ = sumLevel_ = sumCoin_ = nullptr;
    sumCoinLine_ = nullptr;
    BaseLayer::removeUI();
}

void QuickPassReslutListLayer::loadData(SweepRecord record) {
    record_ = std::move(record);
    showMax_ = record_.missionId <= kTravelStart;
    refreshUI();
}

void QuickPassReslutListLayer::refreshUI() {
    loadRewardList();
    loadTotolList();
    // The summary: the whole batch's experience (or at the maximum level on a stage, the coins it turns into) and
    // its level change from the first fight's old level to the last fight's new one.
    if (look_.maxLevelCoins && maxLevel() && showMax_) {
        sumCoinLine_->setVisible(true);
        sumExp_->setText("0");
        const double rate = data::ConstantData().getValue("Experience.Change.Money");
        sumCoin_->setText(std::to_string(static_cast<long long>(double(expSum_) * rate)));
    } else {
        sumExp_->setText(std::to_string(expSum_));
    }
    const bool rose = !record_.rows.empty() && record_.rows.front().oldLev < record_.rows.back().currLev;
    sumLevel_->setVisible(rose);
    if (rose) sumLevel_->setText(sweepLevelText(record_.rows.front().oldLev, record_.rows.back().currLev));
}

WidgetPtr QuickPassReslutListLayer::iconOf(const data::DropRecord& drop, bool redPoint, float shownScale) const {
    const auto display = data::getReward(drop);
    if (!display) return nullptr;
    auto icon = kit::createIconNumNode(*display);
    kit::RewardSlot::keepAmountSize(*icon, shownScale, kAmountSize);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setCascadeOpacityEnabled(true);
    if (redPoint) kit::markDropReward(*icon, *display);
    return icon;
}

// ---- the fight list --------------------------------------------------------------------------------------------

void QuickPassReslutListLayer::loadRewardList() {
    list_->getInnerContainer()->stopAllActions();
    list_->removeAllChildren();
    rows_.clear();
    const int n = int(record_.rows.size());
    list_->setInnerContainerSize({list_->getSize().width, float(n) * LIST_ITEM_HEIGHT + kListSlack});
    for (int i = 1; i <= n; ++i) {
        auto node = the<ScreenLayouts>().load(std::string(kRowLayout));
        if (!node) continue;
        rows_.push_back({node, {}});
        loadRewardNode(*node, record_.rows[std::size_t(i - 1)], i);
        node->setAnchorPoint({0, 0});
        node->setPosition(0, rowBottom(*list_, i));
        node->setVisible(false);
        list_->addChild(node);
    }
    list_->scrollToTop();
    if (rows_.empty()) return endSequence();
    centreOn(1, 0);
    startFight(1);
    // The working effect shows on the card for as long as the card shows.
    if (auto* card = findOptional("img_card")) {
        const auto size = card->getSize();
        if (auto* played = kit::EffectPlayer::play(
                *card, kWorking, {.at = {size.width / 2, size.height / 2}, .z = kWorkingZ, .scale = kCardEffectScale}))
            sumingeffect_ = std::static_pointer_cast<QKWidget>(played->shared());
    }
}

void QuickPassReslutListLayer::loadRewardNode(QKWidget& node, const SweepFight& fight, int index) {
    kit::setLabelText(kit::namedChild(node, "txt_index"),
                      data::stringUtils::format(data::text(look_.rowCaption), index).value_or(""));
    const bool zero = look_.maxLevelCoins && maxLevel();
    kit::setLabelText(kit::namedChild(node, "txt_addExp"), zero ? "0" : std::to_string(fight.addExp));
    if (auto* level = kit::namedChild(node, "txt_addLevel")) {
        level->setVisible(fight.currLev > fight.oldLev);
        kit::setLabelText(level, sweepLevelText(fight.oldLev, fight.currLev));
    }
    auto* host = kit::namedChild(node, "panel_list");
    if (!host) return;
    std::vector<WidgetPtr> icons;
    for (const data::DropRecord& drop : fight.itemlist)
        if (auto icon = iconOf(drop, look_.rowRedPoints, kRowScale)) icons.push_back(icon);
    if (look_.coinIcon && fight.addCoin > 0)
        if (auto coin = iconOf({int(data::EnumDropType::COIN), std::nullopt, fight.addCoin}, false, kRowScale))
            icons.push_back(coin);
    Row& row = rows_.back();
    QKWidget* parent = host;
    if (look_.strip) {
        auto strip = scrollIn(*host, ScrollDirection::Horizontal);
        const float width = kRowIconLeft + float(icons.size()) * kRowIconStep;
        strip->setInnerContainerSize({std::max(host->getSize().width, width), host->getSize().height});
        parent = strip.get();
    }
    const float y = host->getSize().height / 2;
    for (std::size_t k = 0; k < icons.size(); ++k) {
        icons[k]->setPosition(kRowIconLeft + kRowIconStep / 2 + float(k) * kRowIconStep, y);
        icons[k]->setScale(kRevealScale);
        parent->addChild(icons[k]);
        row.icons.push_back(icons[k]);
    }
}

void QuickPassReslutListLayer::centreOn(int fight, float seconds) {
    list_->scrollToCenterForPositionY(rowBottom(*list_, fight) + LIST_ITEM_HEIGHT / 2, seconds);
}

// ---- the reveal ------------------------------------------------------------------------------------------------

void QuickPassReslutListLayer::startFight(int index) {
    const Row& row = rows_[std::size_t(index - 1)];
    if (auto node = row.node.lock()) node->setVisible(true);
    for (const auto& icon : row.icons)
        if (auto i = icon.lock()) i->setVisible(false);
    play_hechenghecheng();
    // A fight that brought nothing is done at once; the next follows after the usual pause.
    if (row.icons.empty()) return fightDone(index);
    revealIcon(index, 1);
}

void QuickPassReslutListLayer::revealIcon(int fight, int k) {
    auto icon = rows_[std::size_t(fight - 1)].icons[std::size_t(k - 1)].lock();
    if (!icon) return;
    icon->setVisible(true);
    play_hechengbaoshiqianru();
    icon->setOpacity(0);
    icon->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([](engine::Node& n) { n.setOpacity(kHalfOpaque); })),
        engine::FiniteActionPtr(engine::Spawn::create(
            engine::FiniteActionPtr(std::make_shared<engine::FadeTo>(kIconSeconds, std::uint8_t(255))),
            engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kIconSeconds, kRowScale)))),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this, fight, k] {
            if (isSkip_) return;
            if (k < int(rows_[std::size_t(fight - 1)].icons.size())) return revealIcon(fight, k + 1);
            fightDone(fight);
        }))));
}

void QuickPassReslutListLayer::fightDone(int fight) {
    centreOn(fight, fight == 1 ? 0 : float(kIconSeconds));
    if (fight >= int(rows_.size())) return endSequence();
    if (reardTimeId_ != 0) the<Director>().removeTimer(reardTimeId_);
    reardTimeId_ = addTimer(kNextFightMs, 1, [this, fight](double) {
        reardTimeId_ = 0;
        startFight(fight + 1);
    });
}

void QuickPassReslutListLayer::endSequence() {
    onSumComplete();
    auto* card = find("img_card");
    card->setVisible(false);
    if (!endingeffect_.expired()) return;
    QKWidget* host = look_.endingBesideCard ? dynamic_cast<QKWidget*>(card->getParent()) : find("img_bg2");
    if (!host) return showEndEffect();
    // Beside the card, the light rises from its top edge, at the card's size.
    const engine::Vec2 at =
        look_.endingBesideCard
            ? engine::Vec2{card->getPosition().x,
                           card->getPosition().y + card->getSize().height * (1 - card->getAnchorPoint().y)}
            : engine::Vec2{host->getSize().width / 2, host->getSize().height / 2};
    auto* ending = kit::EffectPlayer::play(*host, kEnding,
                                           {.at = at,
                                            .z = look_.endingBesideCard ? 1 : kEndingZ,
                                            .loop = false,
                                            .scale = look_.endingBesideCard ? kCardEffectScale : 1,
                                            .onEnd = [this] {
                                                play_saodangjiesuan();
                                                // The campaign's ending stays on its last frame; the tower's goes.
                                                if (look_.endingBesideCard)
                                                    if (auto e = endingeffect_.lock()) e->removeFromParent();
                                                showEndEffect();
                                            }});
    if (ending) endingeffect_ = std::static_pointer_cast<QKWidget>(ending->shared());
}

void QuickPassReslutListLayer::showEndEffect() {
    done_ = true;
    if (endeffect_.expired()) {
        const auto size = ui()->getSize();
        if (auto* end = kit::EffectPlayer::play(*ui(), kEnd, {.at = {size.width / 2, size.height / 2}, .z = kEndZ}))
            endeffect_ = std::static_pointer_cast<QKWidget>(end->shared());
    }
    find("panel_tiaoguo")->setVisible(false);
    find<QKImage>("img_tiaoguo")->setTexture(std::string(kCloseHint));
}

void QuickPassReslutListLayer::onSkipClickHandle() {
    if (isSkip_) return;
    isSkip_ = true;
    if (reardTimeId_ != 0) the<Director>().removeTimer(reardTimeId_);
    reardTimeId_ = 0;
    for (auto* effect : {&sumingeffect_, &endingeffect_}) {
        if (auto e = effect->lock()) e->removeFromParent();
        effect->reset();
    }
    for (const Row& row : rows_) {
        if (auto node = row.node.lock()) node->setVisible(true);
        for (const auto& icon : row.icons)
            if (auto i = icon.lock()) {
                i->stopAllActions();
                i->setVisible(true);
                i->setOpacity(255);
                i->setScale(kRowScale);
            }
    }
    showEndEffect();
    find("img_card")->setVisible(false);
    onSumComplete();
}

void QuickPassReslutListLayer::onSumComplete() {
    const auto& des = the<MissionManager>().attackDes;
    if (des && !des->empty()) toastMessage(*des);
}

// ---- the totals ------------------------------------------------------------------------------------------------

void QuickPassReslutListLayer::loadTotolList() {
    totals_->getInnerContainer()->stopAllActions();
    totals_->removeAllChildren();
    expSum_ = coinSum_ = 0;
    for (const SweepFight& fight : record_.rows) {
        expSum_ += fight.addExp;
        coinSum_ += fight.addCoin;
    }
    const auto entries = sweepTotals(record_.rows, look_.coinCell);
    const auto [cells, gridRows] = sweepGridSize(int(entries.size()), look_.columns);
    // The grid stands from the top of its container, which is never shorter than its view, and in the middle
    // across, its cells' grounds whole inside the host (the tower's four columns stood at the host's foot under an
    // empty area, the fourth cut at its edge). A ground wider than the grid's step (the tower's) is drawn to the
    // step, so that grounds do not overlap and each tile stands inside its own.
    const auto view = totals_->getSize();
    const float scale = std::min(kRowScale, (look_.stepX - kTileGap) / kTileWidth);
    const auto groundSize = QKImage::create(std::string(kEmptyCell))->getSize();
    const float groundScale = std::min({1.0f, look_.stepX / groundSize.width, look_.stepY / groundSize.height});
    const float cellWidth = std::max(groundSize.width * groundScale, look_.stepX),
                cellHeight = std::max(groundSize.height * groundScale, look_.stepY);
    const float height = std::max(float(gridRows - 1) * look_.stepY + cellHeight, view.height);
    const float left = (view.width - float(look_.columns - 1) * look_.stepX - cellWidth) / 2 + cellWidth / 2;
    totals_->setInnerContainerSize({view.width, height});
    for (int i = 0; i < cells; ++i) {
        const int column = i % look_.columns, gridRow = i / look_.columns;
        const engine::Vec2 at{left + look_.stepX * float(column),
                              height - cellHeight / 2 - look_.stepY * float(gridRow)};
        // Every cell of the grid keeps its ground, a filled one too, so that the rows line up whatever they hold.
        WidgetPtr base = QKImage::create(std::string(kEmptyCell));
        base->setPosition(at);
        base->setScale(groundScale);
        totals_->addChild(base);
        if (i >= int(entries.size())) continue;
        if (WidgetPtr cell = iconOf(entries[std::size_t(i)], look_.totalRedPoints, scale)) {
            cell->setScale(scale);
            cell->setPosition(at);
            totals_->addChild(cell);
        }
    }
    totals_->scrollToTop();
    if (look_.target) loadTarget();
}

void QuickPassReslutListLayer::loadTarget() {
    const auto [id, wanted] = the<MissionManager>().quickPassGoodIdGet();
    auto* panel = find("bg_mubiao");
    panel->setVisible(false);
    if (!id) return;
    const auto display = data::getReward({int(data::EnumDropType::GOODS), *id, 1});
    if (!display) return;
    panel->setVisible(true);
    kit::setLabelText(find("bg_mubiao.txt_name"), display->name.value_or(""));
    find<QKButton>("bg_mubiao.bg_icon")
        ->setTextureNormal(data::GetColorIconByQuality_118(display->quality.value_or(1)));
    auto* icon = find<QKImage>("bg_mubiao.img_icon");
    if (display->path) icon->setTexture(*display->path);
    kit::addPieceImg(*icon, kit::MarkedGoods(*display));
    kit::setLabelText(
        find("bg_mubiao.LabelBMFont_QuickPassReslutListLayer_1"),
        std::to_string(the<model::MainPlayer>().bagCount(*id)) + "/" + std::to_string(wanted.value_or(0)));
}

}  // namespace nf::campaign
