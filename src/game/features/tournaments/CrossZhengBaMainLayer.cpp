// The ladder's hub pane, its hall and the line-up against one challenger.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/Armature.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/OperateSure.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/CrossZhengBaScreens.h"
#include "game/features/town/HomeScene.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {
namespace {

// The hub pane goes into the panes' registry, whereas the hall and the line-up screen below are
// registered as screens.
hubs::PaneRegistration<CrossZhengBaHomeLayer> pane{std::string(CrossZhengBaHomeLayer::kPath)};
ScreenRegistration<CrossZhengBaMainLayer> crossZhengBaMainLayerRegistration{std::string(CrossZhengBaMainLayer::kPath)};
ScreenRegistration<BossFightArmyVSLayer> bossFightArmyVSLayerRegistration{std::string(BossFightArmyVSLayer::kPath)};

constexpr int kFigureZ = 10;
constexpr float kFigureDrop = 80;
// Used twice in a row after a stop: the toast comes 1.5 seconds after the info, the grade check 3
// seconds after it.
constexpr double kStopToastDelay = 1.5;
// A player id carries its server number in the quotient by this value; serverNumberOf relies on
// it.
constexpr std::int64_t kPlayersPerServer = 131072;

// A null widget, or one that is not an image, is passed over without effect.
void setImage(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}
// A text that fails to format comes back empty, so callers can append or show it without a check.
std::string format(std::string_view key, auto... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

}  // namespace

// --- rules -----------------------------------------------------------------------------------------------------

std::string seasonTimeText(double secondsLeft) {
    // Fractions are dropped and negative time becomes 0, so a season that has run out reads as 0
    // seconds. For example, 93784.9 becomes 93784, which splits into 1 day, 2 hours, 3 minutes and
    // 4 seconds.
    const auto left = static_cast<long long>(std::max(0.0, std::floor(secondsLeft)));
    const long long days = left / 86400, hours = left % 86400 / 3600, minutes = left % 3600 / 60, seconds = left % 60;
    std::string text;
    // Units that are zero are left out, even in the middle: 3605 seconds gives 1 hour and 5
    // seconds with no minutes. The seconds are always written, so the text is never without a
    // number.
    if (days > 0) text += format("time_day_txt", days);
    if (hours > 0) text += std::to_string(hours) + data::text("time_hour_txt0");
    if (minutes > 0) text += std::to_string(minutes) + data::text("time_minute_txt0");
    return text + std::to_string(seconds) + data::text("time_second_txt");
}

// Integer division drops the player's part of the id: 12 * 131072 + 5 gives server 12.
std::int64_t serverNumberOf(std::int64_t playerId) { return playerId / kPlayersPerServer; }

// Only the last three digits of the server number are kept, without padding: server 1012 becomes
// "S12".
std::string serverLabelOf(std::int64_t playerId) { return "S" + std::to_string(serverNumberOf(playerId) % 1000); }

// Keeps the leading ASCII part of the name and stops at the first byte above 127. In UTF-8 each
// byte of a multi-byte character is above 127, so the cut never lands inside one. A name that is
// ASCII throughout comes back whole, and one that starts with another script comes back empty.
std::string getServerShortStrByName(std::string_view serverName) {
    std::size_t n = 0;
    while (n < serverName.size() && static_cast<unsigned char>(serverName[n]) <= 127) ++n;
    return std::string(serverName.substr(0, n));
}

// Picks the text for the confirmation in stop(), counting the stop about to be made. With 3
// allowed and 1 used, 2 < 3 gives the plain tip; with 2 used, 3 < 3 fails and the choice falls to
// the two texts for the last stop.
std::string_view stopMessageKey(int stopsUsed, int stopsAllowed, double seasonLeft, int stars) {
    constexpr double kLateInSeason = 82800;
    if (stopsUsed + 1 < stopsAllowed) return "CrossZhengBa_vs_Layer_tip";
    // This text needs both conditions: less than 82800 seconds (23 hours) of season left, and no
    // stars. With one star, or more time, the general last-stop text is used.
    if (seasonLeft < kLateInSeason && stars <= 0) return "CrossZhengBa_vs_Layer_tip5";
    return "CrossZhengBa_vs_Layer_tip1";
}

// Draws the stars of a grade under the given root and returns the widgets at the border between
// lit and dark: light is the last lit star, dark the first unlit one. With 4 places and 2 stars
// those are stars 2 and 3. Either stays unset when there is no such star, so callers must check
// before using them. An empty root addresses the panels directly on the screen.
StarDrawing drawStars(BaseLayer& screen, std::string_view root, int grade, int stars, bool zeroCount) {
    const auto* row = CrossZhengBaManager::getData(grade);
    // An unknown grade counts as 0 places and so takes the counter form below.
    const int maxStar = row ? row->max_star : 0;
    const std::string prefix = root.empty() ? std::string() : std::string(root) + ".";
    StarDrawing out;
    for (int n = 3; n <= 5; ++n) screen.find(prefix + "panel_star_to" + std::to_string(n))->setVisible(n == maxStar);
    auto* tow = screen.find(prefix + "panel_star_tow");
    tow->setVisible(maxStar < 3);
    // Grades with fewer than 3 places show one star and a number, such as "X2". At 0 stars the
    // number is "X0" or blank, as zeroCount decides, and the single star is returned as the dark
    // one.
    if (maxStar < 3) {
        auto* light = screen.find(prefix + "panel_star_tow.img_light");
        light->setAlpha(1);
        light->setVisible(stars > 0);
        kit::setLabelText(screen.find(prefix + "panel_star_tow.txt_num"),
                          stars > 0 ? "X" + std::to_string(stars) : (zeroCount ? "X0" : ""));
        (stars > 0 ? out.light : out.dark) = light;
        return out;
    }
    const std::string panel = prefix + "panel_star_to" + std::to_string(maxStar) + ".img_star";
    for (int i = 1; i <= maxStar; ++i) {
        auto* light = screen.find(panel + std::to_string(i) + ".img_light");
        // Alpha is put back to 1 so that a star left faded is drawn in full again.
        light->setAlpha(1);
        light->setVisible(i <= stars);
        if (i <= stars) out.light = light;
        // Only the first unlit star is kept, while light is overwritten on each pass and ends up
        // as the last lit one.
        if (i > stars && !out.dark) out.dark = light;
    }
    return out;
}

// --- the hub's pane --------------------------------------------------------------------------------------------

CrossZhengBaHomeLayer::CrossZhengBaHomeLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossZhengBaHomeLayer");
}

void CrossZhengBaHomeLayer::registerEvents() {
    onClick("btn_go", [] { ladder().enterFromEntry(); });
}

// --- the hall --------------------------------------------------------------------------------------------------

CrossZhengBaMainLayer::CrossZhengBaMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossZhengBaMainLayer");
}

void CrossZhengBaMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("bg_times2")->setVisible(ladder().getSweepSwitchStatue());
    // Drawn once by hand because the timer first fires a second later, which would leave the label
    // as the layout has it until then.
    showTime();
    addTimer(1000, Timers::kForever, nullptr, [this](double) { showTime(); });
    kit::EffectPlayer::play(*find("panel_effect_back"), "effect/crosszhengba_back_effect.xml",
                            {.at = {568, 320}, .name = "back"});
    kit::EffectPlayer::play(*find("panel_effect_center"), "effect/crosszhengba_center_effect.xml",
                            {.at = {480, 320}, .name = "center"});
    kit::EffectPlayer::play(*find("panel_effect_front"), "effect/crosszhengba_front_effect.xml",
                            {.at = {568, 320}, .name = "front"});
    // On the first call this only records the grade and stars as a baseline; if one is already
    // held, a change since then is shown as the hall opens.
    showFightEndEffect();
}

void CrossZhengBaMainLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui"));
    onClick("btn_guizhe", [] { the<connection::CommonManager>().showRuleLyaer("tianjiezhengba"); });
    onClick("btn_reward", [] { ladder().openRewardLayer(); });
    onClick("btn_sjcj", [] { ladder().openTaskLayer(); });
    onClick("btn_tjb", [] { ladder().openRankLayer(); });
    // The list is read at the moment of the click, so it holds what the latest showChallengeList
    // collected.
    onClick("btn_challenge", [this] { ladder().requestSweep(sweepList); });
    // The hall is redrawn for any main info, but the toast and the delayed check follow only when
    // the info reports a stop.
    listen(CrossZhengBaManager::RECEIVE_MAIN_INFO, [this](bool stopped) {
        refreshUI();
        if (!stopped) return;
        // The stop's toast, then the change check, each a moment apart: actions of the hall, which end with it.
        ui()->runAction(engine::Sequence::create(
            std::make_shared<engine::DelayTime>(kStopToastDelay),
            std::make_shared<engine::CallFunc>([] { toastMessage(data::text("CrossZhengBa_vs_Layer_tip3")); }),
            std::make_shared<engine::DelayTime>(kStopToastDelay),
            std::make_shared<engine::CallFunc>([this] { showFightEndEffect(); })));
    });
    // Coming back to the home scene runs the same comparison, so a grade or star change made while
    // away is noticed then.
    listen(town::HomeScene::onEnterHomeScene, [this] { showFightEndEffect(); });
}

void CrossZhengBaMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Takes the figures off their panels and releases role resources before the base class tears the
// layout down. Roles in the player's own line-up are kept because other views may still draw them.
void CrossZhengBaMainLayer::removeUI() {
    // The figures go, and with them the skeletons of roles no hero of the main line-up still shows.
    std::set<int> used;
    // Empty entries in the used-card list are skipped, so only real heroes protect their role id.
    for (const auto& hero : the<model::CardRoleManager>().getUsedCardList())
        if (hero) used.insert(hero->GetId());
    bool dropped = false;
    for (auto& [position, figure] : figures_) {
        if (figure.node) figure.node->removeFromParent();
        if (!used.contains(figure.roleId)) {
            the<fight::GameResourceManager>().removeRole(figure.roleId);
            dropped = true;
        }
    }
    figures_.clear();
    // Run once after the loop, and only if some role was released, instead of once per figure.
    if (dropped) fight::GameResourceManager::removeUnusedArmatureData();
    ladder().reset_24();
    BaseLayer::removeUI();
}

void CrossZhengBaMainLayer::refreshUI() {
    showChallengeList();
    showMyInfo();
    setRedPoint(*find("btn_sjcj"), ladder().IsCanGetReward(), "IsCanGetReward", {0, 0});
}

void CrossZhengBaMainLayer::showTime() { kit::setLabelText(find("txt_time"), seasonTimeText(ladder().seasonLeft())); }

void CrossZhengBaMainLayer::showMyInfo() {
    const auto& own = ladder().getMyChallengeInfo();
    // A player without a grade yet is drawn at the first grade with 0 stars.
    const int grade = own.grade.value_or(CrossZhengBaManager::kFirstGrade);
    drawStars(*this, "img_di", grade, own.star.value_or(0), false);
    setImage(find("img_di.img_dw"), CrossZhengBaManager::getGradeImg(grade));
    setImage(find("img_di.img_dj"), CrossZhengBaManager::getGradeName(grade));
}

// Puts the standing figure of a role at a position and remembers it in figures_, which removeUI
// later empties.
void CrossZhengBaMainLayer::placeFigure(int position, int roleId) {
    auto& figure = figures_[position];
    // The hall is redrawn on each main info, so a figure that already shows this role is left
    // alone. A position whose figure could not be made has no node and is tried again.
    if (figure.node && figure.roleId == roleId) return;
    if (figure.node) figure.node->removeFromParent();
    figure = {roleId, kit::slotFigure(roleId, {.facesRight = false, .scale = 0.9f, .footEffects = true})};
    const std::string root = "panel_role" + std::to_string(position);
    auto* area = find(root + ".panel_role");
    auto* mark = find(root + ".img_role");
    if (figure.node) {
        figure.node->setName("armature");
        // The figure takes the placeholder's x and sits 80 units below its y.
        figure.node->setPosition({mark->getPositionX(), mark->getPositionY() - kFigureDrop});
        area->addChild(figure.node, kFigureZ);
    }
    // A challenger without a figure keeps the placeholder.
    mark->setVisible(!figure.node);
}

// Rebuilds the challenger panels and, in the same pass, sweepList, the 0-based indexes of those
// still open to a fight. The sweep button depends on that list, so it is set only after the loop.
void CrossZhengBaMainLayer::showChallengeList() {
    // Without this, each redraw would add the same indexes again and the sweep would ask for
    // duplicates.
    sweepList.clear();
    auto& manager = ladder();
    for (int i = 1; i <= kChallengers; ++i) {
        const std::string root = "panel_role" + std::to_string(i);
        auto* panel = find(root);
        // Panels are numbered from 1 and the list from 0, so panel 3 shows entry 2. A list shorter
        // than kChallengers leaves the remaining panels hidden.
        auto* challenger = i <= static_cast<int>(manager.getChallengeInfo().size())
                               ? &manager.getChallengeInfo()[std::size_t(i - 1)]
                               : nullptr;
        if (!challenger) {
            panel->setVisible(false);
            continue;
        }
        panel->setVisible(true);
        // A missing or zero icon is replaced in the ladder's own entry, so later readers see the
        // default as well, and placeFigure gets a usable role id.
        if (challenger->useIcon.value_or(0) == 0) challenger->useIcon = CrossZhengBaManager::kDefaultIcon;
        placeFigure(i, *challenger->useIcon);
        auto* area = find(root + ".panel_role");
        area->setTouchEnabled(true);
        // Both result marks go off first, and the switch then turns on at most one. A panel reused
        // for a fresh challenger would otherwise keep its old mark.
        find(root + ".img_tzcg")->setVisible(false);
        find(root + ".img_ytz")->setVisible(false);
        const int index = i - 1;
        switch (challenger->state) {
            case CrossZhengBaManager::HeroState_0:
                // The right to fight is asked at the click, not at the redraw, since it can change
                // in between. The index is captured by value for the same reason.
                onClick(*area, [index] {
                    if (ladder().IsCanFight())
                        ladder().requestChallengerDetail(index);
                    else
                        toastMessage(data::text("CrossZhengBa_Main_Layer_tip3"));
                });
                // Only challengers in this state can be swept; those in the other branches never
                // enter the list.
                sweepList.push_back(index);
                break;
            case CrossZhengBaManager::HeroState_1:
                onClick(*area, [] { toastMessage(data::text("CrossZhengBa_Main_Layer_tip1")); });
                find(root + ".img_tzcg")->setVisible(true);
                break;
            default:
                onClick(*area, [] { toastMessage(data::text("CrossZhengBa_Main_Layer_tip2")); });
                find(root + ".img_ytz")->setVisible(true);
                break;
        }
        kit::setLabelText(find(root + ".txt_name"), getServerShortStrByName(challenger->serverName) + challenger->name);
        kit::setLabelText(find(root + ".txt_power"), std::to_string(challenger->power));
        kit::setLabelText(find(root + ".txt_dj"), format("common_LV", challenger->level));
        setImage(find(root + ".img_dw"), CrossZhengBaManager::getSmallGradeImg(challenger->grade));
        // Not every grade has a level tag; without one the tag image and its backing are hidden
        // together.
        const auto tag = CrossZhengBaManager::getGradeLevelTag(challenger->grade);
        if (tag) setImage(find(root + ".img_level"), *tag);
        find(root + ".img_level")->setVisible(tag.has_value());
        find(root + ".img_heidi")->setVisible(tag.has_value());
    }
    auto* sweep = find<QKButton>("btn_challenge");
    // Three things must hold at once: someone left to fight, the sweep status and the sweep
    // switch. Graying and touch are set as a pair, so a gray button does not react.
    const bool canSweep = !sweepList.empty() && manager.getIsSweepStatus() && manager.getSweepSwitchStatue();
    sweep->setGrayEnabled(!canSweep);
    sweep->setTouchEnabled(canSweep);
}

// Opens the grade-change layer when grade or stars differ from the last call. It is called from
// several places, and since each call moves the baseline forward, one change is announced once.
// Going from 2 stars to 3 opens the layer with 3 as new and 2 as old; the next call compares 3
// with 3 and does nothing.
void CrossZhengBaMainLayer::showFightEndEffect() {
    const auto& own = ladder().getMyChallengeInfo();
    const int grade = own.grade.value_or(CrossZhengBaManager::kFirstGrade), star = own.star.value_or(0);
    // With no earlier values there is nothing to compare, so the first call stores the current
    // ones as both old and new.
    if (!newGrade) {
        newGrade = oldGrade = grade;
        newStar = oldStar = star;
        return;
    }
    // The old pair must take over the previous values before the new pair is overwritten; in the
    // other order the two would always be equal.
    oldGrade = newGrade, oldStar = newStar;
    newGrade = grade, newStar = star;
    if (newGrade != oldGrade || newStar != oldStar) ladder().openDWLayer(*newGrade, *newStar, oldGrade, oldStar);
}

// --- the line-up against a challenger ----------------------------------------------------------------------------

BossFightArmyVSLayer::BossFightArmyVSLayer() : kit::TopBarScreen() {
    setLayoutPath(std::string(kLayout));
    setClassName("BossFightArmyVSLayer");
}

// Has to be called before the screen is shown: drawRightArea, fight and stop all read the opponent
// from userData, and the grade is used for the right side's image and name.
void BossFightArmyVSLayer::loadData(lineup::OtherLineup details, int challengerGrade) {
    userData = std::move(details);
    grade = challengerGrade;
}

void BossFightArmyVSLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::CrossZhengBa, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The editor shows the cells under Panel_1 and has no role list, so heroes can be moved
    // between cells here but not added. Reading and moving both go to ZhengbaManager under
    // fightType, and the redraw follows when UPDATEFORMATIONSUCESS arrives.
    editor_ =
        kit::LineupEditor(*this,
                          {.roleAt = [](int p) { return the<lineup::ZhengbaManager>().getRoleByIndex(fightType, p); },
                           .roleList = {},
                           .drop =
                               [](const kit::LineupDrop& d) {
                                   // Own cells only; a drop back onto its own cell sends the unchanged line-up too.
                                   if (d.from < 1 || d.to < 1) return;
                                   the<lineup::ZhengbaManager>().ChangePos(fightType, d.from, d.to);
                                   play_buzhenyidong();
                               },
                           .canDrag = {},
                           .tap = {},
                           .decorate = {},
                           .redPoint = {}},
                          {}, {.root = "Panel_1", .hasList = false, .cursorScale = 1});
}

void BossFightArmyVSLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_tz", [this] { attack(); });
    onClick("btn_tingzhan", [this] { stop(); });
    onClick("btn_buzhen", [] { the<lineup::ZhengbaManager>().openArmyLayer(fightType, false); });
    // Both events concern the player's own side, so the opponent's half is not drawn again.
    listen(lineup::ZhengbaManager::UPDATEFORMATIONSUCESS, [this] { drawLeftArea(); });
    listen(pets::EudemonManager::EquipTeamEudemon, [this](int) { drawLeftArea(); });
}

void BossFightArmyVSLayer::removeEvents() {
    editor_.reset();
    TopBarScreen::removeEvents();
}

void BossFightArmyVSLayer::removeUI() {
    editor_ = {};
    TopBarScreen::removeUI();
}

void BossFightArmyVSLayer::onShow() {
    TopBarScreen::onShow();
    const auto& own = ladder().getMyChallengeInfo();
    const auto* row = CrossZhengBaManager::getData(own.grade.value_or(CrossZhengBaManager::kFirstGrade));
    // The tip shows the stops that remain: with 3 in the grade's row and 1 used, it reads 2.
    kit::setLabelText(
        find("btn_tingzhan.txt_tips"),
        format("CrossZhengBa_vs_Layer_tip2", (row ? row->stop_battle_count : 0) - own.stopBattleCount.value_or(0)));
    drawLeftArea();
    drawRightArea();
    kit::addZhenFaIconForArmy(*find("Panel_1"), fightType);
    // The entry animation plays on the first show only; coming back to the screen draws the same
    // content without it.
    if (isFirstShow) {
        kit::playLayoutAnimation(*this, "Action0");
        isFirstShow = false;
    }
}

void BossFightArmyVSLayer::drawLeftArea() {
    // With no editor in place there are no cells to refresh, so the redraw stops here. removeUI
    // puts an empty one back before the layout goes.
    if (!editor_) return;
    editor_.refreshCells();
    auto& me = the<model::MainPlayer>();
    auto& store = the<lineup::ZhengbaManager>();
    kit::setLabelText(find("Panel_1.txt_name"), me.getPlayerName());
    kit::setLabelText(find("Panel_1.txt_zhanli"),
                      std::to_string(the<assist::AssistFightManager>().getStrategyPower(fightType)));
    auto* head = find<QKImage>("Panel_1.img_role");
    head->setTexture(me.getIconPath());
    kit::addFrameImg(*head, me.getHeadPicFrameId());
    const int own = ladder().getMyChallengeInfo().grade.value_or(CrossZhengBaManager::kFirstGrade);
    const auto* row = CrossZhengBaManager::getData(own);
    setImage(find("Panel_1.img_dw"), CrossZhengBaManager::getSmallGradeImg(own));
    kit::setLabelText(find("Panel_1.txt_dw"), row ? row->name : "");
    // Shown as placed over capacity, for example "5/6"; attack() decides on the same two numbers.
    kit::setLabelText(find("txt_szrs"), std::to_string(store.getFightRoleNum(fightType)) + "/" +
                                            std::to_string(store.getMaxNum(fightType)));
}

void BossFightArmyVSLayer::drawRightArea() {
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const std::string n = std::to_string(p);
        // The opponent's members are for viewing only, so the tap callback does nothing.
        lineup::drawOtherMember(*this, *find<QKButton>("Panel_2.btn_icon" + n), find("Panel_2.panel_item" + n),
                                userData.at(p), [](int) {});
        // The mark is looked up as optional, so a cell whose layout lacks it is accepted.
        if (auto* mark = findOptional("Panel_2.img_zf" + n)) mark->setVisible(false);
    }
    kit::setLabelText(find("Panel_2.txt_name"), userData.name);
    auto* power = find("Panel_2.txt_zhanli");
    power->setVisible(true);
    kit::setLabelText(power, std::to_string(userData.power));
    const data::RoleRow* role = data::RoleData().objectByID(userData.icon);
    // An icon that matches no role falls back to the default one. If that is missing too, the
    // portrait keeps its present texture.
    if (!role) role = data::RoleData().objectByID(CrossZhengBaManager::kDefaultIcon);
    auto* head = find<QKImage>("Panel_2.img_role");
    if (role) head->setTexture(role->getIconPath());
    kit::addFrameImg(*head, userData.headPicFrame);
    // This is the challenger's grade handed to loadData, not the player's own as on the left side.
    const auto* row = CrossZhengBaManager::getData(grade);
    setImage(find("Panel_2.img_dw"), CrossZhengBaManager::getSmallGradeImg(grade));
    kit::setLabelText(find("Panel_2.txt_dw"), row ? row->name : "");
    // The label is worked out from the player id, so it does not depend on a server name.
    kit::setLabelText(find("Panel_2.txt_name-Copy1"), serverLabelOf(userData.playerId));
}

// Compares the heroes placed with the capacity. At a capacity of 6, 7 placed is refused with a
// toast, 6 goes straight to the fight, and 5 asks for confirmation first unless breakStartCostTip
// is already set.
void BossFightArmyVSLayer::attack() {
    auto& store = the<lineup::ZhengbaManager>();
    const int placed = store.getFightRoleNum(fightType), capacity = store.getMaxNum(fightType);
    if (placed > capacity) {
        toastMessage(data::text("CrossZhengBa_Main_Layer_tip4"));
        return;
    }
    if (placed == capacity || ladder().breakStartCostTip()) {
        fight();
        return;
    }
    const int own = ladder().getMyChallengeInfo().grade.value_or(CrossZhengBaManager::kFirstGrade);
    const auto* row = CrossZhengBaManager::getData(own);
    // The dialog gets the same flag that the check above reads, so the flag decides both whether
    // to ask and what the reminder works on.
    kit::ConfirmDialog::ask(kit::Remind::session(ladder().breakStartCostTip()),
                            {.title = data::text("common_tips"),
                             .msg = format("CrossZhengBa_vs_Layer_tip4", row ? row->name : "", capacity),
                             .showtype = LayerMode::BlockAndGrayClose},
                            [this] { fight(); });
}

void BossFightArmyVSLayer::fight() {
    // Copied before the layer is closed, since the screen and its userData may be gone afterwards.
    // Past closeLayer only this local and the ladder are used.
    const std::int64_t id = userData.playerId;
    the<AlertManager>().closeLayer(*this);
    // The position is looked up again by id because the list may have changed while the screen was
    // open. It counts from 1 and the request from 0, so position 3 is sent as 2. If the challenger
    // is no longer listed, nothing is sent.
    if (const auto found = ladder().getChallengeInfoById(id).second) ladder().requestFight(*found - 1);
}

// Asks before giving up a battle, with a text that depends on the stops used, the season time left
// and the stars. The request goes out only from the confirm callback.
void BossFightArmyVSLayer::stop() {
    auto& manager = ladder();
    const auto& own = manager.getMyChallengeInfo();
    const auto* row = CrossZhengBaManager::getData(own.grade.value_or(CrossZhengBaManager::kFirstGrade));
    const auto key = stopMessageKey(own.stopBattleCount.value_or(0), row ? row->stop_battle_count : 0,
                                    manager.seasonLeft(), own.star.value_or(0));
    // The callback holds its own copy of the id, because it closes this layer before it looks the
    // challenger up.
    const std::int64_t id = userData.playerId;
    the<connection::CommonManager>().showOperateSureLayer(
        [this, id](const std::any&) {
            the<AlertManager>().closeLayer(*this);
            if (const auto found = ladder().getChallengeInfoById(id).second) ladder().requestStop(*found - 1);
        },
        nullptr, {.msg = std::string(data::text(key))});
}

}  // namespace nf::tournaments
