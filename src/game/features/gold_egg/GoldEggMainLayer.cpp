/*
 * Draws the three eggs and turns a tap on one into a request, then plays the hit animation when
 * the manager announces the result. A smash runs from smash() to the manager's request, back
 * through GET_HIT_EGG_EVENT to playHit(), and on to reveal(), which asks the manager to open the
 * result screen. Egg counts, wins and ranks are read from the manager at each redraw, so a handler
 * there must store its data before it dispatches. initUI() has to run before the drawing methods,
 * since it takes the row templates out of the layout and notes where the ranking rests.
 */
#include "game/features/gold_egg/GoldEggMainLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::gold_egg {
namespace {

// Constructed during static initialisation with the screen's path, which lets the screen be opened
// by path; no other code here needs to name this object.
const ScreenRegistration<GoldEggMainLayer> goldEggMainLayerRegistration{std::string(GoldEggMainLayer::kPath)};

using Events = events::OperationActivitiesManager;
using kit::part;

constexpr std::string_view kHitEffect = "effect/hit_egg_effect.xml";
constexpr int kHitOpacity = 200, kHitZ = 1000;
/// A marquee icon: the reward's slot at this scale inside its frame, and the gap after its number.
constexpr float kMarqueeIconScale = 0.36f, kMarqueeIconGap = 8;
constexpr float kRankRowWidth = 190, kRankRowHeight = 60, kCrossRankRowHeight = 80;
// The activity status in which the countdown runs. A record without a status is treated as having
// this one.
constexpr int kWindowStatus = 2;

std::string hammerName(int type) { return data::textListAt("goldEggItem_hammer_type", type); }

/// The colour egg's count is a sentence where the others show a figure: it and its mark stand centred on the card,
/// where at the figures' place the sentence ran past the card's edge.
void centreCountLine(QKWidget& card) {
    // Worked through with a card 200 wide, a mark of 30 and a count of 100: left is (200 - 30 - 6
    // - 100) / 2 = 32, so the mark covers 32 to 62 and the count 68 to 168.
    constexpr float kMarkGap = 6;
    auto* mark = card.getChildByName("img_cost");
    auto* count = card.getChildByName("txt_num");
    const float markWidth = mark->getContentSize().width * mark->getScaleX();
    const float countWidth = count->getContentSize().width * count->getScaleX();
    const float left = (card.getContentSize().width - markWidth - kMarkGap - countWidth) / 2;
    // A position refers to the anchor, not the left edge, so the anchor's share of the width is
    // added: with an anchor of 0.5 the 30 wide mark from the example goes to 32 + 15 = 47.
    mark->setPositionX(left + markWidth * mark->getAnchorPoint().x);
    count->setPositionX(left + markWidth + kMarkGap + countWidth * count->getAnchorPoint().x);
}

}  // namespace

GoldEggMainLayer::GoldEggMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("GoldEggMainLayer"); }

// Any type other than the gold and silver eggs, including the 0 that stands for a result without a
// type, gets the colour egg's movement.
int GoldEggMainLayer::animationOf(int eggType) {
    if (eggType == GoldEggManager::GoldEgg) return kGoldAnimation;
    if (eggType == GoldEggManager::SliverEgg) return kSilverAnimation;
    return kColourAnimation;
}

void GoldEggMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The templates leave the layout, hidden, and are kept for cloning.
    for (auto [name, kept] : {std::pair{"panel_scroll", &stripTemplate_}, std::pair{"panel_item", &itemTemplate_}}) {
        QKWidget* widget = find(name);
        *kept = std::dynamic_pointer_cast<QKWidget>(widget->shared());
        // The kept pointer is taken before this removal; otherwise the parent could hold the last
        // reference and the widget would be gone before it was cloned. Clones are made visible
        // again in buildMarquee().
        widget->removeFromParent();
        widget->setVisible(false);
    }
    // One of these two is picked by drawRank() according to whether the ranking is cross-server.
    // They are kept in the same way as the marquee templates.
    rankTemplate_ = std::dynamic_pointer_cast<QKWidget>(find("panel_rank")->shared());
    crossRankTemplate_ = std::dynamic_pointer_cast<QKWidget>(find("panel_rank_2")->shared());
    rankTemplate_->removeFromParent();
    crossRankTemplate_->removeFromParent();
    // The colour egg has no free smash and no score of its own beside its button.
    for (const char* name : {"txt_mianfei", "txt_danhua", "txt_danhuanum"})
        find(std::string("panel_dan3.") + name)->setVisible(false);
    // The marquee strips are children of this panel and travel across it, so clipping hides
    // whatever part of them lies outside.
    find<QKPanel>("panel_huadong")->setClippingEnabled(true);
    find<QKPanel>("Panel_Paihang")->setClippingEnabled(true);
    // Must be read before placeRank() moves the same widget. Both slide positions are computed
    // from this value: with a home of 640 the open ranking stands at 640 - 228 = 412.
    rankHome_ = find("img_di")->getPositionX();
    find<QKLabel>("txt_time")->setText("");
    find<QKLabel>("txt_time1")->setText("");
    find("txt_tips")->setVisible(false);
    placeRank();
    // The answer arrives later as Fresh_Rank_Notice, and the rows are first built then.
    eggs().refreshRankList();
}

void GoldEggMainLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_lishi", [] { eggs().ShowRecordLayer(); });
    onClick("btn_shuaxin", [] { eggs().refreshRankList(); });
    onClick("btn_jifen", [this] { toggleRank(); });
    // The loop needs the egg types to be consecutive and to match the layout's panel suffixes:
    // type 3 is panel_dan3, the panel that drawColourEgg() fills.
    for (int type = GoldEggManager::SliverEgg; type <= GoldEggManager::ColorEgg; ++type) {
        const std::string panel = "panel_dan" + std::to_string(type);
        find(panel)->setTag(type);
        onClick(panel + ".btn_chakan", [type] { eggs().CheckEggReward(type); });
        onClick(panel + ".btn_zadan", [this, type] { smash(type); });
    }
    listen(GoldEggManager::GET_HIT_EGG_EVENT, [this](const s2c::GOLD_EGG_RESULT& result) {
        // The manager has already stored the new counts and used up the free smash, so the eggs
        // are redrawn with the state after the smash before the animation covers them.
        refreshEggs();
        playHit(result.type.value_or(0));
    });
    listen(GoldEggManager::GOLD_EGG_UPDATE, [this] { refreshEggs(); });
    // Sent both for the first page of the server's records and for every live win, so each of them
    // rebuilds all strips.
    listen(GoldEggManager::Show_Histroy_Notice, [this] { buildMarquee(); });
    listen(GoldEggManager::Fresh_Rank_Notice, [this] { drawRank(); });
    marqueeTimer_ = addTimer(kMarqueeMs, Timers::kForever, nullptr, [this](double) { moveMarquee(); });
    startCountdown();
    // Draws the wins the manager already holds, without waiting for the next notice.
    buildMarquee();
}

// Puts a ranking caught in mid-slide at its end position, and redraws the eggs because the hammers
// held may have changed while another screen was in front.
void GoldEggMainLayer::onShow() {
    BaseLayer::onShow();
    placeRank();
    refreshEggs();
}

void GoldEggMainLayer::removeUI() {
    // The hit panel may hang on the parent panel instead of this screen's own widgets, so it has
    // to be taken down explicitly.
    if (auto panel = hitPanel_.lock()) panel->removeFromParent();
    ranks_ = {};
    stripNodes_.clear();
    strips_.clear();
    // With the templates gone buildMarquee() returns at once, so a late notice cannot build strips
    // for a screen that has been taken down.
    stripTemplate_.reset();
    itemTemplate_.reset();
    rankTemplate_.reset();
    crossRankTemplate_.reset();
    BaseLayer::removeUI();
}

// --- the eggs ---------------------------------------------------------------------------------------------------

void GoldEggMainLayer::refreshEggs() {
    // Without a running score activity the ranking counts as a single server's. drawRank() reads
    // this flag when it first builds its rows.
    const auto score = the<Events>().ActivityWithType(Events::Type_Score_Egg, true);
    isCrossServer_ = score && score->multiSever;
    drawHammerEgg(GoldEggManager::SliverEgg);
    drawHammerEgg(GoldEggManager::GoldEgg);
    drawColourEgg();
}

// Until the egg's data has arrived the card shows a cost of 1, no free mark and an empty score.
void GoldEggMainLayer::drawHammerEgg(int type) {
    const std::string panel = "panel_dan" + std::to_string(type);
    const EggInfo* egg = eggs().getEggInfo(type);
    const int cost = egg ? egg->config.number.value_or(1) : 1;
    find<QKLabel>(panel + ".txt_num")->setText(std::to_string(cost));
    find<QKLabel>(panel + ".txt_yongyou")->setText(format("goldEggMain_number", eggs().getHammersHeld(type)));
    find(panel + ".txt_mianfei")->setVisible(egg && egg->config.freeTime.value_or(0) > 0);
    find<QKLabel>(panel + ".txt_danhuanum")->setText(egg ? std::to_string(egg->config.score.value_or(0)) : "");
    find<QKLabel>(panel + ".txt_danhua")->setText(data::text("common_get_score"));
}

void GoldEggMainLayer::drawColourEgg() {
    const EggInfo* egg = eggs().getEggInfo(GoldEggManager::ColorEgg);
    find<QKLabel>("panel_dan3.txt_num")->setText(format("goldEggMain_number0", eggs().getColorEggTimes()));
    // Has to follow setText(), because the centring uses the width of the new sentence.
    centreCountLine(*find("panel_dan3"));
    find<QKLabel>("panel_dan3.txt_yongyou")
        ->setText(format("goldEggMain_number1", egg ? egg->config.score.value_or(0) : 0));
}

// Checks whether the player can pay and sends a request for one smash. Nothing is deducted here;
// the counts change when the reply comes. The colour egg is paid for with its own count of
// chances, the other two with hammers or a free smash.
void GoldEggMainLayer::smash(int type) {
    auto& manager = eggs();
    if (type == GoldEggManager::ColorEgg) {
        if (manager.getColorEggTimes() <= 0) {
            toastMessage(data::text("goldEggMain_can_hammer"));
            return;
        }
        return manager.RequestBreakGoldEgg(type, 1);
    }
    const EggInfo* egg = manager.getEggInfo(type);
    const int cost = egg ? egg->config.number.value_or(1) : 1;
    // A free smash skips the hammer check altogether, so it works with no hammers held.
    const bool free = egg && egg->config.freeTime.value_or(0) > 0;
    if (!free && manager.getHammersHeld(type) < cost) {
        // For the silver egg the shop gets the first say: when its check returns true the attempt
        // ends here without the message about missing hammers. With no egg data there is no item
        // to look up, so the message is shown.
        if (type == GoldEggManager::SliverEgg && egg &&
            the<mall::MallManager>().checkShopOneKey(egg->config.resId.value_or(0)))
            return;
        toastMessage(format("goldEggItem_no_hammer", hammerName(type)));
        return;
    }
    manager.RequestBreakGoldEgg(type, 1);
}

// --- the hit animation ------------------------------------------------------------------------------------------

QKWidget* GoldEggMainLayer::hitPanel() const { return hitPanel_.lock<QKWidget>().get(); }

// Covers the window with a dark panel and plays the egg's movement on it. Two paths lead to
// reveal(), the reveal frame and the end of the animation, and revealed_ lets the first one
// through and stops the other.
void GoldEggMainLayer::playHit(int type) {
    // At most one hit panel stands at a time; a new result replaces the one still playing.
    if (auto old = hitPanel_.lock()) old->removeFromParent();
    const Size window = the<SceneManager>().stack().getWinSize();
    auto panel = QKPanel::create();
    panel->setSize(window);
    panel->setBackGroundColorType(BackGroundColorType::Solid);
    panel->setBackGroundColor({0, 0, 0});
    panel->setBackGroundColorOpacity(kHitOpacity);
    // The panel takes the touches over the whole window, so the egg buttons beneath are not
    // pressed during the animation.
    panel->setTouchEnabled(true);
    // Over the whole window: on the backdrop the screen stands in, which covers it.
    QKWidget* host = parentPanel() ? static_cast<QKWidget*>(parentPanel().get()) : ui();
    // The host need not start at the window's corner, so the window's origin is converted into the
    // host's coordinates for the panel to line up with the window.
    const Vec2 origin = host->convertToNodeSpace({0, 0});
    panel->setPosition(origin);
    host->addChild(panel, kHitZ);
    hitPanel_ = panel;
    // Must be reset before play(), which can run the end callback before it returns; reset
    // afterwards, it would allow the result to open a second time.
    revealed_ = false;
    play_zhaomu_pengwan();
    // The callbacks hold references that have to be locked before use, so they do nothing for a
    // screen or panel that has gone in the meantime.
    const engine::NodeRef self = shared();
    const engine::NodeRef weakPanel = panel;
    const auto done = [self, weakPanel] {
        if (auto p = weakPanel.lock()) p->removeFromParent();
        if (auto layer = self.lock<GoldEggMainLayer>()) layer->reveal();
    };
    auto* armature = kit::EffectPlayer::play(
        *panel, kHitEffect,
        {.at = {window.width / 2, window.height / 2}, .loop = false, .index = animationOf(type), .onEnd = done});
    // The result opens at the animation's 61st frame, whatever the game's frame rate; without the animation the
    // panel has gone at once and the result is open already (onEnd has run).
    if (armature)
        armature->addZQListener(QKARMATURE_UPDATE, [self](QKArmature&, int frame) {
            // Frame 59 is still ignored and frame 60 opens the result. Comparing by range rather
            // than equality also covers a skipped frame; later frames call reveal() again to no
            // effect.
            if (frame < kRevealFrame) return;
            if (auto layer = self.lock<GoldEggMainLayer>()) layer->reveal();
        });
}

void GoldEggMainLayer::reveal() {
    // The result opens once, and only while this screen is still open.
    if (revealed_ || !isShow || !ui()) return;
    revealed_ = true;
    eggs().showResult();
}

// --- the countdown ----------------------------------------------------------------------------------------------

void GoldEggMainLayer::startCountdown() {
    // Without a hit activity no timer starts and the label stays empty, as initUI() left it.
    activity_ = the<Events>().ActivityWithType(Events::Type_Hit_Egg, true);
    if (!activity_) return;
    // Outside the window status, or without an end time, the label is written once and no timer
    // runs, so tick() does not close the screen in that case.
    if (activity_->status.value_or(kWindowStatus) != kWindowStatus || !activity_->endTime) {
        showRemaining(activity_->endTime ? *activity_->endTime - std::llround(the<model::MainPlayer>().getNowtime())
                                         : 0);
        return;
    }
    countdownTimer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { tick(); });
    // The timer first fires after a full second, so the label is filled right away.
    tick();
}

// Runs once a second. It works out the remainder from the end time and the player's clock on each
// call instead of counting down, so a late tick does not add up to an error.
void GoldEggMainLayer::tick() {
    if (!activity_) activity_ = the<Events>().ActivityWithType(Events::Type_Hit_Egg, true);
    const double now = the<model::MainPlayer>().getNowtime();
    if (!activity_ || !activity_->endTime || double(*activity_->endTime) - now <= 0) {
        // The timer goes before the screen is closed, so the message and the closing happen once.
        if (countdownTimer_) the<Director>().removeTimer(*countdownTimer_);
        countdownTimer_.reset();
        toastMessage(data::text("treasureMain_tiemout"));
        // The event is over: this screen goes, with whatever result or record screen stands above it.
        return the<AlertManager>().closeAllToLayer(*this);
    }
    // Rounded up, so that the label does not reach zero while time is left: 9.6 seconds show as
    // 10, and 0.2 as 1.
    showRemaining(static_cast<long long>(std::ceil(double(*activity_->endTime) - now)));
}

void GoldEggMainLayer::showRemaining(long long seconds) {
    find<QKLabel>("txt_time")->setText(data::text("goldEggMain_time1") + kit::countdownText(seconds));
    find<QKLabel>("txt_time1")->setText("");
    find("txt_tips")->setVisible(false);
}

// --- the marquee ------------------------------------------------------------------------------------------------

void GoldEggMainLayer::buildMarquee() {
    if (!stripTemplate_ || !itemTemplate_) return;
    // Rebuilds from nothing. The nodes are held by reference and belong to the panel, so one that
    // has already gone is skipped.
    for (const auto& node : stripNodes_)
        if (auto n = node.lock()) n->removeFromParent();
    stripNodes_.clear();
    strips_.clear();
    auto* area = find("panel_huadong");
    for (const s2c::EggWin& win : eggs().showOtherHistory()) {
        auto strip = stripTemplate_->clone();
        strip->setVisible(true);
        auto* name = part<QKLabel>(*strip, "txt_name");
        name->setText(format("goldEggMain_get", win.playerName.value_or("")));
        // The running x at which the next piece starts. A name at 10 that is 120 wide gives 10 +
        // 120 + 8 = 138 for the first item; if that item's number stands at 40 and is 20 wide, the
        // next starts at 138 + 40 + 20 + 8 = 206.
        float width = name->getPositionX() + name->getContentSize().width + kMarqueeIconGap;
        for (const s2c::EggReward& reward : win.rewardList.value_or(std::vector<s2c::EggReward>{})) {
            auto item = itemTemplate_->clone();
            item->setVisible(true);
            // The item's own labels, found before the reward's slot brings labels of the same names.
            auto* frame = part<QKWidget>(*item, "bg_icon");
            auto* number = part<QKLabel>(*item, "txt_num");
            part<QKWidget>(*item, "img_tdj")->setVisible(reward.isSpecial.value_or(0) == 1);
            auto slot = kit::RewardSlot::create(
                data::getReward({reward.resType.value_or(0), reward.resId, reward.number.value_or(1)}),
                kit::RewardSlot::Look::IconNum);
            slot->setScale(kMarqueeIconScale);
            // The slot's own number is hidden because the item's label, written below, shows it
            // outside the scaled icon.
            part<QKWidget>(*slot, "txt_num")->setVisible(false);
            frame->addChild(slot);
            number->setText("X" + std::to_string(reward.number.value_or(1)));
            // Middle of the strip, whatever corner the item stands by.
            const float itemY = (strip->getSize().height - item->getSize().height) / 2 +
                                item->getAnchorPoint().y * item->getSize().height;
            // For a strip 40 high and an item 30 high with its anchor at 0.5, the y is 5 + 15 =
            // 20.
            item->setPosition({width, itemY});
            strip->addChild(item);
            width += number->getPositionX() + number->getContentSize().width + kMarqueeIconGap;
        }
        strip->setPositionY((area->getSize().height - strip->getSize().height) / 2 +
                            strip->getAnchorPoint().y * strip->getSize().height);
        area->addChild(strip);
        // Entry i here and entry i of strips_ describe the same strip, so both lists have to grow
        // and be cleared together.
        stripNodes_.push_back(strip);
        strips_.push_back({0, width});
    }
    // The layout is computed on plain numbers, and the loop below copies each resulting x to its
    // node.
    layMarquee(strips_);
    for (std::size_t i = 0; i < strips_.size(); ++i)
        if (auto n = stripNodes_[i].lock()) n->setPositionX(strips_[i].x);
}

// Advances the numbers first and then moves the nodes after them; a node that no longer exists is
// passed over while its strip still counts in the layout.
void GoldEggMainLayer::moveMarquee() {
    stepMarquee(strips_);
    for (std::size_t i = 0; i < strips_.size() && i < stripNodes_.size(); ++i)
        if (auto n = stripNodes_[i].lock()) n->setPositionX(strips_[i].x);
}

// --- the ranking ------------------------------------------------------------------------------------------------

void GoldEggMainLayer::placeRank() {
    // Jumps without animation to where the current flag says the ranking belongs, cancelling a
    // slide that would otherwise go on moving it.
    auto* slide = find("img_di");
    slide->stopAllActions();
    slide->setPositionX(rankHome_ - (rankLayer_show_ ? kRankSlide : 0));
}

void GoldEggMainLayer::toggleRank() {
    auto* slide = find("img_di");
    slide->stopAllActions();
    rankLayer_show_ = !rankLayer_show_;
    // The target is derived from the home position, not from where the widget is now, so tapping
    // in mid-slide turns it round without the offset adding up.
    const Vec2 to{rankHome_ - (rankLayer_show_ ? kRankSlide : 0), slide->getPositionY()};
    slide->runAction(std::make_shared<engine::EaseAction>(std::make_shared<engine::MoveTo>(kRankSeconds, to),
                                                          engine::Ease{engine::EaseType::InOut, 3}));
}

void GoldEggMainLayer::drawRank() {
    const auto& list = eggs().rankList();
    // The list is built at the first notice and then reused, as its row template and height are
    // fixed at creation. removeUI() empties it, which makes the next drawRank() build it anew.
    if (!ranks_) {
        ranksCross_ = isCrossServer_;
        const WidgetPtr& row = ranksCross_ ? crossRankTemplate_ : rankTemplate_;
        const Size size{kRankRowWidth, ranksCross_ ? kCrossRankRowHeight : kRankRowHeight};
        ranks_ = kit::RowList(
            *find("panel_gun"), [row] { return row->clone(); }, size,
            [this](QKWidget& item, int i) {
                // Read again for each row, because the manager replaces the list while this
                // callback lives on; the index is checked against the current length.
                const auto& entries = eggs().rankList();
                if (i < 0 || i >= int(entries.size())) return;
                const s2c::EggRank& entry = entries[std::size_t(i)];
                item.setVisible(true);
                part<QKLabel>(item, "txt_name")->setText(entry.name.value_or(""));
                part<QKLabel>(item, "txt_num")->setText(std::to_string(entry.score.value_or(0)));
                part<QKLabel>(item, "txt_xuhao")->setText(std::to_string(entry.rank.value_or(0)));
                // The lookup gives null for a row without a server label, and such a row is left
                // as it is.
                if (auto* server = part<QKLabel>(item, "txt_server"))
                    server->setText("（" + entry.serverName.value_or("") + "）");
            });
    }
    ranks_.setCount(int(list.size()));
    const s2c::EggOwnRank& mine = eggs().myRank();
    const int rank = mine.rank.value_or(0);
    // Ranks 1 to 50 are shown as figures. A missing rank reads as 0 and, like 51 and beyond, shows
    // the fixed text instead.
    find<QKLabel>("txt_paiming.txt_num")
        ->setText(rank >= 1 && rank <= kTopRanks ? std::to_string(rank) : data::text("shalu_info_txt1"));
    find<QKLabel>("txt_jifen.txt_num")->setText(std::to_string(mine.score.value_or(0)));
}

}  // namespace nf::gold_egg
