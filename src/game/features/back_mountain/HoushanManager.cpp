/*
 * Opens the back mountain's screens, looks up its tables and the guild's zone records, and carries
 * a checkpoint from the tap to the fight. The pair chapter and bossIndex ties these together:
 * setHoushanUnlockBossInfo sets it, lockedZone asks for the lock, and the success reply opens the
 * detail for whatever the pair holds by then. The fight queries at the end read the same pair, so
 * it has to be set before either step. Screens are reached through the interfaces ZoneListScreen,
 * ZoneScreen and CheckpointScreen and are filled before they are shown.
 */
#include "game/features/back_mountain/HoushanManager.h"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/DropTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/back_mountain/HoushanScreens.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/MainPlayer.h"
#include "messages/back_mountain.h"

namespace nf::back_mountain {
namespace {

constexpr std::string_view kNoticeLayout = "common/OperateSure1";
constexpr int kTwoMinutes = 2, kTenMinutes = 10, kTwentySeconds = 20;

guild::FactionManager& guildCore() { return the<guild::FactionManager>(); }

/// A confirm dialog whose OK only closes it and whose cancel also runs `back`.
void notice(std::string_view key, int amount, std::function<void()> back) {
    // The amount goes into the text found under key; a text that cannot be formatted leaves the
    // message empty.
    SureOptions options;
    options.uiconfig = std::string(kNoticeLayout);
    options.title = data::text("common_tips");
    options.msg = data::stringUtils::format(data::text(std::string(key)), amount).value_or("");
    // The dialog closes itself on OK; a cancel handler closes it.
    the<connection::CommonManager>().showOperateSureLayer([](const std::any&) {},
                                                          [back](const std::any&) {
                                                              // The dialog has to go first: close() acts on the
                                                              // top layer, and back may close further layers after
                                                              // it.
                                                              the<AlertManager>().close();
                                                              back();
                                                          },
                                                          options);
}

// The dialog can outlive the screen it was raised for. The weak pointer tells whether the screen
// still exists, and the raw pointer is used only after that check; a screen that is gone or not
// shown makes the cancel do nothing more.
std::function<void()> backTo(BaseLayer& screen) {
    return [alive = std::weak_ptr<engine::Node>(screen.shared()), layer = &screen] {
        if (!alive.expired() && layer->isShow) the<AlertManager>().closeAllToLayer(*layer);
    };
}

template <class Screen>
Screen* opened(BaseLayer& layer) {
    // Null when the layer does not implement the interface; the callers then show it without
    // filling it.
    return dynamic_cast<Screen*>(&layer);
}

}  // namespace

HoushanManager::HoushanManager() {
    addProto(&HoushanManager::onLocked);
    addProto(&HoushanManager::onUnlocked);
    // A refused challenge is not claimed (its toast shows); the detail hears of it to stop its fight limit.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(
            c2s::CHALLENGE_GUILD_CHECKPOINT::code, scope(),
            [this](std::uint16_t, int) {
                dispatch(CHALLENGE_REFUSED);
                return false;
            },
            "HoushanManager");
}

// --- screens ---------------------------------------------------------------------------------------------------------

void HoushanManager::showChapterListLayer() {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(kChapterListPath, LayerMode::BlockAndGray, LayerTween::None);
    if (auto* list = opened<ZoneListScreen>(layer)) list->loadData();
    alerts.show();
}

void HoushanManager::showHoushanLayer(int zone) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kHoushanLayerPath);
    if (auto* map = opened<ZoneScreen>(layer)) map->loadData(zone);
    alerts.show();
}

void HoushanManager::showDetailLayer(int zone, int checkpoint) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kBossDetailPath, LayerMode::Block);
    if (auto* detail = opened<CheckpointScreen>(layer)) {
        // The opening state is reset before the new checkpoint is set, so setData does not run on
        // what an earlier opening left behind.
        detail->resetOpening();
        detail->setData(zone, checkpoint);
    }
    alerts.show();
}

namespace {
// Shared by the reward and the two ranking popups, which differ only in their path.
void showZonePopup(std::string_view path, int zone) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(path, LayerMode::BlockAndGray, LayerTween::None);
    if (auto* popup = dynamic_cast<ZoneScreen*>(&layer)) popup->loadData(zone);
    alerts.show();
}
}  // namespace

void HoushanManager::showRewardLayer(int zone) { showZonePopup(kRewardPath, zone); }
void HoushanManager::showPassRankLayer(int zone) { showZonePopup(kChapterRankPath, zone); }
void HoushanManager::showHurtRankLayer(int zone) { showZonePopup(kDamageRankPath, zone); }

// --- tables ----------------------------------------------------------------------------------------------------------

int HoushanManager::getHoushanChapterNum() const {
    // The set drops repeats, so four rows of zone 1 and four of zone 2 give 2. It counts distinct
    // ids and does not look for the highest: ids 1, 2 and 4 would give 3.
    std::set<int> zones;
    for (const auto& row : data::GuildZoneCheckPointData()) zones.insert(row.zone_id);
    return static_cast<int>(zones.size());
}

std::vector<const data::GuildZoneCheckPointRow*> HoushanManager::getHoushanListByZoneId(int zone) const {
    return data::GuildZoneCheckPointData().GetInfoByZoneId(zone);
}

std::vector<const data::GuildZoneRow*> HoushanManager::getGuildZone() const {
    std::vector<const data::GuildZoneRow*> out;
    // Binding by reference matters: the stored pointers must lead to the table's own rows, not to
    // a copy that ends with the loop pass.
    for (const auto& row : data::GuildZoneData()) out.push_back(&row);
    return out;
}

std::vector<const data::GuildZoneDpsAwardRow*> HoushanManager::getGuildZoneDpsAwardByZoneId(int zone) const {
    return data::GuildZoneDpsAwardData().GetInfoByZoneId(zone);
}

QKArray<data::RewardDisplay> HoushanManager::getDropItemListByBossInfo(const data::GuildZoneCheckPointRow& row) const {
    return data::DropGroupData().GetDropItemListByIdsStr(row.drops);
}

const data::GuildZoneCheckPointRow* HoushanManager::checkpointRow(int zone, int checkpoint) const {
    return data::GuildZoneCheckPointData().GetInfoByZoneIdAndPoint(zone, checkpoint);
}

// --- the zone cache --------------------------------------------------------------------------------------------------

const guild::GuildZoneRecord* HoushanManager::getGuildZoneInfoByZoneId(int zone) const {
    const auto& zones = guildCore().getZoneBaseInfo();
    // Zone 1 is element 0, so both 0 and a number past the list's end give null. Callers have to
    // check, as the list may be empty before the guild's data arrives.
    if (zone < 1 || zone > static_cast<int>(zones.size())) return nullptr;
    return &zones[static_cast<std::size_t>(zone - 1)];
}

const guild::PlayerZoneRecord* HoushanManager::getZonePersonalInfoByZoneId(int zone) const {
    // The loop runs on after a match, which is what makes the last record win.
    const guild::PlayerZoneRecord* found = nullptr;
    for (const auto& record : guildCore().getZonePersonalInfo())
        if (record.zoneId == zone) found = &record;
    return found;
}

int HoushanManager::challengesLeft(int zone) const {
    const auto* own = getZonePersonalInfoByZoneId(zone);
    if (!own) return kChallenges;
    // One used challenge leaves 2 - 1 = 1; a count of 3 would give -1 and is raised to 0.
    return std::max(0, kChallenges - own->challengeCount);
}

// --- the current checkpoint ------------------------------------------------------------------------------------------

void HoushanManager::setHoushanUnlockBossInfo(int zone, int checkpoint) {
    chapter = zone;
    bossIndex = checkpoint;
}

HoushanManager::ChapterAndBoss HoushanManager::getHoushanChapterAndBossId() const {
    // The zone is passed on even when no checkpoint row is found, so a filled chapter with
    // checkpointid 0 is a possible result.
    ChapterAndBoss out{chapter, 0};
    if (chapter && bossIndex)
        if (const auto* row = checkpointRow(*chapter, *bossIndex)) out.checkpointid = row->checkpoint_id;
    return out;
}

// --- requests --------------------------------------------------------------------------------------------------------

void HoushanManager::lockedZone(int zone) {
    showLoading();
    send(c2s::LOCKED_ZONE{zone});
}

void HoushanManager::unlockZone(int zone) {
    showLoading();
    send(c2s::UNLOCK_ZONE{zone});
}

// checkpointId is the row's id, not its number within the zone. A refusal comes back through the
// listener set in the constructor and is passed on as CHALLENGE_REFUSED.
void HoushanManager::requestTiaozhan(int zone, int checkpointId, int extra) {
    send(c2s::CHALLENGE_GUILD_CHECKPOINT{zone, checkpointId, extra});
    showLoading();
}

void HoushanManager::onLocked(const s2c::LOCKED_ZONE_SUCESS&) {
    hideLoading();
    // The reply's content is not read: the detail opens for the current pair, so a pair changed
    // while the request was under way decides what is shown. Without a pair nothing opens.
    if (chapter && bossIndex) showDetailLayer(*chapter, *bossIndex);
}

void HoushanManager::onUnlocked(const s2c::UNLOCK_ZONE_SUCESS&) { hideLoading(); }

// --- the time-out notices --------------------------------------------------------------------------------------------

void HoushanManager::setTwoMinuteBackBossLayer(BaseLayer& screen) {
    notice("Zone_time_out_two_minute", kTwoMinutes, backTo(screen));
}

void HoushanManager::setTenMinuteBackBossLayer(BaseLayer& screen) {
    notice("Zone_time_out_ten_minute", kTenMinutes, backTo(screen));
}

void HoushanManager::setTenSecondBackBossLayer() {
    // Takes no screen to return to. Cancel closes twice: the first close, in notice, removes the
    // dialog, and this one the layer then on top.
    notice("Zone_time_out_ten_second", kTwentySeconds, [] { the<AlertManager>().close(); });
}

// --- what a fight of type 17 asks ------------------------------------------------------------------------------------

std::optional<std::pair<int, int>> HoushanManager::fightCheckPoint() const {
    // Half a pair counts as none, so the fight never gets a zone without a checkpoint number.
    if (!chapter || !bossIndex) return std::nullopt;
    return std::pair{*chapter, *bossIndex};
}

std::string HoushanManager::fightBossIndex() const {
    const auto* row = chapter && bossIndex ? checkpointRow(*chapter, *bossIndex) : nullptr;
    return row ? row->boss_index : std::string();
}

double HoushanManager::mainLineupPower() const {
    // Without a line-up manager the power is 0, and the two suppress queries below pass that on as
    // it is.
    auto* lineups = Game::current().find<lineup::StrategyManager>();
    return lineups ? static_cast<double>(lineups->getPower()) : 0;
}

// Gathers the current checkpoint, its recommended power and the player's power, and leaves the
// formula to FactionManager. With no current zone the factor is 1, which leaves damage unchanged.
double HoushanManager::fightAtkSuppress(bool attackerIsEnemy, bool targetIsEnemy) const {
    const auto current = getHoushanChapterAndBossId();
    if (!current.chapter) return 1;
    const double recommended =
        data::GuildZoneCheckPointData().GetRecommendPower(*current.chapter, current.checkpointid);
    return guild::FactionManager::getAtkSuppress(attackerIsEnemy, targetIsEnemy, current.checkpointid,
                                                 mainLineupPower(), recommended);
}

double HoushanManager::fightBufRateSuppress(bool attackerIsEnemy, bool targetIsEnemy) const {
    const auto current = getHoushanChapterAndBossId();
    // Here the value without a current zone is 0, not 1 as for the damage factor above; the two
    // must not be swapped.
    if (!current.chapter) return 0;
    const double recommended =
        data::GuildZoneCheckPointData().GetRecommendPower(*current.chapter, current.checkpointid);
    return guild::FactionManager::getBufRateSuppress(attackerIsEnemy, targetIsEnemy, current.checkpointid,
                                                     mainLineupPower(), recommended);
}

}  // namespace nf::back_mountain
