/*
 * Holds the client's state of the escort event and decides which of its screens is open. An entry
 * takes two steps: openMainLayer marks it as pending and asks for the data of the current stage,
 * and the reply's handler has entryAnswered open the matching screen. The stage may change while a
 * request is under way, so those handlers compare activityState_ with the stage their data belongs
 * to and begin the entry again if it differs. Reply handlers store their data before they
 * dispatch, because listeners read the new state back from here.
 */
#include "game/features/escort/BiaoCheManager.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/MessageLists.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/features/escort/BiaoCheInfoLayer.h"
#include "game/features/escort/BiaoChePartInfoLayer.h"
#include "game/features/escort/BiaocheBaoMingList.h"
#include "game/features/escort/BiaocheChangeList.h"
#include "game/features/escort/BiaocheReword.h"
#include "game/features/escort/BiaocheShengJi.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"

namespace nf::escort {
namespace {

// Values of the battle result in a race info; any other value, also the 0 of a missing field,
// shows no message.
constexpr int kAttackLost = 1, kAttackWon = 2;

/// A new escort screen, shown at once.
void addScreen(std::string_view path) {
    // Unlike openOrRefresh, this does not look for an open screen of the same path. entryAnswered
    // therefore closes the old ones first.
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace

// Registers a handler for each reply and sets the starting values through restart(), the same way
// as for a change of account.
BiaoCheManager::BiaoCheManager() {
    addProto(&BiaoCheManager::onStatus);
    addProto(&BiaoCheManager::onMainInfo);
    addProto(&BiaoCheManager::onOneInfo);
    addProto(&BiaoCheManager::onHistory);
    addProto(&BiaoCheManager::onEnroll);
    addProto(&BiaoCheManager::onDeploy);
    addProto(&BiaoCheManager::onTarget);
    addProto(&BiaoCheManager::onRest);
    addProto(&BiaoCheManager::onAttack);
    addProto(&BiaoCheManager::onQuality);
    // A refused entry leaves nothing to open: the next reply of an entry kind must not open a screen nobody asked
    // for. The refusal is only observed, so its text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        for (const std::uint16_t code : {c2s::ESCORT_AGENCY_REQUEST::code, c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code,
                                         c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST::code})
            errors->addProtocolListener(code, scope(), [this](std::uint16_t, int) {
                // The detail request's code is shared by its five types, so a refusal of any of
                // them ends a pending entry.
                isOpenMainLayer_ = false;
                return false;
            });
    restart();
}

// Brings the event's data back to what a fresh login expects. Quality 1 is the same default that
// storeSignUp uses without a cart.
void BiaoCheManager::restart() {
    activityState_ = ActivityState_0;
    signUpInfo_.clear();
    cartRank_.clear();
    killRank_.clear();
    targetRank_.clear();
    myCartRank_ = myKillRank_ = {};
    clearHistory();
    convergeGuildId_ = currAttGuildId_ = 0;
    isEscort_ = 0;
    carQuality_ = 1;
    myPlayerData_.reset();
    model_.restart();
    // The next account must not inherit an entry the last one left pending.
    isOpenMainLayer_ = followsStage_ = false;
}

// Also runs before each history reply is stored. A reply may lack one of the two rankings or the
// own entry, and the former values would otherwise stay.
void BiaoCheManager::clearHistory() {
    historyCarts_.clear();
    historyKills_.clear();
    myHistoryCart_.reset();
    myHistoryKill_.reset();
    bestGuild_.reset();
    bestPlayer_.reset();
}

const std::vector<PlayerRecord>& BiaoCheManager::getSignUpInfo(int part) const {
    // Static, because the method returns a reference: a part without defenders needs an empty list
    // that outlives the call. A list that was found lasts only until storeSignUp clears the map.
    static const std::vector<PlayerRecord> none;
    const auto it = signUpInfo_.find(part);
    return it == signUpInfo_.end() ? none : it->second;
}

std::int64_t BiaoCheManager::ownGuild() const {
    // A player without a guild counts as guild 0, and the requests send that value unchanged.
    return the<guild::FactionManager>().getPersonalInfo().guildId.value_or(0);
}

// --- entry and screens ---------------------------------------------------------------------------------------------

void BiaoCheManager::openMainLayer() {
    // Only marks the entry and sends a request; the screen opens with the reply. followsStage_ is
    // cleared here, so a caller that follows the stage must set it after this call.
    isOpenMainLayer_ = true;
    followsStage_ = false;
    // The choice must stay in step with openCurLayer, which opens the screen for the data asked
    // for here: sign-up detail, race info, or the history in any other state.
    if (activityState_ == ActivityState_1) return requestReadyInfo();
    if (activityState_ == ActivityState_2) return requestMainInfo();
    requestHistoryRank();
}

void BiaoCheManager::openCurLayer() {
    if (activityState_ == ActivityState_1) return openReadyLayer();
    if (activityState_ == ActivityState_2) return openFightLayer();
    openHistoryLayer();
}

void BiaoCheManager::openHistoryLayer() { addScreen(kHistoryPath); }

void BiaoCheManager::openReadyLayer() { addScreen(kSignUpPath); }

void BiaoCheManager::openFightLayer() { addScreen(kRacePath); }

void BiaoCheManager::openPartInfoLayer(const CartRecord& cart, int partType) {
    auto& alerts = the<AlertManager>();
    auto& screen =
        alerts.addLayerByFile<BiaoChePartInfoLayer>(kPartInfoPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    screen.setInfo(cart, partType);
}

namespace {

/// Redraws the screen of that path when it is open, or opens it.
template <class Screen>
void openOrRefresh(std::string_view path) {
    auto& alerts = the<AlertManager>();
    // The cast gives null both when nothing is open under that path and when the screen is of
    // another type; a new one is added then.
    if (auto* open = dynamic_cast<Screen*>(alerts.getLayerByName(path))) return open->refreshUI();
    alerts.addLayerByFile<Screen>(path, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace

void BiaoCheManager::openSignUpLayer() { openOrRefresh<BiaocheBaoMingList>(kSignUpListPath); }

void BiaoCheManager::openShengjiLayer() { openOrRefresh<BiaocheShengJi>(kUpgradePath); }

void BiaoCheManager::openEditChangeLayer() { openOrRefresh<BiaocheChangeList>(kChangeListPath); }

void BiaoCheManager::openRewardLayer() { openOrRefresh<BiaocheReword>(kRewardPath); }

// Tells whether the player is inside the event at the moment. onStatus and entryWanted depend on
// it to decide if a change of stage concerns him.
bool BiaoCheManager::anyStateScreenOpen() const {
    const auto& alerts = the<AlertManager>();
    for (const auto name : kStateScreens)
        if (alerts.getLayerByName(name)) return true;
    return false;
}

void BiaoCheManager::clossAllLayer() {
    // Collected first: closing one may close the others above it.
    auto& alerts = the<AlertManager>();
    // Each name is looked up at its own turn, so a screen that an earlier closing took along is
    // simply not found, and no pointer is kept across a closing.
    for (const auto name : kStateScreens)
        if (BaseLayer* layer = alerts.getLayerByName(name)) alerts.closeAllToLayer(*layer);
}

// Not a plain question: it cancels the pending entry when that entry followed the stage and its
// screens are gone. It must be asked before clossAllLayer, which would itself remove the screens
// it looks for.
bool BiaoCheManager::entryWanted() {
    if (!isOpenMainLayer_) return false;
    // An entry that followed the stage from its screens ends with them: a re-login may have closed them meanwhile.
    if (followsStage_ && !anyStateScreenOpen()) {
        isOpenMainLayer_ = followsStage_ = false;
        return false;
    }
    return true;
}

void BiaoCheManager::entryAnswered(bool stored) {
    if (!entryWanted()) return;
    clossAllLayer();
    // False means that the data belonged to a stage that has passed. openMainLayer then asks for
    // the present one and clears followsStage_, so the screens just closed don't cancel the new
    // entry.
    if (!stored) return openMainLayer();
    // Cleared before the screen opens. Race infos also arrive while the screen is in use, and with
    // the mark still set each would close and reopen it.
    isOpenMainLayer_ = followsStage_ = false;
    openCurLayer();
}

// --- requests ------------------------------------------------------------------------------------------------------

void BiaoCheManager::requestMainInfo() {
    showLoading();
    send(c2s::ESCORT_AGENCY_REQUEST{});
}

// Asks for the own cart as type 1, whose reply completes an entry. requestSignUpInfo sends the
// same message as type 2, whose reply opens the list of defenders instead.
void BiaoCheManager::requestReadyInfo() {
    showLoading();
    oneCarRequestType_ = RequestCar_1;
    send(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{ownGuild(), RequestCar_1});
}

void BiaoCheManager::requestSignUpInfo() {
    showLoading();
    oneCarRequestType_ = RequestCar_2;
    send(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{ownGuild(), RequestCar_2});
}

void BiaoCheManager::requestHistoryRank() {
    showLoading();
    send(c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST{});
}

void BiaoCheManager::requestCarDetailInfo(std::int64_t guildId, bool attack) {
    showLoading();
    // Both types show the cart's detail. Type 4 also brings up the part where the player is
    // attacking; type 3 leaves the part screen closed if it is closed.
    oneCarRequestType_ = attack ? RequestCar_4 : RequestCar_3;
    send(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guildId, oneCarRequestType_});
}

void BiaoCheManager::requestMyAttackDetail() {
    // Without an attacked guild there is nothing to ask. No loading mark is shown, as this runs in
    // the background after each race info.
    if (currAttGuildId_ == 0) return;
    oneCarRequestType_ = RequestCar_5;
    send(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{currAttGuildId_, RequestCar_5});
}

void BiaoCheManager::requestSignUp(int partType) {
    showLoading();
    send(c2s::ESCORT_AGENCY_ENROLL_REQUEST{partType});
}

void BiaoCheManager::requestChangeSignUp(std::int64_t playerId, int partType, int index) {
    showLoading();
    send(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{playerId, partType, index});
}

void BiaoCheManager::requestConverge(std::int64_t guildId, int kind) {
    showLoading();
    // The message takes the kind first and the guild second, the reverse of this method's
    // parameters.
    send(c2s::ESCORT_AGENCY_TARGET_REQUEST{kind, guildId});
}

void BiaoCheManager::requestRest(int flag) {
    showLoading();
    send(c2s::ESCORT_AGENCY_REST_REQUEST{flag});
}

void BiaoCheManager::requestShengji(int quality) {
    showLoading();
    send(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{quality});
}

void BiaoCheManager::requestAttack(std::int64_t guildId, int partType) {
    showLoading();
    send(c2s::ESCORT_AGENCY_ATTACK_REQUEST{guildId, partType});
}

// --- getters -------------------------------------------------------------------------------------------------------

int BiaoCheManager::getRankListSize(int kind) const {
    if (kind == RankType_1) return int(cartRank_.size());
    if (kind == RankType_2) return int(killRank_.size());
    if (kind == RankType_3) return int(targetRank_.size());
    // An unknown kind counts as an empty ranking, so a list built on it has no rows.
    return 0;
}

std::int64_t BiaoCheManager::updateTempTime() {
    // The model gets whole seconds, cut down: 1000.9 becomes 1000.
    return model_.updateTempTime(static_cast<std::int64_t>(std::floor(the<model::MainPlayer>().getNowtime())));
}

int BiaoCheManager::getCarNodePosData(int index) const {
    const auto* row = data::BiaoChePosData().objectByID(index);
    // An index without a row in the table gives position 0 and not an error.
    return row ? row->pos : 0;
}

int BiaoCheManager::getCarNodePosDataSize() const { return int(data::BiaoChePosData().size()); }

// --- replies -------------------------------------------------------------------------------------------------------

void BiaoCheManager::onStatus(const s2c::ESCORT_AGENCY_STATUS_RESPONSE& message) {
    // The old state is kept for the comparison below. A status message without a value counts as
    // state 0.
    const int old = activityState_;
    activityState_ = message.status.value_or(ActivityState_0);
    // Only a real change, and only with one of the event's screens open, leads on to the new
    // stage. A player who is elsewhere is not pulled into the event.
    if (old != activityState_ && anyStateScreenOpen()) {
        openMainLayer();
        // Set after openMainLayer, which clears it. From here on the entry lapses if the player's
        // event screens are gone when the reply comes.
        followsStage_ = true;
    }
    dispatch(RECEIVE_ACTIVITY_STATE);
}

void BiaoCheManager::onMainInfo(const s2c::ESCORT_AGENCY_RESPONSE& message) {
    hideLoading();
    // The race is not running, so nothing of the reply is stored. A pending entry starts again and
    // asks for the data of the stage that holds now.
    if (activityState_ != ActivityState_2) {
        if (entryWanted()) {
            clossAllLayer();
            openMainLayer();
        }
        return;
    }
    convergeGuildId_ = message.targetId.value_or(0);
    // Must be stored before the dispatch below: the race screen answers it with
    // requestMyAttackDetail, which reads this id.
    currAttGuildId_ = message.attGuildId.value_or(0);
    isEscort_ = message.isEscort.value_or(0);
    restTime_ = message.resetTime.value_or(0);
    const std::int64_t own = ownGuild();
    for (const auto& cart : listOf(message.cardInfo)) model_.pushInfoNodeByData(cartOf(cart), own);
    model_.setUpdateTime(message.updateTime.value_or(0));
    // Only the first element is read. An empty list leaves the former ranking in place, so the
    // drawer keeps its rows; the same holds for the kills and the targets.
    if (const auto& carts = listOf(message.cardRankInfo); !carts.empty()) {
        myCartRank_ = {carts.front().myRanking.value_or(0), carts.front().lastScore.value_or(0)};
        cartRank_ = listOf(carts.front().cardRank);
    }
    if (const auto& kills = listOf(message.killRankInfo); !kills.empty()) {
        myKillRank_ = {kills.front().myRanking.value_or(0), kills.front().lastScore.value_or(0)};
        killRank_ = listOf(kills.front().killRank);
    }
    if (const auto& targets = listOf(message.targetRankInfo); !targets.empty())
        targetRank_ = listOf(targets.front().targetRank);
    const int result = message.attBattleResult.value_or(0);
    if (result == kAttackLost) toastMessage(data::text("BiaoCheBaoAttackDefeated_txt"));
    if (result == kAttackWon) toastMessage(data::text("BiaoCheBaoAttackSuccess_txt"));
    dispatch(RECEIVE_MAIN_INFO);
    // Does nothing for the regular infos of a running race, since no entry is pending then. On
    // entry the dispatch has already gone out, so the new screen has to read the stored state
    // itself.
    entryAnswered(true);
}

void BiaoCheManager::storeSignUp(const std::optional<CartRecord>& cart) {
    // The whole assignment is replaced, not merged. Without a cart it stays empty and the quality
    // falls back to 1.
    signUpInfo_.clear();
    carQuality_ = cart ? cart->quality : 1;
    if (!cart) return;
    // At most four parts are taken, stored by their type and not by their place in the list; if a
    // type came twice, the later one would stay.
    for (std::size_t i = 0; i < cart->partInfo.size() && i < 4; ++i)
        signUpInfo_[cart->partInfo[i].type] = cart->partInfo[i].defensePlayer;
}

void BiaoCheManager::storeMyAttack(const CartRecord& cart) {
    const std::int64_t me = the<model::MainPlayer>().playerId();
    // Searches the attackers of each part for the player; if he stands in several, the last one
    // found counts. The part's status goes along, so that the race screen can tell a broken part.
    std::optional<MyAttack> found;
    for (const auto& part : cart.partInfo)
        for (const auto& p : part.attackPlayer)
            if (p.playerId.value_or(0) == me) found = MyAttack{p, part.status, healthPercent(p.formationBlood)};
    myPlayerData_ = std::move(found);
    if (myPlayerData_) dispatch(RECEIVE_MY_ATTACK_STATE);
}

void BiaoCheManager::onOneInfo(const s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE& message) {
    hideLoading();
    // The type comes from the reply and replaces the one noted when sending. A background request
    // of type 5 may go out after a click's type 3, and each reply must still be treated as its own
    // kind.
    oneCarRequestType_ = message.type.value_or(0);
    const std::optional<CartRecord> cart =
        message.cardInfo ? std::optional<CartRecord>(cartOf(*message.cardInfo)) : std::nullopt;
    switch (oneCarRequestType_) {
        case RequestCar_1:
            // The data is kept only while sign-up lasts. In another stage entryAnswered gets false
            // and asks for what that stage needs.
            if (activityState_ == ActivityState_1) storeSignUp(cart);
            if (isOpenMainLayer_) entryAnswered(activityState_ == ActivityState_1);
            return;
        case RequestCar_2:
            // No stage is required here, because the late sign-up uses the same list while the
            // race runs.
            storeSignUp(cart);
            return openSignUpLayer();
        case RequestCar_3:
        case RequestCar_4:
            // A detail that arrives after the race has ended, or without a cart, opens nothing.
            if (activityState_ == ActivityState_2 && cart) showCarDetail(*cart, oneCarRequestType_ == RequestCar_4);
            return;
        case RequestCar_5:
            if (activityState_ == ActivityState_2 && cart) storeMyAttack(*cart);
            return;
        default:
            return;
    }
}

void BiaoCheManager::showCarDetail(const CartRecord& cart, bool attack) {
    auto& alerts = the<AlertManager>();
    // An open detail is filled again in place, so repeated requests don't pile up copies of the
    // screen.
    if (auto* open = dynamic_cast<BiaoCheInfoLayer*>(alerts.getLayerByName(kCartInfoPath))) {
        open->setInfo(cart);
    } else {
        auto& detail =
            alerts.addLayerByFile<BiaoCheInfoLayer>(kCartInfoPath, LayerMode::BlockAndGray, LayerTween::Tween1);
        alerts.show();
        detail.setInfo(cart);
    }
    auto* part = dynamic_cast<BiaoChePartInfoLayer*>(alerts.getLayerByName(kPartInfoPath));
    if (!attack) {
        // An open part screen gets the fresh cart too but stays on the part it shows; otherwise it
        // would keep older data than the detail under it.
        if (part) part->setInfo(cart, part->partType());
        return;
    }
    // The part the player is among the attackers of; the last found counts.
    const std::int64_t me = the<model::MainPlayer>().playerId();
    // 0 stands for "not among the attackers", which relies on real part types starting at 1.
    int mine = 0;
    for (const auto& p : cart.partInfo)
        for (const auto& a : p.attackPlayer)
            if (a.playerId.value_or(0) == me) mine = p.type;
    // With the player attacking part 3, an open part screen switches to 3; if he attacks none, it
    // keeps its part. A closed one opens only when he does attack.
    if (part) return part->setInfo(cart, mine != 0 ? mine : part->partType());
    if (mine != 0) openPartInfoLayer(cart, mine);
}

void BiaoCheManager::onEnroll(const s2c::ESCORT_AGENCY_ENROLL_RESPONSE& message) {
    hideLoading();
    storeSignUp(message.cardInfo ? std::optional<CartRecord>(cartOf(*message.cardInfo)) : std::nullopt);
    // Noted at once after the enrolment, without waiting for the next race info, which carries the
    // same flag.
    isEscort_ = 1;
    dispatch(RECEIVE_SIGN_UP_INFO);
}

void BiaoCheManager::onDeploy(const s2c::ESCORT_AGENCY_DEPLOY_RESPONSE& message) {
    hideLoading();
    storeSignUp(message.cardInfo ? std::optional<CartRecord>(cartOf(*message.cardInfo)) : std::nullopt);
    dispatch(RECEIVE_CHANGE_SIGN_UP_INFO);
}

void BiaoCheManager::onTarget(const s2c::ESCORT_AGENCY_TARGET_RESPONSE& message) {
    hideLoading();
    // A reply without a target id leaves 0, which the rankings read as no target marked.
    convergeGuildId_ = message.targetId.value_or(0);
    dispatch(RECEIVE_CONVERGE_INFO);
}

void BiaoCheManager::onRest(const s2c::ESCORT_AGENCY_REST_RESPONSE& message) {
    hideLoading();
    // The new rest time must be in place before the events go out, as the cool-down on the race
    // screen counts from it.
    restTime_ = message.restTime.value_or(0);
    toastMessage(data::text("Biaochemainlayer_reset_success"));
    // A rest ends the own attack, so its data goes without another request. Listeners of the
    // attack state then find none and hide the panel.
    myPlayerData_.reset();
    dispatch(RECEIVE_REST_SUCCESS);
    dispatch(RECEIVE_MY_ATTACK_STATE);
}

void BiaoCheManager::onAttack(const s2c::ESCORT_AGENCY_ATTACK_RESPONSE& message) {
    hideLoading();
    const CartRecord cart = message.cardInfo ? cartOf(*message.cardInfo) : CartRecord{};
    // Set before requestMyAttackDetail, which asks about this very guild. A reply without a cart
    // leaves 0 here, and that request then sends nothing.
    currAttGuildId_ = cart.guildId;
    requestMyAttackDetail();
    dispatch(RECEIVE_ATTACK_INFO, cart);
}

void BiaoCheManager::onQuality(const s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE& message) {
    hideLoading();
    // A reply without a quality keeps the present one and does not fall back to 1.
    carQuality_ = message.quality.value_or(carQuality_);
    dispatch(RECEIVE_UPDATE_QUALITY_INFO, carQuality_);
}

void BiaoCheManager::onHistory(const s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE& message) {
    hideLoading();
    clearHistory();
    if (const auto& c = message.cardRankInfo) {
        historyCarts_ = listOf(c->cardRank);
        const std::int64_t own = ownGuild();
        for (const auto& e : historyCarts_)
            if (e.cardInfo && e.cardInfo->guildId.value_or(0) == own) myHistoryCart_ = e;
        // Guilds and players share one record type. A guild has neither role picture nor frame and
        // takes 0 and 1 for them, and its name fills both name fields; the player's record below
        // leaves the banner empty instead.
        bestGuild_ = ServerBest{.rank = c->myRanking.value_or(0),
                                .lastScore = c->lastScore.value_or(0),
                                .id = c->myGuildId.value_or(0),
                                .name = c->myGuildName.value_or(""),
                                .bannerId = c->bannerId.value_or(""),
                                .guildName = c->myGuildName.value_or(""),
                                .useCoin = 0,
                                .frameId = 1};
    }
    if (const auto& k = message.killRankInfo) {
        historyKills_ = listOf(k->killRank);
        // The own entry is copied out of the list, so it stays unset if the player is not ranked.
        const std::int64_t me = the<model::MainPlayer>().playerId();
        for (const auto& e : historyKills_)
            if (e.playerId.value_or(0) == me) myHistoryKill_ = e;
        bestPlayer_ = ServerBest{.rank = k->myRanking.value_or(0),
                                 .lastScore = k->lastScore.value_or(0),
                                 .id = k->myPlayerId.value_or(0),
                                 .name = k->myPlayerName.value_or(""),
                                 .bannerId = "",
                                 .guildName = k->guildName.value_or(""),
                                 .useCoin = k->useCoin.value_or(0),
                                 .frameId = k->frameId.value_or(1)};
    }
    // The history belongs to the idle stage. If another stage has begun and an entry is pending,
    // that entry starts over; without one, the history is published all the same for a screen that
    // shows it.
    if (activityState_ != ActivityState_0 && entryWanted()) {
        clossAllLayer();
        return openMainLayer();
    }
    dispatch(RECEIVE_HISTORY_RANK_INFO);
    entryAnswered(true);
}

}  // namespace nf::escort
