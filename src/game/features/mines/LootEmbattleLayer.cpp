/*
 * Sets the player's team against a miner's and a guard's, under a countdown on the lock of the
 * mine. A challenge stops that countdown, starts the fight's own limit and clears IsOnshow, which
 * marks it as open; a refusal or the return to the home scene sets it again. A fight's result
 * restarts the countdown and, after a win, brings the other team forward, and leaving the fight
 * redraws the panels. The return then closes the screen or locks the mine anew. armyType_ tells
 * which enemy team is in front, challengerole_ which was challenged last.
 */
#include "game/features/mines/LootEmbattleLayer.h"

#include <cmath>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/features/mines/LootMineralItem.h"
#include "game/features/mines/MiningItem.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/fight/FightManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/mines.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::mines {
namespace {

ScreenRegistration<LootEmbattleLayer> lootEmbattleLayerRegistration{std::string(kLootEmbattlePath)};

constexpr int kCells = 9;
constexpr int kResetItem = 30067;
constexpr float kSlide = 220;
// One leg of a slide takes 0.2 seconds. Both timers tick once a second, so their counters can be
// read as seconds.
constexpr double kMoveSeconds = 0.2, kTickMs = 1000;
// The panel in front takes the higher order and switchTeams exchanges the two; the switch button
// is put one above both to stay within reach.
constexpr int kAboveZ = 2, kBelowZ = 1;
/// The team behind shows as a fainter card under the one in front.
constexpr std::uint8_t kBehindOpacity = 150, kFrontOpacity = 255;

MiningManager& mining() { return the<MiningManager>(); }

// Builds a widget's path from its panel, name and cell: 3, btn_icon and 5 give Panel_3.btn_icon5.
std::string cell(int panel, std::string_view widget, int p) {
    return "Panel_" + std::to_string(panel) + "." + std::string(widget) + std::to_string(p);
}
/// The panel of an enemy team: 3 the miner's, 2 the guard's.
int panelOf(int team) { return team == LootEmbattleLayer::kMiner ? 3 : 2; }

/// The rob attempts left, with those regained since the counter came; none received counts as 0.
int attemptsLeft() {
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::MINE);
    return counter ? counter->getLeftChallengeTimes() : 0;
}

// The full value for the player's own heroes comes from their attributes, whereas an enemy's
// maximum comes with the mine's records.
double fullBlood(const model::CardRole& hero) { return hero.getTotalAttribute(int(data::EnumAttributeType::Blood)); }

/// A hero button's hit points: the bar, the dead mark and the grey of a fallen hero, who takes no touch. Both are the
/// button's own children: the three panels name their buttons alike.
void showBlood(QKButton& button, std::optional<double> current, double full, bool touchable) {
    // No current value means an unhurt hero, who gets a full bar; a value of 0 or less means a
    // fallen one.
    const bool dead = current && *current <= 0;
    // The tests before the division keep it from a full value of 0. With 30 of 120 the bar stands
    // at 25 percent; a dead hero gets 0.
    if (auto* bar = dynamic_cast<QKLoadingBar*>(Director::getChildByName(&button, "bar_hp")))
        bar->setPercent(!current ? 100.f : dead || full <= 0 ? 0.f : float(*current / full * 100));
    if (auto* mark = dynamic_cast<QKWidget*>(Director::getChildByName(&button, "img_dead"))) mark->setVisible(dead);
    // Grey and touch are set both ways at each call, so a hero who lives again after a reset gets
    // colour and, where allowed, touch back.
    button.setGrayEnabled(dead, false);
    button.setTouchEnabled(!dead && touchable);
}

}  // namespace

LootEmbattleLayer::LootEmbattleLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("LootEmbattleLayer");
    setLayerName(std::string(kLootEmbattlePath));
}

void LootEmbattleLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    editor_ = lineup::mainLineupVersusEditor(
        *this, {.root = "Panel_1", .dropOnButtons = true},
        [](const model::CardRole& hero) { ShowItemTipLayer(hero.id, int(data::EnumDropType::ROLE), 1, hero.level); });
    // The resting places are noted before any slide, so switchTeams aims at fixed points and not
    // at wherever a panel happens to stand.
    guardPlace_ = find("Panel_2")->getPosition();
    minerPlace_ = find("Panel_3")->getPosition();
    find("Panel_3")->setLocalZOrder(kAboveZ);
    find("Panel_2")->setLocalZOrder(kBelowZ);
    find("btn_qiehuan")->setLocalZOrder(kAboveZ + 1);
    // The guard's card starts behind the miner's, so its challenge takes no touch until
    // switchTeams brings it forward.
    find<QKButton>("Panel_2.btn_challenge")->setTouchEnabled(false);
}

void LootEmbattleLayer::registerEvents() {
    onClick("btn_close", [this] { leave(); });
    onClick("btn_buzhen", [] { mining().EnterMainArmy(); });
    onClick("btn_reset", [this] { resetBlood(); });
    onClick("btn_qiehuan", [this] { switchTeams(); });
    onClick("Panel_3.btn_challenge", [this] { challenge(kMiner); });
    onClick("Panel_2.btn_challenge", [this] { challenge(kGuard); });
    listen(lineup::StrategyManager::UPDATE_GENERRAL_LIST, [this] { drawOwnTeam(); });
    listen(MiningManager::EVENT_GET_REPLAY_RESULT, [this] {
        drawOwnTeam();
        drawEnemyTeams();
        showBtnUIdata();
    });
    listen(MiningManager::EVENT_UPDATE_CHONGZHI, [this] {
        // The manager's values are restored before the team is drawn; the other way round the old
        // wounds would be drawn once more.
        mining().resetOwnBlood();
        drawOwnTeam();
        showAttempts();
    });
    // Noted here and acted on in backFromFight, once the home scene is back. challenge clears it
    // before it sends a request.
    listen(MiningManager::EVENT_RUBMINE_SUCCESS, [this] { isRobSuccess = true; });
    listen(model::BagManager::ITEMBATCH_USED_RESULT, [this](int) { showAttempts(); });
    listen(fight::FightManager::FactionBossFightResult, [this](const std::vector<int>& r) { onFightResult(r); });
    listen(fight::FightManager::FactionBossFightLeave, [this] { onFightLeft(); });
    // A refused challenge starts no fight: the screen waits again under the lock (the refusal's text still shows).
    the<connection::ErrorCodeManager>().addProtocolListener(c2s::CHALLENGE_MINE::code, scope(),
                                                            [this](std::uint16_t, int) {
                                                                onChallengeRefused();
                                                                return false;
                                                            });
}

void LootEmbattleLayer::removeEvents() {
    // Undoes what registerEvents and the timers set up. Both timer callbacks use this screen, so
    // they must not outlast it, and the refusal listener is removed by the same code and scope it
    // was added with.
    editor_.reset();
    stopLock();
    stopFightLimit();
    the<connection::ErrorCodeManager>().removeProtocolListener(c2s::CHALLENGE_MINE::code, &scope());
    BaseLayer::removeEvents();
}

void LootEmbattleLayer::removeUI() {
    mining().setIsOpenBuzhenLayer(false);
    editor_ = {};
    BaseLayer::removeUI();
}

void LootEmbattleLayer::onShow() {
    BaseLayer::onShow();
    // The first showing draws the whole screen and starts the countdown. Later ones go to
    // returnFromFight, which acts if a challenge is still open.
    if (!opened_) {
        opened_ = true;
        drawOwnTeam();
        drawEnemyTeams();
        countdownTime();
        showBtnUIdata();
        showAttempts();
        return;
    }
    returnFromFight();
}

void LootEmbattleLayer::onSceneEnter() {
    BaseLayer::onSceneEnter();
    // The fight's scene gives way to the town's again: the screen shows once more.
    if (isShow) returnFromFight();
}

void LootEmbattleLayer::returnFromFight() {
    const auto* scene = currentScene();
    // onShow and onSceneEnter can both lead here after one fight. backFromFight sets IsOnshow at
    // once, so the second call does nothing, and the scene's name holds the return back until the
    // home scene is the current one.
    if (!IsOnshow && scene && scene->className() == "HomeScene") backFromFight();
}

// --- drawing ----------------------------------------------------------------------------------------------------

void LootEmbattleLayer::drawOwnTeam() {
    auto& player = the<model::MainPlayer>();
    kit::setLabelText(find("Panel_1.txt_name"), player.getPlayerName());
    kit::setLabelText(find("Panel_1.txt_zhanli"), std::to_string(the<lineup::StrategyManager>().getPower()));
    kit::PlayerHead::putInto(find("Panel_1.img_role"), kit::PlayerHead::ownFace(), true);
    // The editor redraws the cells first; the loop then mirrors the faces and lays the wounds over
    // them.
    editor_.refreshCells();
    for (int p = 1; p <= kCells; ++p) {
        auto* button = find<QKButton>(cell(1, "btn_icon", p));
        // Taking the absolute value first keeps the face mirrored however often it is drawn; a
        // bare minus would turn it back at the second draw.
        if (auto* face = findOptional<QKImage>(cell(1, "btn_icon", p) + ".img_touxiang"))
            face->setScaleX(-std::abs(face->getScaleX()));
        const auto hero = the<lineup::StrategyManager>().getRoleByIndex(p);
        if (!hero) continue;
        const double full = fullBlood(*hero);
        // Looked up by the hero's gmId, not by the cell, so the wounds go along when the hero is
        // moved to another cell.
        const double carried = mining().getOwnBloodByPos(hero->gmId);
        // A value at or above the full one is passed on as unhurt. A hero with 300 of 1200 gets a
        // bar at 25 percent, and one at 0 is greyed.
        showBlood(*button, carried >= full ? std::nullopt : std::optional<double>(carried), full, true);
    }
}

void LootEmbattleLayer::drawEnemyTeams() {
    auto& model = mining();
    for (const int team : {kMiner, kGuard}) {
        const int panel = panelOf(team);
        const std::string root = "Panel_" + std::to_string(panel);
        const auto* record = model.getOtherPlayerInfoByIndex(team);
        if (team == kGuard) {
            // The guard's panel and the switch button depend on the guard's record: without one
            // there is no second team to turn to. The miner's panel is not hidden in this way.
            find(root)->setVisible(record != nullptr);
            find("btn_qiehuan")->setVisible(record != nullptr);
        }
        // Only the team in front is challenged: the card behind peeks out fainter, without its challenge button.
        const bool front = team == armyType_;
        find(root)->setOpacity(front ? kFrontOpacity : kBehindOpacity);
        find(root + ".btn_challenge")->setVisible(front);
        const auto details = model.getDetailInfoByIndex(team);
        const int server = record ? record->serverId.value_or(0) : 0;
        // The server's number is shortened to its last three digits, without leading zeros: 12034
        // shows as S34.
        kit::setLabelText(find(root + ".txt_name"), "S" + std::to_string(server % 1000) + details.name.value_or(""));
        kit::setLabelText(find(root + ".txt_zhanli"), std::to_string(details.power.value_or(0)));
        const int icon = details.icon.value_or(0);
        // An icon the role table does not know is replaced by the default head.
        const int shown = data::RoleData().objectByID(icon) ? icon : LootMineralItem::kDefaultHead;
        kit::PlayerHead::putInto(find(root + ".img_role"),
                                 {.icon = kit::PlayerHead::heroHead(shown), .frameId = details.headPicFrame});
        kit::addInfoListen(*find(root + ".img_role"), true, 5, details.playerId.value_or(0), server);
        const auto warside = details.warside.value_or(std::vector<s2c::MineWarsideRecord>{});
        for (int p = 1; p <= kCells; ++p) {
            // War indexes count from 0 and the cells from 1, so index 4 belongs to cell 5. Entries
            // without an index are passed over, and of two entries for one cell the later counts.
            const s2c::MineWarsideRecord* hero = nullptr;
            for (const auto& entry : warside)
                if (entry.warIndex && *entry.warIndex + 1 == p) hero = &entry;
            auto* button = find<QKButton>(cell(panel, "btn_icon", p));
            auto* face = findOptional<QKImage>(cell(panel, "btn_icon", p) + ".img_touxiang");
            auto* profession = findOptional<QKImage>(cell(panel, "panel_item", p) + ".img_zhiye");
            const auto* row = hero ? data::RoleData().objectByID(hero->id.value_or(0)) : nullptr;
            // A hero the role table does not know is treated like an empty cell: button and
            // profession are hidden and the rest is skipped.
            button->setVisible(row != nullptr);
            if (profession) profession->setVisible(row != nullptr);
            if (!row) continue;
            if (face) {
                face->setTexture(row->getHeadPath());
                kit::addLianTiEffect(*face, hero->forgingQuality.value_or(0), hero->forgingQuality.value_or(0) > 0);
            }
            if (profession) profession->setTexture("ui_new/fight/zhiye_" + row->outline + ".png");
            button->setTextureNormal(data::GetColorRoadIconByQuality(hero->quality.value_or(row->quality)));
            const auto* points = model.getMineParatInfoByPos(team, p);
            // Missing points read as 0 of 0, which showBlood draws as a fallen hero: empty bar,
            // grey and no touch.
            const double c = points ? double(points->currHp.value_or(0)) : 0;
            const double m = points ? double(points->maxHp.value_or(0)) : 0;
            // Heroes of the team behind take no touch, so the teams must be drawn again whenever
            // armyType_ changes.
            showBlood(*button, c, m, team == armyType_);
            // Copied for the click handler, because hero points into warside, which ends with this
            // pass of the loop over the teams.
            const int id = hero->id.value_or(0), level = hero->level.value_or(1);
            onClick(*button, [id, level] { ShowItemTipLayer(id, int(data::EnumDropType::ROLE), 1, level); });
        }
    }
}

void LootEmbattleLayer::showBtnUIdata() {
    auto& model = mining();
    const auto grey = [this](int team) {
        auto* button = find<QKButton>("Panel_" + std::to_string(panelOf(team)) + ".btn_challenge");
        button->setTouchEnabled(false);
        button->setGrayEnabled(true);
    };
    // The guard's total is looked at when the miner's is above 0, so one call greys at most one
    // button. Nothing here turns a button back on.
    if (model.getArmyTotalBloodByIndex(kMiner) <= 0)
        grey(kMiner);
    else if (model.getArmyTotalBloodByIndex(kGuard) <= 0)
        grey(kGuard);
}

void LootEmbattleLayer::showAttempts() { kit::setLabelText(find("txt_coss"), std::to_string(attemptsLeft())); }

// --- the lock and the fight's limit ----------------------------------------------------------------------------

std::optional<int> LootEmbattleLayer::lockLeft() const {
    // A timer id of 0 means that no countdown runs. A running one can have 0 seconds left for one
    // tick, which is why the two cases are told apart.
    return twoMinuteTimer_ != 0 ? std::optional<int>(lockLeft_) : std::nullopt;
}

void LootEmbattleLayer::countdownTime() {
    // A countdown that is already running goes on undisturbed, so callers may ask for it without
    // giving the player extra time.
    if (twoMinuteTimer_ != 0) return;
    lockLeft_ = kLockSeconds;
    kit::setLabelText(find("txt_countdown"), data::clockText(double(lockLeft_)));
    twoMinuteTimer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) {
        // Reaching 0 is shown for one tick before the time is up: starting from 3, the ticks show
        // 2, 1 and 0, and the fourth one ends the lock.
        if (lockLeft_ > 0) {
            --lockLeft_;
            kit::setLabelText(find("txt_countdown"), data::clockText(double(lockLeft_)));
            return;
        }
        // Stopped first, so that no further tick can unlock or close a second time. Without a
        // target no unlock is sent, but the closing and the notice still follow.
        stopLock();
        IsOnshow = true;
        if (const auto& target = mining().getLootPlayerIndexAndMine())
            mining().requestUnlockPlayerMine(target->minePlayerId, target->mineIndex);
        the<AlertManager>().closeAllToLayer(*this);
        the<back_mountain::HoushanManager>().setTwoMinuteBackBossLayer(*this);
    });
}

void LootEmbattleLayer::stopLock() {
    if (twoMinuteTimer_ != 0) the<Director>().removeTimer(twoMinuteTimer_);
    // Zero is what lets countdownTime start a new countdown, and it makes a second stop do
    // nothing.
    twoMinuteTimer_ = 0;
}

void LootEmbattleLayer::tenMinuteTimeLimite() {
    if (tenMinuteTime_ != 0) return;
    // A fresh start counts from the full limit; the test above keeps a running limit from being
    // wound back.
    fightLeft_ = kFightSeconds;
    tenMinuteTime_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) {
        if (fightLeft_ > 0) {
            --fightLeft_;
            return;
        }
        stopFightLimit();
        // Set before the command goes out, so the reason for leaving is on record whenever
        // backFromFight runs.
        istenMinute = true;
        the<Director>().dispatch(fight::FightManager::LeaveFightCommand);
    });
}

void LootEmbattleLayer::stopFightLimit() {
    if (tenMinuteTime_ != 0) the<Director>().removeTimer(tenMinuteTime_);
    tenMinuteTime_ = 0;
}

// Finds the target in the latest mine list by miner and mine index. The end time is in
// milliseconds and the clock in seconds: 1500200 rounds up to 1501, which at 1400 leaves 101. No
// target or no entry gives 0, and a mine past its end gives a negative number.
double LootEmbattleLayer::secondsLeft() const {
    const auto& target = mining().getLootPlayerIndexAndMine();
    if (!target) return 0;
    for (const auto& t : mining().getFreshMineListResult())
        if (t.minePlayerId.value_or(0) == target->minePlayerId && t.id.value_or(0) == target->mineIndex)
            return std::ceil(double(t.endTime.value_or(0)) / 1000) - the<model::MainPlayer>().getNowtime();
    return 0;
}

// --- the player's operations ------------------------------------------------------------------------------------

void LootEmbattleLayer::challenge(int team) {
    // Kept for onFightResult, which uses it to tell whose team the result concerns.
    challengerole_ = team;
    auto& model = mining();
    const auto blood = model.getOwnTotalBlood();
    // A total that is absent lets the challenge go on; one of 0 or less ends it here with a dialog
    // or a toast.
    if (blood && *blood <= 0) {
        const int owned = the<model::CardRoleManager>().getRoleNum();
        // The dialog is for a player with no attempts and no living hero left, such as 20 owned
        // and 20 dead. With 15 of 20 dead there are still heroes to field, so the toast is shown
        // instead.
        if (attemptsLeft() <= 0 && owned <= model.getMyDeadRoleNum())
            the<top_up::VipRuleManager>().showMineTimesLayer();
        else
            toastMessage(data::text("Mining_Dead"));
        return;
    }
    // The time left must exceed the limit: exactly kRobbableSeconds is refused too.
    if (secondsLeft() <= MiningManager::kRobbableSeconds) {
        toastMessage(data::text("Mining_Mining_Complete"));
        return;
    }
    const auto& target = model.getLootPlayerIndexAndMine();
    if (!target) return;
    // Cleared before the request, so that the success of an earlier fight is not taken for this
    // one's.
    isRobSuccess = false;
    model.requestChallengeMine(target->minePlayerId, target->mineIndex, team);
    // From here the fight's limit replaces the lock's countdown. The limit is stopped before it is
    // started because a running one would ignore the start and keep its old count. IsOnshow turned
    // false marks the challenge as open for onChallengeRefused and returnFromFight.
    stopLock();
    stopFightLimit();
    tenMinuteTimeLimite();
    IsOnshow = false;
}

void LootEmbattleLayer::onChallengeRefused() {
    // With no challenge open there is nothing to undo, and the countdown is left as it is.
    if (IsOnshow) return;
    stopFightLimit();
    IsOnshow = true;
    countdownTime();
}

void LootEmbattleLayer::switchTeams() {
    // The flag is true while a slide is running, whatever its name suggests. A call during that
    // time is dropped, since a second pair of moves would pull the panels against the first.
    if (ismoveEnd) return;
    ismoveEnd = true;
    auto* guard = find("Panel_2");
    auto* miner = find("Panel_3");
    const Vec2 b = guardPlace_, f = minerPlace_;
    const auto move = [](Vec2 to) {
        return engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kMoveSeconds, to));
    };
    const auto then = [](std::function<void()> fn) {
        return engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([fn](engine::Node&) { fn(); }));
    };
    // The flag is cleared at the end of the slide, provided the layer's node still lives; the weak
    // pointer keeps the callback from writing to a destroyed screen.
    const auto done = [alive = std::weak_ptr<engine::Node>(shared()), this] {
        if (!alive.expired()) ismoveEnd = false;
    };
    if (armyType_ == kMiner) {
        armyType_ = kGuard;
        // The panels first move apart, then on to each other's place. With b.x at 400 the guard
        // goes to 180 and from there to f. The depths are exchanged between the two legs, when the
        // panels are drawn apart, so that neither jumps over the other halfway.
        guard->runAction(engine::Sequence::create(move({b.x - kSlide, b.y}), move(f)));
        miner->runAction(engine::Sequence::create(move({f.x + kSlide, f.y}), then([guard, miner] {
                                                      guard->setLocalZOrder(kAboveZ);
                                                      miner->setLocalZOrder(kBelowZ);
                                                  }),
                                                  move(b), then(done)));
    } else {
        armyType_ = kMiner;
        // The way back: again the panel at f swings right and the one at b left, but now the guard
        // stands at f and the miner at b.
        guard->runAction(engine::Sequence::create(move({f.x + kSlide, f.y}), move(b)));
        miner->runAction(engine::Sequence::create(move({b.x - kSlide, b.y}), then([guard, miner] {
                                                      miner->setLocalZOrder(kAboveZ);
                                                      guard->setLocalZOrder(kBelowZ);
                                                  }),
                                                  move(f), then(done)));
    }
    // Touch follows the new armyType_ at once and does not wait for the slide to end.
    find<QKButton>("Panel_2.btn_challenge")->setTouchEnabled(armyType_ == kGuard);
    find<QKButton>("Panel_3.btn_challenge")->setTouchEnabled(armyType_ == kMiner);
    drawEnemyTeams();
    // Comes after the touch settings above, so that a button it greys stays without touch.
    showBtnUIdata();
}

void LootEmbattleLayer::resetBlood() {
    auto& model = mining();
    // Tested before the attempts, so a team at full blood gets this answer however many are left.
    if (model.getOwnBloodIsMax()) {
        toastMessage(data::text("LootEmBattleLayer_not_reset"));
        return;
    }
    if (attemptsLeft() <= 0) {
        // With no attempts left, a reset item in the bag opens the dialog for more, while an empty
        // stock gives a toast. Either way no reset is requested.
        if (the<model::BagManager>().getItemNumById(kResetItem) <= 0)
            toastMessage(data::text("Mining_No_Chance"));
        else
            the<top_up::VipRuleManager>().showMineTimesLayer();
        return;
    }
    // The dialog closes itself before its confirm runs: the confirm closes nothing more.
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) {
            auto& m = mining();
            // The target is read when the player confirms and not when the dialog opens; if there
            // is none by then, nothing is sent.
            if (const auto& target = m.getLootPlayerIndexAndMine())
                m.requestResetChallengeMine(target->mineIndex, target->minePlayerId);
        },
        [](const std::any&) { the<AlertManager>().close(); },
        {.title = data::text("common_tips"), .msg = data::text("Mining_Reset")});
}

void LootEmbattleLayer::leave() {
    const bool miner = beaten(kMiner), guard = beaten(kGuard);
    // Equal answers mean that neither or both teams are beaten, and the screen closes at once.
    // With one beaten the player is asked first, in a text that depends on which.
    if (miner == guard) return unlockAndClose();
    the<connection::CommonManager>().showOperateSureLayer(
        [alive = std::weak_ptr<engine::Node>(shared()), this](const std::any&) {
            if (!alive.expired()) unlockAndClose();
        },
        [](const std::any&) { the<AlertManager>().close(); },
        {.title = data::text("common_tips"),
         .msg = data::text(miner ? "LootEmBattleLayer_tips1" : "LootEmBattleLayer_tips2")});
}

void LootEmbattleLayer::unlockAndClose() {
    auto& model = mining();
    // A copy, where the other methods take a reference, because the unlock is sent after the
    // screen has been closed.
    const auto target = model.getLootPlayerIndexAndMine();
    the<AlertManager>().closeLayer(*this);
    if (target) model.requestUnlockPlayerMine(target->minePlayerId, target->mineIndex);
}

// --- the fight --------------------------------------------------------------------------------------------------

void LootEmbattleLayer::onFightResult(const std::vector<int>& result) {
    stopFightLimit();
    // A first value other than 0 counts as a win. The range test keeps the index inside
    // armyRoleStatu_: a challengerole_ of 2 clears entry 1. An empty result or a 0 leaves the
    // teams as they stand.
    if (!result.empty() && result.front() != 0 && challengerole_ >= 1 && challengerole_ <= 2) {
        armyRoleStatu_[std::size_t(challengerole_ - 1)] = 0;
        switchTeams();
    }
    // challenge stopped the countdown, so the lock's time starts again in full, after a defeat as
    // well as a win.
    countdownTime();
    showAttempts();
}

void LootEmbattleLayer::onFightLeft() {
    stopFightLimit();
    the<back_mountain::HoushanManager>().setTenSecondBackBossLayer();
    // The panels are drawn again here whether or not a result came first and switched the teams.
    drawOwnTeam();
    drawEnemyTeams();
    showBtnUIdata();
}

void LootEmbattleLayer::backFromFight() {
    IsOnshow = true;
    // True when the fight was left because its limit ran out. It is cleared before the notice,
    // which thus appears once for each expiry.
    if (istenMinute) {
        istenMinute = false;
        stopFightLimit();
        the<back_mountain::HoushanManager>().setTenMinuteBackBossLayer(*this);
    }
    auto& model = mining();
    // A success is settled before the time is looked at: the mine list is fetched anew and the
    // screens close without a new lock or the toast about a finished mine.
    if (isRobSuccess) {
        model.requestFreshMineList();
        the<AlertManager>().closeAllToLayer(*this);
        return;
    }
    if (secondsLeft() < MiningManager::kRobbableSeconds) {
        toastMessage(data::text("Mining_Mining_Complete"));
        model.requestFreshMineList();
        the<AlertManager>().closeAllToLayer(*this);
        return;
    }
    // The screen stays open for another challenge, so the mine is locked again for this player.
    if (const auto& target = model.getLootPlayerIndexAndMine())
        model.requestLockPlayerMine(target->minePlayerId, target->mineIndex);
}

}  // namespace nf::mines
