/*
 * Draws a sideways list of reward steps and turns a tap on a buy button into a purchase request,
 * sent once the player confirms it. takeCopy snapshots the ladder and the score from
 * GetCardManager, the list calls fillCell for a position, and buy checks the step again before it
 * opens the confirmation. UpdateScoreInfo retakes the snapshot and resets the list's count. The
 * purchases made of a step are not part of the snapshot: fillCell and buy ask the manager for them
 * each time.
 */
#include "game/features/recruit/PubRecruitScoreLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::recruit {
namespace {

const ScreenRegistration<PubRecruitScoreLayer> pubRecruitScoreLayerRegistration{
    std::string(PubRecruitScoreLayer::kPath)};
constexpr float kCellGap = 12;
constexpr float kArrowSeconds = 0.2f;

using kit::part;

// A text that cannot be formatted comes out as an empty string, so a bad entry leaves a blank
// label.
std::string scoreText(std::string_view key, const auto&... values) {
    return data::stringUtils::format(data::text(key), values...).value_or("");
}

}  // namespace

// The first reason that applies wins, so the order decides which tip the player reads: with
// limitTimes 2, bought 2 and a score of 0 the answer is SoldOut, not LowScore. A score or sycee
// exactly equal to the step's demand is enough.
std::optional<ScoreBuyRefusal> scoreBuyRefusal(bool running, const ScoreStep& step, int bought, int score,
                                               std::int64_t sycee) {
    if (!running) return ScoreBuyRefusal::NotRunning;
    if (step.limitTimes <= bought) return ScoreBuyRefusal::SoldOut;
    if (score < step.consumeScore) return ScoreBuyRefusal::LowScore;
    if (sycee < step.consumeSycee) return ScoreBuyRefusal::LowSycee;
    return std::nullopt;
}

int purchasesLeft(const ScoreStep& step, int bought) { return std::max(0, step.limitTimes - bought); }

PubRecruitScoreLayer::PubRecruitScoreLayer() : BaseLayer(std::string(kLayout)) { setClassName("PubRecruitScoreLayer"); }

void PubRecruitScoreLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("txt_miaoshu")->setText(data::text("PubRecuitScoreTips5"));
    // Has to come before anything that draws or counts cells, because both work from ladder_ and
    // score_.
    takeCopy();
    cells_ = kit::RowList(*find("panel_huadong"), *find("panel_bg"), [this](QKWidget& c, int i) { fillCell(c, i); },
                          {.direction = ScrollDirection::Horizontal, .rowGap = kCellGap});
}

void PubRecruitScoreLayer::registerEvents() {
    // A second call without removeEvents in between does nothing; otherwise the listeners below
    // would be added twice.
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui"));
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("summonbonus"); });
    cells_.setCount(int(ladder_.size()));
    if (auto* view = cells_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { onScrolled(); });
    find("btn_left")->setVisible(false);
    find("btn_right")->setVisible(true);
    // The arrows swap at once instead of waiting for the scroll to finish; onScrolled sets them
    // again from the real offset while the list moves.
    onClick("btn_left", [this] {
        if (auto* view = cells_.view()) view->scrollToLeft(kArrowSeconds);
        find("btn_left")->setVisible(false);
        find("btn_right")->setVisible(true);
    });
    onClick("btn_right", [this] {
        if (auto* view = cells_.view()) view->scrollToRight(kArrowSeconds);
        find("btn_right")->setVisible(false);
        find("btn_left")->setVisible(true);
    });
    // The new ladder may have another length, so the count is set after the copy is taken, never
    // before.
    listen(GetCardManager::UpdateScoreInfo, [this] {
        takeCopy();
        cells_.setCount(int(ladder_.size()));
    });
}

// The scroll listener goes while the list still has its view, and clearing registered_ lets
// registerEvents run in full again.
void PubRecruitScoreLayer::removeEvents() {
    BaseLayer::removeEvents();
    if (auto* view = cells_.view()) view->removeZQListener(QKTABLEVIEW_SCROLL);
    registered_ = false;
}

void PubRecruitScoreLayer::removeUI() {
    // The list was built over two widgets of the layout, so it is dropped before the base class
    // removes that layout.
    cells_ = {};
    BaseLayer::removeUI();
}

// Both values are held by value, so the cards stay consistent with each other until the next
// UpdateScoreInfo, whatever the manager does meanwhile.
void PubRecruitScoreLayer::takeCopy() {
    ladder_ = the<GetCardManager>().getScoreRewardList();
    score_ = the<GetCardManager>().getCurrentScore();
}

void PubRecruitScoreLayer::onScrolled() {
    auto* view = cells_.view();
    if (!view) return;
    const float width = find("panel_huadong")->getSize().width;
    // Half of the distance by which the cards overflow the panel, as a negative offset. A panel
    // 1000 wide with 8 steps gives (1000 - 2016) / 2 = -508, so the left arrow replaces the right
    // one once the offset is -508 or lower. The switch therefore happens midway, not at the very
    // end.
    const float t = std::floor((width - kCellWidth * float(ladder_.size())) / 2);
    const bool atEnd = view->getContentOffset().x <= t;
    find("btn_left")->setVisible(atEnd);
    find("btn_right")->setVisible(!atEnd);
}

void PubRecruitScoreLayer::fillCell(QKWidget& cell, int index) {
    // A position outside the ladder hides its cell, which is why a valid one has to make the cell
    // visible again.
    if (index < 0 || index >= int(ladder_.size())) return cell.setVisible(false);
    cell.setVisible(true);
    const ScoreStep& step = ladder_[std::size_t(index)];
    const auto record = step.firstReward();
    // Either lookup may find nothing; the card then falls back to quality 1 and an empty name
    // instead of failing.
    const auto reward = record ? data::getReward(*record) : std::nullopt;
    const int quality = reward ? reward->quality.value_or(1) : 1;
    part<QKImage>(cell, "img_bgname")->setTexture(data::GetRoleNameBgByQuality(quality));
    part<QKLabel>(cell, "txt_name")->setText(reward ? reward->name.value_or("") : "");
    // Heroes and goods use different widgets of the same cell. Both groups are switched each time,
    // so a cell that showed the other kind before is left with nothing of it.
    const bool hero = record && record->type == toInt(data::EnumDropType::ROLE);
    part(cell, "panel_item")->setVisible(!hero);
    part(cell, "img_pinzhi")->setVisible(hero);
    part(cell, "img_role")->setVisible(hero);
    if (hero) {
        const auto* role = data::RoleData().objectByID(record->itemId.value_or(0));
        // The role's own quality comes first; the reward's is used when the role table has no such
        // id.
        part<QKImage>(cell, "img_pinzhi")->setTexture(data::GetFontByQuality(role ? role->quality : quality));
        if (role) part<QKImage>(cell, "img_role")->setTexture(role->getBigImagePath());
    } else if (reward) {
        part<QKImage>(cell, "img_item")->setTexture(data::GetColorIconByQuality_118(quality));
        auto* icon = part<QKButton>(cell, "img_daoju");
        icon->setTextureNormal(reward->path.value_or(""));
        kit::addPieceImg(*icon, kit::MarkedGoods(*reward));
        // The item and type are copied into the listener because reward is a local that is gone by
        // the time of a tap.
        icon->addZQListener(QKWIDGET_CLICK, [item = reward->itemid.value_or(0), type = reward->type.value_or(0)](
                                                QKWidget&) { ShowItemTipLayer(item, type); });
        part<QKLabel>(cell, "txt_numlb")->setText(std::to_string(reward->number.value_or(1)));
    }
    // The same comparison as in scoreBuyRefusal, so a card shows its buy button exactly when
    // LowScore would not be the answer for score_.
    const bool locked = score_ < step.consumeScore;
    part(cell, "img_hongdi")->setVisible(locked);
    part(cell, "btn_buy")->setVisible(!locked);
    if (locked) {
        part<QKLabel>(cell, "txt_shili")->setText(scoreText("PubRecuitScoreTips1", step.consumeScore));
        // Being locked means score_ is below consumeScore, so for a score of 0 or more the second
        // argument is above zero here.
        part<QKLoadingBar>(cell, "load_di")->setPercent(float(percentOf(score_, step.consumeScore)));
        part<QKLabel>(cell, "txt_num2")->setText(std::to_string(score_));
    } else {
        // Captures the position, not the step: buy looks the step up again and so works on the
        // ladder as it is at the tap.
        part(cell, "btn_buy")->addZQListener(QKWIDGET_CLICK, [this, index](QKWidget&) { buy(index); });
    }
    part<QKLabel>(cell, "txt_price")->setText(std::to_string(step.consumeSycee));
    part(cell, "img_newprice2")->setVisible(false);
    const int left = purchasesLeft(step, the<GetCardManager>().getBuyTimesById(step.id));
    part<QKLabel>(cell, "txt_num")->setText(std::to_string(left));
    // A step bought up looks spent; a tap still tells why it cannot be bought again.
    part(cell, "btn_buy")->setGrayEnabled(!locked && left == 0);
}

void PubRecruitScoreLayer::buy(int index) {
    // The ladder may have become shorter since the card was drawn.
    if (index < 0 || index >= int(ladder_.size())) return;
    const ScoreStep step = ladder_[std::size_t(index)];
    auto& cards = the<GetCardManager>();
    // Whether the event runs, the purchases made and the sycee are asked for now; the score is the
    // one from the last snapshot, matching what the cards show.
    const auto refusal = scoreBuyRefusal(cards.checkIsExistPubRecruitScore(), step, cards.getBuyTimesById(step.id),
                                         score_, the<model::MainPlayer>().getSycee());
    if (refusal) {
        // Indexed by the value of ScoreBuyRefusal, so the order must follow the enum: SoldOut is 1
        // and picks PubRecuitScoreTips2. A new reason needs its tip at the same place.
        static constexpr const char* kTips[] = {"PubRecuitScoreTips4", "PubRecuitScoreTips2", "PubRecuitScoreTips3",
                                                "PubRecuitScoreTips6"};
        toastMessage(data::text(kTips[int(*refusal)]));
        return;
    }
    const auto record = step.firstReward();
    const auto reward = record ? data::getReward(*record) : std::nullopt;
    // Nothing is sent until the player agrees. The callback holds just the step's id, so it
    // depends neither on this layer still being open nor on the ladder keeping its order.
    the<connection::CommonManager>().showOperateSureLayer(
        [id = step.id](const std::any&) { the<GetCardManager>().sendScoreCardBuy(id); }, nullptr,
        {.msg = scoreText("PubRecuitScoreTips8", step.consumeSycee, reward ? reward->name.value_or("") : "")});
}

}  // namespace nf::recruit
