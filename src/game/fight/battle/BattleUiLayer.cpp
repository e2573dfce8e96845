/*
 * Shows how a battle is going and passes the speed and break buttons on to the fight controller.
 * Setup fills the widgets from the controller and the fighters' registry, then starts a repeating
 * timer. Each tick reads the coming actions from the replay manager and gives them to the order
 * strip, which makes head icons through callbacks into this layer. The round number and end effect
 * are instead pushed in by the scene. Teardown stops the banner and strip before the widgets go,
 * and then has the controller clean up the battle.
 */
#include "game/fight/battle/BattleUiLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/fight/FightUiRules.h"
#include "game/features/fight/OrderStrip.h"
#include "game/features/fight/SkillNameBanner.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::fight {

namespace {

// In the order refreshSpeedButton indexes them: kSpeed0, kSpeed1, then any other speed.
constexpr std::string_view kSpeedPictures[] = {"ui_new/fight/speedbtn.png", "ui_new/fight/speedbtn_h.png",
                                               "ui_new/fight/speedbtn_h2.png"};
constexpr float kAttackIconZ = 1000, kSkillStartAbove = 100;
// The tag does more than name the end effect: PlayFightEndEffect looks for it to tell whether the
// effect is already there.
constexpr int kEffectZ = 100, kEndEffectTag = 100;
constexpr int kWorldBoss = 10;

}  // namespace

BattleUiLayer::BattleUiLayer() : BaseLayer(std::string(kLayout)) { setClassName("BattleUiLayer"); }

BattleUiLayer::~BattleUiLayer() = default;

FightManager& BattleUiLayer::fights() const { return the<FightManager>(); }

void BattleUiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // These widgets are used without a null check, so the layout must contain each of them; parts
    // that may be absent go through findOptional.
    for (const char* name : {"Btn_stop", "btn_fastforward", "autoBtn", "chatBtn", "angerBarBg", "Panel_Content"})
        find(name)->setVisible(false);
    // Every skill icon stays hidden: a battle offers none.
    for (int i = 1; auto* icon = findOptional("roleskill" + std::to_string(i)); ++i) icon->setVisible(false);
    if (auto* bottom = findOptional("img_bottom_bar")) bottom->setVisible(false);
    // Must be found before the round is set, since SetCurrRoundNum skips the text while this
    // pointer is null.
    roundNumber_ = find<QKLabel>("roundNumber");
    SetCurrRoundNum(1);
    refreshSpeedButton();
    // Created before the timer, whose tick does nothing without a strip. Places are asked for
    // through the callback, so they follow the layout's current position.
    orderStrip_.emplace(scope(), [this](int k) { return GetIconPos(k); });
    orderTimer_ = addTimer(kOrderTickMs, Timers::kForever, nullptr, [this](double) { UpdateOrderIcon(); });
    const FightBeginInfo* info = fights().description();
    const auto& modes = fights().modes;
    // Needs fight type 10 and a count of at least 1 from the mode; a missing description or
    // callback counts as no.
    const bool allOut = info && info->fighttype == kWorldBoss && modes.bossAllOut && modes.bossAllOut() >= 1;
    find("img_quanli")->setVisible(allOut);
    buildPets();
    CreateSkillNamePanel();
}

void BattleUiLayer::registerEvents() {
    onClick("breakBtn", [this] { breakClickHandle(); });
    onClick("speedBtn", [this] { speedBtnClickHandle(); });
    auto* breakBtn = find("breakBtn");
    // A contest match that must be watched to its end offers no break.
    breakBtn->setVisible(!(fights().modes.needShowSkip && fights().modes.needShowSkip()));
    // The end takes the auto button's place, in its corner.
    standInPlaceOf(*breakBtn, *find("autoBtn"));
}

void BattleUiLayer::removeUI() {
    // The banner and strip work with widgets on this layer, so they are stopped before the base
    // class takes the layout away.
    if (banner_) banner_->stop();
    removeEvents();
    orderTimer_ = 0;
    if (orderStrip_) orderStrip_->clear();
    BaseLayer::removeUI();
    // removeUI may run more than once, but the battle must be cleaned up only once.
    if (!cleaned_) {
        cleaned_ = true;
        fights().CleanBattle();
    }
}

// Pet 1 goes into img_mypet and pet 2 into img_armypet. Without a registry or a pet the frame is
// hidden and left unfilled; its loading bar is hidden either way.
void BattleUiLayer::buildPets() {
    const char* names[] = {"img_mypet", "img_armypet"};
    auto* roles = Game::current().find<BattleRoleManager>();
    for (int k = 1; k <= 2; ++k) {
        auto* frame = find<QKImage>(names[k - 1]);
        const BattleRoleDisplay* pet = roles ? roles->GetPetByIndex(k) : nullptr;
        frame->setVisible(pet != nullptr);
        if (auto* bar = childByPath<QKWidget>(*frame, "loadingBar")) bar->setVisible(false);
        if (!pet) continue;
        // The pet's quality picks the background, so quality 3 loads roleBg3.png.
        if (auto* back = childByPath<QKImage>(*frame, "icon_pet"))
            back->setTexture("ui_new/fight/roleBg" + std::to_string(pet->quality) + ".png");
        // A pet without an icon path keeps the picture the layout came with.
        if (auto* face = childByPath<QKImage>(*frame, "img_peticon"); face && !pet->iconPath.empty())
            face->setTexture(pet->iconPath);
    }
}

// Needs the layout to be in place, so initUI calls it after the base class has set it up.
void BattleUiLayer::CreateSkillNamePanel() { banner_.emplace(*ui(), scope()); }

// The shown round stops at the maximum: with 20 rounds, round 21 still reads as 20. If the text
// cannot be formatted the label becomes empty.
void BattleUiLayer::SetCurrRoundNum(int round) {
    const auto& fm = fights();
    if (roundNumber_)
        roundNumber_->setText(
            data::stringUtils::format(data::text("fight_round"), std::min(round, fm.maxRoundNum), fm.maxRoundNum)
                .value_or(""));
}

const std::string& BattleUiLayer::roundText() const {
    // Static so that the returned reference stays valid when there is no label.
    static const std::string none;
    return roundNumber_ ? roundNumber_->getString() : none;
}

void BattleUiLayer::ShowSkillName(const std::string& name, bool /*enemy*/) {
    if (banner_) banner_->show(name);
}

void BattleUiLayer::PlayFightEndEffect() {
    // A child with the tag means the effect has been played, so a repeated call adds nothing.
    if (ui()->getChildByTag(kEndEffectTag)) return;
    const auto size = ui()->getSize();
    QKWidget* effect = kit::EffectPlayer::play(*ui(), "effect/fightend",
                                               {.at = {size.width / 2, size.height / 2}, .z = kEffectZ, .loop = false});
    // When the effect cannot be made, an empty widget takes the tag in its place, so later calls
    // still return early.
    if (!effect) {
        auto marker = QKWidget::create();
        ui()->addChild(marker, kEffectZ);
        effect = marker.get();
    }
    effect->setTag(kEndEffectTag);
}

void BattleUiLayer::breakClickHandle() {
    fights().BreakFight();
    // Hidden at once, so the same battle cannot be broken off by a second click.
    find("breakBtn")->setVisible(false);
}

void BattleUiLayer::speedBtnClickHandle() {
    fights().SwitchDoubleSpeed();
    // Reads the speed back from the controller, so the picture shows what was really set.
    refreshSpeedButton();
}

void BattleUiLayer::refreshSpeedButton() {
    const double speed = fights().fightSpeed;
    // An exact comparison: a speed even slightly off both constants gets the third picture.
    const std::size_t index = speed == kSpeed0 ? 0 : speed == kSpeed1 ? 1 : 2;
    find<QKButton>("speedBtn")->setTextureNormal(std::string(kSpeedPictures[index]));
}

// --- the order strip --------------------------------------------------------------------------------------------

engine::Vec2 BattleUiLayer::GetIconPos(int k) const {
    const auto* bg = findOptional("roleListBg");
    if (!bg) return {0, 0};
    // Goes through world space because the icons are children of this layer, while the background
    // may lie deeper in the layout.
    const auto world = bg->getParent()->convertToWorldSpace(bg->getPosition());
    return orderIconPos(k, convertToNodeSpace(world));
}

std::shared_ptr<QKImage> BattleUiLayer::CreateAttackIcon(const BattleRoleDisplay& fighter, bool manual) {
    auto frame = QKImage::create(fighter.side() ? "ui_new/fight/enemyhead.png" : "ui_new/fight/head.png");
    const auto size = frame->getSize();
    if (!fighter.headPath.empty()) {
        auto face = QKImage::create(fighter.headPath);
        face->setScale(0.5f);
        // Slightly below the middle: in a frame 100 by 100 the face sits at (50, 45), and the
        // manual skill mark at (50, 80).
        face->setPosition({size.width / 2, size.height / 2 - 5});
        frame->addChild(face);
    }
    if (manual) {
        auto mark = QKImage::create("ui_new/fight/skillicon.png");
        mark->setPosition({size.width / 2, size.height / 2 + 30});
        frame->addChild(mark);
    }
    // The icon is attached to this layer here, and the returned pointer lets the strip move it and
    // take it away.
    addChild(frame, int(kAttackIconZ));
    return frame;
}

void BattleUiLayer::UpdateOrderIcon() {
    // While the round index is 0 there is no order to show, so the strip is left untouched.
    if (fights().getBattleRoundIndex() == 0 || !orderStrip_) return;
    auto* rounds = Game::current().find<BattleReplayManager>();
    if (!rounds) return;
    std::vector<OrderStrip::Entry> strip;
    for (const auto& entry : rounds->GetAttackOrder()) {
        OrderStrip::Entry e;
        // An icon is known by its fighter and the action's place in the round: one who acts twice has two.
        e.key = std::to_string(reinterpret_cast<std::uintptr_t>(entry.fightRole)) + "/" +
                std::to_string(entry.nCurrActionIndex);
        e.slot = entry.fightRole->pos();
        // A manual skill's head comes from above its fighter.
        if (entry.bManualAction)
            if (FighterView* figure = entry.fightRole->figure(); figure && figure->rolePanel().getParent()) {
                // The figure's position is in its parent's space, so the 100 is added there before
                // converting: (300, 200) starts the head from (300, 300) of that space.
                const engine::Vec2 p = figure->getPosition();
                e.from = convertToNodeSpace(
                    figure->rolePanel().getParent()->convertToWorldSpace({p.x, p.y + kSkillStartAbove}));
            }
        BattleRoleDisplay* fighter = entry.fightRole;
        const bool manual = entry.bManualAction;
        // Captures copies of the pointer and flag, because entry is gone once the loop ends and
        // the strip calls this later.
        e.make = [this, fighter, manual] { return CreateAttackIcon(*fighter, manual); };
        strip.push_back(std::move(e));
    }
    // The whole list is passed on each tick, even when empty, so the strip can compare keys and
    // see which actions are over.
    orderStrip_->update(strip);
}

std::vector<std::optional<int>> BattleUiLayer::orderSlots() const {
    // Before the strip exists the answer still has kOrderPlaces empty places, so callers can index
    // it in the same way.
    return orderStrip_ ? orderStrip_->slots() : std::vector<std::optional<int>>(std::size_t(kOrderPlaces));
}

}  // namespace nf::fight
