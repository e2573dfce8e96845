// What single fight types add to the fight result: the tower's and the north cave's conditions with their stamps,
// a ranked fight's placement, the championship's score, the hit points a carried-over fight restores, the
// campaign's countdown to its next special drop, the travel double fights, and the requests and events some modes
// make when their result shows.
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/FightModeTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/features/fight/FightResultRules.h"
#include "game/features/fight/FightResultScene.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/fight/FightManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {

constexpr std::string_view kTick = "ui_new/fightresult/img_gouda.png";
constexpr std::string_view kCross = "ui_new/fightresult/img_xda.png";
// The reach is inclusive: a drop 20 stages ahead is shown, one 21 ahead is not. kNoDropStage lies
// far beyond it, so having no next drop reads as out of reach.
constexpr int kDropReach = 20;
constexpr int kNoDropStage = 10000;
// Stage ids below this select DIFFICULTY0; 1000 itself already selects DIFFICULTY1.
constexpr int kHardStages = 1000;
constexpr float kCountDrop = 10;

// Lines are numbered from 1 in the layout, while the rank's bits and the condition lists count
// from 0, hence the i - 1 throughout the callers. Callers test the result for null before using
// it.
QKWidget* line(QKWidget& panel, int i) { return childByPath<QKWidget>(panel, "img_tiaozhan" + std::to_string(i)); }
QKImage* markOf(QKWidget& line) { return childByPath<QKImage>(line, "img_gou"); }
void setLineText(QKWidget& line, const std::string& text) {
    if (auto* label = childByPath<QKLabel>(line, "txt_neirong")) label->setText(text);
}
// Reads the rank as a mask of conditions met, a missing rank counting as none. With rank 2, bit 0
// is false and bit 1 is true: the first condition failed, the second was met.
bool bit(std::optional<int> rank, int i) { return (rank.value_or(0) >> i) & 1; }

}  // namespace

// An empty slot gives 0, which ShowRoleHp uses to pass over fighters the description does not
// record.
int FightResultLayer::GetRoleTypeId(int slot) const {
    const FightRoleInfo* role = roleAtSlot(fights().description(), slot);
    return role ? role->roleId : 0;
}

double FightResultLayer::GetRoleMaxHp(int slot) const { return maxHpAtSlot(fights().description(), slot); }

// The stars held before come from the layer's own field, so the index stays the same whether or
// not typeAdditionsInPanel has already handed this win to the tower's manager.
int FightResultLayer::getClimbEffectIndex() const { return climbEffectIndex(climbStarsBefore_, result_.rank); }

void FightResultLayer::typeActionsAtCreation() {
    auto& fm = fights();
    switch (fightType_) {
        case 18:
            // The result is announced at once, the leave separately after the timer, so listeners
            // get two events in that order.
            the<Director>().dispatch(FightManager::FactionBossFightResult, std::vector<int>{result_.result});
            // The callback captures nothing and reaches the managers through the<>, so it touches
            // no member of the layer. LeaveFight runs before the leave event, so listeners are
            // told once the leave has been called for.
            addTimer(kLeaveMs, 1, [](double) {
                the<FightManager>().LeaveFight();
                the<Director>().dispatch(FightManager::FactionBossFightLeave);
            });
            return;
        case 26:
            if (auto* trials = Game::current().find<trials::ChuangzhenManager>()) trials->GainRushCheckPoint();
            return;
        case 30:
            // The hook may be unset, in which case nothing is refreshed.
            if (fm.modes.refreshLadder) fm.modes.refreshLadder();
            return;
        default:
            return;
    }
}

bool FightResultLayer::typeAdditionsInPanel(QKWidget& chosen) {
    auto& fm = fights();
    // For this type the rank is a placement, not a mask of conditions. The test is for a rank
    // being present, not for its value.
    if (fightType_ == 3 && victory() && result_.rank) {
        find("rewardPanel.rankBgImg")->setVisible(true);
        find<QKLabel>("rewardPanel.rankNum")
            ->setText(data::stringUtils::format(data::text("fight_result_rank_value"), *result_.rank).value_or(""));
    }
    if (fightType_ == 12 && victory()) {
        find("rewardPanel.zhenbashaiBg")->setVisible(true);
        // Without the championship's record the backdrop still shows and the three labels keep the
        // layout's text.
        if (const auto& info = result_.championsInfo) {
            find<QKLabel>("rewardPanel.txt_liansheng")->setText(info->atkWinStreak);
            find<QKLabel>("rewardPanel.txt_jifen")
                ->setText(fm.modes.championScoreAdd ? fm.modes.championScoreAdd() : 0);
            find<QKLabel>("rewardPanel.txt_dangqianjifen")->setText(info->score);
        }
    }
    if (fightType_ == 5) {
        auto* panel = find("rewardPanel.Panel_ClimbResult2");
        panel->setVisible(true);
        const int floor = result_.climblev.value_or(0);
        const auto conditions = askFeature<tower::ClimbManager>(
            std::optional<std::vector<std::string>>{},
            [floor](tower::ClimbManager& climb) { return climb.getPassConditions(floor); });
        if (!conditions) return false;  // the floor has no conditions row: nothing more follows
        for (int i = 1; i <= 2; ++i) {
            QKWidget* l = line(*panel, i);
            if (!l) continue;
            // A floor may have fewer than two conditions. The spare line is hidden, and
            // showSouthClimbAction later skips it because it is not visible.
            if (std::size_t(i) > conditions->size()) {
                l->setVisible(false);
                continue;
            }
            l->setVisible(true);
            setLineText(*l, (*conditions)[std::size_t(i - 1)]);
            if (QKImage* mark = markOf(*l)) {
                // Bit i - 1 belongs to line i: rank 1 puts a tick on the first line and a cross on
                // the second. These marks show from the start; the stamp after the slide only
                // replays the ticks.
                mark->setTexture(std::string(bit(result_.rank, i - 1) ? kTick : kCross));
                mark->setVisible(true);
            }
        }
        if (victory())
            if (auto* climb = Game::current().find<tower::ClimbManager>())
                climb->addClimbStarInfo(floor, result_.rank.value_or(0));
        if (QKWidget* third = line(*panel, 3)) {
            third->setVisible(true);
            setLineText(*third, data::text("fight_result_cautious"));
            // The third line has no bit in the mask here. Its mark stays hidden until
            // showSouthClimbAction stamps it, which happens on a victory alone.
            if (QKImage* mark = markOf(*third)) mark->setVisible(false);
        }
    }
    if (fightType_ == 16) {
        auto* panel = childByPath<QKWidget>(chosen, "Panel_ClimbResult");
        if (!panel) return true;
        panel->setVisible(true);
        // An unset hook counts as no options chosen, which hides both lines and, on a victory,
        // shows img_baoshou below.
        const std::vector<int> options = fm.modes.northFloorOptions ? fm.modes.northFloorOptions() : std::vector<int>{};
        for (int i = 1; i <= 2; ++i) {
            QKWidget* l = line(*panel, i);
            if (!l) continue;
            // The size is tested before the index is used, so a short list never reads past its
            // end. An option whose id has no row still keeps its line, with empty text.
            const data::BattleLimitedRow* row = std::size_t(i) <= options.size()
                                                    ? data::BattleLimitedData().objectByID(options[std::size_t(i - 1)])
                                                    : nullptr;
            if (std::size_t(i) > options.size()) {
                l->setVisible(false);
                continue;
            }
            l->setVisible(true);
            setLineText(*l, row ? row->getDescribe().value_or("") : "");
            if (QKImage* mark = markOf(*l)) {
                // Unlike the tower's marks, these start hidden; showNorthClimbAction reveals them
                // by stamping, ticks and crosses alike.
                mark->setVisible(false);
                // A victory ticks both lines whatever the rank says. After a defeat the bits
                // decide: rank 2 gives a cross, then a tick.
                mark->setTexture(std::string(victory() || bit(result_.rank, i - 1) ? kTick : kCross));
            }
        }
        if (auto* keep = childByPath<QKWidget>(*panel, "img_baoshou")) keep->setVisible(victory() && options.empty());
        QKWidget* third = line(*panel, 3);
        if (third) third->setVisible(false);
        if (!victory()) {
            // The flag is set on the manager, not on the layer, so it outlasts this screen.
            if (auto* north = Game::current().find<cave::NorthClimbManager>()) north->isFail = true;
            if (third) {
                third->setVisible(true);
                setLineText(*third, data::text("fight_result_cautious"));
                if (QKImage* mark = markOf(*third)) {
                    mark->setVisible(false);
                    // The third line reads bit 2, so a rank of 4 or more (up to 7) ticks it: rank
                    // 5 ticks the first and third lines and crosses the second.
                    mark->setTexture(std::string(bit(result_.rank, 2) ? kTick : kCross));
                }
            }
        }
    }
    return true;
}

// Runs after typeAdditionsInPanel has set the lines' visibility and the marks' textures, since the
// stamps rely on both.
void FightResultLayer::typeAdditionsAfterSlide() {
    if (fightType_ == 5) showSouthClimbAction();
    if (fightType_ == 16) showNorthClimbAction();
}

// Shows the mark at five times its size, shrinks it slightly past its place to 0.9, then settles
// it at 1. Showing it here matters, because the callers' marks may still be hidden.
void FightResultLayer::stamp(QKWidget& mark) {
    mark.setVisible(true);
    mark.setScale(5);
    mark.runAction(engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1, 0.9f)),
                                            engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1, 1.0f))));
}

void FightResultLayer::showSouthClimbAction() {
    auto* panel = find("rewardPanel.Panel_ClimbResult2");
    // Only conditions that were met are stamped; a cross stays as it was placed.
    for (int i = 1; i <= 2; ++i)
        if (QKWidget* l = line(*panel, i); l && l->isVisible() && bit(result_.rank, i - 1))
            if (QKImage* mark = markOf(*l)) stamp(*mark);
    if (victory())
        if (QKWidget* third = line(*panel, 3))
            if (QKImage* mark = markOf(*third)) stamp(*mark);
}

void FightResultLayer::showNorthClimbAction() {
    if (!chosenPanel_) return;
    auto* panel = childByPath<QKWidget>(*chosenPanel_, "Panel_ClimbResult");
    if (!panel) return;
    // On a victory the third line was hidden, so two lines suffice; after a defeat the third takes
    // part too.
    for (int i = 1; i <= (victory() ? 2 : 3); ++i)
        if (QKWidget* l = line(*panel, i); l && l->isVisible())
            if (QKImage* mark = markOf(*l)) stamp(*mark);
}

void FightResultLayer::ShowRoleHp() {
    // All five panels are hidden first, so a fight without an end report leaves none showing.
    for (int i = 1; i <= 5; ++i) find("roleImg" + std::to_string(i))->setVisible(false);
    const auto& report = fights().lastEndFightMsg;
    if (!report) return;
    int i = 1;
    for (const FightFinalState& state : report->finalState) {
        // Slots from 9 up are the enemy's. Fallen heroes and fighters without a record are passed
        // over without using up a panel.
        if (state.posindex >= 9 || state.currHp <= 0 || GetRoleTypeId(state.posindex) <= 0) continue;
        QKWidget* panel = findOptional("roleImg" + std::to_string(i));
        const data::RoleRow* row = data::RoleData().objectByID(GetRoleTypeId(state.posindex));
        if (!panel || !row) break;
        const double maxHp = GetRoleMaxHp(state.posindex);
        // The label gets the amount restored, the bar the state after it: 300 left of 1000
        // restores 50, and the bar stands at 35.
        const HpAfterFight hp = hpAfterFight(state.currHp, maxHp);
        panel->setVisible(true);
        if (auto* q = childByPath<QKImage>(*panel, "qualityImg"))
            q->setTexture(data::GetColorIconByQuality_82(row->quality));
        if (auto* icon = childByPath<QKImage>(*panel, "iconImg")) icon->setTexture(row->getIconPath());
        if (auto* level = childByPath<QKLabel>(*panel, "levelLabel")) level->setText(data::text("common_left_hp"));
        if (auto* exp = childByPath<QKLabel>(*panel, "expLabel"))
            exp->setText(data::stringUtils::format(data::text("common_hp_add"), hp.restored).value_or(""));
        if (auto* bar = childByPath<QKLoadingBar>(*panel, "expBar")) bar->setPercent(float(hp.percent));
        // Advances for a hero actually shown, so survivors in slots 0, 4 and 7 fill panels 1, 2
        // and 3 without gaps.
        ++i;
    }
    // Comes after the loop, as the centring depends on which panels ended up visible.
    centreHeroRow();
    find("bloodLabel")->setVisible(true);
}

// Shows how many stages away the next special drop is, with its icon and count. Each missing piece
// (manager, drop in reach, item, reward record) ends the method before panel_1 is made visible, so
// the panel never shows half filled.
void FightResultLayer::refreshReward() {
    auto* missions = Game::current().find<campaign::MissionManager>();
    if (!missions) return;
    const int stage = missions->attackMissionId;
    const int difficulty =
        stage < kHardStages ? campaign::MissionManager::DIFFICULTY0 : campaign::MissionManager::DIFFICULTY1;
    const int need = missions->getSpecialDropMissionListBool(difficulty, stage);
    const auto* row = missions->getMissionById(stage);
    const int stars = row ? missions->starLevelOf(stage) : 0;
    // A need of 0 qualifies outright. Otherwise the stage must not be on its first pass and must
    // hold enough stars: with a need of 3, two stars end the method here.
    const bool considered = need == 0 || (!missions->isFirstTimesPass && stars >= need);
    if (!considered) return;
    const auto next = missions->getSpecialDropStarNextMissionId(difficulty, stage);
    const int distance = next ? *next - stage : kNoDropStage;
    if (distance > kDropReach || !next) return;
    const auto drop = missions->getSpecialDropItemByMissionId(*next);
    if (!drop) return;
    // The drop's fields are text; atoi turns text without a leading number into 0.
    const auto number = [](const std::string& text) { return std::atoi(text.c_str()); };
    const auto record =
        data::getReward(data::DropRecord{number(drop->type), number(drop->itemId), number(drop->count)});
    if (!record) return;
    find("panel_1")->setVisible(true);
    if (record->quality)
        find<QKButton>("panel_1.btn_icon")->setTextureNormal(data::GetColorIconByQuality(*record->quality));
    auto* count = find<QKLabel>("panel_1.txt_3");
    count->setText(distance);
    // It lands from large to its size, standing on its own foot 10 below where the layout puts it.
    const auto size = count->getSize();
    const auto anchor = count->getAnchorPoint();
    // Size and anchor were read beforehand because the move is worked out from the old anchor. A
    // 40 by 20 label anchored at its middle keeps its x and goes down by 10 for the anchor and 10
    // for kCountDrop.
    count->setAnchorPoint({0.5f, 0});
    count->setPosition({count->getPositionX() + (0.5f - anchor.x) * size.width,
                        count->getPositionY() - anchor.y * size.height - kCountDrop});
    count->setScale(5);
    // The label settles at 0.8 of its layout size, not at 1.
    count->runAction(std::make_shared<engine::ScaleTo>(0.5, 0.8f));
    // A shake no last shake follows: the scene's scale comes back to 1 at its end.
    if (auto* scene = runningResultScene()) scene->StarShake(8, 8, true);
    find("panel_1.txt_num1")->setVisible(false);
    find<QKLabel>("panel_1.txt_num2")->setText(drop->count);
    if (record->path) find<QKImage>("panel_1.img_icon")->setTexture(*record->path);
    // Copied as plain numbers, so the click handler does not refer to the local drop and record
    // after this method returns.
    const int id = number(drop->itemId), kind = number(drop->type);
    onClick("panel_1.btn_icon", [id, kind] { ShowItemTipLayer(id, kind); });
}

bool FightResultLayer::travelLeave() {
    auto* travel = Game::current().find<travel::AdventureManager>();
    if (!travel) return false;  // without travel there is no second fight to lead on to: leave
    // Rank 1 leads on to the second battle and is tested before the replay case.
    if (result_.rank == 1) {
        travel->startSecondBattle();
        return true;
    }
    if (fights().isReplayFight) {
        // The id is held in a local before the manager's copy is cleared, so the second report can
        // still be opened with it. An id of 0 means no report follows, and the caller leaves as
        // usual.
        if (const long long id = travel->getNextReportId(); id != 0) {
            travel->clearNextRecordId();
            travel->openSecondFightReport(id);
            return true;
        }
    }
    return false;
}

}  // namespace nf::fight
