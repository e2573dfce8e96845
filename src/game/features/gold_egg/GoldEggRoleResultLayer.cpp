/*
 * A chain of timed steps reveals one hero, each step starting the next. A single timer leads to
 * the second burst of light and the portrait; the end of the portrait's animation brings the name
 * and details, and the end of the profession panel's slide lets the background take taps. The
 * reward is fetched once, in the constructor, and the later steps read that copy. Callbacks that
 * run after an animation hold the layer weakly and check it again, since it may close in between.
 * Both ways out meet in leave, which hands control back to the multi-result screen when that
 * opened this one.
 */
#include "game/features/gold_egg/GoldEggRoleResultLayer.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/BaseDataManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRules.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "game/features/gold_egg/GoldEggTenRoleResultLayer.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::gold_egg {
namespace {

const ScreenRegistration<GoldEggRoleResultLayer> goldEggRoleResultLayerRegistration{
    std::string(GoldEggRoleResultLayer::kPath)};

constexpr int kFront = 10;
constexpr float kRaysRise = 130;
/// The portrait grows in: from large and faint to small, then to its size. Our portraits are smaller than the
/// pictures these steps were made for, so every step is scaled up by the same factor.
constexpr float kPortraitUnit = 2.5f, kStartScale = 2, kSmallScale = 0.2f, kShownScale = 0.43f;
constexpr int kStartOpacity = 80;
constexpr double kGrowSeconds = 0.3, kSettleSeconds = 0.2, kProfessionSlide = 0.2, kDescriptionSlide = 0.3;
constexpr std::uint8_t kRadarOpacity = 80;
constexpr float kRadarRise = -14;  // the chart's middle below the panel's, between the five marks
constexpr Color4 kRadarColour{217, 169, 65, kRadarOpacity};
// In the order of the card's widgets attrImg1 to attrImg5; showDetails picks by the strongest
// attribute's number less one.
constexpr const char* kHighlights[] = {"zm_qixue2", "zm_wuli2", "zm_fangyu2", "zm_neili2", "zm_shenfa2"};
constexpr int kAttributes = 5;

// Wraps a function as an instant action, so that it can stand at the end of a sequence and run
// when the animation before it is done.
engine::FiniteActionPtr then(std::function<void()> fn) { return std::make_shared<engine::CallFunc>(std::move(fn)); }

}  // namespace

const RoleAttributeLevelTable& RoleAttributeLevelData() { return data::db().table<RoleAttributeLevelTable>(); }

GoldEggRoleResultLayer::GoldEggRoleResultLayer(int cardType, int index)
    : BaseLayer(std::string(kLayout)), cardType_(cardType), roleIndex_(index), reward_(resultAt(index)) {
    setClassName("GoldEggRoleResultLayer");
}

void GoldEggRoleResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // These stay hidden until the step that fills them shows them. The return button is among
    // them, so the screen cannot be left by it before the hero's name is in, or the hero proves
    // unknown.
    for (const char* name : {"rolebgImg", "zyImg", "jsImg", "img_tdj", "txt_tips", "returnBtn"})
        find(name)->setVisible(false);
    ui->setTouchEnabled(false);
    const Size window = the<SceneManager>().stack().getWinSize();
    kit::EffectPlayer::play(*ui, "effect/zm1.xml",
                            {.at = {window.width / 2, window.height / 2}, .z = kBehind, .loop = false});
    play_zhaomu_chouquxiake();
}

void GoldEggRoleResultLayer::registerEvents() {
    smash_.bind(*this);
    onClick("returnBtn", [this] { leave(); });
    // Touch on the background is enabled for a single result too, but a tap closes only the
    // interlude; a single result is left by its button.
    onClick(*ui(), [this] {
        if (cardType_ == GoldEggManager::kMultiCard && acceptsTaps_) leave();
    });
    // Set after the click handler is registered, so that the background starts without touch
    // whatever the registration did. showDetails turns it on, or showHero when there is no hero to
    // show.
    ui()->setTouchEnabled(false);
    // Runs once. With 0.2 s here, 0.5 s for the portrait and 0.2 s for the profession's slide,
    // taps are accepted about 0.9 s after the screen registers its events.
    addTimer(kSecondStageMs, 1, [this](double) { secondStage(); });
}

void GoldEggRoleResultLayer::secondStage() {
    const Size window = the<SceneManager>().stack().getWinSize();
    const Vec2 middle{window.width / 2, window.height / 2};
    kit::EffectPlayer::play(*ui(), "effect/zm3.xml", {.at = {middle.x, middle.y + kRaysRise}, .z = kBehind});
    kit::EffectPlayer::play(*ui(), "effect/zm4.xml", {.at = middle, .z = kFront, .loop = false});
    showHero();
}

void GoldEggRoleResultLayer::showHero() {
    // A missing reward and an id without a row both end in the null branch, so the code after it
    // can rely on the row and on reward_.
    const auto* row = reward_ ? data::RoleData().objectByID(reward_->resId.value_or(0)) : nullptr;
    if (!row) {
        // A hero the tables do not know cannot be shown: the way out shows at once.
        find("returnBtn")->setVisible(true);
        acceptsTaps_ = true;
        ui()->setTouchEnabled(true);
        return;
    }
    data::RoleSoundData().playSoundByIndex(row->id);
    find("rolebgImg")->setVisible(true);
    // Hidden here because showing the portrait's background would otherwise bring their layout
    // contents into view before showName fills them.
    for (const char* name : {"nameLabel", "rolebgImg.tipLabel", "gxhdImg", "qualityIcon", "footImg"})
        find(name)->setVisible(false);
    auto* portrait = find<QKImage>("roleImg");
    portrait->setTexture(row->getBigImagePath());
    // With the unit of 2.5 the scale runs from 5 down to 0.5 in 0.3 s while the opacity rises from
    // 80 to 255, then up to 1.075 in 0.2 s.
    portrait->setScale(kStartScale * kPortraitUnit);
    portrait->setOpacity(kStartOpacity);
    // A weak reference and the hero's id are all the callback keeps. It looks both up again after
    // the half second and does nothing if the layer, its widgets or the row are gone.
    const engine::NodeRef self = shared();
    const int id = row->id;
    portrait->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(engine::Spawn::create(
            engine::FiniteActionPtr(std::make_shared<engine::FadeTo>(kGrowSeconds, std::uint8_t(255))),
            engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kGrowSeconds, kSmallScale * kPortraitUnit)))),
        engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kSettleSeconds, kShownScale * kPortraitUnit)),
        then([self, id] {
            auto layer = self.lock<GoldEggRoleResultLayer>();
            const auto* hero = data::RoleData().objectByID(id);
            if (!layer || !layer->ui() || !hero) return;
            layer->showName(*hero);
            layer->showDetails(*hero);
        })));
}

void GoldEggRoleResultLayer::showName(const data::RoleRow& row) {
    auto* name = find<QKLabel>("nameLabel");
    name->setVisible(true);
    name->setText(row.getName());
    auto* foot = find<QKImage>("footImg");
    foot->setVisible(true);
    foot->setTexture("ui_new/shop/zm_role" + std::to_string(row.quality) + ".png");
    // For a hero the reward's number is what it turned into, not how many were won: 0 or none
    // hides the tip and its picture, and 30 puts 30 into the text.
    const long long turned = reward_ ? reward_->number.value_or(0) : 0;
    auto* tip = find<QKLabel>("rolebgImg.tipLabel");
    tip->setVisible(turned != 0);
    find("gxhdImg")->setVisible(turned != 0);
    if (turned != 0) tip->setText(format("goldEggRole_zhuanhuan", turned));
    auto* quality = find<QKImage>("qualityIcon");
    quality->setVisible(true);
    quality->setTexture(data::GetFontByQuality(row.quality));
    find("returnBtn")->setVisible(true);
    // What follows belongs to a single result. The interlude stops here and offers no further
    // smash.
    if (cardType_ != GoldEggManager::kSingleCard) return;
    // The egg type is read only now, so setEggType has to be called before the portrait's
    // animation ends.
    const bool colour = smash_.eggType() == GoldEggManager::ColorEgg;
    const bool grand = reward_ && reward_->isSpecial.value_or(0) == 1;
    find("txt_tips")->setVisible(colour && grand);
    find("img_tdj")->setVisible(colour && grand);
    smash_.draw(true);
}

// A base of 105 with a strengthening of 1.5 gives 157.5, cut to 157. Attribute k goes to index k -
// 1, and an attribute the hero lacks counts as 0.
std::array<long long, 5> GoldEggRoleResultLayer::attributeValues(const data::RoleRow& row) {
    const auto* train = data::RoleTrainData().getRoleTrainByQuality(row.quality, 0, row.quality_one);
    // No training row for the quality at star 0 trains nothing, as the heroes' own attributes read it.
    const double strengthen = train ? train->streng_then : 1;
    std::array<long long, 5> values{};
    for (int k = 1; k <= kAttributes; ++k) {
        const auto it = row.GetAttr().find(k);
        const double base = it == row.GetAttr().end() ? 0 : it->second;
        values[std::size_t(k - 1)] = static_cast<long long>(std::floor(base * strengthen));
    }
    return values;
}

void GoldEggRoleResultLayer::showDetails(const data::RoleRow& row) {
    auto* profession = find("zyImg");
    profession->setVisible(true);
    // Only the first entry of the outline chooses the icon; a hero with none gets img_zy1.png.
    const auto outline = row.getOutline();
    find<QKImage>("zhiyeIcon")
        ->setTexture("ui_new/common/img_zy" + (outline.empty() ? std::string("1") : outline.front()) + ".png");
    find<QKLabel>("zhiyeLabel")->setText(row.attr_description);
    const auto values = attributeValues(row);
    const auto* levelRow = RoleAttributeLevelData().objectByID(row.id);
    // A hero without a level row is parsed from an empty text, so the chart and the highlight take
    // whatever parseLevels makes of that.
    const AttributeLevels levels = parseLevels(levelRow ? levelRow->attribute_level : std::string());
    const int strongest = strongestAttribute(levels);
    for (int k = 1; k <= kAttributes; ++k) {
        const std::string widget = "attrImg" + std::to_string(k);
        find<QKLabel>(widget + ".numberLabel")->setText(std::to_string(values[std::size_t(k - 1)]));
        // Only the strongest attribute changes its picture; the other four keep those of the
        // layout.
        if (k == strongest)
            find<QKImage>(widget)->setTexture("ui_new/shop/" + std::string(kHighlights[k - 1]) + ".png");
    }
    auto chart = QKDrawNode::create();
    chart->setColor(kRadarColour);
    std::vector<Vec2> corners;
    for (const Vec2& c : radarCorners(levels)) corners.push_back(c);
    chart->drawPolygon(corners);
    // On a panel of 300 by 200 the chart's origin lands at (150, 86). As a child of the panel it
    // slides in along with it.
    chart->setPosition({profession->getSize().width / 2, profession->getSize().height / 2 + kRadarRise});
    profession->addChild(chart);

    const engine::NodeRef self = shared();
    // The layout's place has to be saved before the panel is moved to x 0, as it is where the
    // slide ends.
    const Vec2 home = profession->getPosition();
    profession->setPositionX(0);
    profession->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kProfessionSlide, home)), then([self] {
            auto layer = self.lock<GoldEggRoleResultLayer>();
            if (!layer || !layer->ui()) return;
            layer->acceptsTaps_ = true;
            layer->ui()->setTouchEnabled(true);
        })));
    auto* about = find("jsImg");
    about->setVisible(true);
    find<QKLabel>("jsImg.tipLabel")->setText(row.description);
    const Vec2 aboutHome = about->getPosition();
    const Size window = the<SceneManager>().stack().getWinSize();
    // Starts at the window's right edge, converted into the parent's coordinates because positions
    // are relative to the parent. This slide takes 0.3 s against the profession's 0.2 s, so a tap
    // can close the interlude while the text is still moving.
    about->setPositionX(about->getParent() ? about->getParent()->convertToNodeSpace({window.width, 0}).x
                                           : window.width);
    about->runAction(std::make_shared<engine::MoveTo>(kDescriptionSlide, aboutHome));
}

void GoldEggRoleResultLayer::leave() {
    // The button and the background can both call this, and a second call must neither close the
    // layer again nor advance the other screen twice.
    if (leaving_) return;
    leaving_ = true;
    const bool interlude = cardType_ == GoldEggManager::kMultiCard;
    // Copied, like the flag above, because closing may destroy this layer; after closeLayer no
    // member may be touched.
    const int index = roleIndex_;
    the<AlertManager>().closeLayer(*this);
    if (!interlude) return;
    // The multi-result screen goes on with its reveal; it may have gone meanwhile.
    if (auto* multi = dynamic_cast<GoldEggTenRoleResultLayer*>(
            the<AlertManager>().getLayerByName(GoldEggTenRoleResultLayer::kPath)))
        multi->ShowRoleIcon(index);
}

}  // namespace nf::gold_egg
