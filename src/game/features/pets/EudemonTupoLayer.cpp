/*
 * Shows one pet's current step beside its next one, and raises it by a star or, at full stars, by
 * a quality. setEudemonData stores the pet and refreshUI draws it, choosing one of three states
 * that decide which panels, buttons and costs appear. A click checks the costs and sends the
 * request; the redraw waits for the upStarTupo event. onResult then lays a touch-swallowing veil
 * over the top screen and plays the star or quality effect, after which the page is redrawn and
 * the veil removed.
 */
#include "game/features/pets/EudemonTupoLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/pets/PetViews.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::pets {

namespace {
constexpr int kBlockerZ = 999, kVeilOpacity = 200, kHintZ = 100;
// Effects are timed at 24 frames a second, about 41.7 ms each, so a 32nd frame falls at roughly
// 1333 ms.
constexpr double kFrameMs = 1000.0 / 24;
constexpr float kHintFont = 22, kHintRise = 0.12f;  // the hint's line stands this share of the veil above its rim
constexpr Color3 kHintInk{228, 213, 180};

using kit::part;
// Walks the whole subtree: a node that is no widget has no touch flag, but widgets below it are
// still reached.
void disableTouches(engine::Node& node) {
    if (auto* widget = dynamic_cast<QKWidget*>(&node)) widget->setTouchEnabled(false);
    for (const auto& child : node.getChildren()) disableTouches(*child);
}
}  // namespace

EudemonTupoLayer::EudemonTupoLayer() : BaseLayer(std::string(kLayout)) { setClassName("EudemonTupoLayer"); }

// Hides whatever depends on the pet, so nothing from the layout shows before refreshUI has data.
// Panel_star holds two rows in one numbering: 1 to MAX_STAR_LEVEL for the current stars and the
// same count again for the next step.
void EudemonTupoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* name : {"img_pet", "img_zhan", "txt_eudemonName"}) find(name)->setVisible(false);
    for (int i = 1; i <= EudemonManager::MAX_STAR_LEVEL; ++i)
        find("img_leftbg.img_starbg" + std::to_string(i) + ".img_star")->setVisible(false);
    for (int i = 1; i <= 2 * EudemonManager::MAX_STAR_LEVEL; ++i)
        find("Panel_star.img_starbg" + std::to_string(i) + ".img_star")->setVisible(false);
    for (int k = 1; k <= kFightLines; ++k) find("img_shuxingbg" + std::to_string(k))->setVisible(false);
    for (int k = 1; k <= kBonusLines; ++k) {
        find("img_attr.txt_" + std::to_string(k))->setVisible(false);
        find("img_attr.img_jiantou" + std::to_string(k))->setVisible(false);
    }
    for (int k = 1; k <= kCostSlots; ++k) find("btn_tool" + std::to_string(k))->setVisible(false);
}

void EudemonTupoLayer::registerEvents() {
    onClick("btn_tupo", [this] { onTupoClickHandle(EudemonManager::kStarStep); });
    onClick("btn_shengpin", [this] { onTupoClickHandle(EudemonManager::kQualityStep); });
    listen(EudemonManager::upStarTupo, [this](int kind) { onResult(kind); });
}

// The veil hangs on the top screen's ui, not necessarily on this page, so it has to be taken down
// here or it could go on swallowing taps after the page is gone.
void EudemonTupoLayer::removeEvents() {
    endEffects();
    BaseLayer::removeEvents();
}

void EudemonTupoLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Only stores the data; the page changes with the next refreshUI. The id is kept beside the
// pointer so that onResult can fetch the pet afresh.
void EudemonTupoLayer::setEudemonData(std::int64_t eudemonId, int fightType) {
    eudemonId_ = eudemonId;
    fightType_ = fightType;
    eudemonInfo_ = the<EudemonManager>().getEudemonById(eudemonId);
}

// Turns multipliers into percentages: 1.25 and 1.1 become 25 and 10. A missing row or factor
// counts as 1, that is 0 percent.
std::pair<double, double> EudemonTupoLayer::growthPercents(const data::BattlePetQualityRow* row) {
    double a = 1, b = 1;
    if (row) {
        const auto [first, second] = row->growthFactors();
        a = first.value_or(1);
        b = second.value_or(1);
    }
    return {(a - 1) * 100, (b - 1) * 100};
}

// A trainer share of 0 or less picks the other text; both numbers are passed either way.
std::string EudemonTupoLayer::growthText(double lineup, double trainer) {
    return data::stringUtils::format(data::text(trainer <= 0 ? "Eudemon_attr2" : "Eudemon_attr1"), lineup, trainer)
        .value_or("");
}

// Chooses the state from stars and quality: full stars at the highest quality is Top, full stars
// below it is Breakthrough, and anything else is StarUp. state_ must be set before drawStars,
// which reads it. Without a pet the page stays as it was and an error is logged.
void EudemonTupoLayer::refreshUI() {
    if (!eudemonInfo_) {
        logError("pet star-up: no pet " + std::to_string(eudemonId_));
        return;
    }
    CardEudemon& pet = *eudemonInfo_;
    drawLeft(pet);
    const int q = pet.getQuality(), s = pet.getStarLevel(), t = pet.getEudemonTypeId();
    const auto* now = EudemonManager::getBattlePetQualityData(q, t, s);
    // Top hides these, and the same page may be given another pet later, so they are brought back
    // before the state is chosen.
    for (const char* name : {"Panel_cailiao", "txt_growafter", "img_jiantou", "txt_growbefore"})
        find(name)->setVisible(true);
    // Stays null in Top, where the skill text is left alone and the label for the later growth is
    // hidden.
    const data::BattlePetQualityRow* next = nullptr;
    if (s == EudemonManager::MAX_STAR_LEVEL && q == EudemonManager::MAX_QUALITY) {
        state_ = State::Top;
        for (const char* name : {"Panel_cailiao", "txt_growafter", "img_jiantou", "Panel_shengpinbg", "txt_growbefore",
                                 "btn_tupo", "btn_shengpin"})
            find(name)->setVisible(false);
        find("Panel_tupobg")->setVisible(true);
        drawStars(pet);
    } else if (s == EudemonManager::MAX_STAR_LEVEL) {
        state_ = State::Breakthrough;
        find("Panel_tupobg")->setVisible(false);
        find("btn_tupo")->setVisible(false);
        find("Panel_shengpinbg")->setVisible(true);
        find("btn_shengpin")->setVisible(true);
        drawQuality(pet);
        // The price of a new quality stands in the row being reached: at quality 2 with full stars
        // it is read from quality 3, star 0. A star's price stands in the row the pet is on now.
        // onTupoClickHandle follows the same rule, so the costs shown and the costs checked agree.
        next = EudemonManager::getBattlePetQualityData(q + 1, t, 0);
        drawCosts(next ? next->quality_consumes : "");
    } else {
        state_ = State::StarUp;
        find("btn_tupo")->setVisible(true);
        find("btn_shengpin")->setVisible(false);
        find("Panel_tupobg")->setVisible(true);
        find("Panel_shengpinbg")->setVisible(false);
        drawStars(pet);
        drawCosts(now ? now->star_consumes : "");
        next = EudemonManager::getBattlePetQualityData(q, t, s + 1);
    }
    if (next) find<QKLabel>("txt_jnsm")->setText(next->skillDec);
    const auto [a, b] = growthPercents(now);
    const auto [a2, b2] = growthPercents(next);
    find<QKLabel>("img_growbg.txt_growbefore")->setText(growthText(a, b));
    find<QKLabel>("txt_growafter")->setText(growthText(a2, b2));
    find<QKImage>("img_levelbg")->setTexture("ui_new/role/bg-n" + std::to_string(q) + ".png");
}

void EudemonTupoLayer::drawLeft(CardEudemon& pet) { drawDevelopmentPet(*ui(), pet, fightType_); }

void EudemonTupoLayer::drawCosts(const std::string& price) {
    int k = 0;
    for (const data::DropRecord& cost : data::parseDropRecords(price)) {
        // Skipped before k is raised, so an empty entry leaves no gap: empty, A, B fills slots 1
        // and 2.
        if (!cost.type && !cost.itemId && !cost.number) continue;  // an empty entry
        // Leaving here puts k one past the last slot, so the hiding loop below has nothing to do.
        if (++k > kCostSlots) break;
        auto* slot = find<QKButton>("btn_tool" + std::to_string(k));
        slot->setVisible(true);
        fillCostSlot(*this, *slot, cost);
    }
    for (int i = k + 1; i <= kCostSlots; ++i) find("btn_tool" + std::to_string(i))->setVisible(false);
}

// Draws the two star rows and the team bonus lines with their next values. At star 2 the first row
// lights 1 and 2, the second 1 to 3; in Top the second row is fully lit and no arrow is shown.
void EudemonTupoLayer::drawStars(CardEudemon& pet) {
    const int s = pet.getStarLevel();
    const bool top = state_ == State::Top;
    for (int i = 1; i <= EudemonManager::MAX_STAR_LEVEL; ++i) {
        find("Panel_star.img_starbg" + std::to_string(i) + ".img_star")->setVisible(i <= s);
        find("Panel_star.img_starbg" + std::to_string(i + EudemonManager::MAX_STAR_LEVEL) + ".img_star")
            ->setVisible(top || i <= s + 1);
    }
    const auto& team = pet.getTeamAttribute().getAttribute();
    auto nextStep = EudemonManager::getEudemonTeamAttr(pet.getQuality(), pet.getEudemonTypeId(), s + 1);
    // Both sides carry the taming bonus.
    const auto taming = pet.getXunYanAttribute();
    // The pet's own team values already include taming, while the table's next step does not;
    // without this the next value would look too low for a tamed pet. With 100 in the table and 15
    // from taming, the arrow shows 115.
    for (auto& [type, value] : nextStep) value += taming.value(type);
    int k = 0;
    for (const auto& [type, value] : team) {
        // Tested before k is raised, so the layout is never asked for a line past kBonusLines.
        if (k == kBonusLines) {
            logInfo("pet star-up: more than five bonus lines; the first five are shown");
            break;
        }
        const std::string n = std::to_string(++k);
        auto* line = find("img_attr.txt_" + n);
        line->setVisible(true);
        part<QKLabel>(*line, "txt_label")->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(type));
        part<QKLabel>(*line, "txt_number")->setText(displayValue(type, value));
        auto* arrow = find("img_attr.img_jiantou" + n);
        if (top) {
            arrow->setVisible(false);
        } else if (const auto it = nextStep.find(type); it != nextStep.end()) {
            part<QKLabel>(*arrow, "txt_next")->setText(displayValue(type, it->second));
            arrow->setVisible(true);
        }
    }
    for (int i = k + 1; i <= kBonusLines; ++i) {
        find("img_attr.txt_" + std::to_string(i))->setVisible(false);
        find("img_attr.img_jiantou" + std::to_string(i))->setVisible(false);
    }
}

// Shows the quality badges on both sides and the skills of the next quality. img_quality counts
// from 0, so quality 2 takes entry 1 on the left and entry 2, the badge of quality 3, on the
// right.
void EudemonTupoLayer::drawQuality(CardEudemon& pet) {
    const int q = pet.getQuality();
    find<QKImage>("icon_left")->setTexture(EudemonManager::img_quality.at(std::size_t(q - 1)));
    if (q < EudemonManager::MAX_QUALITY)
        find<QKImage>("icon_right")->setTexture(EudemonManager::img_quality.at(std::size_t(q)));
    const auto& current = pet.getSkillList();
    const auto* row = EudemonManager::getBattlePetQualityData(q + 1, pet.getEudemonTypeId(), pet.getStarLevel());
    const auto skills = row ? row->skillIds() : std::vector<std::string>{};
    for (int k = 1; k <= kSkillSlots; ++k) {
        auto* slot = find<QKButton>("btn_skill_" + std::to_string(k));
        const bool filled = k <= int(skills.size());
        slot->setVisible(filled);
        if (!filled) continue;
        const std::string& id = skills[std::size_t(k - 1)];
        const int skill = int(data::toNumber(id).value_or(0));
        // The skill number is captured by value, since the row's id strings are gone once this
        // method returns.
        onClick(*slot, [skill] { the<EudemonManager>().openSkillInfo(skill); });
        // A skill is marked new just when the next quality has more skills than the pet has now.
        // From 11 to 11 and 12, skill 12 is marked; from 11 to 13 the count is equal and nothing
        // is.
        const bool isNew =
            skills.size() > current.size() && std::find(current.begin(), current.end(), id) == current.end();
        part(*slot, "img_newskill")->setVisible(isNew);
        if (const auto* base = data::db().GetSkillBaseInfo(skill))
            part<QKImage>(*slot, "icon_skill")->setTexture(base->GetPath());
    }
}

// Checks the price on the client before asking the server. The row is the one refreshUI priced:
// the next quality at star 0 with full stars, otherwise the current row.
void EudemonTupoLayer::onTupoClickHandle(int kind) {
    if (!eudemonInfo_) return;
    const CardEudemon& pet = *eudemonInfo_;
    const bool next = pet.getStarLevel() == EudemonManager::MAX_STAR_LEVEL;
    const int q = next ? pet.getQuality() + 1 : pet.getQuality(), s = next ? 0 : pet.getStarLevel();
    const auto* row = EudemonManager::getBattlePetQualityData(q, pet.getEudemonTypeId(), s);
    const std::string price = !row                                   ? ""
                              : kind == EudemonManager::kQualityStep ? row->quality_consumes
                                                                     : row->star_consumes;
    for (const data::DropRecord& cost : data::parseDropRecords(price)) {
        if (!cost.type && !cost.itemId && !cost.number) continue;
        const int id = cost.itemId.value_or(0);
        const auto* item = data::ItemData().objectByID(id);
        if (!item) {
            logDebug("pet star-up: cost " + std::to_string(id) + " is no goods; the server decides");
            // Ends the checking of all later costs as well, but not the click: the request is
            // still sent.
            break;
        }
        // True means the player was offered a way to get the goods, so nothing is sent and the
        // next click starts the check again.
        if (the<ResGetWayManager>().offerGoodsWhenShort(id, cost.number.value_or(0), data::text("Eudemon_item")))
            return;
    }
    the<EudemonManager>().sendEudemonUpStar(kind, pet.getId());
}

// Held weakly, because the veil belongs to the screen it was added to; null once that screen or
// endEffects has dropped it.
QKWidget* EudemonTupoLayer::blocker() const { return blocker_.lock<QKWidget>().get(); }

// The pet is fetched again because the stored pointer may no longer be the manager's entry. A
// hidden page, a missing pet or no top screen skips the effects and redraws at once.
void EudemonTupoLayer::onResult(int kind) {
    eudemonInfo_ = the<EudemonManager>().getEudemonById(eudemonId_);
    if (!eudemonInfo_ || !isVisible()) return refreshUI();
    // Takes down the veil of an earlier result, so two never lie on top of each other.
    endEffects();
    // Over the whole of the top screen (the panel, which fills the window), where taps are looked for first.
    auto* host = the<AlertManager>().getTopLayer();
    auto* base = host ? host->ui() : nullptr;
    if (!base) return refreshUI();
    auto veil = QKPanel::create();
    const Size window = the<GameConfig>().WS;
    // Falls back to the host's size while the window size is not known.
    veil->setSize(window.width > 0 ? window : base->getSize());
    veil->setTouchEnabled(true);
    veil->setSwallowTouch(true);
    base->addChild(veil, kBlockerZ);
    // Must be set before either effect starts: playQuality fetches the veil through blocker(), and
    // playStar may finish at once and needs endEffects to find it.
    blocker_ = veil;
    armed_ = false;
    if (kind == 1)
        playStar(*eudemonInfo_);
    else
        playQuality(*eudemonInfo_);
}

// Plays on the star just won, then redraws and plays two closing effects. The end of the second
// one removes the veil, so taps are held back for the whole chain.
void EudemonTupoLayer::playStar(CardEudemon& pet) {
    // The callbacks run later and may outlive the page, so each locks this weak reference first
    // and does nothing when the page is gone.
    const engine::NodeRef self = shared();
    const auto finish = [self] {
        auto screen = self.lock<EudemonTupoLayer>();
        if (!screen) return;
        screen->refreshUI();
        kit::EffectPlayer::play(*screen->find("img_leftbg"), "effect/role_transfe_level_up.xml",
                                {.at = {screen->find("img_leftbg")->getSize().width / 2,
                                        screen->find("img_leftbg")->getSize().height / 2 + 100},
                                 .z = 99,
                                 .loop = false});
        auto* attr = screen->find("img_attr");
        kit::EffectPlayer::play(*attr, "equipment_refining",
                                {.at = {attr->getSize().width / 2 - 50, attr->getSize().height / 2},
                                 .z = 10,
                                 .loop = false,
                                 .onEnd = [self] {
                                     if (auto s = self.lock<EudemonTupoLayer>()) s->endEffects();
                                 }});
    };
    // The pet already carries its new star: a rise from 2 to 3 plays on slot 3.
    const int star = pet.getStarLevel();
    // Without a star to land on, the redraw and the blocker's end are still due.
    QKWidget* slot = star >= 1 ? find("Panel_star.img_starbg" + std::to_string(star)) : nullptr;
    if (!slot) return finish();
    const Size size = slot->getSize();
    // A missing effect ends at once, which ends the blocker too.
    kit::EffectPlayer::play(*slot, "pet_star_lv_up_3",
                            {.at = {size.width / 2, size.height / 2}, .z = 100, .loop = false, .onEnd = finish});
}

// Darkens the veil, shows the pet's goods icon in its old quality and switches it to the new one
// partway through the effect. Unlike the star effect, this one ends with a tap by the player.
void EudemonTupoLayer::playQuality(CardEudemon& pet) {
    auto* veil = dynamic_cast<QKPanel*>(blocker());
    veil->setBackGroundColorType(BackGroundColorType::Solid);
    veil->setBackGroundColor({0, 0, 0});
    veil->setBackGroundColorOpacity(kVeilOpacity);
    const Size size = veil->getSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    const auto* row = data::BattlePetData().objectByID(pet.getEudemonTypeId());
    // Finds the goods row that stands for the pet at a quality. Without a template row or an icon
    // it looks up id 0.
    const auto goodsAt = [row](int q) {
        const auto goods = row ? row->getIcon(q) : std::nullopt;
        return data::ItemData().objectByID(goods ? int(*goods) : 0);
    };
    data::RewardDisplay shown;
    shown.number = 0;
    shown.type = kGoods;
    // The pet already has its new quality, so one less gives the look it came from: for a rise
    // from 2 to 3 the icon starts with the goods of 2 and later takes the path of 3.
    if (const auto* item = goodsAt(pet.getQuality() - 1)) {
        shown.quality = item->quality;
        shown.itemid = item->id;
        shown.name = item->name;
        shown.path = item->GetPath();
    }
    auto icon = kit::createIconNumNode(shown);
    // The icon only shows: a tap on it is the veil's.
    disableTouches(*icon);
    kit::RewardSlot::centreAt(*icon, centre);
    veil->addChild(icon, 98);
    const engine::NodeRef self = shared();
    const engine::NodeRef iconRef = icon;
    // The icon takes its new quality on the effect's 32nd frame, and the glows start.
    addTimer(kQualityFrame * kFrameMs, 1, [self, iconRef, shown, goodsAt, quality = pet.getQuality()](double) mutable {
        auto screen = self.lock<EudemonTupoLayer>();
        auto node = iconRef.lock<QKWidget>();
        auto* veil = screen ? screen->blocker() : nullptr;
        // The veil may have been taken down before the timer fires, and the icon goes with it as
        // its child.
        if (!node || !veil) return;
        // Old goods of quality 2 become 3. Where no goods gave a quality, the pet's own fills in:
        // 3 - 1 + 1 = 3.
        shown.quality = shown.quality.value_or(quality - 1) + 1;
        if (const auto* item = goodsAt(quality)) shown.path = item->GetPath();
        kit::loadIconNode(*node, shown);
        // Repeated after the reload, as new child widgets could take taps again.
        disableTouches(*node);
        const Vec2 at{veil->getSize().width / 2, veil->getSize().height / 2};
        // Both glows lie below the icon at 98, and the main effect at 99 lies above it.
        kit::EffectPlayer::play(*veil, "qualityUp_icon_buttom", {.at = at, .z = 97});
        kit::EffectPlayer::play(*veil, "qualityUp_icon_up", {.at = at, .z = 87});
    });
    // Runs when the main effect ends and waits a further kArmAfterMs, so a hasty tap doesn't close
    // the scene. Until then the veil swallows taps without a listener to act on them.
    const auto arm = [self] {
        auto screen = self.lock<EudemonTupoLayer>();
        if (!screen) return;
        screen->addTimer(kArmAfterMs, 1, [self](double) {
            auto s = self.lock<EudemonTupoLayer>();
            if (!s || !s->blocker()) return;
            s->armed_ = true;
            // The veil now waits for the player: it says so under the new card.
            QKWidget& veil = *s->blocker();
            auto hint = QKLabel::create();
            hint->setName(std::string(kTapHint));
            hint->setFontSize(kHintFont);
            hint->setFontFillColor(kHintInk);
            hint->setAnchorPoint({0.5f, 0.5f});
            hint->setText(data::text("get_hero_tap_to_go_on"));
            hint->setPosition({veil.getSize().width / 2, veil.getSize().height * kHintRise});
            veil.addChild(hint, kHintZ);
            veil.addZQListener(QKWIDGET_CLICK, [self](QKWidget&) {
                if (auto t = self.lock<EudemonTupoLayer>()) t->tapBlocker();
            });
        });
    };
    kit::EffectPlayer::play(*veil, "effect/eudemon_up_quality.xml",
                            {.at = centre, .z = 99, .loop = false, .onEnd = arm});
}

// Clears armed_ first, so a second tap does nothing. The page is redrawn while still covered, and
// the veil goes last.
void EudemonTupoLayer::tapBlocker() {
    if (!armed_) return;
    armed_ = false;
    toastMessage(data::text("Eudemon_tips_3"));
    refreshUI();
    endEffects();
}

// May be called at any time, also with no veil up. Removing the veil takes its icon, glows and
// hint along, and clearing blocker_ makes pending timers stop at their check.
void EudemonTupoLayer::endEffects() {
    armed_ = false;
    if (auto veil = blocker_.lock<QKWidget>()) veil->removeFromParent();
    blocker_ = {};
}

}  // namespace nf::pets
