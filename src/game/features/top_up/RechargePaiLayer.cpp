/*
 * Runs the card-flip screen, two boards of ten cards, and the preview of a board's rewards. The
 * cards are drawn from the screen's own copies of the manager's records, so the manager can take
 * in a reply while the old cards are still on show for an animation. A tap or a reset sends a
 * request; the manager updates its state and dispatches an event, and the listener here starts the
 * animation that later renews the copy. Touches are blocked meanwhile by veils hung on the scene,
 * which this screen has to take down itself.
 */
#include "game/features/top_up/RechargePaiLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameConfig.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<RechargePaiLayer> board{std::string(PayManager::kRechargePaiLayer)};
ScreenRegistration<RechargeRewardLayer> preview{std::string(PayManager::kRechargeRewardLayer)};

// Serves twice: as the period of the clock's tick and, in openAnimation, as the milliseconds of a
// second from which a frame's length is worked out.
constexpr int kPaiTickMs = 1000;
constexpr int kCopyZ = 9, kEffectZ = 100, kVeilZ = 99;
constexpr int kBigPrize = 1;
constexpr std::string_view kBigPrizeEffect = "effect/cardMaxEffect.xml";
constexpr Vec2 kShuffleShift{2, 1};
constexpr float kPreviewScale = 0.8f, kPreviewRowHeight = 125;

/// A card's middle in the board panel's space, whatever its anchor: the layout places cards by their top-left corner.
Vec2 centreInParent(const QKWidget& card) {
    const Rect box = card.getBoundingBox();
    return {(box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2};
}

using kit::part;

// boardEffect("openCard_", 2) gives "effect/openCard_2.xml", so each kind of effect needs one file
// per board number.
std::string boardEffect(std::string_view kind, int board) {
    return "effect/" + std::string(kind) + std::to_string(board) + ".xml";
}

struct BoardArt {
    const char* tab;
    const char* tabSelected;
};
constexpr BoardArt kArt[kFlipBoards] = {{"ui_new/pay/btn_xyfp.png", "ui_new/pay/btn_xyfp_h.png"},
                                        {"ui_new/pay/btn_hhfp_h.png", "ui_new/pay/btn_hhfp.png"}};

}  // namespace

// Gives a face-down card something to show during a reset: the first configured reward whose text
// is not yet among the opened ones. With A, B and C configured and A opened, the next call adds B
// at its index and the one after it C. Nothing is added once the board holds ten cards or every
// configured text is present.
void fillRevealed(s2c::RechargeCardBoard& board, const std::vector<s2c::RechargeCardReward>& configured, int index) {
    if (configured.empty()) return;
    if (!board.reward) {
        const auto& first = configured.front();
        board.reward = std::vector<s2c::RechargeCardOpened>{{first.reward, index, first.type}};
        return;
    }
    auto& opened = *board.reward;
    if (int(opened.size()) >= kFlipCards) return;
    for (const auto& entry : configured) {
        const bool shown = std::any_of(opened.begin(), opened.end(), [&](const s2c::RechargeCardOpened& o) {
            return o.reward.value_or("") == entry.reward.value_or("");
        });
        if (shown) continue;
        opened.push_back({entry.reward, index, entry.type});
        return;
    }
}

// The units are taken off from the largest down: 93784 seconds are 1 day, 2 hours, 3 minutes and 4
// seconds. A time already past shows as zeros.
std::string flipTimeText(std::int64_t s) {
    s = std::max<std::int64_t>(s, 0);
    const std::int64_t d = s / data::kSecondsPerDay, h = (s - d * data::kSecondsPerDay) / data::kSecondsPerHour,
                       m = (s - d * data::kSecondsPerDay - h * data::kSecondsPerHour) / data::kSecondsPerMinute;
    return data::stringUtils::format(data::text("payArawd_time"), d, h, m, s % data::kSecondsPerMinute).value_or("");
}

// --- the board -----------------------------------------------------------------------------------------------------

RechargePaiLayer::RechargePaiLayer() : BaseLayer(std::string(kLayout)) { setClassName("RechargePaiLayer"); }

RechargePaiLayer::~RechargePaiLayer() {
    // The veils belong to the scene; they go with the board.
    for (auto& [id, veil] : veils_)
        if (auto node = veil.lock()) node->removeFromParent();
}

void RechargePaiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* first = find("Panel_card");
    // The clone is taken before the pictures below are changed, so the first board keeps those of
    // the layout. Both panels then hold children of the same names, which is why cards are looked
    // up inside a panel and not through find.
    auto second = first->clone();
    second->setName("Panel_card2");
    first->getParent()->addChild(second, kCopyZ);
    panels_ = {first, second.get()};
    for (auto* p : panels_) p->setVisible(false);
    // The high-lucky board's own cards.
    for (int position = 1; position <= kFlipCards; ++position) {
        auto* c = part(*panels_[1], "Panel_card_" + std::to_string(position));
        part<QKImage>(*c, "img_lowcard")->setTexture("ui_new/pay/img_kapai_h.png");
        part<QKImage>(*c, "img_iconbg")->setTexture("ui_new/pay/bg_icon_h.png");
    }
    endTime_ = the<events::OperationActivitiesManager>().getActivityOnLineTime(
        events::OperationActivitiesManager::Type_Recharge_Cord);
    writeTime();
    // Nothing is drawn yet, since the copies are still empty; the branch below draws at once or
    // waits for the server.
    selectBoard(1, false);
    auto& pay = the<PayManager>();
    if (pay.getRechargeCardUserInfo()) {
        if (const auto* record = pay.getByCardTypeRechargeUserInfo(1)) copies_[0] = *record;
        refresh();
    } else {
        // The whole screen stays hidden until the RECHARGE_RECHARGE_INFO listener shows it, so no
        // board without data is seen.
        ui->setVisible(false);
        pay.requestRechargeCardInfo();
    }
}

// The card handlers hold just the position; the board is read from board_ when the tap comes, and
// the other board's panel is hidden by then.
void RechargePaiLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int b = 1; b <= kFlipBoards; ++b)
        for (int position = 1; position <= kFlipCards; ++position)
            onClick(*part(*panel(b), "Panel_card_" + std::to_string(position)),
                    [this, position] { tapCard(position); });
    onClick("btn_lucky", [this] { selectBoard(1); });
    onClick("btn_highlucky", [this] { selectBoard(2); });
    onClick("btn_reset", [this] {
        const auto message =
            data::stringUtils::format(data::text("payArawd_reset_tips"), the<PayManager>().getRechargeResetClost());
        // The board is fixed when the button is pressed, so the confirmation resets the one the
        // question was about.
        const int shown = board_;
        the<connection::CommonManager>().showOperateSureTipLayer(
            [shown](const std::any&, bool) { the<PayManager>().requestResetCard(shown); },
            [](const std::any&, bool) { the<AlertManager>().close(); }, {.msg = message});
    });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("rechargebonus"); });
    onClick("btn_pay", [] { the<PayManager>().showPayHomeLayer(); });
    onClick("btn_checkreward", [this] {
        auto& alerts = the<AlertManager>();
        auto& rewards = alerts.addLayerToQueueAndCacheByFile<RechargeRewardLayer>(
            PayManager::kRechargeRewardLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
        rewards.loadData(board_);
        alerts.show();
    });
    listen(PayManager::RECHARGE_RECHARGE_INFO, [this] {
        // Both caches have to be emptied first, because refreshTexts fills them only when they are
        // empty and would otherwise keep the old records.
        copies_ = {};
        configs_ = {};
        ui()->setVisible(true);
        // selectBoard passes the board on to the manager only once a player record exists, so the
        // choice made while waiting is handed over here.
        the<PayManager>().setCardType(board_);
        refresh();
    });
    listen(PayManager::RECHARGE_PAI_BUY_CARD, [this](const s2c::RECHARGE_CARD_BUY_RESPONSE&) { onOpened(); });
    listen(PayManager::RECHARGE_PAI_RESET, [this](const s2c::RECHARGE_CARD_REFRESH_RESPONSE&) { onReset(); });
    closing_ = false;
    addTimer(kPaiTickMs, Timers::kForever, nullptr, [this](double) { writeTime(); });
}

// A veil left in the scene would go on swallowing touches after the board has gone.
void RechargePaiLayer::removeEvents() {
    BaseLayer::removeEvents();
    for (auto& [id, veil] : veils_)
        if (auto node = veil.lock()) node->removeFromParent();
    veils_.clear();
}

void RechargePaiLayer::onShow() {
    BaseLayer::onShow();
    // A cached board opened again reads the event's end anew.
    endTime_ = the<events::OperationActivitiesManager>().getActivityOnLineTime(
        events::OperationActivitiesManager::Type_Recharge_Cord);
    writeTime();
    // A board kept from before a logout asks again: the manager forgot the last account's boards.
    if (!the<PayManager>().getRechargeCardUserInfo() && ui()->isVisible()) {
        // A hidden screen means that a request is already under way, so only a visible one comes
        // here and the server is not asked twice. The copies go as well, or the old cards would be
        // drawn again when the answer comes.
        copies_ = {};
        configs_ = {};
        ui()->setVisible(false);
        the<PayManager>().requestRechargeCardInfo();
        return;
    }
    // An empty copy means that the first answer is still to come, and its listener will draw the
    // board.
    if (copy()) refresh();
}

// Called from initUI, from onShow and then by the timer registered in registerEvents. The isShow
// test keeps the call in initUI from closing a screen that is not up yet, and closing_ keeps later
// ticks from closing it again; registerEvents clears it for the next opening.
void RechargePaiLayer::writeTime() {
    const std::int64_t left = endTime_ - std::int64_t(data::GetGameTime());
    find<QKLabel>("txt_resttime")->setText(flipTimeText(left));
    // The event is over: the board itself closes, once, whatever lies above it.
    if (left <= 0 && isShow && !closing_) {
        closing_ = true;
        the<AlertManager>().closeLayer(*this);
    }
}

// The selected tab takes no touches, so the board on show cannot be chosen again. With again set
// to false the cards are not drawn, which initUI needs because it selects a board before it has
// any data.
void RechargePaiLayer::selectBoard(int board, bool again) {
    board = std::clamp(board, 1, kFlipBoards);
    const int previous = board_;
    const auto tab = [this](int b) { return find<QKButton>(b == 1 ? "btn_lucky" : "btn_highlucky"); };
    if (previous != board) {
        panel(previous)->setVisible(false);
        tab(previous)->setTextureNormal(kArt[previous - 1].tab);
        tab(previous)->setTouchEnabled(true);
    }
    board_ = board;
    panel(board)->setVisible(true);
    tab(board)->setTextureNormal(kArt[board - 1].tabSelected);
    tab(board)->setTouchEnabled(false);
    // When the board does not change, as can happen on the first selection, the block above is
    // skipped, so the other tab gets its picture here.
    const int other = board == 1 ? 2 : 1;
    tab(other)->setTextureNormal(kArt[other - 1].tab);
    if (the<PayManager>().getRechargeCardUserInfo()) the<PayManager>().setCardType(board);
    if (again) refresh();
}

QKWidget* RechargePaiLayer::card(int position) const {
    return part(*panel(board_), "Panel_card_" + std::to_string(position));
}

// Asks the screen's copy and not the manager, so after a reply it still tells how the cards stood
// before it; onOpened and openAnimation build on that. Positions count from 1 and the message's
// indexes from 0: position 3 is up when an entry has index 2. An entry without an index matches no
// position.
bool RechargePaiLayer::faceUp(int position) const {
    const auto& board = copy();
    if (!board || !board->reward) return false;
    return std::any_of(board->reward->begin(), board->reward->end(),
                       [&](const s2c::RechargeCardOpened& o) { return o.index.value_or(-1) == position - 1; });
}

// During a reset the copy also holds cards that were merely revealed, so drawing waits until
// shuffle has dropped it and lifted the mark.
void RechargePaiLayer::refresh() {
    if (isReset_) return;
    refreshTexts();
    for (int position = 1; position <= kFlipCards; ++position) refreshCard(position);
}

// The copy and the rules are fetched once and kept, but the opened count and the score are read
// from the manager each time, so the texts can be ahead of the cards. With 10 cards allowed and 3
// opened, 7 are left; the number does not go below 0. Without rules the two count and cost labels
// keep what they had.
void RechargePaiLayer::refreshTexts() {
    auto& pay = the<PayManager>();
    if (!copy())
        if (const auto* record = pay.getByCardTypeRechargeUserInfo(board_)) copy() = *record;
    auto& config = configs_[std::size_t(board_ - 1)];
    if (!config)
        if (const auto* c = pay.getRechargeCardConfig(board_)) config = *c;
    if (config) {
        const int opened = copy() ? pay.getRechargeCardCount(board_) : 0;
        const int left = std::max(0, pay.getRechargeConfigMaxCount() - opened);
        find<QKLabel>("txt_shuoming2")
            ->setText(data::stringUtils::format(data::text("payArawd_open_count"), left).value_or(""));
        find<QKLabel>("txt_shuoming")
            ->setText(data::stringUtils::format(data::text("payArawd_open_cost"), config->scoreConsume.value_or(0))
                          .value_or(""));
    }
    find<QKLabel>("txt_score")->setText(std::to_string(pay.getRechargeCardScore()));
}

// Draws one card of the shown board from the copy. With forceDown the back is drawn even though
// the copy has the card opened, which closeAnimation needs because the copy is dropped only in
// shuffle.
void RechargePaiLayer::refreshCard(int position, bool forceDown) {
    auto* c = card(position);
    c->setVisible(true);
    auto* back = part(*c, "img_lowcard");
    auto* face = part(*c, "img_lowcard_turned");
    const s2c::RechargeCardOpened* opened = nullptr;
    if (copy() && copy()->reward)
        for (const auto& o : *copy()->reward)
            if (o.index.value_or(-1) == position - 1) opened = &o;
    if (!opened || forceDown) {
        face->setVisible(false);
        back->setVisible(true);
        c->setTouchEnabled(true);
        return;
    }
    back->setVisible(false);
    face->setVisible(true);
    c->setTouchEnabled(true);  // a tap on a turned card only says so
    const FlipReward reward = parseFlipReward(opened->reward.value_or(""), opened->type.value_or(0));
    // A reward the tables do not know is still drawn, with the frame of quality 1, no picture and
    // no name.
    const auto shown = data::db().getReward({reward.itemType, reward.itemId, reward.itemNum});
    auto* frame = part<QKImage>(*face, "img_quality1");
    frame->setTexture(data::GetColorIconByQuality(shown ? shown->quality.value_or(1) : 1));
    auto* icon = part<QKImage>(*face, "img_goods1");
    icon->setTexture(shown ? shown->path.value_or("") : std::string());
    icon->setTouchEnabled(true);
    // The reward is captured by value, because the copy it was read from can be replaced while the
    // card is still on show.
    icon->addZQListener(QKWIDGET_CLICK, [reward](QKWidget&) {
        play_press();
        ShowItemTipLayer(reward.itemId, reward.itemType, reward.itemNum);
    });
    part<QKLabel>(*face, "txt_num1")->setText(std::to_string(reward.itemNum));
    part<QKLabel>(*face, "txt_iconname")->setText(shown ? shown->name.value_or("") : std::string());
    kit::addPieceImg(*icon, kit::MarkedGoods{reward.itemType, reward.itemId});
    // One glow a big prize, however often the card is drawn.
    kit::EffectPlayer::stop(*face, kBigPrizeEffect);
    if (reward.maxMark == kBigPrize)
        kit::EffectPlayer::play(*face, kBigPrizeEffect,
                                {.at = {face->getSize().width / 2, face->getSize().height / 2}, .z = kEffectZ});
}

void RechargePaiLayer::tapCard(int position) {
    if (faceUp(position)) {
        toastMessage(data::text("payArawd_buy"));
        return;
    }
    // The server judges the score and the cards left.
    pending_ = position;
    // The message counts both from 0: the third card of board 2 goes out as board 1, position 2.
    the<PayManager>().requestRechargeBuyCard(board_ - 1, position - 1);
}

// The copy has not taken in the new card yet, so up counts the cards open before it. With 3 up the
// fourth is animated; with 9 up the card just bought is the tenth and only the texts change. A
// reply without a pending tap also changes just the texts.
void RechargePaiLayer::onOpened() {
    int up = 0;
    for (int position = 1; position <= kFlipCards; ++position) up += faceUp(position) ? 1 : 0;
    constexpr int kLastAnimated = kFlipCards - 1;
    if (pending_ && up < kLastAnimated)
        openAnimation(*pending_, false);
    else
        refreshTexts();  // the tenth card stays face down until the reset shows it
    pending_.reset();
}

// The manager has emptied its record by now, but the copy still holds the opened cards, and all
// ten are shown from it before they turn back. The mark is set first so that a refresh in between
// does not disturb them.
void RechargePaiLayer::onReset() {
    isReset_ = true;
    for (int position = 1; position <= kFlipCards; ++position) openAnimation(position, true);
}

// Each animation holds a veil of its own under a fresh number, so one that ends does not unblock
// touches while another still runs. Without a scene the number is returned all the same, and
// removeVeil then finds nothing to do. The scene keeps the veil alive; the map is only a way to
// find it.
int RechargePaiLayer::addVeil() {
    auto* scene = currentScene();
    const int id = ++nextVeil_;
    if (!scene) return id;
    auto veil = QKPanel::create();
    veil->setName("flip_veil");
    veil->setSize(the<GameConfig>().WS);
    veil->setTouchEnabled(true);
    scene->addChild(veil, kVeilZ);
    veils_[id] = veil;
    return id;
}

// Removing a number twice does no harm, and openAnimation relies on that: a single opening gives
// its veil up early and asks again at the last frame.
void RechargePaiLayer::removeVeil(int id) {
    const auto it = veils_.find(id);
    if (it == veils_.end()) return;
    if (auto node = it->second.lock()) node->removeFromParent();
    veils_.erase(it);
}

// Turns one card up: for a bought card from the manager's new record, for a reset (reveal) from
// the configured rewards. The content is put into the copy at once, but the card is drawn from it
// only at kShowFrame, under cover of the effect.
void RechargePaiLayer::openAnimation(int position, bool reveal) {
    auto* c = card(position);
    c->setTouchEnabled(false);
    const Vec2 centre = centreInParent(*c);
    const int veil = addVeil();
    auto* effect = kit::EffectPlayer::play(
        *panel(board_), boardEffect("openCard_", board_),
        {.at = centre, .z = kEffectZ, .loop = false, .name = "open" + std::to_string(position)});
    if (!faceUp(position)) {
        c->setVisible(false);
        if (reveal) {
            if (auto& board = copy()) {
                const auto* config = the<PayManager>().getRechargeCardConfig(board_);
                // The ten calls of a reset share the copy, so each one adds its reward before the
                // next looks for one not yet shown.
                fillRevealed(*board,
                             config && config->reward ? *config->reward : std::vector<s2c::RechargeCardReward>{},
                             position - 1);
            }
        } else if (const auto* record = the<PayManager>().getByCardTypeRechargeUserInfo(board_)) {
            copy() = *record;
        }
    } else if (effect) {
        // A card already up has nothing to turn, so its effect is hidden; its timer still runs, so
        // that in a reset it turns back together with the others.
        effect->setVisible(false);
    }
    // The animation's frames, counted at its own rate.
    auto frame = std::make_shared<int>(0);
    // At 25 frames a second, for example, this is 40 ms. The timer fires kLastFrame times, and the
    // shared counter carries the frame number from one call to the next.
    const double interval = double(kPaiTickMs) / the<GameConfig>().ANIM_FPS;
    addTimer(interval, kLastFrame, nullptr, [this, position, reveal, veil, frame](double) {
        const int f = ++*frame;
        if (f == kShowFrame) {
            card(position)->setVisible(true);
            refreshTexts();
            refreshCard(position);
        }
        if (f == kUnblockFrame && !reveal) removeVeil(veil);
        if (f < kLastFrame) return;
        // closeAnimation puts up its own veil before this one goes, so there is no moment in which
        // a card can be tapped between turning up and turning back.
        if (reveal) closeAnimation(position);
        removeVeil(veil);
        kit::EffectPlayer::stop(*panel(board_), "open" + std::to_string(position));
    });
}

void RechargePaiLayer::closeAnimation(int position) {
    auto* c = card(position);
    const Vec2 centre = centreInParent(*c);
    const int veil = addVeil();
    c->setVisible(false);
    kit::EffectPlayer::play(*panel(board_), boardEffect("clostCard_", board_),
                            {.at = centre, .z = kEffectZ, .loop = false, .onEnd = [this, position, veil] {
                                 // refreshCard makes the card visible, so hiding it has to come
                                 // second. It then stays hidden until the refresh at the end of
                                 // the shuffle.
                                 refreshCard(position, true);
                                 card(position)->setVisible(false);
                                 // All ten cards turn back, but the shuffle must run once, so the
                                 // last position starts it.
                                 if (position == kFlipCards) {
                                     shuffle();
                                     removeVeil(veil);  // the shuffle holds its own
                                 } else {
                                     isReset_ = true;
                                     removeVeil(veil);
                                 }
                             }});
}

void RechargePaiLayer::shuffle() {
    // The copy with the revealed cards is dropped and the reset mark lifted, so the refresh after
    // the effect fetches the manager's emptied record and draws every card face down.
    copy().reset();
    isReset_ = false;
    auto* p = panel(board_);
    const int veil = addVeil();
    const Vec2 centre = Vec2{p->getSize().width / 2, p->getSize().height / 2} + kShuffleShift;
    kit::EffectPlayer::play(*p, boardEffect("resetCard_", board_),
                            {.at = centre, .z = kEffectZ, .loop = false, .onEnd = [this, veil] {
                                 refresh();
                                 removeVeil(veil);
                             }});
}

// --- the rewards ---------------------------------------------------------------------------------------------------

RechargeRewardLayer::RechargeRewardLayer() : BaseLayer(std::string(kLayout)) { setClassName("RechargeRewardLayer"); }

void RechargeRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* area = find("panel_neirong");
    constexpr float kLift = 8, kTaller = 15;
    // The area is moved and enlarged before the cell size and the row list are made from it.
    area->setPosition(area->getPosition() + Vec2{0, kLift});
    area->setSize({area->getSize().width, area->getSize().height + kTaller});
    find<QKLabel>("txt")->setText(data::text("payArawd_tipsTools"));
    // A row spreads its five across the list area, so that the last of them is not cut at its edge.
    const Size cell{area->getSize().width / kPerRow, kPreviewRowHeight};
    rows_ = kit::RowList(
        *area,
        [] {
            auto node = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            node->setScale(kPreviewScale);
            return node;
        },
        cell,
        [this](QKWidget& node, int i) {
            const auto at = std::size_t(i);
            // A slot may be filled again for another reward, so an earlier big prize's glow is
            // stopped before anything else; a place past the end of the list is left as an empty
            // icon.
            kit::EffectPlayer::stop(node, kBigPrizeEffect);
            if (at >= rewards_.size()) return kit::loadIconNode(node, std::nullopt);
            const FlipReward& r = rewards_[at];
            kit::loadIconNode(node, data::db().getReward({r.itemType, r.itemId, r.itemNum}));
            if (r.maxMark == kBigPrize)
                kit::EffectPlayer::play(node, kBigPrizeEffect,
                                        {.at = {node.getSize().width / 2, node.getSize().height / 2}, .z = kEffectZ});
        },
        {.perRow = kPerRow});
}

// The button calls this before the screen is shown, and onShow then sets the count. A screen
// already up has to be told here, since no onShow follows.
void RechargeRewardLayer::loadData(int board) {
    rewards_ = the<PayManager>().getRechargeCardConfigItemList(board);
    if (isShow) rows_.setCount(int(rewards_.size()));
}

void RechargeRewardLayer::onShow() {
    BaseLayer::onShow();
    rows_.setCount(int(rewards_.size()));
}

}  // namespace nf::top_up
