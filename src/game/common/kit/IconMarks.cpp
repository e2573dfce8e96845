/*
 * Lays marks and glows on icons, buttons and hero models, for the most part as named children of
 * the widget. The name is the only record of a mark: a later call finds it by name and then
 * updates, replaces or removes it, so callers keep no handle. Glows follow the same scheme through
 * EffectPlayer, stopped by name before they are played again. For suits, the worn pieces are first
 * counted by suit, and the largest count then picks the glow.
 */
#include "game/common/kit/IconMarks.h"

#include <algorithm>
#include <limits>

#include "game/common/FeatureCalls.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/fight/FightManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"
#include "widgets/QKScrollView.h"

namespace nf::kit {

namespace {
constexpr const char* kPieceName = "img_piece_mark";
constexpr const char* kPiecePicture = "ui_new/common/img_suipian.png";
constexpr int kMarkZ = 5;
constexpr const char* kFrameName = "img_head_frame";
constexpr float kFrameMargin = 1.04f;  // the ring reaches just past the head's edge
constexpr int kHeadFrames = 6;         // frames drawn; other ids show the first
constexpr const char* kStarsName = "img_stars";
constexpr const char* kStarPicture = "ui_new/common/img_star_small.png";
constexpr const char* kForgingName = "effect_liantie";
constexpr const char* kVipName = "effect_vip";
constexpr const char* kSelectName = "img_select_mark";
constexpr const char* kSelectPicture = "ui_new/common/check_yes.png";
constexpr const char* kWaterName = "effect_btn_water";
constexpr const char* kCardName = "img_zhenfa";
constexpr const char* kCountBadgeName = "CountBadge";
constexpr int kLadderGrades = 22;
constexpr const char* kSuitName = "effect_suit";
constexpr float kSmallSuitScale = 0.7f;  // kind 2: the heroes of a line-up stand smaller

void removeChild(QKWidget& parent, const char* name) {
    if (auto* child = parent.getChildByName(name)) child->removeFromParent();
}

Vec2 centre(const QKWidget& widget) { return {widget.getSize().width / 2, widget.getSize().height / 2}; }
}  // namespace

bool isPiece(const MarkedGoods& goods) {
    if (!goods.itemid) return false;
    // Goods without a type are taken as GOODS. For any other type the answer is no before the id
    // is looked up, since the id is only meaningful here as a key of the item table.
    const int type = goods.type.value_or(static_cast<int>(data::EnumDropType::GOODS));
    if (type != static_cast<int>(data::EnumDropType::GOODS)) return false;
    const data::ItemRow* row = data::ItemData().objectByID(*goods.itemid);
    // An experience soul (the pills among them) is whole goods, eaten as it is: the bag shows it unmarked too.
    const bool experience = row && row->itemType() == data::EnumGameItemType::Soul &&
                            row->kind == static_cast<int>(data::EnumSoulKind::EXP);
    return row && row->isFragment() && !experience;
}

void addPieceImg(QKWidget& icon, const std::optional<MarkedGoods>& goods, std::optional<bool> shown, float scale) {
    // An explicit shown wins over the goods. With neither given the result is false, and an
    // earlier mark is removed.
    const bool on = shown.value_or(goods && isPiece(*goods));
    auto* mark = dynamic_cast<QKImage*>(icon.getChildByName(kPieceName));
    if (!on) {
        if (mark) mark->removeFromParent();
        return;
    }
    if (!mark) {
        auto image = QKImage::create(kPiecePicture);
        image->setName(kPieceName);
        icon.addChild(image, kMarkZ);
        mark = image.get();
    }
    // The top-left corner of the icon, whatever its size.
    const Size size = icon.getSize();
    // The mark's own top-left corner is pinned to the icon's; y grows upwards, so the top is at
    // size.height. This is set on a reused mark too, in case the icon's size or the scale has
    // changed.
    mark->setAnchorPoint({0, 1});
    mark->setPosition({0, size.height});
    mark->setScale(scale);
}

std::string headFramePath(int frameId) {
    const int shown = frameId >= 1 && frameId <= kHeadFrames ? frameId : 1;
    return "ui_new/headframe/frame_" + std::to_string(shown) + ".png";
}

void addFrameImg(QKWidget& head, std::optional<int> frameId, bool on, float dx, float dy) {
    // The frame is a ring over the head's edge, as its sibling in front of it, so that the portrait's own tile edge
    // does not show as a second frame; a head without a parent yet holds it itself.
    auto* parent = dynamic_cast<QKWidget*>(head.getParent());
    // As a sibling, the frame shares its parent with the frames of other heads, so its name
    // carries the head's: heads a and b get img_head_frame@a and img_head_frame@b. Heads under one
    // parent need different names, or they would share a single frame.
    const std::string name = std::string(kFrameName) + "@" + head.getName();
    auto* frame = dynamic_cast<QKImage*>(parent ? parent->getChildByName(name) : head.getChildByName(kFrameName));
    // A frameId shows the frame even when on is false; only the lack of both removes it.
    if (!on && !frameId) {
        if (frame) frame->removeFromParent();
        return;
    }
    if (!frame) {
        auto image = QKImage::create();
        // Lets the image keep the size set below instead of taking that of its texture.
        image->ignoreContentAdaptWithSize(false);
        if (parent) {
            image->setName(name);
            parent->addChild(image, head.getLocalZOrder() + 1);
        } else {
            image->setName(kFrameName);
            head.addChild(image, kMarkZ);
        }
        frame = image.get();
    }
    frame->setTexture(headFramePath(frameId.value_or(1)));
    const Size size = head.getSize();
    // A sibling does not inherit the head's scale, so it is multiplied in: a head 100 wide at
    // scale 0.5 gets a frame 100 * 0.5 * 1.04 = 52 wide. A child inherits the scale already, hence
    // the 1.
    const Vec2 scale = parent ? Vec2{head.getScaleX(), head.getScaleY()} : Vec2{1, 1};
    frame->setSize({size.width * scale.x * kFrameMargin, size.height * scale.y * kFrameMargin});
    frame->setAnchorPoint({0.5f, 0.5f});
    // The head's centre, in the frame's parent.
    const Vec2 at = parent
                        ? head.getPosition() + Vec2{(0.5f - head.getAnchorPoint().x) * size.width * head.getScaleX(),
                                                    (0.5f - head.getAnchorPoint().y) * size.height * head.getScaleY()}
                        : centre(head);
    frame->setPosition(at + Vec2{dx, dy});
}

void addStarImg(QKWidget& icon, int stars, bool small) {
    // The old row goes first, so a count of 0 simply clears the stars and a new count does not
    // pile up on the old.
    removeChild(icon, kStarsName);
    if (stars <= 0) return;
    auto row = QKPanel::create();
    row->setName(kStarsName);
    const float step = small ? 12 : 16;
    const float width = step * static_cast<float>(stars);
    for (int i = 0; i < stars; ++i) {
        auto star = QKImage::create(kStarPicture);
        star->setScale(small ? 0.75f : 1.0f);
        // Each star stands in the middle of its step: three small stars make a row 36 wide, with
        // centres at 6, 18 and 30. The row is then centred across the icon, 6 above its foot.
        star->setPosition({step * (static_cast<float>(i) + 0.5f), 0});
        row->addChild(star);
    }
    row->setSize({width, step});
    row->setAnchorPoint({0.5f, 0});
    row->setPosition({icon.getSize().width / 2, 6});
    icon.addChild(row, kMarkZ);
}

void addLianTiEffect(QKWidget& icon, int quality, bool on) {
    // Stopped before the test, so that switching off, or a quality of 0, clears a glow from an
    // earlier call.
    EffectPlayer::stop(icon, kForgingName);
    if (!on || quality <= 0) return;
    // Behind the head's own picture, and larger than it: over the head the glow washed the face out; behind it it
    // rims the head.
    constexpr float kForgingScale = 1.3f;
    // Qualities above 6 share the last effect: 8 plays liantie_6.
    EffectPlayer::play(icon, "effect/ui/liantie_" + std::to_string(std::clamp(quality, 1, 6)),
                       {.at = centre(icon), .behindPicture = true, .scale = kForgingScale, .name = kForgingName});
}

void addRecastEffect(QKWidget& icon, int quality, std::optional<bool> centred) {
    constexpr const char* kRecastName = "equipEffect";
    constexpr int kRecastZ = 100;
    constexpr float kRecastScale = 1.15f;
    EffectPlayer::stop(icon, kRecastName);
    const auto* row = data::EquipmentRecastData().getInfoByquality(quality);
    // A quality without a recast row has no glow, and since the earlier one is already stopped,
    // the icon ends up bare.
    if (!row) return;
    // An image carries the glow at its centre, any other widget at its origin.
    const Vec2 at = centred.value_or(dynamic_cast<QKImage*>(&icon) != nullptr) ? centre(icon) : Vec2{0, 0};
    EffectPlayer::play(icon, "effect/" + row->effects + ".xml",
                       {.at = at, .z = kRecastZ, .loop = true, .scale = kRecastScale, .name = kRecastName});
}

void addVipEffect(QKWidget& vipImage, int vipLevel, float scale) {
    EffectPlayer::stop(vipImage, kVipName);
    // The level only decides whether the badge glows; each level above 0 plays the same effect.
    if (vipLevel <= 0) return;
    EffectPlayer::play(vipImage, "effect/ui/vip_badge",
                       {.at = centre(vipImage), .behindPicture = true, .scale = scale, .name = kVipName});
}

void addSelectIconForStrategyCard(QKWidget& button, bool on) {
    removeChild(button, kSelectName);
    if (!on) return;
    auto mark = QKImage::create(kSelectPicture);
    mark->setName(kSelectName);
    // The mark's position is 12 in from the top-right corner: on a button of 100 by 60 it is (88,
    // 48).
    mark->setPosition({button.getSize().width - 12, button.getSize().height - 12});
    button.addChild(mark, kMarkZ);
}

void addZhenFaIconForArmy(QKWidget& node, int lineupType, bool shown) {
    // The old icon is removed before the feature is asked, so a line-up without an equipped card
    // leaves the node empty.
    removeChild(node, kCardName);
    if (!shown) return;
    const auto icon = askFeature<formation_card::StrategyCardManager>(
        std::optional<std::string>{}, [lineupType](auto& m) { return m.getEquippedCardIcon(lineupType); });
    if (!icon) return;
    auto image = QKImage::create(*icon);
    image->setName(kCardName);
    image->setPosition(centre(node));
    node.addChild(image, kMarkZ);
}

void setCountBadge(QKWidget& button, QKWidget& number, int count, bool shown) {
    const bool counted = shown && count > 0;
    // The text is written even when the number is hidden, with negative counts as 0. Number and
    // disc follow the same condition, so at 0 both disappear, and a button without a disc child
    // still gets its number.
    setLabelText(&number, std::to_string(std::max(0, count)));
    number.setVisible(counted);
    if (auto* disc = button.getChildByName(kCountBadgeName)) disc->setVisible(counted);
}

// Returns the glow that was started, or null when the effect is switched off.
QKWidget* addBtnWaterEffect(QKWidget& button, bool on, float scale) {
    EffectPlayer::stop(button, kWaterName);
    if (!on) return nullptr;
    // Behind the button's picture, so that the glow rings the button and leaves its caption legible.
    return EffectPlayer::play(button, "effect/ui/btn_water",
                              {.at = centre(button), .behindPicture = true, .scale = scale, .name = kWaterName});
}

std::shared_ptr<QKWidget> getStarHeroEffect() { return QKImage::create("ui_new/common/img_star_hero.png"); }

std::shared_ptr<QKWidget> getCrossZhengBaEffect(int grade) {
    // Grades outside 1 to 22 give null, so callers have to test the result before adding it.
    if (grade < 1 || grade > kLadderGrades) return nullptr;
    return QKImage::create("ui_new/crosszhengba/grade_" + std::to_string(grade) + ".png");
}

void addInfoListen(QKWidget& widget, bool on, int showType, std::int64_t playerId, std::optional<int> serverId) {
    if (!on) {
        widget.removeZQListener(QKWIDGET_CLICK);
        return;
    }
    widget.setTouchEnabled(true);
    // The ids are captured by value, as the tap comes long after this call has returned.
    widget.addZQListener(QKWIDGET_CLICK, [showType, playerId, serverId] {
        openFeature<arena::OtherPlayerManager>(
            "arena", [&](auto& players) { players.requestPlayerInfo(showType, playerId, serverId); });
    });
}

void bindScrollFun(QKWidget& view) {
    // Any other kind of widget is left untouched.
    if (auto* scroll = dynamic_cast<QKScrollView*>(&view)) {
        scroll->setBounceEnabled(true);
        scroll->setInertiaScrollEnabled(true);
    }
}

QKWidget* createRichtextHB(QKWidget& label, std::optional<std::string> markup) {
    auto* plain = dynamic_cast<QKLabel*>(&label);
    auto rich = QKRichText::create(label.getSize());
    rich->setName(label.getName() + "_rich");
    if (plain) rich->setFontSize(plain->getFontSize());
    // Given markup wins, then the plain label's own text, then an empty string when the widget is
    // not a label.
    rich->setText(markup ? *markup : plain ? plain->getText() : std::string());
    rich->setAnchorPoint(label.getAnchorPoint());
    rich->setPosition(label.getPosition());
    if (auto* parent = label.getParent()) parent->addChild(rich, label.getLocalZOrder());
    // The label is hidden rather than removed. The rich text has taken its size, anchor, position
    // and z-order, so it appears in the same place.
    label.setVisible(false);
    return rich.get();
}

int suitEffectTier(int pieces) {
    // Tiers run from high to low, so the first one reached is the best: 7 pieces give 5, 4 give 4,
    // 3 give 2 and 1 gives 0.
    constexpr int kTiers[] = {5, 4, 2};
    for (const int tier : kTiers)
        if (pieces >= tier) return tier;
    return 0;
}

void OtherPlayEffectOnRole(QKWidget& model, const SuitsWorn& suits, std::optional<Vec2> at) {
    // Stopping comes before the tier is worked out, so that a hero who no longer reaches one loses
    // the earlier glow.
    EffectPlayer::stop(model, kSuitName);
    int best = 0;
    // Only the fullest suit counts and suits are not added up: 2 pieces of one and 4 of another
    // give tier 4, not 5.
    for (const auto& worn : suits) best = std::max(best, worn.second);
    const int tier = suitEffectTier(best);
    if (tier == 0) return;
    EffectPlayer::play(model, "effect/ui/suit_" + std::to_string(tier),
                       {.at = at.value_or(Vec2{0, 0}), .z = -1, .name = kSuitName});
}

void PlayEffectOnRole(const SuitsWorn& suits, QKWidget& model, std::optional<Vec2> pos, int kind) {
    OtherPlayEffectOnRole(model, suits, pos);
    constexpr int kSmallLook = 2;
    if (kind == kSmallLook)
        if (auto* light = model.getChildByName(kSuitName)) light->setScale(kSmallSuitScale);
}

SuitsWorn suitsWornBy(std::int64_t heroId) {
    SuitsWorn suits;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    if (!heroes) return suits;
    auto hero = heroes->getRoleByGmid(heroId);
    // The id is tried as a gmid first and then as the int that getRoleById takes. The range test
    // keeps the cast from cutting a large value down to another hero's id: 4294967301 would
    // otherwise become 5.
    if (!hero && heroId > 0 && heroId <= std::numeric_limits<int>::max())
        hero = heroes->getRoleById(static_cast<int>(heroId));
    if (!hero) return suits;
    // Empty places, pieces without a template row and pieces of suit_id 0 are not counted. Two
    // pieces of suit 7 and one of suit 9 give {7: 2, 9: 1}.
    for (const auto& piece : hero->getEquipment().pieces())
        if (const auto* row = piece ? data::EquipmentTemplateData().objectByID(piece->id) : nullptr;
            row && row->suit_id != 0)
            ++suits[row->suit_id];
    return suits;
}

void PlayEffectOnRole(std::int64_t heroId, QKWidget& model, std::optional<Vec2> pos, int kind) {
    // A hero that is not found gives an empty map, which still clears a glow left on the model.
    PlayEffectOnRole(suitsWornBy(heroId), model, pos, kind);
}

void markDropReward(QKWidget& icon, const data::RewardDisplay& reward) {
    constexpr Vec2 kUpperRight{80, 80};
    // exists() is asked first because the mark may be drawn without a running game. If the game,
    // the manager or the rewardRedPoint hook is absent, worth is false.
    auto* fights = Game::exists() ? Game::current().find<fight::FightManager>() : nullptr;
    const bool worth = fights && fights->modes.rewardRedPoint &&
                       fights->modes.rewardRedPoint(
                           {reward.type.value_or(0), reward.itemid.value_or(0), int(reward.number.value_or(0))});
    // Called for both results, so that an icon reused for another reward has its red point brought
    // up to date.
    setRedPoint(icon, worth, "dropRewardRedPoint", kUpperRight);
}

}  // namespace nf::kit
