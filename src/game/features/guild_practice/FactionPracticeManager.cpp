/*
 * Turns practice requests and their replies into local state: each request stores its arguments in
 * members, shows the loading mark and sends, and the success reply, which carries no data used
 * here, applies those stored arguments. State is changed before the event goes out, so listeners
 * that query the manager see the new values. A full server message can also replace house entries
 * and whole hero practices. The queries build what screens draw from the two maps, the rule tables
 * and the live hero objects, so nothing derived is kept and nothing derived can go stale. Guild
 * level gates both the ground and its later pages.
 */
#include "game/features/guild_practice/FactionPracticeManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/PracticeScreens.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "messages/guild_practice.h"

namespace nf::guild_practice {
namespace {

// House times are kept in milliseconds while the clock and the table durations are in seconds;
// this converts between them.
constexpr double kMillis = 1000;

model::CardRoleManager* heroes() { return Game::current().find<model::CardRoleManager>(); }

// Null for id 0, which marks an empty house, and also when there is no hero manager or the hero is
// not found. Callers rely on this one null for all three cases.
std::shared_ptr<model::CardRole> heroOf(std::int64_t gmId) {
    auto* list = heroes();
    return list && gmId != 0 ? list->getRoleByGmid(gmId) : nullptr;
}

double nowSeconds() { return the<model::MainPlayer>().getNowtime(); }

/// The first guild level whose row names a non-zero column; 0 when none does.
template <class Column>
int firstLevelWith(Column column) {
    // Stops at the first match in table order, so the answer is the lowest level only while the
    // rows stand in ascending level.
    for (const auto& row : data::FactionLevelUpData())
        if (row.*column != 0) return row.id;
    return 0;
}

// The layer is created from a path, so its concrete class is unknown here; the cast reaches
// dataReady on screens that offer it and leaves others alone. It runs after the layer is added and
// before the alerts are shown.
void openedFor(BaseLayer& layer) {
    if (auto* screen = dynamic_cast<ReadiedScreen*>(&layer)) screen->dataReady();
}

}  // namespace

// Level 0 stands for no guild, which is below every non-zero opening level, so the gates below
// need no separate check for it.
int guildLevel() {
    auto* guild = Game::current().find<guild::FactionManager>();
    return guild && guild->factionInfo ? guild->factionInfo->level : 0;
}

int playerPost() {
    auto* guild = Game::current().find<guild::FactionManager>();
    return guild ? guild->getPostInFaction() : guild::FactionManager::Member;
}

FactionPracticeManager::FactionPracticeManager() {
    // Each handler's parameter type names the message it takes.
    addProto(&FactionPracticeManager::onGuildPracticeInfo);
    addProto(&FactionPracticeManager::onStudySucess);
    addProto(&FactionPracticeManager::onStartPracticeSucess);
    addProto(&FactionPracticeManager::onEndPracticeSucess);
    addProto(&FactionPracticeManager::onInheritanceSucess);
    addProto(&FactionPracticeManager::onPlayerPracticeInfo);
}

// Back to the state before any message: emptying firstTimeInPractice turns the red point off until
// levels arrive again, and clearing the open flag keeps a late levels reply from opening the
// ground.
void FactionPracticeManager::restart() {
    guildPracticeInfo.clear();
    practiceHouseCard.clear();
    firstTimeInPractice.reset();
    guildPracticeInfoOpenLayer = false;
}

// --- requests -------------------------------------------------------------------------------------------------------

void FactionPracticeManager::requestGuildPracticeInfo(bool open) {
    // Stored on every call, so a later request with false, made before the reply, also withdraws
    // an earlier wish to open the ground.
    guildPracticeInfoOpenLayer = open;
    showLoading();
    send(c2s::GUILD_PRACTICE_INFO{});
}

void FactionPracticeManager::requestStudy(int type) {
    requestStudyType = type;
    showLoading();
    send(c2s::STUDY{type});
}

// The reply does not say which house, hero or type it confirms. The three members must therefore
// still describe this request when it arrives; a second start sent before then would replace them.
void FactionPracticeManager::requestStartPractice(int pos, std::int64_t instanceId, int type) {
    startPracticePos = pos;
    startPracticeInstanceId = instanceId;
    startPracticeType = type;
    showLoading();
    send(c2s::START_PRACTICE{pos, instanceId, type});
}

// Hero and type are not remembered here, since the reply's handler reads them from the house
// entry. That entry must stay in place until then.
void FactionPracticeManager::requestEndPractice(int pos, bool over) {
    endPracticePos = pos;
    endPracticeFinish = over;
    showLoading();
    send(c2s::END_PRACTICE{pos, over});
}

void FactionPracticeManager::requestInheritance(std::int64_t giver, int type, std::int64_t receiver) {
    inheritanceA = giver;
    inheritanceType = type;
    inheritanceB = receiver;
    showLoading();
    send(c2s::INHERITANCE{giver, type, receiver});
}

// --- replies --------------------------------------------------------------------------------------------------------

void FactionPracticeManager::onGuildPracticeInfo(const s2c::GUILD_PRACTICE_INFOS& reply) {
    hideLoading();
    firstTimeInPractice = true;
    // Cleared first, so a type the reply leaves out falls back to level 0 instead of keeping an
    // old one.
    guildPracticeInfo.clear();
    for (const auto& info : reply.infos.value_or(std::vector<s2c::GuildPracticeLevel>{}))
        guildPracticeInfo[info.attributeType.value_or(0)] = info.level.value_or(0);
    // Once per request: a reply nobody asked for (the guild core's refresh) opens no second practice ground.
    const bool open = std::exchange(guildPracticeInfoOpenLayer, false);
    // Opened only after the map is filled, so a screen that reads the levels in dataReady finds
    // the new ones.
    if (open) openFactionPracticeLayer();
}

void FactionPracticeManager::onStudySucess(const s2c::STUDY_SUCESS&) {
    hideLoading();
    // A type not yet in the map starts from 0, so its first research gives level 1. Raised before
    // the event, so listeners read the new level.
    ++guildPracticeInfo[requestStudyType];
    dispatch(studySucess);
    play_jibaichenggong();
}

void FactionPracticeManager::onStartPracticeSucess(const s2c::START_PRACTICE_SUCESS&) {
    hideLoading();
    // The start is taken from the local clock rounded down to a whole second: at 1000.7 s it
    // stores 1000000 ms. This gives the house a countdown without waiting for a further message.
    practiceHouseCard[startPracticePos] = {startPracticeInstanceId, startPracticeType,
                                           static_cast<std::int64_t>(std::floor(nowSeconds())) * 1000};
    dispatch(startPracticeSucess, startPracticePos);
}

void FactionPracticeManager::onEndPracticeSucess(const s2c::END_PRACTICE_SUCESS&) {
    hideLoading();
    // A copy, because the entry is emptied below while its hero and type are still needed for the
    // level and the event.
    const PracticeHouse house = practiceHouseCard[endPracticePos];
    const PracticeEnded ended{endPracticeFinish, endPracticePos, house.instanceId, house.attributeType};
    // The hero gains exactly one level of the practised type, whether the time ran out or was cut
    // short. If the hero is no longer held, the house is still emptied and the event still sent.
    if (const auto hero = heroOf(house.instanceId))
        hero->setFactionPracticeByType(house.attributeType,
                                       hero->getFactionPracticeLevelByType(house.attributeType) + 1);
    // The position stays in the map with instance id 0, which the queries read as an empty house.
    practiceHouseCard[endPracticePos] = {};
    dispatch(endPracticeSucess, ended);
    play_jibaichenggong();
}

void FactionPracticeManager::onInheritanceSucess(const s2c::INHERITANCE_SUCESS&) {
    hideLoading();
    PracticeInherited record{inheritanceA, inheritanceB, inheritanceType, std::nullopt, std::nullopt};
    const auto giver = heroOf(inheritanceA);
    const auto receiver = heroOf(inheritanceB);
    // Both heroes must be found before either changes; otherwise the event goes out with both
    // levels unset.
    if (giver && receiver) {
        record.levelA = giver->getFactionPracticeLevelByType(inheritanceType);
        record.levelB = receiver->getFactionPracticeLevelByType(inheritanceType);
        // The receiver takes over the giver's level, it is not added to its own. With a giver at
        // 12 and a receiver at 3, the record keeps 12 and 3, the receiver ends at 12 and the giver
        // at 0.
        receiver->setFactionPracticeByType(inheritanceType, *record.levelA);
        giver->setFactionPracticeByType(inheritanceType, 0);
    }
    dispatch(inheritanceSucess, record);
    play_xiangqian();
}

void FactionPracticeManager::onPlayerPracticeInfo(const s2c::PLAYER_PRACTICE_INFOS& message) {
    // Houses the message names are replaced; the others keep what they had.
    for (const auto& house : message.playerPracticeInfos.value_or(std::vector<s2c::PracticeHouseRecord>{}))
        practiceHouseCard[house.pos.value_or(0)] = {house.instanceId.value_or(0), house.attributeType.value_or(0),
                                                    house.practiceTime.value_or(0)};
    // Every hero named gets its whole practice anew, in the order the server listed it.
    std::map<std::int64_t, std::vector<model::PracticeLevel>> byHero;
    // The map sorts by id, so the order of first mention is kept apart.
    std::vector<std::int64_t> order;
    for (const auto& entry : message.partnerPracticeInfos.value_or(std::vector<s2c::PartnerPracticeRecord>{})) {
        const std::int64_t id = entry.instanceId.value_or(0);
        // Must come before the push below, whose operator[] creates the key and would make every
        // hero look already listed.
        if (!byHero.contains(id)) order.push_back(id);
        byHero[id].push_back({entry.attributeType.value_or(0), entry.level.value_or(0)});
    }
    for (const std::int64_t id : order) {
        const auto hero = heroOf(id);
        // One unknown hero is logged and passed over; the rest of the message still applies.
        if (!hero) {
            logInfo("cardRole not find,gmId = " + std::to_string(id));
            continue;
        }
        hero->setFactionPractice(byHero[id]);
    }
}

// --- openers --------------------------------------------------------------------------------------------------------

void FactionPracticeManager::enterXiulianCLayer() {
    // Two refusals with their own texts: 0 means no guild level opens the ground at all, while a
    // guild that is too low is told the level it needs.
    const int open = getPracticeOpenLevel();
    if (open == 0) {
        toastMessage(data::text("common_function_will_open"));
        return;
    }
    if (guildLevel() < open) {
        toastMessage(data::stringUtils::format(data::text("Field_Open_Level"), open).value_or(""));
        return;
    }
    // Nothing opens here; the layer comes up when the reply finds the open flag set, so it never
    // shows before the levels are known.
    requestGuildPracticeInfo(true);
}

void FactionPracticeManager::openFactionPracticeLayer() {
    auto& alerts = the<AlertManager>();
    openedFor(alerts.addLayerByFile(kGroundPath, LayerMode::BlockAndGray, LayerTween::None));
    alerts.show();
}

void FactionPracticeManager::openPracticeInheritLayer() {
    auto& alerts = the<AlertManager>();
    openedFor(alerts.addLayerByFile(kInheritPath, LayerMode::BlockAndGray, LayerTween::None));
    alerts.show();
}

void FactionPracticeManager::showPracticeChooseLayer(int pos) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kChoosePath);
    // The layer may come from the cache with an earlier house's state, so it is given its house
    // each time, before it is shown.
    if (auto* screen = dynamic_cast<HouseScreen*>(&layer)) screen->loadData(pos);
    alerts.show();
}

void FactionPracticeManager::showPracticeStudyLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kStudyPath);
    alerts.show();
}

// --- queries --------------------------------------------------------------------------------------------------------

HouseRecord FactionPracticeManager::getHouseInfoById(int pos) const {
    // The open state and the opening condition are filled for every house; the remaining fields
    // keep their defaults when it has no known hero, and gmId 0 tells the screens so.
    HouseRecord record;
    record.state = data::GuildPracticePosData().isOpen(pos, the<model::MainPlayer>().getLevel(), guildLevel());
    record.openLimit = data::GuildPracticePosData().getOpenDescr(pos);
    const auto entry = practiceHouseCard.find(pos);
    const auto hero = entry == practiceHouseCard.end() ? nullptr : heroOf(entry->second.instanceId);
    if (!hero) return record;
    const PracticeHouse& house = entry->second;
    record.gmId = house.instanceId;
    record.headImg = hero->getHeadPath();
    record.outline = hero->practiceProfession();
    record.quality = hero->quality;
    // The level being practised is the hero's next one, held down to the researched level. A hero
    // at 4 with 10 researched shows level 5; a hero at 10 with 10 researched stays at 10. With
    // nothing researched known, the cap is skipped.
    int target = hero->getFactionPracticeLevelByType(house.attributeType) + 1;
    if (const int studied = researchedLevel(house.attributeType); studied > 0 && studied < target) target = studied;
    const auto* row =
        data::GuildPracticeData().getPracticeInfoByTypeAndLevel(house.attributeType, target, record.outline);
    record.skillName = row ? row->title : "";
    // The duration comes from the research table at the same type and level; without a row it is 0
    // and the practice counts as finished.
    const auto* step = data::GuildPracticeStudyData().getPracticeInfoByTypeAndLevel(house.attributeType, target);
    record.completeTotal = step ? step->time : 0;
    // Seconds left, never below 0. Begun at 1000000 ms with a 600 s practice, at clock 1200.4 it
    // gives 1000 + 600 - 1200 = 400. A start time of 0 leaves it at 0.
    if (house.practiceTime != 0)
        record.complete = std::max(
            0.0, std::floor(double(house.practiceTime) / kMillis) + record.completeTotal - std::floor(nowSeconds()));
    return record;
}

// These are template ids, not instance ids, so a picker that excludes them also hides other heroes
// sharing a template with one in a house.
QKArray<int> FactionPracticeManager::getHouseCardList() const {
    QKArray<int> ids;
    for (const auto& [pos, house] : practiceHouseCard)
        if (const auto hero = heroOf(house.instanceId)) ids.push(hero->id);
    return ids;
}

int FactionPracticeManager::researchedLevel(int type) const {
    const auto it = guildPracticeInfo.find(type);
    return it == guildPracticeInfo.end() ? 0 : it->second;
}

int FactionPracticeManager::getPracticeOpenLevel() { return firstLevelWith(&data::FactionLevelUpRow::science_level); }

// The same column that decides the opening level also holds the ground's level. No guild, or a
// level without a row, gives 0.
int FactionPracticeManager::getXLCLevel() {
    const int level = guildLevel();
    if (level == 0) return 0;
    const auto* row = data::FactionLevelUpData().objectByID(level);
    return row ? row->science_level : 0;
}

bool FactionPracticeManager::canRedPointPractice() const {
    // Tests whether the optional holds a value, not the bool inside it.
    if (!firstTimeInPractice) return false;
    for (int pos = 1; pos <= kHouseCount; ++pos) {
        const HouseRecord house = getHouseInfoById(pos);
        // An empty house counts when it is open to the player, an occupied one when no time is
        // left; the first match ends the search.
        if (house.gmId == 0 ? house.state : house.complete == 0) return true;
    }
    return false;
}

// Reads a different column from the ground's own opening level. It shows a toast on refusal, so it
// suits a tap and not a silent query.
bool FactionPracticeManager::checkIsOpenSecondPage() {
    const int open = firstLevelWith(&data::FactionLevelUpRow::max_skill_level2);
    if (open == 0) {
        toastMessage(data::text("common_function_will_open"));
        return false;
    }
    if (guildLevel() < open) {
        toastMessage(data::stringUtils::format(data::text("Field_Open_XLC_Level"), open).value_or(""));
        return false;
    }
    return true;
}

// Static and null-tolerant, so code without a manager at hand can ask, even when no game is
// running.
int FactionPracticeManager::studiedLevel(int type) {
    auto* self = Game::exists() ? Game::current().find<FactionPracticeManager>() : nullptr;
    return self ? self->researchedLevel(type) : 0;
}

bool FactionPracticeManager::checkRoleInHouseByGmId(std::int64_t instanceId) const {
    // Empty houses hold id 0, so without the second test a query for 0 would match one.
    for (const auto& [pos, house] : practiceHouseCard)
        if (house.instanceId == instanceId && instanceId != 0) return true;
    return false;
}

}  // namespace nf::guild_practice
