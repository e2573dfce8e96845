/*
 * Shows a box's rewards face up and plays the draw that leads to the pick. loadBoxData stores the
 * records and drawRewards fills the widgets. A tap on the draw button slides choices 1 and 3 onto
 * choice 2; each slide reports to tweenDone, and the second report starts the shuffle effect. When
 * that effect ends, the screen closes itself and hands the box index to BloodFightManager.
 * drawBoxChoice is a free function because BloodRewardBuy draws its opened chests with it too.
 */
#include "game/features/trials/BloodReward.h"

#include <memory>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BloodReward> bloodRewardRegistration{std::string(BloodReward::kPath)};

// The slide takes half a second; the further delay of one sixtieth of a second puts the callback
// after the move in the sequence.
constexpr double kTweenSeconds = 0.5, kCompletionSeconds = 1.0 / 60;
constexpr int kTweened = 2;  // choices 1 and 3 move onto choice 2
// Added to the middle of the screen: at a size of 960 by 640 the effect stands at (473, 319).
constexpr Vec2 kDrawEffectShift{-7, -1};
constexpr int kEffectZ = 10;

std::string nth(std::string_view name, int i) { return std::string(name) + std::to_string(i); }

}  // namespace

// Expects the widgets img_goods, img_quality and txt_num with the suffix i. A reward that cannot
// be resolved still draws, with the default icon and quality 1.
void drawBoxChoice(BaseLayer& screen, int i, const BloodChoice& choice) {
    const auto shown = data::getReward({choice.type, choice.itemId, choice.number});
    auto* goods = screen.find<QKImage>(nth("img_goods", i));
    const bool hero = choice.type == int(data::EnumDropType::ROLE);
    std::string picture = shown ? shown->path.value_or(data::GetDefaultIcon()) : data::GetDefaultIcon();
    if (hero && shown && shown->itemid)
        if (const auto* row = data::RoleData().objectByID(*shown->itemid)) picture = row->getIconPath();
    goods->setTexture(picture);
    const int quality = shown ? shown->quality.value_or(1) : 1;
    // The item row is looked up for goods alone, since it serves just to tell whether the reward
    // is a piece.
    const auto* item = choice.type == int(data::EnumDropType::GOODS) && shown && shown->itemid
                           ? data::ItemData().objectByID(*shown->itemid)
                           : nullptr;
    std::string frame = data::GetColorIconByQuality(quality);
    if (item && item->itemType() == data::EnumGameItemType::Piece)
        frame = data::GetBackgroundForFragmentByQuality(quality).value_or(frame);
    auto* quality_ = screen.find<QKImage>(nth("img_quality", i));
    quality_->setTexture(frame);
    // Shown explicitly, because BloodRewardBuy hides the frame and the number while its chests are
    // face down.
    quality_->setVisible(true);
    auto* number = screen.find<QKLabel>(nth("txt_num", i));
    number->setText(std::to_string(choice.number));
    number->setVisible(true);
    kit::addPieceImg(*goods, kit::MarkedGoods{choice.type, choice.itemId});
    goods->setTouchEnabled(true);
    // Copied into the handler by value: the choice belongs to a map that loadBoxData can replace
    // before the tap comes.
    const int id = choice.itemId, type = choice.type;
    const long long amount = choice.number;
    screen.onClick(*goods, [id, type, amount] { ShowItemTipLayer(id, type, amount); });
}

BloodReward::BloodReward() : BaseLayer(std::string(kLayout)) {
    setClassName("BloodReward");
    setLayerName(std::string(kPath));
}

void BloodReward::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_choujiang", [this] { draw(); });
}

void BloodReward::onShow() {
    BaseLayer::onShow();
    drawRewards();
}

// May be called before or after the layout exists: without it the data just waits for onShow to
// draw it.
void BloodReward::loadBoxData(int box, const std::map<int, BloodChoice>& choices) {
    boxIndex_ = box;
    boxData_ = choices;
    if (ui()) drawRewards();
}

void BloodReward::drawRewards() {
    for (int i = 1; i <= kChoices; ++i) {
        // Records are keyed 1 to 3 like the widgets; a key that is missing hides its place.
        const auto it = boxData_.find(i);
        auto* node = find(nth("img_award", i));
        node->setVisible(it != boxData_.end());
        if (it != boxData_.end()) drawBoxChoice(*this, i, it->second);
    }
}

void BloodReward::draw() {
    count_ = 0;
    // Hiding the button keeps a second tap from restarting the slides and resetting the count
    // midway.
    find("btn_choujiang")->setVisible(false);
    find("img_di2")->setVisible(false);
    const Vec2 middle = find("img_award2")->getPosition();
    for (const int i : {1, 3}) {
        auto* node = find(nth("img_award", i));
        node->stopAllActions();
        node->runAction(engine::Sequence::create(
            engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kTweenSeconds, middle)),
            engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kCompletionSeconds)),
            engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { tweenDone(); }))));
    }
}

void BloodReward::tweenDone() {
    // Runs once for each slide: the first call raises the count to 1 and returns, the second
    // reaches 2 and goes on.
    if (++count_ < kTweened) return;
    for (int i = 1; i <= kChoices; ++i) find(nth("img_award", i))->setVisible(false);
    const Vec2 centre{getSize().width / 2 + kDrawEffectShift.x, getSize().height / 2 + kDrawEffectShift.y};
    // The effect plays on this screen: closed before it ends, it ends with the screen and opens nothing.
    std::weak_ptr<BloodReward> self = std::static_pointer_cast<BloodReward>(shared_from_this());
    // Copied so that the callback needs no member of a screen that may be gone by then.
    const int box = boxIndex_;
    kit::EffectPlayer::play(*this, "effect/bloodfight1",
                            {.at = centre, .z = kEffectZ, .loop = false, .onEnd = [self, box] {
                                 // The locked pointer also keeps the screen alive while it is
                                 // being closed.
                                 auto screen = self.lock();
                                 if (!screen || !screen->isShow) return;
                                 // This popup is closed before the manager goes on with the box,
                                 // so the two steps must keep their order.
                                 the<AlertManager>().closeLayer(*screen);
                                 the<BloodFightManager>().beginGetPrize(box, false);
                             }});
}

}  // namespace nf::trials
