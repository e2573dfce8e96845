/*
 * Shows the home's level, experience and attributes, and feeds it goods by tap, by hold or with
 * one key. Every feeding goes to QiyuManager as a list of goods and counts, and refreshUI redraws
 * from the home data it holds. A fed good flies from its slot to the experience bar; the bar waits
 * until both the flight has landed and refreshUI has run, which three flags keep track of. A risen
 * level drops that flight and plays a celebration instead, and the bar shows the new level when
 * that ends.
 */
#include "game/features/encounters/JiayuanBaseLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Ease.h"
#include "framework/core/Director.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/EncounterTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/BagManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::encounters {
namespace {

constexpr std::string_view kLunpanLayer = "logic.qiyu.JiayuanLunpanLayer";
constexpr std::string_view kLevelAddLayer = "logic.qiyu.JiayuanLevelAddLayer";
constexpr std::string_view kToastLayout = "common/ToastMessage";
constexpr std::string_view kTitlePicture = "ui_new/qiyu/family/img_sjcg.png";

constexpr std::string_view kFlyBegin = "effect/role_transfer_begin.xml";
constexpr std::string_view kFlyMove = "effect/role_transfer_move.xml";
constexpr std::string_view kFlyEnd = "effect/role_transfer_end.xml";
constexpr std::string_view kBarLevelUp = "effect/equipIntensify_3.xml";
constexpr std::string_view kRefining = "effect/ui/equipment_refining.xml";
constexpr std::string_view kArrivalName = "role_transfer_end", kBarLevelUpName = "equipIntensify_3";
constexpr std::string_view kCelebrationName = "celebration";

// The bar is redrawn this long after the arrival burst starts, so the burst is seen before the
// number changes.
constexpr float kFlyBeginScale = 0.8f, kFlyMoveSeconds = 0.2f, kFlyEase = 9, kBarRedrawSeconds = 0.2f;
constexpr float kBarStretch = 1.15f;
constexpr float kPanelSlideSeconds = 0.3f, kSlideEase = 3, kSlideInX = -380;
constexpr Vec2 kTabRedPointOffset{-7, -13};
constexpr float kPercentShift = 20;
constexpr int kRefiningCopies = 4;
// The flight starts at this update event of the opening effect, not at its end.
constexpr int kFeedUpdates = 2;
constexpr int kLevelTextSize = 28;
constexpr float kTextPitch = 65, kTextRise = 80, kTextTop = 590, kMinTextWidth = 300;

/// The base attributes and their widgets; the attributes shown with a rate beside, and where the rate is read.
constexpr std::array<std::pair<int, std::string_view>, 5> kBaseAttributes{
    {{1, "img_qixue"}, {2, "img_wuli"}, {3, "img_fangyu"}, {4, "img_neili"}, {5, "img_shenfa"}}};
// Types 13 and 15 read the rate from their own total, while 12 and 14 read it from 16 and 17.
constexpr std::array<std::pair<int, int>, 4> kRates{{{12, 16}, {13, 13}, {14, 17}, {15, 15}}};

std::string slotName(int slot) { return "panel_daoju" + std::to_string(slot); }

data::AttrMap summed(const std::string& text) { return data::SumAttrByString(text); }

// Wraps an action so that it starts and ends slowly; the flight uses rate 9 and the panel's slide
// the gentler 3.
auto ease(engine::FiniteActionPtr action, float rate) {
    return std::make_shared<engine::EaseAction>(std::move(action), engine::Ease{engine::EaseType::InOut, double(rate)});
}

}  // namespace

JiayuanBaseLayer::JiayuanBaseLayer() : BaseLayer("encounters/FamilyBaseLayer") { setClassName("JiayuanBaseLayer"); }

// One-time set-up of the texts and positions that later refreshes leave alone.
void JiayuanBaseLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The frames must take touches themselves, because feeding listens to their press and release.
    for (int slot = 1; slot <= kDaojuMaxNum; ++slot) find(slotName(slot) + ".img_quality")->setTouchEnabled(true);
    for (const auto& [type, name] : kBaseAttributes)
        find<QKLabel>(std::string(name) + ".txt_name")->setText(data::AttributeTypeStr(type));
    for (const auto& [type, rate] : kRates) {
        const std::string panel = "panel_shuxing" + std::to_string(type);
        // A layout may lack some of these panels; drawAttributes makes the same check before
        // drawing them.
        if (!findOptional(panel)) continue;
        find<QKLabel>(panel + ".txt_name")->setText(data::AttributeTypeStr(type));
        auto* percent = find(panel + ".txt_percent");
        // The shift is relative to the current place, so running it twice would move the label by
        // 40.
        percent->setPositionX(percent->getPositionX() + kPercentShift);
    }
    // Remembers the closed position, to which slideAttributes returns the panel.
    origin_pos_x_ = find("Img_bg")->getPositionX();
    find<QKLabel>("img_level.txt_num")->setText("Lv0");
}

void JiayuanBaseLayer::registerEvents() {
    onClick("btn_return", [] { the<AlertManager>().close(); });
    onClick("btn_bangzu", [] { the<connection::CommonManager>().showRuleLyaer("jiayuan"); });
    onClick("btn_zp", [this] { onZhuanpanClickHandle(); });
    onClick("btn_jyzjc", [this] { slideAttributes(); });
    onClick("img_level.btn_djjc", [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerToQueueAndCacheByFile(kLevelAddLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
        alerts.show();
    });
    onClick("img_heidi.btn_djjc", [this] { oneKeyFeed(); });
    // A slot needs the start and the end of a press, not just a click. A cancelled touch ends the
    // press the same way, so goods counted during a hold are still sent when the finger leaves the
    // frame.
    for (int slot = 1; slot <= kDaojuMaxNum; ++slot) {
        auto* frame = find(slotName(slot) + ".img_quality");
        frame->addZQListener(QKWIDGET_TOUCHBEGAN, [this, slot] { touchBegan(slot); });
        frame->addZQListener(QKWIDGET_TOUCHENDED, [this] { touchEnded(); });
        frame->addZQListener(QKWIDGET_TOUCHCANCELLED, [this] { touchEnded(); });
    }
}

// Ends a running press first: its repeating timer would otherwise go on feeding after the
// listeners are gone. Nothing is sent for a press cut off this way.
void JiayuanBaseLayer::removeEvents() {
    cancelPressTimers();
    for (int slot = 1; slot <= kDaojuMaxNum; ++slot) {
        auto* frame = find(slotName(slot) + ".img_quality");
        frame->removeZQListener(QKWIDGET_TOUCHBEGAN);
        frame->removeZQListener(QKWIDGET_TOUCHENDED);
        frame->removeZQListener(QKWIDGET_TOUCHCANCELLED);
    }
    BaseLayer::removeEvents();
}

void JiayuanBaseLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void JiayuanBaseLayer::onZhuanpanClickHandle() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kLunpanLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

// --- drawing ---------------------------------------------------------------------------------------------------

void JiayuanBaseLayer::refreshUI(bool levelRose) {
    const auto& home = the<QiyuManager>().getJiayuanData();
    level_ = home.level;
    exp_ = home.exp;
    const auto& family = data::FamilyData();
    const int rows = int(family.length());
    // The need is that of the next level. At the last row there is no next level, so the index is
    // held at that row and the experience is set equal to the need, which shows a full bar.
    needExp_ = family.getExpByLevel(std::min(rows, level_ + 1));
    if (level_ >= rows) exp_ = needExp_;
    drawSlots();
    drawAttributes();
    // A refresh during a celebration starts it again, since drawing the bar now would break into
    // it.
    if (levelRose || celebrating_) {
        playeLevelUpEffect();
        return;
    }
    if (isShowStart_) {
        // The answer of a fly on its way: the fly's end redraws the bar.
        isShowing_ = true;
        // This refresh has taken its part in the flight; a further one before the landing draws
        // the bar directly.
        isShowStart_ = false;
        // If the good has already landed, nothing else would trigger the end, so it is done here;
        // otherwise the landing sees isShowing_ and does it.
        if (isMoved_) showFlyEnd();
        return;
    }
    drawBar();
}

// Experience 30 of 120 gives 25 percent; a need of 0 gives an empty bar instead of a division by
// zero. The wheel button's red point is brought up to date here too.
void JiayuanBaseLayer::drawBar() {
    find<QKLoadingBar>("img_level.bar_exp1")->setPercent(needExp_ > 0 ? float(double(exp_) / needExp_ * 100) : 0);
    find<QKLabel>("img_level.txt_jindu")->setText(std::to_string(exp_) + "/" + std::to_string(needExp_));
    find<QKLabel>("img_level.txt_num")->setText("Lv" + std::to_string(level_));
    setRedPoint(*find("btn_zp"), the<QiyuManager>().checkJiayuanRedPoint(), "zhuanpan", kTabRedPointOffset);
}

// Slots count from 1 and DAOJU_ID from 0, so slot 1 reads entry 0.
int JiayuanBaseLayer::heldOf(int slot) const {
    return the<model::BagManager>().getItemNumById(DAOJU_ID[std::size_t(slot - 1)]);
}

void JiayuanBaseLayer::drawSlots() {
    for (int slot = 1; slot <= kDaojuMaxNum; ++slot) {
        const std::string panel = slotName(slot);
        const auto* goods = data::ItemData().objectByID(DAOJU_ID[std::size_t(slot - 1)]);
        // A good without an item row leaves its slot as it was.
        if (!goods) continue;
        find<QKButton>(panel + ".img_quality")->setTextureNormal(data::GetColorIconByQuality(goods->quality));
        find<QKImage>(panel + ".img_icon")->setTexture(goods->GetPath());
        find<QKLabel>(panel + ".txt_number")->setText(std::to_string(heldOf(slot)));
        find<QKLabel>(panel + ".img_jyan.txt_num")->setText("+" + std::to_string(goods->provide_exp));
    }
}

void JiayuanBaseLayer::drawAttributes() {
    const auto attrTab = the<QiyuManager>().getJiayuanAttr();
    // An attribute the home does not give counts as 0, so its label is still written.
    const auto total = [&](int type) {
        const auto it = attrTab.find(type);
        return it == attrTab.end() ? 0.0 : it->second;
    };
    for (const auto& [type, name] : kBaseAttributes) {
        const std::string panel = "panel_jingmaixiangqing." + std::string(name);
        find<QKLabel>(panel + ".txt_base")->setText(std::to_string(static_cast<long long>(total(type))));
        find(panel + ".txt_add")->setVisible(false);
    }
    for (const auto& [type, rateType] : kRates) {
        const std::string panel = "panel_shuxing" + std::to_string(type);
        if (!findOptional(panel)) continue;
        const auto shown = data::covertToDisplayValue(type, total(type), false);
        // The display value is either a finished text or a number; a number is cut to its whole
        // part.
        find<QKLabel>(panel + ".txt_shuxingzhi")
            ->setText(std::holds_alternative<std::string>(shown)
                          ? std::get<std::string>(shown)
                          : std::to_string(static_cast<long long>(std::get<double>(shown))));
        auto* percent = find<QKLabel>(panel + ".txt_percent");
        const double rate = total(rateType);
        percent->setVisible(rate > 0);
        char text[32];
        // Rates are held in hundredths of a percent: 250 prints as +2.50%. At 0 or below the label
        // is hidden, though its text is still set.
        std::snprintf(text, sizeof text, "+%.2f%%", rate / 100);
        percent->setText(text);
    }
}

// --- feeding ---------------------------------------------------------------------------------------------------

void JiayuanBaseLayer::cancelPressTimers() {
    auto& director = the<Director>();
    if (delayLongTouchTimer_) director.removeTimer(*delayLongTouchTimer_);
    if (touchLongTimer_) director.removeTimer(*touchLongTimer_);
    delayLongTouchTimer_.reset();
    touchLongTimer_.reset();
}

// Starts a press with one good counted, so a quick tap feeds exactly one. After kPressDelayMs a
// repeating timer takes over and adds one more at each step.
void JiayuanBaseLayer::touchBegan(int slot) {
    touchLongToolNum_ = 1;
    touchLongToolId_ = DAOJU_ID[std::size_t(slot - 1)];
    touchLongBtnIndex_ = slot;
    // Opens this press for a single sending; settlePress closes it.
    isSendDataToServer_ = false;
    cancelPressTimers();
    delayLongTouchTimer_ = addTimer(kPressDelayMs, 1, [this](double) {
        // The one-shot timer has fired, so its id is dropped before the repeating one is stored.
        delayLongTouchTimer_.reset();
        touchLongTimer_ = addTimer(kPressStepMs, Timers::kForever, nullptr, [this](double) { pressTick(); });
    });
}

// Adds a good while more are held than counted and the bar is not full. With 3 held the count goes
// 1, 2, 3, and the next tick settles the press with 3. Nothing is sent during the hold; the
// flights are only shown.
void JiayuanBaseLayer::pressTick() {
    drawBar();
    if (heldOf(touchLongBtnIndex_) - touchLongToolNum_ > 0 && exp_ < needExp_) {
        ++touchLongToolNum_;
        showFlyBegin(touchLongBtnIndex_);
    } else {
        settlePress();
    }
}

void JiayuanBaseLayer::touchEnded() { settlePress(); }

// Ends a press from the release, the cancel or the last tick, whichever comes first.
void JiayuanBaseLayer::settlePress() {
    cancelPressTimers();
    // When the hold has settled itself, the release still follows; this keeps the same goods from
    // being sent twice.
    if (isSendDataToServer_) return;
    isSendDataToServer_ = true;
    auto& qiyu = the<QiyuManager>();
    if (qiyu.getJiayuanLevel() >= kTopLevel) {
        // The top level is checked before the stock, so a full home gets the level message even
        // when the slot is empty.
        toastMessage(data::text("Jiayuan_level_max"));
    } else if (touchLongToolNum_ <= heldOf(touchLongBtnIndex_)) {
        // An empty slot fails the test above, because a press starts with a count of 1 against 0
        // held.
        qiyu.requestJiayuanLevelUp({{touchLongToolId_, touchLongToolNum_}});
        showFlyBegin(touchLongBtnIndex_);
    } else {
        toastMessage(data::text("Jiayuan_daoju_not_enough"));
    }
}

// Takes goods in the given order until the missing experience is covered. With 100 missing, 3
// goods of 20 and 5 of 15: the first would need 5, so all 3 go and 40 remain; the second needs 3,
// and the plan ends with 105. If the goods run out, the plan holds all the useful ones.
std::vector<std::pair<int, int>> JiayuanBaseLayer::feedingPlan(int missing,
                                                               const std::vector<std::pair<int, int>>& held,
                                                               const std::vector<int>& expEach) {
    std::vector<std::pair<int, int>> plan;
    for (std::size_t i = 0; i < held.size() && i < expEach.size(); ++i) {
        const auto [goods, count] = held[i];
        // Goods worth nothing would be spent for nothing.
        if (count <= 0 || expEach[i] <= 0) continue;
        // Rounds up, as a part of a good cannot be fed; the division is done in double so the
        // remainder is not lost first.
        const int k = int(std::ceil(double(missing) / expEach[i]));
        if (count < k) {
            plan.emplace_back(goods, count);
            missing -= count * expEach[i];
        } else {
            // With nothing missing k is 0 or less, and the plan stays empty.
            if (k > 0) plan.emplace_back(goods, k);
            break;
        }
    }
    return plan;
}

void JiayuanBaseLayer::oneKeyFeed() {
    // At the top there is nothing more to reach.
    if (level_ >= int(data::FamilyData().length())) {
        toastMessage(data::text("Jiayuan_level_max"));
        return;
    }
    // The two lists run side by side by slot. A good without an item row counts as worth 0, which
    // feedingPlan leaves out.
    std::vector<std::pair<int, int>> held;
    std::vector<int> expEach;
    for (int slot = 1; slot <= kDaojuMaxNum; ++slot) {
        const int goods = DAOJU_ID[std::size_t(slot - 1)];
        const auto* row = data::ItemData().objectByID(goods);
        held.emplace_back(goods, heldOf(slot));
        expEach.push_back(row ? row->provide_exp : 0);
    }
    // Uses the need and experience of the last refreshUI, so the plan aims at the next level and
    // not beyond it.
    const auto plan = feedingPlan(needExp_ - exp_, held, expEach);
    if (plan.empty()) {
        toastMessage(data::text("Jiayuan_daoju_not_enough"));
        return;
    }
    the<QiyuManager>().requestJiayuanLevelUp(plan);
}

// --- the fly of a fed good -------------------------------------------------------------------------------------

void JiayuanBaseLayer::showFlyBegin(int slot) {
    play_chuangonghunpoyidong();
    isMoved_ = false;
    isShowStart_ = true;
    isShowing_ = false;
    auto* frame = find(slotName(slot) + ".img_quality");
    const Size size = frame->getSize();
    auto* begin = kit::EffectPlayer::play(
        *frame, kFlyBegin, {.at = {size.width / 2, size.height / 2}, .loop = false, .scale = kFlyBeginScale});
    // Without the opening effect there are no updates to wait for, so the flight starts right
    // away.
    if (!begin) {
        showFlyMove(slot);
        return;
    }
    // The count is shared with the callback and compared for equality, so later updates do not
    // start another flight. The weak scope keeps the callback from touching a closed screen.
    auto updates = std::make_shared<int>(0);
    begin->addZQListener(QKARMATURE_UPDATE, [this, alive = scope().weak(), slot, updates](QKArmature&, int) {
        if (!alive.expired() && ++*updates == kFeedUpdates) showFlyMove(slot);
    });
}

// Slot and bar have different parents, so both points go through world space into the stage's own
// coordinates. The flight runs from the frame's centre to the middle of the bar's left edge.
void JiayuanBaseLayer::showFlyMove(int slot) {
    play_chuangonghunpoyidong();
    auto* stage = find("panel_ac");
    auto* frame = find(slotName(slot) + ".img_quality");
    auto* bar = find("img_level.bar_exp1");
    const Size frameSize = frame->getSize();
    const Vec2 from =
        stage->convertToNodeSpace(frame->convertToWorldSpace({frameSize.width / 2, frameSize.height / 2}));
    const Vec2 to = stage->convertToNodeSpace(bar->convertToWorldSpace({0, bar->getSize().height / 2}));
    auto* fly = kit::EffectPlayer::play(*stage, kFlyMove, {.at = from, .name = "role_transfer_move"});
    // The landing's half of the meeting with refreshUI: the end plays here if the refresh came
    // first, and otherwise waits for it.
    const auto arrived = [this, alive = scope().weak()] {
        if (alive.expired()) return;
        isMoved_ = true;
        if (isShowing_) showFlyEnd();
    };
    // A missing effect counts as landed at once; otherwise the bar would wait for a landing that
    // never comes.
    if (!fly) {
        arrived();
        return;
    }
    // The landing is reported before the effect removes itself, as steps of one sequence.
    fly->runAction(engine::Sequence::create(ease(std::make_shared<engine::MoveTo>(kFlyMoveSeconds, to), kFlyEase),
                                            engine::FiniteActionPtr(std::make_shared<engine::CallFunc>(arrived)),
                                            engine::FiniteActionPtr(std::make_shared<engine::RemoveSelf>())));
}

// Clears the flags for the next flight before anything else, even when the burst of an earlier
// good is still playing and no new one starts.
void JiayuanBaseLayer::showFlyEnd() {
    isShowStart_ = isMoved_ = isShowing_ = false;
    if (arriving_) return;
    auto* bar = find("img_level.bar_exp1");
    const Size size = bar->getSize();
    arriving_ = true;
    kit::EffectPlayer::play(*bar, kFlyEnd,
                            {.at = {0, size.height / 2},
                             .loop = false,
                             .name = std::string(kArrivalName),
                             .onEnd = [this, alive = scope().weak()] {
                                 if (!alive.expired()) arriving_ = false;
                             }});
    bar->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kBarRedrawSeconds)),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this, alive = scope().weak()] {
            // A celebration may begin within the delay; it shows the old level's full bar and
            // draws the new one itself.
            if (!alive.expired() && !celebrating_) drawBar();
        }))));
}

// --- the level-up celebration ----------------------------------------------------------------------------------

void JiayuanBaseLayer::playeLevelUpEffect() {
    auto* bar = find("img_level.bar_exp1");
    kit::EffectPlayer::stop(*bar, kArrivalName);
    kit::EffectPlayer::stop(*bar, kBarLevelUpName);
    arriving_ = false;
    isShowStart_ = isMoved_ = isShowing_ = false;
    // The level just left, full.
    const int reached = data::FamilyData().getExpByLevel(level_);
    find<QKLoadingBar>("img_level.bar_exp1")->setPercent(100);
    find<QKLabel>("img_level.txt_jindu")->setText(std::to_string(reached + exp_) + "/" + std::to_string(reached));
    find<QKLabel>("img_level.txt_num")->setText("Lv" + std::to_string(level_ - 1));
    // Set before the effect starts, because its end clears the flag and then draws the bar of the
    // new level.
    celebrating_ = true;
    const Size size = bar->getSize();
    auto* effect = kit::EffectPlayer::play(*bar, kBarLevelUp,
                                           {.at = {size.width / 2, size.height / 2},
                                            .loop = false,
                                            .name = std::string(kBarLevelUpName),
                                            .onEnd = [this, alive = scope().weak()] {
                                                if (alive.expired()) return;
                                                celebrating_ = false;
                                                drawBar();
                                            }});
    // The effect is widened to suit the bar; its height stays.
    if (effect) effect->setScaleX(effect->getScaleX() * kBarStretch);

    auto* stage = find("panel_ac");
    // A celebration started during another replaces it, so titles and texts do not pile up.
    kit::EffectPlayer::stop(*stage, kCelebrationName);
    if (auto* old = stage->getChildByName(std::string(kCelebrationName))) old->removeFromParent();
    // One named node carries the refining effects, the title and the texts, so a single removal
    // takes them all away.
    auto node = QKWidget::create();
    node->setName(std::string(kCelebrationName));
    stage->addChild(node);
    const Size area = stage->getSize();
    // Places the copies at the centres of equal parts of the width: with 4 copies, at 1/8, 3/8,
    // 5/8 and 7/8.
    for (int i = 0; i < kRefiningCopies; ++i)
        kit::EffectPlayer::play(
            *node, kRefining,
            {.at = {area.width * float(2 * i + 1) / float(2 * kRefiningCopies), area.height / 2}, .loop = false});
    auto title = QKImage::create(kTitlePicture);
    title->setPosition(area.width / 2, area.height / 2);
    title->setOpacity(0);
    title->setScale(0);
    node->addChild(title);
    // The title grows past its size, dips and settles within half a second, stays for another
    // half, then rises and fades; it is gone after 1.3 seconds.
    title->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(engine::Spawn::create(std::make_shared<engine::ScaleTo>(0.3f, 1.2f),
                                                      std::make_shared<engine::FadeIn>(0.3f))),
        engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1f, 0.8f)),
        engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1f, 1.0f)),
        engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(0.5f)),
        engine::FiniteActionPtr(engine::Spawn::create(std::make_shared<engine::MoveBy>(0.3f, Vec2{0, 50}),
                                                      std::make_shared<engine::FadeOut>(0.3f)))));
    showLevelTexts(*node);
}

// Lists the attributes of the reached level's row, followed by its breach attributes if it has
// them, as toasts that appear one after another. Without a row there are no texts.
void JiayuanBaseLayer::showLevelTexts(QKWidget& node) {
    const auto* row = data::FamilyData().getItemByLevel(level_);
    std::vector<std::string> texts;
    if (row) {
        for (const auto& [type, value] : summed(row->attribute))
            texts.push_back(data::stringUtils::format(data::text("Jiayuan_level_up1"), data::AttributeTypeStr(type),
                                                      valueText(type, value))
                                .value_or(""));
        if (!row->breach_attribute.empty())
            for (const auto& [type, value] : summed(row->breach_attribute))
                texts.push_back(data::stringUtils::format(data::text("Jiayuan_level_up2"), data::AttributeTypeStr(type),
                                                          valueText(type, value))
                                    .value_or(""));
    }
    const auto* layouts = Game::current().find<ScreenLayouts>();
    const Size area = node.getParent() ? dynamic_cast<QKWidget*>(node.getParent())->getSize() : Size{960, 640};
    const auto nodeHandle = std::static_pointer_cast<QKWidget>(node.shared());
    // A weak handle, because the callbacks belong to children of this node and should not keep it
    // alive.
    const std::weak_ptr<QKWidget> weakNode = nodeHandle;
    // Shared by the callbacks of all the texts, so the last one to leave knows that it is the
    // last.
    auto left = std::make_shared<int>(int(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Every text loads its own copy of the layout; without a loader or the expected children
        // the loop ends.
        WidgetPtr toast = layouts && layouts->load ? layouts->load(kToastLayout) : nullptr;
        if (!toast) break;
        auto* label = dynamic_cast<QKLabel*>(toast->getChildByName("text"));
        auto* bg = dynamic_cast<QKWidget*>(toast->getChildByName("bg"));
        if (!label || !bg) break;
        label->setFontSize(kLevelTextSize);
        label->setText(texts[i]);
        const float w = bg->getSize().width;
        // Width follows the number of characters, not bytes, with 20 filling the background, and
        // never falls below 300. A background of 600 with 15 characters becomes 450.
        const float width = std::max(std::min(w * float(text::utf8len(texts[i])) / 20, w), kMinTextWidth);
        bg->setSize({width, bg->getSize().height});
        // Moves the narrowed background by half of what it lost, in that example 75, to keep it
        // centred.
        bg->setPositionX((w - width) / 2);
        toast->setAnchorPoint({0.5f, 0.5f});
        // Later texts sit 65 lower each. The cap of 510 leaves room for the rise of 80, so the
        // first rise ends at 590 at most.
        const float y = std::min(area.height / 2 - kTextPitch * float(i), kTextTop - kTextRise);
        toast->setPosition(area.width / 2, y);
        toast->setOpacity(0);
        // Hidden until its turn; the Show step after the delay reveals it.
        toast->setVisible(false);
        node.addChild(toast);
        // The first text starts at 0.8 seconds and each next one 0.3 later. A text's steps take
        // 1.6 seconds after its delay, so even the first outlasts the title.
        const float at = 0.8f + 0.3f * float(i);
        using engine::FiniteActionPtr;
        toast->runAction(engine::Sequence::create(
            FiniteActionPtr(std::make_shared<engine::DelayTime>(at)), FiniteActionPtr(std::make_shared<engine::Show>()),
            FiniteActionPtr(engine::Spawn::create(std::make_shared<engine::FadeTo>(0.1f, 230),
                                                  std::make_shared<engine::MoveBy>(0.1f, Vec2{0, kTextRise}))),
            FiniteActionPtr(std::make_shared<engine::MoveBy>(0.05f, Vec2{0, 2})),
            FiniteActionPtr(std::make_shared<engine::MoveBy>(0.05f, Vec2{0, -1})),
            FiniteActionPtr(std::make_shared<engine::FadeTo>(0.1f, 255)),
            FiniteActionPtr(std::make_shared<engine::DelayTime>(1.0f)),
            FiniteActionPtr(engine::Spawn::create(std::make_shared<engine::FadeTo>(0.1f, 178),
                                                  std::make_shared<engine::MoveBy>(0.1f, Vec2{0, -4}))),
            FiniteActionPtr(std::make_shared<engine::MoveBy>(0.1f, Vec2{0, 2})),
            FiniteActionPtr(engine::Spawn::create(std::make_shared<engine::FadeOut>(0.1f),
                                                  std::make_shared<engine::MoveBy>(0.1f, Vec2{0, 100}))),
            FiniteActionPtr(std::make_shared<engine::CallFunc>([left, weakNode](engine::Node& self) {
                // Each text removes itself, and the last one removes the celebration node too. If
                // a newer celebration has already replaced that node, the lock may fail and
                // nothing more is done.
                self.removeFromParent();
                if (--*left == 0)
                    if (auto n = weakNode.lock()) n->removeFromParent();
            }))));
    }
}

// --- the attribute panel ---------------------------------------------------------------------------------------

void JiayuanBaseLayer::slideAttributes() {
    auto* panel = find("Img_bg");
    // A second press during a slide stops the running one, so two moves do not pull at the panel;
    // the new slide starts from where it stands.
    panel->stopActionByTag(1);
    auto slide =
        ease(std::make_shared<engine::MoveTo>(
                 kPanelSlideSeconds, Vec2{attr_layer_show_ ? origin_pos_x_ : kSlideInX, panel->getPositionY()}),
             kSlideEase);
    // The tag lets the next press find this slide without stopping the panel's other actions.
    slide->setTag(1);
    panel->runAction(slide);
    // Flips at the start of the slide, not at its end, so a quick second press already turns back.
    attr_layer_show_ = !attr_layer_show_;
}

}  // namespace nf::encounters
