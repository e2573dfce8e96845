#include "game/features/fight/FightResultLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/AudioPlayer.h"
#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameConfig.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/FightGuideTables.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/fight/FightResultRules.h"
#include "game/features/fight/FightResultScene.h"
#include "game/features/mall/MallManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/town/HomeScene.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKScrollView.h"

namespace nf::fight {

namespace {

ScreenRegistration<FightResultLayer> fightResultLayerRegistration{std::string(FightResultLayer::kPath)};

constexpr float kResultFps = 1.5f, kShake = 8, kResultHigh = 0.84f;
constexpr double kSlideSeconds = 0.3, kTowerPanelMs = 10;
constexpr int kHeroPanels = 5;
// A reward frame's half width, the margin of a short strip's ground round its frames, and the narrowest ground.
constexpr float kRewardHalf = 41, kStripMargin = 40, kStripNarrowest = 320;

bool among(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

template <class T>
T& child(QKWidget& parent, std::string_view path) {
    T* found = childByPath<T>(parent, path);
    if (!found) throw MissingWidget("layout fight.FightResultLayer: no \"" + std::string(path) + "\" in a panel");
    return *found;
}

Random& looks() {
    if (auto* shared = Game::current().find<LooksRandom>()) return *shared;
    static thread_local Random fallback(1);
    return fallback;
}

}  // namespace

FightResultLayer::FightResultLayer() : BaseLayer(std::string(kLayout)) { setClassName("FightResultLayer"); }
FightResultLayer::~FightResultLayer() = default;

FightManager& FightResultLayer::fights() const { return the<FightManager>(); }

// Fight types that keep the reward panel quiet: no team bar and no bar animation.
bool FightResultLayer::isSilentType() const { return among(fightType_, {3, 5, 9, 12, 16}); }

void FightResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& fm = fights();
    fightType_ = fm.description() ? fm.description()->fighttype : 0;
    result_ = fm.fightResultInfo.value_or(FightResultInfo{});
    buttons_ = ResultButtons(find("replayBtn"), find("leaveBtn"), find("panel_shtj"));
    buttons_.hide();
    // The ways to grow wear the town's buttons and open from the same levels: one shut in the town stays hidden here.
    const int level = fm.modes.playerLevel ? fm.modes.playerLevel() : 0;
    std::vector<QKWidget*> ways;
    for (const char* name : {"roleBtn", "equipBtn", "mallBtn"}) {
        QKWidget* way = find(name);
        way->setVisible(false);
        const auto rows = data::MenuBtnOpenData().filter([name](const auto& row) { return row.btnName == name; });
        if (!rows.empty() && level >= rows.front()->level) ways.push_back(way);
    }
    buttons_.addWays(ways);
    for (int i = 1; i <= kHeroPanels; ++i) heroHomes_.push_back(find("roleImg" + std::to_string(i))->getPositionX());
    find("rewardPanel")->setVisible(false);
    auto* area = find("panel_huadong");
    auto* cell = find("panel_huadong.itemImg1");
    template_ = std::static_pointer_cast<QKWidget>(cell->shared());
    cell->removeFromParent();
    auto scroll = QKScrollView::create();
    scroll->setDirection(ScrollDirection::Horizontal);
    scroll->setBounceEnabled(true);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition({0, 0});
    scroll->setSize(area->getSize());
    scroll->setInnerContainerSize(area->getSize());
    area->addChild(scroll);
    scroll_ = scroll.get();
    find("panel_1")->setVisible(false);
    if (fightType_ == 1) refreshReward();
    find("failPanel")->setVisible(false);
    find("teamExpBg")->setVisible(false);  // it comes with the panels, filled, for the fights that bring it
    if (fightType_ == 5) {
        climbStarsBefore_ = askFeature<tower::ClimbManager>(
            0, [this](tower::ClimbManager& climb) { return climb.getClimbStarInfo(result_.climblev.value_or(0)); });
    }
    PlaySoundEffect();
    PlayResultEffect();
    typeActionsAtCreation();
    // One-key play stops on a lost fight; a won tower fight steps on at once, others after their last star.
    if (!victory()) {
        if (auto* missions = Game::current().find<campaign::MissionManager>()) missions->stopTrustOnekey();
    } else if (fightType_ == 5) {
        addTimer(0, 1, [this](double) { showTrustOverlay(); });  // once the screen is on its scene
    }
}

void FightResultLayer::showTrustOverlay() {
    if (auto* missions = Game::current().find<campaign::MissionManager>()) missions->checkTrustOnekeyLayer(this, true);
}

void FightResultLayer::registerEvents() {
    auto& fm = fights();
    ui()->setTouchEnabled(true);
    // A tap brings the rewards early, and the experience to where it ends: the levels shown are the ones the heroes
    // and the team now have, beside the buttons that those levels open.
    onClick(*ui(), [this] {
        finishExpAnimation();
        ShowRewardPanel();
    });
    onClick("replayBtn", [&fm] { fm.ReplayFight(); });
    onClick("btn_shtj", [&fm] { fm.openHurtCount(); });
    onClick("leaveBtn", [this] { leaveBtnHandle(); });
    onClick("roleBtn", [&fm] {
        fm.LeaveFight();
        openFeature<model::CardRoleManager>("heroes", [](model::CardRoleManager& heroes) { heroes.openRoleList(); });
    });
    onClick("equipBtn", [&fm] {
        fm.LeaveFight();
        openFeature<model::EquipmentManager>("smithy", [](model::EquipmentManager& m) { m.OpenSmithyMainLaye(); });
    });
    onClick("mallBtn", [&fm] {
        fm.LeaveFight();
        openFeature<mall::MallManager>("mall", [](mall::MallManager& mall) { mall.openMallLayer(); });
    });
    ADD_KEYBOARD_CLOSE_LISTENER(*this, *ui());
}

void FightResultLayer::leaveBtnHandle() {
    if (fights().isHasSecondFight() && travelLeave()) return;
    fights().LeaveFight();
}

// The announcement.

void FightResultLayer::PlaySoundEffect() { playResultSound(victory()); }

namespace {
/// The announcement plays once and stays on its last frame, over the panels' top.
void announce(QKWidget& root, std::string_view effect, int index, float fpsFactor) {
    const auto size = root.getSize();
    const engine::Vec2 at{size.width / 2, size.height * kResultHigh};
    if (auto* played =
            kit::EffectPlayer::play(root, effect, {.at = at, .z = 10, .index = index, .fpsFactor = fpsFactor}))
        played->playByIndex(index, -1, -1, 0);
}
}  // namespace

void FightResultLayer::PlayResultEffect() {
    if (!victory()) {
        announce(*ui(), "effect/fightfail", 0, kResultFps);
    } else if (fightType_ == 5) {
        // The tower counts its stars in its own animation, without shakes; the panels follow at once.
        announce(*ui(), "effect/ClimbWin", getClimbEffectIndex(), 1);
        addTimer(kTowerPanelMs, 1, [this](double) { ShowExpPanel(); });
        return;
    } else {
        announce(*ui(), fightType_ == 16 ? "effect/northClimbWin" : "effect/fightwin",
                 resultEffectIndex(result_.result), kResultFps);
    }
    // A missing animation still lets the stars shake and the panels come: the screen never waits on a picture.
    const std::vector<double> shakes = starShakeTimes(result_.result);
    for (std::size_t i = 0; i < shakes.size(); ++i) {
        const bool last = i + 1 == shakes.size();
        addTimer(shakes[i], 1, [this, last](double) {
            if (auto* scene = runningResultScene()) {
                if (last)
                    scene->LastStarShake(kShake, kShake);
                else
                    scene->StarShake(kShake, kShake);
            }
        });
    }
    if (shakes.empty() && victory()) addTimer(kPanelMs, 1, [this](double) { showTrustOverlay(); });
    addTimer(kPanelMs, 1, [this](double) { ShowExpPanel(); });
}

// The panels.

void FightResultLayer::ShowExpPanel() {
    const bool advice = !victory() && !among(fightType_, {3, 5, 34});
    auto* reward = find("rewardPanel");
    auto* fail = find("failPanel");
    QKWidget* chosen = advice ? fail : reward;
    chosenPanel_ = chosen;
    reward->setVisible(!advice);
    fail->setVisible(advice);
    if (advice) RefreshFailTip();
    find("rewardPanel.rankBgImg")->setVisible(false);
    find("rewardPanel.Panel_ClimbResult2")->setVisible(false);
    if (!typeAdditionsInPanel(*chosen)) return;
    // The rewards are filled once: a tap may have shown them already, and then they stay.
    if (!rewardsShown_) find("itemRewardBg")->setVisible(false);
    if (victory() && fightType_ == 9)
        ShowRoleHp();
    else
        ShowRoleExp();
    ShowTeamExp();
    if (rewardsShown_) finishExpAnimation();  // a tap before the panel came: it comes with the final levels
    placeRewardStrip();                       // rewards a tap brought before the panel came
    const engine::Vec2 home = chosen->getPosition();
    chosen->setPosition({ui()->getSize().width, home.y});
    std::weak_ptr<engine::Node> alive = shared();
    chosen->runAction(
        engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kSlideSeconds, home)),
                                 engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this, alive] {
                                     if (alive.expired()) return;
                                     if (isSilentType()) {
                                         ShowRewardPanel();
                                         typeAdditionsAfterSlide();
                                     } else if (!victory()) {
                                         ShowRewardPanel();
                                     } else {
                                         startExpAnimation();
                                     }
                                 }))));
}

void FightResultLayer::ShowRoleExp() {
    for (int i = 1; i <= kHeroPanels; ++i) find("roleImg" + std::to_string(i))->setVisible(false);
    const auto& modes = fights().modes;
    int i = 1;
    for (const FightExpInfo& exp : result_.explist) {
        if (i > kHeroPanels) break;
        const auto hero = modes.ownHero ? modes.ownHero(exp.typeid_) : std::nullopt;
        if (!hero) break;
        QKWidget& panel = *find("roleImg" + std::to_string(i));
        panel.setVisible(true);
        child<QKImage>(panel, "qualityImg").setTexture(data::GetColorIconByQuality_82(hero->quality));
        auto& icon = child<QKImage>(panel, "iconImg");
        icon.setTexture(hero->icon);
        icon.setFlipX(true);
        child<QKLabel>(panel, "levelLabel").setText("lv." + std::to_string(exp.oldLev));
        child<QKLabel>(panel, "expLabel")
            .setText(data::stringUtils::format(data::text("common_exp_add"), exp.addExp).value_or(""));
        const ExpBar bar = expBar(
            exp, [](int level) { return data::LevelData().getMaxRoleExp(level); }, true);
        auto& loading = child<QKLoadingBar>(panel, "expBar");
        loading.setPercent(float(bar.start));
        expRows_.push_back(
            {&panel, &loading, &child<QKLabel>(panel, "levelLabel"), exp, exp.oldLev, bar.end, bar.step, true});
        ++i;
    }
    centreHeroRow();
}

void FightResultLayer::centreHeroRow() {
    int shown = 0;
    while (shown < kHeroPanels && find("roleImg" + std::to_string(shown + 1))->isVisible()) ++shown;
    const float step = heroHomes_[1] - heroHomes_[0];
    const float shift = kit::centredStripShift(shown, kHeroPanels, step);
    for (int i = 0; i < kHeroPanels; ++i)
        find("roleImg" + std::to_string(i + 1))->setPositionX(heroHomes_[std::size_t(i)] + shift);
}

void FightResultLayer::ShowTeamExp() {
    auto* bg = find("teamExpBg");
    if (isSilentType() || !result_.teamexp) {
        bg->setVisible(false);
        return;
    }
    bg->setVisible(true);
    const FightExpInfo& exp = *result_.teamexp;
    auto* level = find<QKLabel>("teamLevLabel");
    level->setText(std::to_string(exp.oldLev));
    find<QKLabel>("teamExpLabel")
        ->setText(data::stringUtils::format(data::text("common_exp_add"), exp.addExp).value_or(""));
    const ExpBar bar = expBar(
        exp, [](int l) { return data::LevelData().getMaxPlayerExp(l); }, false);
    auto* loading = find<QKLoadingBar>("teamExpBar");
    loading->setPercent(float(bar.start));
    expRows_.push_back({bg, loading, level, exp, exp.oldLev, bar.end, 1, false});
}

void FightResultLayer::startExpAnimation() {
    if (expTimer_) return;
    expTimer_ = addTimer(kExpTickMs, Timers::kForever, nullptr, [this](double) { UpdateExpPercent(); });
}

std::vector<FightResultLayer::ExpRow>::iterator FightResultLayer::teamRow() {
    return std::find_if(expRows_.begin(), expRows_.end(),
                        [](const ExpRow& row) { return !row.hero && row.panel->isVisible(); });
}

std::pair<int, int> FightResultLayer::finalLevel(const ExpRow& row) {
    // A hero does not stand above his team: while the team's bar is shown, none ends past the team's final level
    // (his bar full there).
    const auto team = teamRow();
    const bool capped = row.hero && team != expRows_.end();
    const int last = capped ? std::max(row.exp.oldLev, std::min(row.exp.currLev, team->exp.currLev)) : row.exp.currLev;
    return {last, last < row.exp.currLev ? 100 : row.nEndPercent};
}

void FightResultLayer::finishExpAnimation() {
    for (ExpRow& row : expRows_) {
        if (!row.panel->isVisible()) continue;
        const auto [last, end] = finalLevel(row);
        auto* bar = static_cast<QKLoadingBar*>(row.bar);
        if (row.currShowLev >= last && end <= bar->getPercent()) continue;
        if (row.hero && last > row.currShowLev) PlayUplevEffect(*row.panel, true);
        row.currShowLev = std::max(row.currShowLev, last);
        static_cast<QKLabel*>(row.levelLabel)
            ->setText(row.hero ? "lv." + std::to_string(row.currShowLev) : std::to_string(row.currShowLev));
        bar->setPercent(float(end));
    }
    if (!expTimer_) return;
    the<Director>().timers().remove(expTimer_);
    expTimer_ = 0;
}

void FightResultLayer::UpdateExpPercent() {
    // While the team's bar is shown, no hero's count passes the level it shows.
    const auto team = teamRow();
    bool allDone = true;
    for (ExpRow& row : expRows_) {
        if (!row.panel->isVisible()) continue;
        auto* bar = static_cast<QKLoadingBar*>(row.bar);
        float percent = bar->getPercent();
        const bool capped = row.hero && team != expRows_.end();
        const auto [last, end] = finalLevel(row);
        if (row.currShowLev >= last && end <= percent) continue;
        allDone = false;
        if (percent >= 100) {
            if (capped && row.currShowLev >= team->currShowLev) continue;  // full, until the team rises
            ++row.currShowLev;
            if (row.hero) PlayUplevEffect(*row.panel, row.currShowLev == last);
            percent = 0;
            auto* label = static_cast<QKLabel*>(row.levelLabel);
            label->setText(row.hero ? "lv." + std::to_string(row.currShowLev) : std::to_string(row.currShowLev));
        }
        // A whole step, also past the mark on the final level: the bar is done once it stands at or beyond it.
        percent += float(row.addPercentOneTime);
        bar->setPercent(std::min(percent, 100.0f));
    }
    if (!allDone) return;
    the<Director>().timers().remove(expTimer_);
    expTimer_ = 0;
    ShowRewardPanel();
}

void FightResultLayer::PlayUplevEffect(QKWidget& panel, bool stays) {
    kit::EffectPlayer::stop(panel, "effect_fightlevel");
    if (stays) {
        if (auto* effect = kit::EffectPlayer::play(panel, "effect/fightlevel", {.at = {-5, -10}, .z = 5, .loop = true}))
            effect->playByIndex(0, -1, -1, 0);  // once, then it rests on its last frame
        return;
    }
    kit::EffectPlayer::play(panel, "effect/fightlevel", {.at = {-5, -10}, .z = 5, .loop = false});
}

// Rewards.

std::shared_ptr<QKWidget> FightResultLayer::newRewardCell() {
    auto cell = template_->clone();
    cell->setPosition({(float(rewardIndex_) - 1) * kRewardStep + kRewardX, kRewardY});
    scroll_->getInnerContainer()->addChild(cell);
    ++rewardIndex_;
    return cell;
}

int FightResultLayer::ShowRewardRes() {
    rewardIndex_ = 1;
    for (const FightDropInfo& drop : result_.reslist) {
        auto cell = newRewardCell();
        showCurrencyCell(*this, *cell, drop, fights().modes);
        cells_.push_back(cell.get());
    }
    return int(result_.reslist.size());
}

int FightResultLayer::ShowRewardItem() {
    for (const FightDropInfo& drop : result_.itemlist) {
        auto cell = newRewardCell();
        showItemCell(*this, *cell, drop, fights().modes);
        cells_.push_back(cell.get());
    }
    return int(result_.itemlist.size());
}

void FightResultLayer::scrollViewRefreshUI() {
    // The strip scrolls over every reward placed (the inner area grows with them).
    const auto area = scroll_->getSize();
    const float used = (float(rewardIndex_) - 1) * kRewardStep + kRewardX;
    scroll_->setInnerContainerSize({std::max(area.width, used), area.height});
}

void FightResultLayer::ShowRewardPanel() {
    if (rewardsShown_) return;
    rewardsShown_ = true;
    const int currencies = ShowRewardRes();
    const int items = ShowRewardItem();
    scrollViewRefreshUI();
    if (items > 0) playItemHighlight({cells_.begin() + currencies, cells_.end()});
    const bool always = fightType_ == 11 || (victory() && fightType_ == 12);
    find("itemRewardBg")->setVisible(currencies + items > 0 || always);
    placeRewardStrip();
    ShowButton(true);
    if (fightType_ == 18) find("replayBtn")->setVisible(false);
}

bool FightResultLayer::middleShowsNothing() const {
    if (chosenPanel_ != find("rewardPanel")) return false;
    for (int i = 1; i <= kHeroPanels; ++i)
        if (find("roleImg" + std::to_string(i))->isVisible()) return false;
    for (const char* part : {"teamExpBg", "bloodLabel", "rewardPanel.rankBgImg", "rewardPanel.zhenbashaiBg",
                             "rewardPanel.Panel_ClimbResult2", "rewardPanel.Panel_ClimbResult"})
        if (find(part)->isVisible()) return false;
    return true;
}

// Most fights but the campaign's bring neither heroes' nor team experience: their win would be the stars over an
// empty middle and a long strip holding a reward or two. Such a strip rises into the middle, its ground no wider
// than its rewards need, all centred under the stars.
void FightResultLayer::placeRewardStrip() {
    if (!rewardsShown_ || !chosenPanel_ || stripPlaced_) return;
    stripPlaced_ = true;
    if (!middleShowsNothing()) return;
    auto* ground = find("itemRewardBg");
    auto* area = find("panel_huadong");
    const float middle = chosenPanel_->getBoundingBox().minY() + chosenPanel_->getSize().height / 2;
    const float rise = middle - ground->getPositionY();
    const float centre = ground->getPositionX();
    const float frames =
        (float(rewardIndex_) - 2) * kRewardStep + 2 * kRewardHalf;  // first frame's left to last's right
    const float left = kRewardX - kRewardHalf;
    if (rewardIndex_ > 1 && frames + 2 * left < area->getSize().width) {
        const Size inner{frames + 2 * left, area->getSize().height};
        area->setSize(inner);
        scroll_->setSize(inner);
        scroll_->setInnerContainerSize(inner);
        area->setPositionX(centre - inner.width / 2);
        ground->setSize({std::max(kStripNarrowest, frames + 2 * kStripMargin), ground->getSize().height});
    } else if (rewardIndex_ <= 1) {
        ground->setSize({kStripNarrowest, ground->getSize().height});
    }
    ground->setPositionY(ground->getPositionY() + rise);
    area->setPositionY(area->getPositionY() + rise);
}

void FightResultLayer::ShowButton(bool show) {
    if (!show) return buttons_.hide();
    buttons_.reveal(fightType_ != 26 && fightType_ != 30);
}

// Advice after a defeat.

void FightResultLayer::RefreshFailTip() {
    // The cave's defeat shows its conditions on this panel in place of advice: the cards stand aside for them.
    if (fightType_ == 5 || fightType_ == 16) {
        for (const char* card : {"bg_zhiying1", "bg_zhiying2"}) find(card)->setVisible(false);
        return;
    }
    const auto& modes = fights().modes;
    const int level = modes.playerLevel ? modes.playerLevel() : 0;
    const auto [first, second] = failAdvice(data::FightFailGuide().getGuildeListByLevel(level), looks());
    const data::FightFailGuideRow* rows[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        QKWidget& panel = *find("bg_zhiying" + std::to_string(i + 1));
        if (!rows[i]) {
            panel.setVisible(false);
            if (i == 0) find("bg_zhiying2")->setVisible(false);
            return;
        }
        fillAdvice(panel, *rows[i]);
    }
}

void FightResultLayer::fillAdvice(QKWidget& panel, const data::FightFailGuideRow& row) {
    panel.setVisible(true);
    child<QKLabel>(panel, "txt_biaoti").setText(row.title);
    child<QKImage>(panel, "Img_tishi").setTexture(row.img);
    child<QKLabel>(panel, "txt_des").setText(row.desc);
    const int jump = row.layer_type;
    onClick(
        panel,
        [jump] {
            if (auto* missions = Game::current().find<campaign::MissionManager>())
                missions->quickPassToGetFGoods(std::nullopt, std::nullopt);
            // The fight is over: the controller forgets it as leaving does, so that nothing of it (an interrupt
            // flag, a pending end) reaches the next fight.
            auto& fm = the<FightManager>();
            fm.Reset();
            if (fm.modes.clearBossAllOut) fm.modes.clearBossAllOut();
            auto& alerts = the<AlertManager>();
            alerts.Force_Scene_Callback = [jump] {
                if (auto* home = dynamic_cast<town::HomeScene*>(currentScene())) home->gotoLayerByType(jump);
            };
            alerts.changeScene(std::string(SceneType::HOME), {}, QKSceneChangeType_PopBack);
        },
        nullptr);
}

}  // namespace nf::fight
