/*
 * Fills the boss result screen from FightManager's last fight and then adapts it to the fight
 * type: 10, 17 and 28 each have their own source for the boss and the figure shown, and other
 * types keep the common part. initUI copies the result into the layer, and ShowRewardPanel lays
 * out the rewards from that copy, once during initUI and again on each tap of the root widget.
 * Leaving goes through leaveBtnHandle, or through a timer for type 17.
 */
#include "game/features/fight/BossFightResultLayer.h"

#include "engine/AudioPlayer.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/GuildTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/fight/FightResultRules.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::fight {

namespace {

ScreenRegistration<BossFightResultLayer> bossFightResultLayerRegistration{std::string(BossFightResultLayer::kPath)};

// The public enemy's damage box stands under the reward strip, which its first tap brings.
constexpr float kPublicEnemyHurtY = 440;
constexpr int kPublicEnemyBosses = 3;

}  // namespace

BossFightResultLayer::BossFightResultLayer() : BaseLayer(std::string(kLayout)) { setClassName("BossFightResultLayer"); }

FightManager& BossFightResultLayer::fights() const { return the<FightManager>(); }

double BossFightResultLayer::GetRoleMaxHp(int slot) const {
    const FightRoleInfo* role = roleAtSlot(fights().description(), slot);
    // A recorded start wins over the maximum: a fighter that began with 600 of 1000 hit points
    // answers 600.
    if (role && role->beginHp != 0) return role->beginHp;
    return maxHpAtSlot(fights().description(), slot);
}

double BossFightResultLayer::damageDealt() const {
    const auto& report = fights().lastEndFightMsg;
    if (!report) return 0;
    // A summon the enemy called up has no record in the description: it is not counted (its hit points would
    // otherwise come off the damage).
    return bossDamage(report->finalState, [this](int slot) -> std::optional<double> {
        // The check has to come before GetRoleMaxHp, which answers 0 for an unknown slot; the
        // empty value keeps "no such fighter" apart from a real figure.
        if (!roleAtSlot(fights().description(), slot)) return std::nullopt;
        return GetRoleMaxHp(slot);
    });
}

void BossFightResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& fm = fights();
    // Without a description the type is 0, which falls through to the default case below.
    fightType_ = fm.description() ? fm.description()->fighttype : 0;
    result_ = fm.fightResultInfo.value_or(FightResultInfo{});
    // The buttons must be bound before ShowRewardPanel runs, since it ends by revealing them.
    buttons_ = ResultButtons(find("replayBtn"), find("leaveBtn"), find("panel_shtj"));
    buttons_.hide();
    playResultSound(result_.result != 0);
    // This comes before the switch because type 28 hides the slots and strip again; in the
    // opposite order its rewards would show before the first tap.
    ShowRewardPanel();
    auto* hurt = find<QKLabel>("txt_hurt");
    switch (fightType_) {
        case 10: {
            // The damage doubles only when the bossAllOut hook is set and returns 1: 1500 dealt is
            // then shown as 3000.
            const double damage = damageDealt() * (fm.modes.bossAllOut && fm.modes.bossAllOut() == 1 ? 2 : 1);
            hurt->setText(damage);
            auto* player = Game::current().find<model::MainPlayer>();
            const double now = player ? player->getNowtime() : 0;
            // The weekday is formatted as a digit from the player's time, or from 0 without a
            // player, and becomes the key of the boss lookup.
            const int weekday = std::atoi(data::GetCorrectDate("%w", now).c_str());
            showBoss(fm.modes.weekdayBoss ? fm.modes.weekdayBoss(weekday) : std::nullopt);
            find("replayBtn")->setVisible(false);
            break;
        }
        case 17: {
            // The point is a zone id and a point within it. An unset hook, an empty answer and an
            // unknown pair all end in a null row.
            const auto point = fm.modes.guildCheckPoint ? fm.modes.guildCheckPoint() : std::nullopt;
            const data::GuildZoneCheckPointRow* row =
                point ? data::GuildZoneCheckPointData().GetInfoByZoneIdAndPoint(point->first, point->second) : nullptr;
            if (!row) break;  // the layout's picture and line stay, and the replay button with them
            find<QKImage>("img_boss")->setTexture("icon/rolebig/" + row->rolebig + ".png");
            // Ranks 1 and 2 get the winning line; any other rank, or none, gets the losing one.
            const bool won = result_.rank == 1 || result_.rank == 2;
            find<QKLabel>("txt")->setText(won ? row->win : row->lost);
            // The figure here is the result's climblev, not damageDealt().
            hurt->setText(result_.climblev.value_or(0));
            find("replayBtn")->setVisible(false);
            // The timer fires once and leaves the fight before it sends its event, whereas
            // leaveBtnHandle sends its own event first and then leaves.
            addTimer(kLeaveMs, 1, [](double) {
                the<FightManager>().LeaveFight();
                the<Director>().dispatch(FightManager::FactionBossFightLeave);
            });
            the<Director>().dispatch(FightManager::FactionBossFightResult, std::vector<int>{});
            break;
        }
        case 28: {
            for (int i = 1; i <= kSlots; ++i) find("itemImg" + std::to_string(i))->setVisible(false);
            find("itemRewardBg")->setVisible(false);
            hurt->setText(damageDealt());
            find("replayBtn")->setVisible(false);
            // The boss shown is drawn from the looks' generator: the fight's own is never reseeded.
            const int id = Game::current().find<LooksRandom>()
                               ? Game::current().get<LooksRandom>().range(1, kPublicEnemyBosses)
                               : 1;
            // Without a LooksRandom the id is 1; otherwise it is drawn from 1 to 3.
            showBoss(fm.modes.publicEnemyBoss ? fm.modes.publicEnemyBoss(id) : std::nullopt);
            // The offset is taken from the top of the box's parent: a parent 1000 high puts the
            // box at 560.
            if (auto* box = hurt->getParent(); box && box->getParent())
                box->setPositionY(box->getParent()->getContentSize().height - kPublicEnemyHurtY);
            break;
        }
        default:
            break;
    }
}

void BossFightResultLayer::showBoss(const std::optional<FightBossLook>& boss) {
    // Without a boss, the layout's own picture and line stay.
    if (!boss) return;
    find<QKImage>("img_boss")->setTexture("ui_new/demond/" + boss->picture);
    find<QKLabel>("txt")->setText(boss->talk);
}

void BossFightResultLayer::registerEvents() {
    auto& fm = fights();
    ui()->setTouchEnabled(true);
    onClick(*ui(), [this] { ShowRewardPanel(); });
    onClick("replayBtn", [&fm] { fm.ReplayFight(); });
    onClick("btn_shtj", [&fm] { fm.openHurtCount(); });
    onClick("leaveBtn", [this] { leaveBtnHandle(); });
    ADD_KEYBOARD_CLOSE_LISTENER(*this, *ui());
}

void BossFightResultLayer::leaveBtnHandle() {
    // The rank goes out while the fight is still open, with 0 standing for no rank. The trust
    // layer's click takes this same path.
    if (fightType_ == 17) the<Director>().dispatch(FightManager::FactionBossFightWin, result_.rank.value_or(0));
    fights().LeaveFight();
}

void BossFightResultLayer::ShowRewardPanel() {
    std::vector<QKWidget*> slots;
    for (int i = 1; i <= kSlots; ++i) {
        QKWidget* slot = find("itemImg" + std::to_string(i));
        slot->setVisible(false);
        // Clearing the old count and hiding the slot first lets this method run again on every tap
        // without labels piling up.
        if (auto* count = slot->getChildByName("txt_count")) count->removeFromParent();
        slots.push_back(slot);
    }
    auto* strip = findOptional("itemRewardBg");
    if (!strip) return;
    // One index runs through both lists, so currencies come first and items take what is left. Two
    // currencies and four items fill slots 1 and 2, then 3 to 5, and the fourth item is not shown.
    std::size_t index = 0;
    for (const FightDropInfo& drop : result_.reslist)
        if (index < slots.size()) showCurrencyCell(*this, *slots[index++], drop, fights().modes);
    for (const FightDropInfo& drop : result_.itemlist)
        if (index < slots.size()) showItemCell(*this, *slots[index++], drop, fights().modes);
    if (!result_.itemlist.empty() && index > 0) playItemHighlight(slots);
    // With no rewards at all the strip is hidden, but the buttons still appear.
    strip->setVisible(index > 0);
    buttons_.reveal(true);
}

}  // namespace nf::fight
