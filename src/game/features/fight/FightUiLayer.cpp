/*
 * Builds the fight's controls from FightManager's state and keeps them in step with it. initUI
 * shows or hides widgets by the kind of fight, starts the timers and, once all is built, registers
 * the layer as the manager's controls. From then on data arrives two ways: timers poll anger,
 * cooldowns, the attack order and the conditions, while the rules call in for rounds, skill names
 * and effects. Buttons change the manager first and then redraw themselves from it, so the manager
 * stays the one source of state. removeUI unregisters the layer and cleans the fight up once.
 */
#include "game/features/fight/FightUiLayer.h"

#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/FittedText.h"
#include "game/data/BattlePetTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/fight/FightUiRules.h"
#include "game/features/fight/OrderStrip.h"
#include "game/features/fight/SkillNameBanner.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/RoleLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {

ScreenRegistration<FightUiLayer> fightUiLayerRegistration{std::string(FightUiLayer::kPath)};

// Indexed by refreshSpeedButton: kSpeed0, kSpeed1, then every other speed.
constexpr std::string_view kSpeedPictures[] = {"ui_new/fight/speedbtn.png", "ui_new/fight/speedbtn_h.png",
                                               "ui_new/fight/speedbtn_h2.png"};
constexpr std::string_view kAngerPicture = "ui_new/fight/anger.png";
constexpr std::string_view kAngerLostPicture = "ui_new/fight/anger1.png";
constexpr std::string_view kAngerGainPicture = "ui_new/fight/anger2.png";
constexpr std::string_view kCondWarnPicture = "ui_new/fight/img_gantan.png";
constexpr std::string_view kCondBrokenPicture = "ui_new/fight/img_x.png";
// A condition's text at the layout's size, down to the smallest that still reads, and its gap to the row's mark.
constexpr float kConditionTextSize = 13, kConditionTextSmallest = 11, kConditionMarkGap = 4;
constexpr float kFlameScale = 0.6f, kAttackIconZ = 1000, kSkillStartAbove = 100;
// The strip's heads and the guide's end cover are both children of this layer; the cover goes in
// at kBannerZ + 1, which puts it above the heads at 1000.
constexpr int kBannerZ = 1000, kEffectZ = 100;

}  // namespace

FightUiLayer::FightUiLayer() : BaseLayer(std::string(kLayout)) { setClassName("FightUiLayer"); }

FightUiLayer::~FightUiLayer() = default;

FightManager& FightUiLayer::fights() const { return the<FightManager>(); }
// May be null, so each use in this file tests it before reading the grid.
FightRoleManager* FightUiLayer::roles() const { return fights().getFightRoleMgr(); }
bool FightUiLayer::isReplay() const { return fights().isReplayFight; }
bool FightUiLayer::isGuide() const {
    const auto* info = fights().description();
    return info && info->bGuideFight;
}
bool FightUiLayer::isSkillShow() const {
    const auto* info = fights().description();
    return info && info->bSkillShowFight;
}
// Type 0 stands for a fight without a description and matches none of the types tested here.
int FightUiLayer::fightType() const {
    const auto* info = fights().description();
    return info ? info->fighttype : 0;
}

// Building.

void FightUiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& fm = fights();
    roundNumber_ = find<QKLabel>("roundNumber");
    angerBar_ = find<QKLoadingBar>("angerLoadingBar");
    angerNumber_ = find<QKLabel>("angerNB");
    // Needs roundNumber_ to be found already; called earlier it would set the manager's round but
    // leave the label untouched.
    SetCurrRoundNum(1);
    // Must come before refreshSpeedButton, which picks the button's picture from this speed.
    if (isReplay() || isGuide()) fm.fightSpeed = kSpeed3;
    refreshSpeedButton();
    refreshAutoButton();
    find("autoBtn")->setVisible(!isReplay());
    find("chatBtn")->setVisible(false);
    buildSkillIcons();

    const FightRoleManager* grid = roles();
    const double self = grid ? grid->selfAnger : 0, full = grid ? grid->fullAnger : 0;
    shownAnger_ = self;
    // Whole percents, rounded down: 30 of 80 is 37.5 and shows as 37. A full value of 0, also used
    // when there is no grid, gives an empty bar instead of a division by zero.
    angerBar_->setPercent(full > 0 ? float(std::floor(100 * self / full)) : 0);
    angerNumber_->setText(self);
    if (isReplay()) {
        find("angerBarBg")->setVisible(false);
    } else {
        kit::EffectPlayer::play(*angerBar_, "effect/huo", {.scale = kFlameScale, .name = "fireEffect"});
        RefreshAngerBar();
    }
    // The order's band comes with its first heads, once the first round has begun: before it (the walk-on, an
    // opening story) and in a replay or a skill show, whose strip stands still, it would stand empty.
    find("roleListBg")->setVisible(false);
    // Replays and skill shows get neither timer nor strip, so orderStrip_ stays empty there and
    // its users have to test it. A guide fight that is not a replay does get them.
    if (!isReplay() && !isSkillShow()) {
        angerTimer_ = addTimer(kAngerTickMs, Timers::kForever, nullptr, [this](double elapsed) {
            UpdateAngerPercent();
            // The timer hands the clock's seconds; the scheduler runs them faster by its time scale.
            UpdateCDPercent(elapsed * 1000 * the<Director>().timeScale());
        });
        // The strip asks for each place through GetIconPos, so positions follow the band in the
        // layout and are not fixed here.
        orderStrip_.emplace(scope(), [this](int k) { return GetIconPos(k); });
        orderTimer_ = addTimer(kOrderTickMs, Timers::kForever, nullptr, [this](double) { UpdateOrderIcon(); });
    }
    if (isGuide()) {
        find("autoBtn")->setVisible(false);
        find("speedBtn")->setVisible(false);
    }
    if (isSkillShow()) {
        for (const char* name : {"autoBtn", "speedBtn", "angerBarBg"}) find(name)->setVisible(false);
    }
    // Shown for fight type 10 alone, and just when the mode supplies bossAllOut and it returns 1
    // or more.
    const bool allOut = fightType() == 10 && fm.modes.bossAllOut && fm.modes.bossAllOut() >= 1;
    find("img_quanli")->setVisible(allOut);
    buildPets();
    // In both cases autoBtn has been hidden above, so its corner is free for the end button.
    if (isReplay() || isGuide()) {
        auto* breakBtn = find("breakBtn");
        breakBtn->setVisible(true);
        // The end takes the auto button's place, in its corner.
        standInPlaceOf(*breakBtn, *find("autoBtn"));
    }
    find("Btn_stop")->setVisible(fm.isNeedPause());
    find("btn_fastforward")->setVisible(fm.isNeedQuickEnd());
    const bool northCave = fightType() == 16;
    find("Panel_Content")->setVisible(northCave);
    if (northCave) {
        // Filled in at once, because the timer's first refresh is a full kConditionTickMs away.
        showConditionInfo();
        conditionsTimer_ =
            addTimer(kConditionTickMs, Timers::kForever, nullptr, [this](double) { showConditionInfo(); });
    }
    CreateSkillNamePanel();
    // Comes last: from here the rules may call in, and they must find the icons, pet bars and
    // banner built.
    fm.setControls(this);
}

void FightUiLayer::registerEvents() {
    onClick("breakBtn", [this] { breakClickHandle(); });
    onClick("Btn_stop", [this] { stopClickHandle(); });
    onClick("btn_fastforward", [this] { quickEndClickHandle(); });
    onClick("speedBtn", [this] { speedBtnClickHandle(); });
    onClick("autoBtn", [this] { autoBtnClickHandle(); });
    // These two buttons have handlers in a skill show only; OnSkillShowEnd brings them into view.
    if (isSkillShow()) {
        onClick("replayBtn", [this] { replaySkillShow(); });
        onClick("returnBtn", [this] { fights().LeaveFight(); });
    }
    listen(model::MainPlayer::RE_CONNECT_COMPLETE, [this] { fights().OnReConnect(); });
}

// Until this is called showPause is empty, so the stop button just logs a warning, and queued
// skills' heads have no starting point on the battlefield.
void FightUiLayer::attach(FightScene& scene) {
    // The scene owns these controls: it outlives them.
    scene_ = &scene;
    showPause = [&scene] { scene.showPause(); };
}

// What works on the widgets is stopped first, and roleIcon_, which holds plain pointers to them,
// is emptied before the base class removes the UI.
void FightUiLayer::removeUI() {
    if (banner_) banner_->stop();
    removeEvents();
    angerTimer_ = orderTimer_ = conditionsTimer_ = 0;
    if (orderStrip_) orderStrip_->clear();
    roleIcon_.clear();
    BaseLayer::removeUI();
    // A second removal must not clean the fight again, since by then the manager may hold another
    // one.
    if (!cleaned_) {
        cleaned_ = true;
        // Unregisters this layer only if it is still the current one, so controls that took over
        // stay registered. It precedes CleanFight, so the cleanup no longer reaches this layer
        // through the manager.
        if (fights().controls() == this) fights().setControls(nullptr);
        fights().CleanFight();
    }
}

void FightUiLayer::refreshSpeedButton() {
    const double speed = fights().fightSpeed;
    // Any speed other than kSpeed0 and kSpeed1 shows the third picture.
    const std::size_t index = speed == kSpeed0 ? 0 : speed == kSpeed1 ? 1 : 2;
    find<QKButton>("speedBtn")->setTextureNormal(std::string(kSpeedPictures[index]));
}

void FightUiLayer::refreshAutoButton() {
    const auto& fm = fights();
    // The suffix combines with the on/off picture, giving four files: auto fight on with a custom
    // skill set loads ui_new/fight/autobtn_h_zdy.png.
    const bool custom = fm.battleCustomSkill && fm.battleCustomSkill->atkInfo;
    std::string picture = fm.isAutoFight ? "ui_new/fight/autobtn_h" : "ui_new/fight/autobtn";
    if (custom) picture += "_zdy";
    picture += ".png";
    auto* button = find<QKButton>("autoBtn");
    button->setTextureNormal(picture);
    // The pressed picture is set too, or a press would flash the previous state.
    button->setTexturePressed(picture);
}

void FightUiLayer::buildPets() {
    const char* names[] = {"img_mypet", "img_armypet"};
    // Pets count from 1 in the grid, while names and petBars_ count from 0.
    for (int k = 1; k <= 2; ++k) {
        auto* frame = find<QKImage>(names[k - 1]);
        FightRole* pet = roles() ? roles()->GetPetByIndex(k) : nullptr;
        frame->setVisible(pet != nullptr);
        if (pet) {
            if (auto* back = childByPath<QKImage>(*frame, "icon_pet"))
                back->setTexture("ui_new/fight/roleBg" + std::to_string(pet->quality) + ".png");
            // A pet without a table row, or without an icon for its quality, keeps the face the
            // layout gave it.
            if (pet->petRow)
                if (auto icon = pet->petRow->getIconPath(pet->quality))
                    if (auto* face = childByPath<QKImage>(*frame, "img_peticon")) face->setTexture(*icon);
        }
        // Set up even for a hidden frame, so both entries of petBars_ point to a bar once this
        // returns; a layout without one throws.
        auto* bar = childByPath<QKLoadingBar>(*frame, "loadingBar");
        if (!bar) throw MissingWidget("layout " + layoutPath() + ": a pet icon lacks its loadingBar");
        bar->setDirection(QKLOADINGBAR_CIRCLE_RIGHT);
        bar->setPercent(0);
        bar->setVisible(true);
        petBars_[std::size_t(k - 1)] = bar;
    }
}

void FightUiLayer::CreateSkillNamePanel() { banner_.emplace(*ui(), scope()); }

// What the rules and the playback tell the controls.

void FightUiLayer::SetCurrRoundNum(int round) {
    auto& fm = fights();
    // Capped at the fight's limit: round 31 of 30 is stored and shown as 30.
    fm.nCurrRoundNum = std::min(round, fm.maxRoundNum);
    if (roundNumber_)
        roundNumber_->setText(
            data::stringUtils::format(data::text("fight_round"), fm.nCurrRoundNum, fm.maxRoundNum).value_or(""));
}

void FightUiLayer::ShowSkillName(const std::string& name, FightRole& /*caster*/) {
    if (banner_) banner_->show(name);
}

// The bar wears the lost or gain picture while the matching effect plays, and the effect's end
// puts the plain one back. kind serves twice: 1 picks the lost picture, any other value the gain
// one, and it is also the animation's index.
void FightUiLayer::AddAngerEffect(int kind) {
    auto* bg = findOptional("angerBarBg");
    if (!bg || !angerBar_) return;
    angerBar_->setTexture(std::string(kind == 1 ? kAngerLostPicture : kAngerGainPicture));
    // The effect may end after the layer is gone, so the scope's weak handle is tested before this
    // is touched.
    auto restore = [alive = scope().weak(), this] {
        if (!alive.expired() && angerBar_) angerBar_->setTexture(std::string(kAngerPicture));
    };
    kit::EffectPlayer::play(*bg, "effect/angereff",
                            {.at = {450, 0}, .z = kEffectZ, .loop = false, .index = kind, .onEnd = restore});
}

void FightUiLayer::PlayFightEndEffect() {
    // The tagged child is the record that the effect was started: while it exists, further calls
    // do nothing.
    if (ui()->getChildByTag(kEndEffectTag)) return;
    const auto size = ui()->getSize();
    QKWidget* effect = kit::EffectPlayer::play(*ui(), "effect/fightend",
                                               {.at = {size.width / 2, size.height / 2}, .z = kEffectZ, .loop = false});
    if (!effect) {  // once per fight, shown or not
        auto marker = QKWidget::create();
        ui()->addChild(marker, kEffectZ);
        effect = marker.get();
    }
    effect->setTag(kEndEffectTag);
}

void FightUiLayer::PlayOverTimeEffect(std::function<void()> done) {
    const auto size = ui()->getSize();
    // A missing animation ends the fight at once rather than leaving it stuck on the battlefield.
    kit::EffectPlayer::play(*ui(), "effect/fightchaoshi",
                            {.at = {size.width / 2, size.height / 2},
                             .z = kEffectZ,
                             .loop = false,
                             .onEnd = [alive = scope().weak(), done = std::move(done)] {
                                 // If the layer has gone meanwhile, done is dropped and not
                                 // called.
                                 if (!alive.expired() && done) done();
                             }});
}

void FightUiLayer::OnSkillShowEnd() {
    find("replayBtn")->setVisible(true);
    find("returnBtn")->setVisible(true);
}

// Stretched over the whole layer from its lower left corner and made touchable, so it takes the
// touches meant for the controls beneath it.
void FightUiLayer::CoverForGuideEnd() {
    auto cover = QKImage::create("bg/loading.png");
    cover->setScale9Enabled(true);
    cover->setAnchorPoint({0, 0});
    cover->setSize(getSize());
    cover->setTouchEnabled(true);
    addChild(cover, kBannerZ + 1);
}

// Buttons.

void FightUiLayer::breakClickHandle() {
    fights().BreakFight();
    // Hidden after the first tap, so the end is not requested twice through it.
    find("breakBtn")->setVisible(false);
}

void FightUiLayer::stopClickHandle() {
    // Without a pause panel nothing could resume the fight: pause only when the scene shows one.
    if (!showPause) {
        logWarning("fight: no pause panel to show");
        return;
    }
    the<Director>().pause();
    showPause();
}

void FightUiLayer::quickEndClickHandle() { fights().setTiaoGuo(); }

void FightUiLayer::speedBtnClickHandle() {
    // The fighters' animation rate follows through the display (OnFightSpeedChange).
    fights().SwitchDoubleSpeed();
    refreshSpeedButton();
}

void FightUiLayer::autoBtnClickHandle() {
    auto& fm = fights();
    const double vipGate = data::ConstantData().getValue("Mission.AutomaticBattle.VIPLevel");
    const double levelGate = data::ConstantData().getValue("Mission.AutomaticBattle.Level");
    const int vip = fm.modes.vipLevel ? fm.modes.vipLevel() : 0;
    const int level = fm.modes.playerLevel ? fm.modes.playerLevel() : 0;
    // Either gate alone opens auto fight. With gates of, say, VIP 2 and level 30, a VIP 0 player
    // at level 30 passes, while VIP 1 at level 29 gets the message. A missing hook counts as 0.
    if (vip < vipGate && level < levelGate) {
        toastMessage(
            data::stringUtils::format(data::text("fight_FightUiLayer_auto_open"), vipGate, levelGate).value_or(""));
        return;
    }
    fm.SwitchAutoFight();
    refreshAutoButton();
}

void FightUiLayer::replaySkillShow() {
    if (FightRoleManager* grid = roles()) grid->RemoveFirstSummoned();
    fights().ReplaySkillShow();
    find("replayBtn")->setVisible(false);
}

// The attack-order strip.

engine::Vec2 FightUiLayer::GetIconPos(int k) const {
    const auto* bg = findOptional("roleListBg");
    if (!bg) return {0, 0};
    // The band's position is relative to its parent, but the heads are children of this layer, so
    // it goes through world space into the layer's own.
    const auto world = bg->getParent()->convertToWorldSpace(bg->getPosition());
    return orderIconPos(k, convertToNodeSpace(world));
}

// No value when the layer is not attached, the scene has no role layer or the fighter has no
// figure. The height is added after the conversion, so it is measured in this layer's units
// whatever the battlefield's scale.
std::optional<engine::Vec2> FightUiLayer::skillHeadStart(const FightRole& role) const {
    if (!scene_ || !scene_->roleLayer) return std::nullopt;
    const FighterView* figure = scene_->roleLayer->viewOf(&role);
    if (!figure) return std::nullopt;
    const auto at = convertToNodeSpace(scene_->roleLayer->convertToWorldSpace(figure->getPosition()));
    return engine::Vec2{at.x, at.y + kSkillStartAbove};
}

// The entry must have a fighter, as it is dereferenced at once; UpdateOrderIcon hands out this
// builder for such entries only. The frame is already a child of this layer when it is returned.
std::shared_ptr<QKImage> FightUiLayer::CreateAttackIcon(const FightAttackOrderEntry& entry) {
    const FightRole& role = *entry.fightRole;
    auto frame = QKImage::create(role.side() ? "ui_new/fight/enemyhead.png" : "ui_new/fight/head.png");
    const auto size = frame->getSize();
    // The NPC row wins over the role row; with neither, or an empty path, the frame stays without
    // a face.
    std::string head;
    if (role.npcRow)
        head = role.npcRow->getHeadPath();
    else if (role.roleRow)
        head = role.roleRow->getHeadPath();
    if (!head.empty()) {
        auto face = QKImage::create(head);
        face->setScale(0.5f);
        face->setPosition({size.width / 2, size.height / 2 - 5});
        frame->addChild(face);
    }
    // A manual action's badge takes precedence if an entry carries both marks.
    const char* badge = entry.bManualAction        ? "ui_new/fight/skillicon.png"
                        : entry.bAngerManualAction ? "ui_new/fight/icon_te.png"
                                                   : nullptr;
    if (badge) {
        auto mark = QKImage::create(badge);
        mark->setPosition({size.width / 2, size.height / 2 + 30});
        frame->addChild(mark);
    }
    addChild(frame, int(kAttackIconZ));
    return frame;
}

void FightUiLayer::UpdateOrderIcon() {
    FightRoundManager* rounds = fights().getFightRoundMgr();
    // Round index 0 means no round has begun, so the band stays hidden and the tick tries again
    // later.
    if (!rounds || rounds->nCurrRoundIndex == 0 || !orderStrip_) return;
    find("roleListBg")->setVisible(true);
    std::vector<OrderStrip::Entry> strip;
    for (const auto& entry : rounds->GetAttackOrder()) {
        OrderStrip::Entry e;
        // An entry without a fighter is still pushed, blank, so that positions in the strip keep
        // matching the attack order.
        if (entry.fightRole) {
            // An icon is known by its fighter, its trigger and its two queue marks.
            e.key = std::to_string(reinterpret_cast<std::uintptr_t>(entry.fightRole)) + "/" +
                    std::to_string(entry.triggerType) + "/" + std::to_string(entry.bManualAction) + "/" +
                    std::to_string(entry.bAngerManualAction);
            // The marks are part of the key, so a fighter's ordinary turn (ending in /0/0) and its
            // queued manual skill (ending in /1/0) are different icons, and the queued one gets
            // its own head and badge.
            e.slot = entry.fightRole->pos();
            // A queued skill's head rises from its fighter, so that it is seen to cut in.
            if (entry.bManualAction || entry.bAngerManualAction) e.from = skillHeadStart(*entry.fightRole);
            // Captures a copy of the entry, because the strip may build the head after this loop's
            // reference is gone.
            e.make = [this, entry] { return CreateAttackIcon(entry); };
        }
        strip.push_back(std::move(e));
    }
    orderStrip_->update(strip);
}

std::vector<std::optional<int>> FightUiLayer::orderSlots() const {
    // Without a strip the answer is kOrderPlaces empty places, not an empty list.
    return orderStrip_ ? orderStrip_->slots() : std::vector<std::optional<int>>(std::size_t(kOrderPlaces));
}

// The north cave's conditions.

void FightUiLayer::showConditionInfo() {
    auto& fm = fights();
    // A mode without the hook gives no options, which hides both rows below.
    const std::vector<int> options = fm.modes.northFloorOptions ? fm.modes.northFloorOptions() : std::vector<int>{};
    FightConditionState state;
    state.currentRound = fm.nCurrRoundNum;
    state.manualActionNum = fm.manualActionNum;
    // The state lives for this call only, so its callback can hold the plain grid pointer. Without
    // a grid the live count and the callback keep their defaults.
    if (FightRoleManager* grid = roles()) {
        state.liveOwnHeroes = grid->GetAllLiveRole(false).length();
        state.allAbove = [grid](double percent) { return grid->isAllHpPercent(false, percent); };
    }
    // r counts rows on screen and i the options, so a skipped option leaves no gap: if the first
    // has isshow 0, the second is written into img_di1 and img_di2 is hidden.
    int r = 1;
    for (std::size_t i = 0; i < 2 && i < options.size(); ++i) {
        const data::BattleLimitedRow* row = data::BattleLimitedData().objectByID(options[i]);
        if (!row || row->isshow == 0) continue;
        auto* line = find("img_di" + std::to_string(r));
        line->setVisible(true);
        auto* text = childByPath<QKLabel>(*line, "txt_neirong");
        auto* mark = childByPath<QKImage>(*line, "img_gantan");
        if (!text || !mark) throw MissingWidget("layout " + layoutPath() + ": a condition row lacks its text or mark");
        // A long condition shrinks, and past that narrows, to read whole between the row's start and its mark.
        const float markLeft = mark->getPositionX() - mark->getContentSize().width * mark->getAnchorPoint().x;
        // For example, a mark at x 200, 20 wide and anchored at 0.5, begins at 190; a text at x 10
        // then has 190 - 10 - 4 = 176 to fit into.
        kit::fitText(*text, row->getDescribe().value_or(""),
                     {.width = markLeft - text->getPositionX() - kConditionMarkGap,
                      .size = kConditionTextSize,
                      .smallest = kConditionTextSmallest,
                      .narrow = true});
        // Rows are reused on each tick, so the old mark is cleared first. It returns only when the
        // condition does not hold: isshow 1 uses the warning picture, 2 the broken one, and any
        // other nonzero value shows the text without a mark.
        mark->setVisible(false);
        if (row->isshow == 1 || row->isshow == 2) {
            mark->setTexture(std::string(row->isshow == 1 ? kCondWarnPicture : kCondBrokenPicture));
            mark->setVisible(!conditionHolds(*row, state));
        }
        ++r;
    }
    // Hides the rows this pass did not fill, including those an earlier pass had shown.
    for (; r <= 2; ++r) find("img_di" + std::to_string(r))->setVisible(false);
}

}  // namespace nf::fight
