/*
 * Turns travel's server replies into plain structs, keeps them as the manager's state, and either
 * announces them by events or puts them straight into a screen. A request usually raises the
 * loading veil and returns at once; the matching `on...` handler lowers it, stores the data and
 * then dispatches, so listeners can read the new state through the getters. The home reply is the
 * hub: it replaces `main_`, settles the players' spots, and fires either the event its requester
 * left or the ordinary refresh. Fights look their opponents up in the lists of earlier replies, so
 * a list has to have arrived before its players can be shown. The album keeps its own areas, bag
 * and trade counter, which `restart` clears together with the home data.
 */
#include "game/features/travel/AdventureManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/EventTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TravelTables.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/travel/AdventureEnemyLayer.h"
#include "game/features/travel/AdventureHomeLayer.h"
#include "game/features/travel/AdventureMissionDetailLayer.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/ShaLuArmyVSLayer.h"
#include "game/features/travel/ShaLuInfoLayer.h"
#include "game/features/travel/ShaLuNearbyInfoLayer.h"
#include "game/features/travel/ShaLuRecordLayer.h"
#include "game/features/travel/YiWenLuChooseLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/travel.h"

namespace nf::travel {
namespace {

/// Seconds of the nearby players' cool-down after a nearby challenge, when the constant has no value.
constexpr double kDefaultColdCd = 300;
constexpr double kAdventureMsPerSecond = 1000;
// The board on which `versusOf` looks up a player of fight type 22.
constexpr int kMassacreBoard = 13;

// An absent list gives an empty line-up, and an absent field becomes 0, so a hero sent without a
// position lands on grid position 0.
std::vector<AdventureHero> heroesOf(const std::optional<std::vector<s2c::AdventureHero>>& list) {
    std::vector<AdventureHero> heroes;
    // `value_or` returns a copy, which the range-for keeps alive for the whole loop.
    for (const auto& h : list.value_or(std::vector<s2c::AdventureHero>{}))
        heroes.push_back({h.position.value_or(0), h.templateId.value_or(0), h.quality.value_or(0)});
    return heroes;
}

// Nearby players and enemies both pass through here, so `versusOf` can treat the two lists alike.
std::vector<AdventureOpponent> opponentsOf(const std::optional<std::vector<s2c::AdventureOpponent>>& list) {
    std::vector<AdventureOpponent> out;
    for (const auto& o : list.value_or(std::vector<s2c::AdventureOpponent>{}))
        out.push_back({.id = o.id.value_or(0),
                       .name = o.name.value_or(""),
                       .power = o.power.value_or(0),
                       .secondPower = o.secondPower.value_or(0),
                       .icon = o.icon.value_or(0),
                       .headPicFrame = o.headPicFrame.value_or(0),
                       .level = o.level.value_or(0),
                       .formation = heroesOf(o.formation),
                       .secondFormation = heroesOf(o.secondFormation)});
    return out;
}

/// Seconds until a millisecond time, 0 once it is due; none without the time.
std::optional<long long> secondsUntil(const std::optional<long long>& ms) {
    // No time stays distinct from 0: callers can tell "not known" from "due now".
    if (!ms) return std::nullopt;
    const long long t = *ms / 1000;  // whole seconds, as the server counts them
    const auto now = static_cast<long long>(data::GetServerTime());
    // For example 125900 ms is second 125: at server second 120 this gives 5, and from second 125
    // on it gives 0, never a negative number.
    return t <= now ? 0 : t - now;
}

/// The six map points of the spots, read once from the catalogue ("x,y|x,y|...").
const std::vector<data::MapPoint>& spotPoints() {
    // The static is filled on the first call and kept for the life of the process, so a later
    // change of the catalogue is not picked up. Entry n of the list belongs to spot n + 1.
    static const std::vector<data::MapPoint> points = [] {
        std::vector<data::MapPoint> out;
        for (const std::string& entry : data::textList("youli_playerHead_xy")) {
            const auto comma = entry.find(',');
            // An entry without a comma is dropped, which moves the entries after it one spot down.
            if (comma == std::string::npos) continue;
            out.push_back({std::atof(entry.substr(0, comma).c_str()), std::atof(entry.substr(comma + 1).c_str())});
        }
        return out;
    }();
    return points;
}

int level() { return the<model::MainPlayer>().getLevel(); }
// A function without an open level in the table counts as level 0 and so is not held back by the
// level checks.
int openLevel(int function) { return data::FunctionOpenConfigure().getOpenLevel(function).value_or(0); }

// The pointer leads into the list itself. It is good only until that list is replaced by the next
// home or enemy reply, so it must not be kept.
const AdventureOpponent* findIn(const std::vector<AdventureOpponent>& list, std::int64_t id) {
    const auto it = std::ranges::find(list, id, &AdventureOpponent::id);
    return it == list.end() ? nullptr : &*it;
}

// Heroes with a position outside 0 to 8 are left out, and of two heroes on one position the later
// one stays. Cells no hero names remain empty.
void fillCells(std::array<std::optional<AdventureVersus::Cell>, 9>& cells, const std::vector<AdventureHero>& heroes) {
    for (const AdventureHero& h : heroes)
        if (h.position >= 0 && h.position < int(cells.size()))
            cells[std::size_t(h.position)] = AdventureVersus::Cell{h.templateId, h.quality};
}

}  // namespace

// Each registration ties a handler to the reply type it takes; a new reply needs its line here to
// reach its handler. The closing `restart` gives a new manager the same starting state as a later
// reset.
AdventureManager::AdventureManager() {
    addProto(&AdventureManager::onShopBuy);
    addProto(&AdventureManager::onHome);
    addProto(&AdventureManager::onEvent);
    addProto(&AdventureManager::onChallengeResult);
    addProto(&AdventureManager::onUnable);
    addProto(&AdventureManager::onFormation);
    addProto(&AdventureManager::onEnemy);
    addProto(&AdventureManager::onMassacre);
    addProto(&AdventureManager::onLog);
    addProto(&AdventureManager::onResetTime);
    addProto(&AdventureManager::onAlbum);
    addProto(&AdventureManager::onTake);
    addProto(&AdventureManager::onTrade);
    restart();
}

// With `main_` gone, the getters report no time and no players until the next home reply.
void AdventureManager::restart() {
    main_.reset();
    restartYiWenLu();
}

// --- the map ------------------------------------------------------------------------------------------------------

void AdventureManager::openHomeLayer() {
    // Below the level this returns without a message, unlike `openAdventureMallLayer`, which tells
    // the player the level needed.
    if (openLevel(kTravelFunction) > level()) return;
    openHomeLayerCallBack_.clear();  // a pending opening gives way to this one
    // The listener is in place before the request goes out, so the reply cannot pass it by. The
    // screen is built only when `onHome` dispatches the event, by which time `main_` and the spots
    // are filled.
    the<Director>().listenOnce(openHomeLayerCallBack_, openHomeLayerEvent, [] {
        auto& alerts = the<AlertManager>();
        auto& home = alerts.addLayerByFile(kHomeLayer);
        if (auto* screen = dynamic_cast<AdventureHomeLayer*>(&home)) screen->setDataReady();
        alerts.show();
    });
    // Passing the event makes `onHome` dispatch it instead of `refreshHomeLayer`, for this one
    // reply.
    requestHomeLayerData(openHomeLayerEvent);
}

void AdventureManager::requestHomeLayerData(std::optional<Event<>> then) {
    // There is a single slot: the latest request decides what the next reply dispatches, and a
    // call without an event empties it.
    homeLayerDispatchMessage_ = then;
    showLoading();
    send(c2s::ADVENTURE_INTERFACE{});
}

std::map<std::int64_t, int> AdventureManager::placeOpponents(const std::vector<std::int64_t>& ids,
                                                             const std::map<std::int64_t, int>& spots, long long seed) {
    // It is all or nothing: one player without a spot makes everyone be drawn anew, including
    // those who had one. With no ids the check holds as well and the old spots are returned. Spots
    // of players who have left may remain in a kept map, as nothing is removed from it.
    if (std::ranges::all_of(ids, [&](std::int64_t id) { return spots.contains(id); })) return spots;
    // A generator of the placement's own: the rules' and the looks' are not reseeded.
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<int> pool;
    for (int spot = 1; spot <= kSpots; ++spot) pool.push_back(spot);
    std::map<std::int64_t, int> placed;
    for (const std::int64_t id : ids) {
        if (pool.empty()) break;  // the map has six spots: a seventh player has none
        const int n = int(pool.size());
        // With r = 0.5 and six spots left, 50 mod 6 = 2 gives k = 3, which is spot 3. With r =
        // 0.415 and then 1, 2, 4, 5, 6 left, ceil(41.5) = 42 and 42 mod 5 = 2 give k = 3 again,
        // now spot 4. The remainder is below n, so k stays within 1 to n.
        const int k = 1 + int(static_cast<long long>(std::ceil(unit(random) * 100)) % n);
        placed[id] = pool[std::size_t(k - 1)];
        // Taking the spot out of the pool keeps two players from sharing one.
        pool.erase(pool.begin() + (k - 1));
    }
    return placed;
}

void AdventureManager::onHome(const s2c::ADVENTURE_INTERFACE& reply) {
    hideLoading();
    // The whole struct is replaced, so nothing of the previous reply survives, including a refresh
    // time that `requestBattle` had moved. The two times stay optional, and an absent one shows as
    // no countdown.
    main_ = AdventureHomeData{.opponent = opponentsOf(reply.opponent),
                              .refreshOpponentTime = reply.refreshOpponentTime,
                              .refresheventTime = reply.refresheventTime,
                              .eventId = reply.eventId.value_or(0),
                              .massacreValue = reply.massacreValue.value_or(0)};
    std::vector<std::int64_t> ids;
    for (const auto& o : main_->opponent) ids.push_back(o.id);
    // The old spots go in and the result replaces them, so players stay where they are across
    // refreshes as long as nobody new appears. The seed is the whole server second.
    otherPlayerRandomPos_ =
        placeOpponents(ids, otherPlayerRandomPos_, static_cast<long long>(std::floor(data::GetServerTime())));
    // The exchange empties the slot before dispatching. The event therefore fires once, and a
    // request made by one of its listeners can fill the slot again without being wiped.
    if (const auto then = std::exchange(homeLayerDispatchMessage_, std::nullopt))
        dispatch(*then);
    else
        dispatch(refreshHomeLayer);
}

std::pair<std::optional<long long>, std::vector<AdventureOpponent>> AdventureManager::getOtherPlayerInfo() const {
    if (!main_) return {std::nullopt, {}};
    // The seconds are worked out at each call, so a screen can call this every second for its
    // countdown. The list is returned as a copy.
    return {secondsUntil(main_->refreshOpponentTime), main_->opponent};
}

std::pair<std::optional<long long>, int> AdventureManager::getRandomEventInfo() const {
    if (!main_) return {std::nullopt, 0};
    return {secondsUntil(main_->refresheventTime), main_->eventId};
}

std::optional<int> AdventureManager::spotOf(std::int64_t playerId) const {
    const auto it = otherPlayerRandomPos_.find(playerId);
    return it == otherPlayerRandomPos_.end() ? std::nullopt : std::optional<int>(it->second);
}

data::MapPoint AdventureManager::getOtherPlayerInfoPos(std::int64_t playerId) const {
    const auto& points = spotPoints();
    // Spots count from 1 and points from 0, hence the `- 1` below. A spot beyond the catalogue's
    // points gives a default point instead of reading past the end.
    const std::size_t spot = std::size_t(spotOf(playerId).value_or(1));
    return spot <= points.size() ? points[spot - 1] : data::MapPoint{};
}

const AdventureOpponent* AdventureManager::getOtherPlayerInfoByPlayerId(std::int64_t playerId) const {
    return main_ ? findIn(main_->opponent, playerId) : nullptr;
}

void AdventureManager::openShaNuLayer(std::int64_t playerId, int value) {
    const auto* opponent = getOtherPlayerInfoByPlayerId(playerId);
    // A player who is not in the latest home data opens nothing.
    if (!opponent) return;
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(kNearbyLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    if (auto* card = dynamic_cast<ShaLuNearbyInfoLayer*>(&layer)) card->setInfo(*opponent, value);
    alerts.show();
}

void AdventureManager::requestResetPlayerTime() {
    showLoading();
    send(c2s::RESET_PLAYER_TIME{});
}

void AdventureManager::onResetTime(const s2c::RESET_PLAYER_TIME& reply) {
    hideLoading();
    // A missing result counts as -1, a failure. Then there is neither a toast nor a reload, and
    // the old countdown runs on.
    if (reply.result.value_or(-1) != 0) return;
    toastMessage(data::text("youli_otherplayer_text1"));
    // The new players come only with a fresh home reply; asked without an event, it ends in
    // `refreshHomeLayer`.
    requestHomeLayerData();
}

// --- missions and events ------------------------------------------------------------------------------------------

void AdventureManager::requestEventComplete(int id) {
    requestEventCompleteID_ = id;
    auto& campaign = the<campaign::MissionManager>();
    // The campaign manager is told the id and the first-pass flag before the request leaves, so
    // both are set by the time an answer can come.
    campaign.attackMissionId = id;
    auto& missions = the<AdventureMissionManager>();
    const auto* mission = missions.getMissionById(id);
    // A first pass is a mission with no stars yet. An id the mission manager does not know, where
    // the lookup gives null, counts as one too.
    campaign.isFirstTimesPass = !mission || mission->starLevel < 1;
    showLoading();
    // The id alone chooses the message: from `randomMissionIndexStart` upwards it is an event,
    // below that a mission.
    if (id >= AdventureMissionManager::randomMissionIndexStart)
        send(c2s::ADVENTURE_EVENT{id});
    else
        send(c2s::ADVENTURE_CHALLENGE{id});
}

void AdventureManager::onEvent(const s2c::ADVENTURE_EVENT& reply) {
    hideLoading();
    // After a success the home data are asked for again, since the event id and its time are held
    // only in `main_`.
    if (reply.result.value_or(-1) == 0) requestHomeLayerData();
}

void AdventureManager::openAdventureMissionDetailLayer(int missionId) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kMissionDetailLayer, LayerMode::Block);
    if (auto* detail = dynamic_cast<AdventureMissionDetailLayer*>(&layer)) detail->loadData(missionId);
    alerts.show();
}

void AdventureManager::openAdventureRandomDetailLayer(int eventId) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kRandomDetailLayer, LayerMode::Block);
    if (auto* detail = dynamic_cast<AdventureMissionDetailLayer*>(&layer)) detail->loadData(eventId);
    alerts.show();
}

AdventureMissionLayer* AdventureManager::openMissLayer() {
    // The check comes before the layer is made, so callers must be ready for a null result.
    if (!the<AdventureMissionManager>().getCurrAcrossMission()) {
        toastMessage(data::text("youli_openmission_text"));
        return nullptr;
    }
    auto layer = makeLayer<AdventureMissionLayer>();
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
    // The caller gets a plain pointer that does not own the layer and must not outlive it.
    return layer.get();
}

// --- player fights ------------------------------------------------------------------------------------------------

bool AdventureManager::checkIsDoubleStrategy() const {
    auto& lineups = the<lineup::ZhengbaManager>();
    const auto& heroes = the<model::CardRoleManager>();
    // An id of 0 is an empty place, and an id without a role among the player's heroes does not
    // count. One hero found is enough for a line-up, but each of the two needs its own.
    const auto holdsOwn = [&](int type) {
        for (const auto id : lineups.getFightList(type).ids)
            if (id != 0 && heroes.getRoleByGmid(id)) return true;
        return false;
    };
    return holdsOwn(kFirstLineup) && holdsOwn(kSecondLineup);
}

void AdventureManager::onFormation(const s2c::ADVENTURE_FORMATION& reply) {
    auto& lineups = the<lineup::ZhengbaManager>();
    // An absent list stores an empty record, so it overwrites the line-up of that type instead of
    // leaving it.
    const auto store = [&](int type, const std::optional<std::vector<std::int64_t>>& ids) {
        lineup::LineupRecord record;
        const auto list = ids.value_or(std::vector<std::int64_t>{});
        // Both sizes bound the copy: ids beyond the record's places are dropped, and places
        // without an id keep their default.
        for (std::size_t i = 0; i < list.size() && i < record.ids.size(); ++i) record.ids[i] = list[i];
        lineups.qunHaoDefFormationSet(type, record);
    };
    store(kFirstLineup, reply.formation);
    store(kSecondLineup, reply.secondFormation);
}

// The fight type picks the source: 20 the latest home data, 21 the latest enemy list, 22 the
// massacre board of the rank manager. Any other type gives none. The result is a copy, so it stays
// usable after those lists change.
std::optional<AdventureVersus> AdventureManager::versusOf(std::int64_t playerId, int fightType) const {
    AdventureVersus versus;
    if (fightType == fightType_0 || fightType == fightType_1) {
        const auto* o =
            fightType == fightType_0 ? getOtherPlayerInfoByPlayerId(playerId) : findIn(enemyList_, playerId);
        if (!o) return std::nullopt;
        // The values follow the field order of `AdventureVersus`, so reordering its fields means
        // changing both initialisers here. The last `{}` leaves both grids empty for `fillCells`.
        versus = {o->name, o->id, o->power, o->secondPower, o->icon, o->headPicFrame, {}};
        fillCells(versus.role_list[0], o->formation);
        fillCells(versus.role_list[1], o->secondFormation);
        return versus;
    }
    if (fightType != fightType_2) return std::nullopt;
    // The lookup can give null, and that case ends like a player who is not on the board.
    const auto* ranks = Game::current().find<rankings::RankManager>();
    const auto* row = ranks ? ranks->getPlayerInfoByTypePlayerID(kMassacreBoard, playerId) : nullptr;
    if (!row) return std::nullopt;
    // A board row has no icon field used here: its profession goes into `headIconId`.
    versus = {row->name,
              row->playerId,
              row->power,
              row->secondPower,
              row->profession.value_or(0),
              row->headPicFrame.value_or(0),
              {}};
    // Brings the board's heroes into the type `fillCells` takes, so the position check there
    // covers them too.
    const auto convert = [](const std::vector<rankings::RankFormation>& list) {
        std::vector<AdventureHero> heroes;
        for (const auto& f : list) heroes.push_back({f.position, f.templateId, f.quality});
        return heroes;
    };
    fillCells(versus.role_list[0], convert(row->formation));
    fillCells(versus.role_list[1], convert(row->secondFormation));
    return versus;
}

void AdventureManager::openShaluVsLayer(std::int64_t playerId, int fightType) {
    const auto versus = versusOf(playerId, fightType);
    // Without data for the player no layer is created.
    if (!versus) return;
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(kVersusLayer, LayerMode::Block, LayerTween::Tween1);
    if (auto* screen = dynamic_cast<ShaLuArmyVSLayer*>(&layer))
        screen->setData({kFirstLineup, kSecondLineup}, *versus, fightType);
    alerts.show();
}

void AdventureManager::requestBattle(int fightType, std::int64_t playerId) {
    // This comes before the veil and before any state is changed, so a refused call leaves nothing
    // to undo.
    if (!checkIsDoubleStrategy()) {
        toastMessage(data::text("youli_DoubleStrategyNo"));
        return;
    }
    showLoading();
    if (fightType == fightType_2) {
        // For the massacre board listeners hear of the fight as soon as it is sent, with result 1.
        // `onChallengeResult` dispatches the same event for the server's result, so a listener
        // must cope with both.
        dispatch(fightEndMessage, AdventureFightEnd{fightType_2, 1, playerId});
    } else if (fightType == fightType_1) {
        // The flag stays set after the fight and is cleared when the enemy screen is next opened
        // through `openAdventureEnemyLayer`.
        isFightingEnemy_ = true;
    } else if (fightType == fightType_0 && main_) {
        // Before the first home data there is no refresh time to move.
        const double cd = data::ConstantData().getText("Kill.Search.ColdCD").empty()
                              ? kDefaultColdCd
                              : data::ConstantData().getValue("Kill.Search.ColdCD");
        // Starts the cool-down locally, without waiting for a home reply. At server time 1000.7
        // with 300 seconds this stores 1300000 ms, which `secondsUntil` reads as 300 seconds left.
        // The next home reply overwrites it.
        main_->refreshOpponentTime =
            static_cast<long long>((std::floor(data::GetServerTime()) + cd) * kAdventureMsPerSecond);
    }
    send(c2s::ADVENTURE_PLAYER_BATTLE{fightType, playerId});
}

// No fight is named here, and no loading veil is raised.
void AdventureManager::startSecondBattle() { send(c2s::START_SECOND_BATTLE{}); }

void AdventureManager::onChallengeResult(const s2c::ADVENTURE_CHALLENGE_RESULT& reply) {
    hideLoading();
    dispatch(fightEndMessage,
             AdventureFightEnd{reply.type.value_or(0), reply.result.value_or(0), reply.playerId.value_or(0)});
}

void AdventureManager::onUnable(const s2c::UNABLE_TO_CHALLENGE& reply) {
    hideLoading();
    dispatch(unableToChallenge, AdventureRefusal{reply.type.value_or(0)});
}

void AdventureManager::openAdventureEnemyLayer() {
    // The flag tells `onEnemy` to open the screen. Calling `requestEnemyList` directly only
    // refreshes the list for whoever listens.
    isOpenEnemyLayer_ = true;
    isFightingEnemy_ = false;
    requestEnemyList();
}

void AdventureManager::requestEnemyList() {
    showLoading();
    send(c2s::ADVENTURE_ENEMY{});
}

void AdventureManager::onEnemy(const s2c::ADVENTURE_ENEMY& reply) {
    hideLoading();
    // The list is replaced before it is dispatched, so listeners that call `versusOf` or
    // `getEnemyPlayerInfoById` find the new players. Pointers taken from the old list end here.
    enemyList_ = opponentsOf(reply.enemy);
    dispatch(enemyListData, enemyList_);
    // Reading and clearing in one step makes the opening happen once; later replies only refresh.
    if (!std::exchange(isOpenEnemyLayer_, false)) return;
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kEnemyLayer, LayerMode::BlockAndGray);
    alerts.show();
}

const AdventureOpponent* AdventureManager::getEnemyPlayerInfoById(std::int64_t playerId) const {
    return findIn(enemyList_, playerId);
}

void AdventureManager::requestAdventureMassacre() {
    showLoading();
    send(c2s::ADVENTURE_MASSACRE{});
}

void AdventureManager::onMassacre(const s2c::ADVENTURE_MASSACRE& reply) {
    hideLoading();
    auto& alerts = the<AlertManager>();
    // The reply itself opens the screen, so requesting the record is the way to open it; nothing
    // is kept in the manager.
    auto& layer = alerts.addLayerByFile(kMassacreLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    if (auto* screen = dynamic_cast<ShaLuInfoLayer*>(&layer))
        screen->setInfo({reply.massacreValue.value_or(0), reply.bestValue.value_or(0), reply.ranking.value_or(0),
                         reply.winCount.value_or(0)});
    alerts.show();
}

// --- battle log ---------------------------------------------------------------------------------------------------

void AdventureManager::requestFightRecord() {
    showLoading();
    send(c2s::ADVENTURE_BATTLE_LOG{});
}

void AdventureManager::onLog(const s2c::ADVENTURE_BATTLE_LOG& reply) {
    hideLoading();
    // The log is rebuilt from each reply, so places given to `openFightRecordByIndex` refer to the
    // latest one.
    fightRecordInfo_.clear();
    for (const auto& l : reply.log.value_or(std::vector<s2c::AdventureLog>{}))
        fightRecordInfo_.push_back({l.playerId.value_or(0), l.name.value_or(""), l.result.value_or(0),
                                    l.type.value_or(0), l.time.value_or(0), l.power.value_or(0),
                                    l.firstRecordId.value_or(0), l.secondRecordId.value_or(0)});
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile(kRecordLayer, LayerMode::BlockAndGray);
    if (auto* screen = dynamic_cast<ShaLuRecordLayer*>(&layer)) screen->SetData(fightRecordInfo_);
    alerts.show();
}

void AdventureManager::openFightRecordByIndex(int place) {
    // Forgetting the old report first means that a place outside the log leaves no second round
    // waiting from an earlier replay.
    openNextRecordId_.reset();
    if (place < 1 || place > int(fightRecordInfo_.size())) return;
    // Places count from 1: place 2 is element 1.
    const AdventureLog& log = fightRecordInfo_[std::size_t(place - 1)];
    // A log without a second round stores 0, which `getNextReportId` also returns when nothing is
    // stored, so callers need only test for 0.
    openNextRecordId_ = log.secondRecordId;
    showLoading();
    send(c2s::PLAY_ARENA_TOP_BATTLE_REPORT{log.firstRecordId});
}

void AdventureManager::openSecondFightReport(long long reportId) {
    showLoading();
    send(c2s::PLAY_ARENA_TOP_BATTLE_REPORT{reportId});
}

// --- shop ---------------------------------------------------------------------------------------------------------

void AdventureManager::buyTianShu(const data::AdventureShopRow& row, int count) {
    showLoading();
    send(c2s::ADVENTURE_SHOP_BUY{row.type, row.id, count});
}

void AdventureManager::onShopBuy(const s2c::ADVENTURE_SHOP_BUY& reply) {
    hideLoading();
    // The reply is handed on as it came; judging its result is left to the listeners.
    dispatch(adventureShopBuy, reply);
}

void AdventureManager::openAdventureMallLayer() {
    const int need = openLevel(kTravelFunction);
    if (level() < need) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), need).value_or(""));
        return;
    }
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::AdventureMall, 1);
}

// --- the album ----------------------------------------------------------------------------------------------------

namespace {
std::vector<AlbumPlace> placesOf(const std::optional<std::vector<s2c::AlbumPlace>>& list) {
    std::vector<AlbumPlace> out;
    for (const auto& p : list.value_or(std::vector<s2c::AlbumPlace>{}))
        out.push_back({p.areaId.value_or(0), p.index.value_or(0), p.treasureId.value_or(0), p.isGot.value_or(false)});
    return out;
}
// Places without an entry are absent from the map, not 0. If a place comes twice, the later entry
// stays.
std::map<int, int> bagOf(const std::optional<std::vector<s2c::AlbumBagEntry>>& list) {
    std::map<int, int> bag;
    for (const auto& e : list.value_or(std::vector<s2c::AlbumBagEntry>{}))
        bag[e.index.value_or(0)] = e.treasureId.value_or(0);
    return bag;
}
bool albumSwitchedOn() { return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::YiWenLu); }
}  // namespace

// This looks at the level alone, while `openYiWenLuLayer` looks at the server switch alone. A
// caller who needs both has to ask both.
bool AdventureManager::isOpenYiWenLu() const { return openLevel(kAlbumFunction) <= level(); }

void AdventureManager::openYiWenLuLayer(int areaId, int treasureId) {
    if (!albumSwitchedOn()) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(kAlbumChooseLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (auto* screen = dynamic_cast<YiWenLuChooseLayer*>(&layer)) screen->setData(areaId, treasureId);
    alerts.show();
}

void AdventureManager::openYiWenLuMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kAlbumMainLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void AdventureManager::requestGetReward(int areaId, int index, int treasureId) {
    showLoading();
    send(c2s::REQUEST_GOT_TREASURE{index, areaId, treasureId});  // the place goes before the area
}

// The index is a key of the album bag, not a treasure id.
void AdventureManager::requestUnload(int bagIndex) {
    showLoading();
    send(c2s::DROP_TREASURE{bagIndex});
}

void AdventureManager::requestExchangeReward() {
    showLoading();
    send(c2s::REQUEST_GOT_REWARD{});
}

void AdventureManager::onAlbum(const s2c::TREASURES_OF_ADVENTURE& reply) {
    hideLoading();
    yiWenLuList_.clear();
    // Groups the flat list by area, keeping the server's order within each one. Clearing first
    // removes areas the reply no longer has.
    for (const AlbumPlace& place : placesOf(reply.treasureAlbum)) yiWenLuList_[place.areaId].push_back(place);
    bagList_ = bagOf(reply.hasGotTreasure);
    // An absent count becomes -1 and so does not pass for a ready trade, which is 0.
    isYiWenLuExChangeState_ = reply.count.value_or(-1);
    dispatch(YIWENLUINFO);
}

// Rows are matched by area, place and treasure, and the first match whose `isGot` differs in
// either direction wins. If treasure 500 at place 2 goes from false to true, the result is (500,
// 2). A place that now has another treasure matches nothing and is not reported.
AlbumTaken AdventureManager::changedPlace(const std::vector<AlbumPlace>& before, const std::vector<AlbumPlace>& after) {
    for (const AlbumPlace& old : before)
        for (const AlbumPlace& now : after)
            if (now.areaId == old.areaId && now.index == old.index && now.treasureId == old.treasureId &&
                now.isGot != old.isGot)
                return {old.treasureId, old.index};
    return {};
}

void AdventureManager::onTake(const s2c::REQUEST_GOT_TREASURE& reply) {
    hideLoading();
    const auto places = placesOf(reply.treasureAlbum);
    // Stays (0, 0) when the reply lists no places; the album is then left as it was, while the bag
    // below is still replaced.
    AlbumTaken taken;
    if (!places.empty()) {
        // The first row's area stands for the whole reply. An area not known yet is created empty
        // here, and the comparison then finds no change.
        auto& area = yiWenLuList_[places.front().areaId];
        // The comparison needs the old rows, so it must come before the assignment, which
        // overwrites them through the reference.
        taken = changedPlace(area, places);
        area = places;
    }
    bagList_ = bagOf(reply.hasGotTreasure);
    dispatch(YIWENLURAWAD, taken);
}

void AdventureManager::onTrade(const s2c::REQUEST_GOT_REWARD& reply) {
    hideLoading();
    dispatch(YIWENLUBAG);
    isYiWenLuExChangeState_ = reply.count.value_or(-1);
}

// The pointer leads into the album and ends with the next full album reply or restart. A take
// changes the rows behind it in place.
const std::vector<AlbumPlace>* AdventureManager::getYiWeiLuInfoById(int areaId) const {
    const auto it = yiWenLuList_.find(areaId);
    return it == yiWenLuList_.end() ? nullptr : &it->second;
}

const data::AdventurePreciousPositionRow* AdventureManager::getYiWeiLuDataByIndex(int id) const {
    for (const auto& row : data::AdventurePreciousPositionData())
        if (row.id == id) return &row;
    return nullptr;
}

// The counter starts at -1, so nothing is reported ready before the server has sent it.
bool AdventureManager::isGetYiWenLuExchange() const { return albumSwitchedOn() && isYiWenLuExChangeState_ == 0; }

const data::AdventurePreciousRow* AdventureManager::getCheakExchangeReward() const {
    std::vector<int> bag;
    // The treasures are handed over in the order of their places, with duplicates kept.
    for (const auto& [index, treasure] : bagList_) bag.push_back(treasure);
    return data::AdventurePreciousData().tradeOf(bag);
}

void AdventureManager::restartYiWenLu() {
    // -1 and not 0, because 0 would announce a ready trade.
    isYiWenLuExChangeState_ = -1;
    bagList_.clear();
    yiWenLuList_.clear();
}

int AdventureManager::getYiWenLuBagNumById(int itemId) const {
    // Counts places, not kinds: a bag of {1: 500, 2: 501, 3: 500} holds treasure 500 twice.
    return int(std::ranges::count_if(bagList_, [&](const auto& entry) { return entry.second == itemId; }));
}

bool AdventureManager::isYouLiRedPoint() const {
    const auto& treasures = the<AdventureTreasureManager>();
    // One reason is enough: a ready album trade, or a mark from digging or burying.
    return isGetYiWenLuExchange() || treasures.GetDigRedPoint() || treasures.GetBuryRedPoint();
}

}  // namespace nf::travel
