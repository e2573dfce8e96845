/*
 * Holds the client's copy of a bloody battle run and turns server messages into that state, events
 * and screens. Requests raise the loading cover and send a message. The handlers registered in the
 * constructor later store the answer and dispatch events, so a request such as OnBattle changes
 * nothing locally by itself. Three pieces of state are shared throughout: the current stage, which
 * also decides which boxes count as reached; the line-up, kept as ids and resolved to fighters on
 * demand; and the box records. The current stage has to be updated before boxes are evaluated, and
 * setRoleIndex keeps the line-up ids and the positions stored on the fighters in step.
 */
#include "game/features/trials/BloodFightManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/trials/BloodFightArmyLayer.h"
#include "game/features/trials/BloodFightScreens.h"
#include "game/features/trials/BloodReward.h"
#include "game/features/trials/BloodRewardBuy.h"
#include "game/features/trials/BloodybattleMainLayer.h"
#include "game/model/CardRole.h"

namespace nf::trials {

namespace {

// The bloody battle's sweep: the campaign's result screen with the rows' icons on the rows themselves, the
// experience as received, no target item, and a line naming the last stage swept.
const bool bloodSweepRegistered = [] {
    campaign::SweepLook look;
    look.maxLevelCoins = false;
    look.strip = false;
    look.target = false;
    look.releaseDrops = false;
    look.layout = "trials/BbQuickPassReslutListLayer";
    // bloodySweepResult opens the shared result screen by this same path, which is how it picks up
    // the look registered here.
    campaign::QuickPassReslutListLayer::registerLook(kQuickPassPath, "BloodyQuickPassLayer", look);
    return true;
}();

// Values of need_res_type; the constructor uses them to split the inspiration rows into the coin
// list and the sycee list.
constexpr int kCoinKind = 3, kSyceeKind = 4;
constexpr int kMaxHpAttribute = 1;

// Looked up on each call instead of being kept, and the result may be null, so callers test it
// before use.
model::CardRoleManager* heroList() { return Game::current().find<model::CardRoleManager>(); }

mercenaries::EmployManager* employList() { return Game::current().find<mercenaries::EmployManager>(); }

// Adds the layer and returns it as T, or null when the layer at that path is of another type. The
// layer has been added in either case, which is why callers test the pointer for their own calls
// but still run show() afterwards.
template <class T>
T* open(std::string_view path, LayerMode mode, std::optional<LayerTween> tween = std::nullopt) {
    auto& layer = the<AlertManager>().addLayerByFile(path, mode, tween);
    return dynamic_cast<T*>(&layer);
}

}  // namespace

BloodFightManager::BloodFightManager() {
    addProto(&BloodFightManager::onReceiveBloodDetail);
    addProto(&BloodFightManager::onReceiveEnemyList);
    addProto(&BloodFightManager::onReceiveBattleSectionUpdate);
    addProto(&BloodFightManager::onReceiveBloodyEnemyInfo);
    addProto(&BloodFightManager::onReceiveWarMatixConf);
    addProto(&BloodFightManager::onReceiveWarMatixSizeUpdate);
    addProto(&BloodFightManager::onReceiveWarMatixConfResult);
    addProto(&BloodFightManager::onReceiveBoxUpdate);
    addProto(&BloodFightManager::onReceiveInspireUpdate);
    addProto(&BloodFightManager::onReceiveResetSuccess);
    addProto(&BloodFightManager::prepareResetManual);
    addProto(&BloodFightManager::bloodySweepResult);
    // The lists keep pointers into the config table, not copies, so the table's rows must stay in
    // place as long as the manager lives.
    QKArray<const data::BloodyInspireRow*> coin, sycee;
    for (const auto& row : data::BloodyInspireConfig()) {
        if (row.need_res_type == kCoinKind) coin.push(&row);
        if (row.need_res_type == kSyceeKind) sycee.push(&row);
    }
    // nextInspire picks a row by its place in the list, so the rows must stand in purchase order;
    // sorting by id provides that.
    const auto byId = [](const data::BloodyInspireRow* a, const data::BloodyInspireRow* b) { return a->id < b->id; };
    coin.sort(byId);
    sycee.sort(byId);
    inspireList1.assign(coin.begin(), coin.end());
    inspireList2.assign(sycee.begin(), sycee.end());
    // Stage entries have to exist first: rebuildNodes writes a node number into playerList[s], and
    // on an empty map that would create blank stages without the placeholder name and head.
    placeholders();
    rebuildNodes();
    // A refused challenge leaves no fight whose end would take the next step: one-key auto play stops. The error's
    // own text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        errors->addProtocolListener(c2s::CHALLENGE_BLOODY_ENEMY::code, scope(), [](std::uint16_t, int) {
            if (auto* missions = Game::current().find<campaign::MissionManager>()) missions->stopTrustOnekey();
            return false;
        });
}

BloodFightManager::~BloodFightManager() = default;

// --- entry --------------------------------------------------------------------------------------------------------

void BloodFightManager::placeholders() {
    // Rebuilds entries 1 to 24 and touches nothing else: the current stage, the boxes and the
    // line-up keep their values.
    playerList.clear();
    for (int s = 1; s <= maxMissionCount; ++s)
        playerList[s] = BloodStage{s, data::text("BloodFightManager_weikaiqi"), kPlaceholderPlayer, 1, stageNode(s)};
}

// The loading cover raised here is taken down by onReceiveBloodDetail, which also opens the map if
// the player is not in the mode yet.
void BloodFightManager::EnterBlood() {
    placeholders();
    showLoading();
    send(c2s::QUERY_BLOODY_DETAIL{});
}

void BloodFightManager::showHomeLayer() {
    the<AlertManager>().addLayerByFile(kMainLayerPath);
    the<AlertManager>().show();
}

void BloodFightManager::PlayerExitBloodFighting() {
    PlayerIsInBloodFighting = false;
    showQuickPassLayer = false;
    // The flag is cleared before this call because the bond calculation depends on whether the
    // player is in the mode.
    if (auto* heroes = heroList()) heroes->UpdateRoleFate();
}

void BloodFightManager::onReceiveBloodDetail(const s2c::BLOODY_ENEMY_DETAIL& message) {
    // The server counts beaten stages while curFightIndex names the stage to fight, hence the
    // added one: 5 beaten makes stage 6 current, and a finished run of 24 gives 25. A field absent
    // from the message leaves the old value standing.
    if (message.currSection) curFightIndex = *message.currSection + 1;
    if (message.coinInspireCount) coinInspireCount = *message.coinInspireCount;
    if (message.sysceeInspireCount) sysceeInspireCount = *message.sysceeInspireCount;
    if (message.dailyMaxInspireCount) dailyMaxInspireCount = *message.dailyMaxInspireCount;
    if (message.resetCount) remainResetCount = *message.resetCount;
    applyEnemies(message.allEnemys);
    // Runs after curFightIndex is set, because a box's state is worked out by comparing its last
    // stage with the current one.
    if (message.BloodyBoxList) updateBoxList(*message.BloodyBoxList);
    rebuildNodes();
    hideLoading();
    // The map sets the in-mode flag as it shows; the bonds below must see it, so set it here first.
    if (!PlayerIsInBloodFighting) {
        PlayerEnterBloodFighting();
        showHomeLayer();
    }
    if (auto* heroes = heroList()) heroes->UpdateRoleFate();
}

// Merges the named enemies into the stages: a stage not in the message keeps its entry, while a
// field missing from a listed enemy is overwritten with an empty or zero value. Section numbers
// outside 1 to 24 are dropped, so the map gains no stray stages.
void BloodFightManager::applyEnemies(const std::optional<std::vector<s2c::BloodyEnemySummary>>& enemies) {
    if (!enemies) return;
    for (const auto& e : *enemies) {
        const int section = e.section.value_or(0);
        if (section < 1 || section > maxMissionCount) continue;
        auto& stage = playerList[section];
        stage.index = section;
        stage.name = e.name.value_or("");
        stage.playerId = e.roleId.value_or(0);
        stage.star = e.star.value_or(0);
        stage.totalIndex = stageNode(section);
    }
}

void BloodFightManager::rebuildNodes() {
    battleNodeList.clear();
    for (int s = 1; s <= maxMissionCount; ++s) {
        // The number is taken before the stage is pushed, so it equals the node's 1-based place.
        // For stage 5, four stages and box 1 are already in the list, giving 6, the same as
        // stageNode(5) = 5 + 4 / 4. The full list has 24 stages and 6 boxes, 30 nodes.
        playerList[s].totalIndex = int(battleNodeList.size()) + 1;
        battleNodeList.push_back({PLAYER_TYPE, s});
        if (s % kStagesPerBox == 0) battleNodeList.push_back({BOX_TYPE, s / kStagesPerBox});
    }
}

// --- stages -------------------------------------------------------------------------------------------------------

void BloodFightManager::onReceiveEnemyList(const s2c::BLOODY_ENEMY_SIMPLE_INFO_LIST& message) {
    applyEnemies(message.allEnemys);
    sectionUpdate(message.enemy, message.currSection);
    // Sent after sectionUpdate so that the page is computed from the new current stage.
    dispatch(MSG_UPDATE_PAGE_DATA, getCurMapIndex());
}

void BloodFightManager::onReceiveBattleSectionUpdate(const s2c::BLOODY_CURR_SECTION_UPDATE& message) {
    sectionUpdate(message.enemy, message.currSection);
}

// Shared by both stage messages. Enemies are merged even when the section is absent or unchanged;
// the events and the box change need a real step to another stage.
void BloodFightManager::sectionUpdate(const std::optional<std::vector<s2c::BloodyEnemySummary>>& enemies,
                                      std::optional<int> currSection) {
    applyEnemies(enemies);
    if (!currSection || *currSection + 1 == curFightIndex) return;
    // Zero and 24 are both allowed: zero is a run with nothing beaten, and 24 moves the current
    // stage to 25, past the last one.
    if (*currSection < 0 || *currSection > maxMissionCount) return;
    curFightIndex = *currSection + 1;
    dispatch(MSG_BATTLE_RESULT, BloodBattleStep{*currSection, curFightIndex});
    // With 8 stages beaten this is box 2, with 9 it is still box 2, and the locked test keeps an
    // already opened box from being reset. Below 4 it gives 0, which is not found because
    // updateBoxList stores numbers 1 to 6.
    const int box = *currSection / kStagesPerBox;
    if (auto it = boxList.find(box); it != boxList.end() && it->second.got == kBoxLocked) {
        it->second.got = kBoxOpen;
        dispatch(MSG_UPDATE_BOX, BloodBoxUpdate{box, std::nullopt, std::nullopt});
    }
}

const BloodStage* BloodFightManager::getPlayer(int stage) const {
    const auto it = playerList.find(stage);
    return it == playerList.end() ? nullptr : &it->second;
}

// Once the run is finished the current stage is 25, so all 24 stages report as passed and none as
// current.
int BloodFightManager::getPlayerStaus(int stage) const {
    if (stage == curFightIndex) return PLAYER_NOW;
    return stage < curFightIndex ? PLAYER_PASS : PLAYER_LOCK;
}

const BloodNode* BloodFightManager::getInfo(int node) const {
    // Node numbers start at 1 and the vector at 0, so node 6 reads element 5; numbers outside the
    // list give null.
    if (node < 1 || node > int(battleNodeList.size())) return nullptr;
    return &battleNodeList[std::size_t(node - 1)];
}

const BloodBox* BloodFightManager::getBox(int box) const {
    const auto it = boxList.find(box);
    return it == boxList.end() ? nullptr : &it->second;
}

// The clamp matters after the last stage: stage 25 would give page (25 + 7) / 8 = 4, which is held
// at 3.
int BloodFightManager::getCurMapIndex() const { return std::clamp(stagePage(curFightIndex), 1, kMapNum); }

// --- enemies and fights -------------------------------------------------------------------------------------------

void BloodFightManager::QueryBloodyEnemyInfo(int stage) {
    showLoading();
    send(c2s::QUERY_BLOODY_ENEMY_INFO{stage});
}

void BloodFightManager::Attack(int stage) {
    showLoading();
    send(c2s::CHALLENGE_BLOODY_ENEMY{stage});
}

void BloodFightManager::onReceiveBloodyEnemyInfo(const s2c::BLOODY_ENEMY_INFO_LIST& message) {
    hideLoading();
    if (!message.enemyList || message.enemyList->empty()) return;
    // The first enemy of the list is the one shown; an absent or empty list ends above with the
    // loading cover already down.
    const auto& enemy = message.enemyList->front();
    auto* view = open<BloodEnemyView>(kEnemyVsPath, LayerMode::Block);
    dispatch(LOOK_PLAYE_INFO);
    if (view) {
        view->loadData(enemy);
        // Stages below the current one are beaten, so their enemy can be viewed without a
        // challenge. A missing section reads as 0 and therefore hides the challenge too.
        if (enemy.section.value_or(0) < curFightIndex) view->hideChallenge();
    }
    the<AlertManager>().show();
}

// Walks the nine positions, counting the fighters and adding up their hit points. The sum is what
// matters, so one living fighter is enough: 0 + 0 + 350 passes. The empty line-up is tested first
// because its sum is zero as well and would otherwise get the wrong toast.
bool BloodFightManager::CheckAllRuleReachBeforeAttack() const {
    int heroes = 0;
    long long hp = 0;
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const auto fighter = getRoleByIndex(p);
        if (!fighter) continue;
        ++heroes;
        if (const auto* own = std::get_if<HeroPtr>(&*fighter))
            hp += (*own)->blood_curHp;
        else
            hp += std::get<mercenaries::HiredRole*>(*fighter)->hp;
    }
    if (heroes == 0) {
        toastMessage(data::text("BloodFightManager_zhishaoshangzhenyiren"));
        return false;
    }
    if (hp <= 0) {
        toastMessage(data::text("BloodFightManager_quanzhenwang"));
        return false;
    }
    return true;
}

// --- the line-up --------------------------------------------------------------------------------------------------

mercenaries::HiredRole* BloodFightManager::getMercenaryById(HeroGmId id) const {
    auto* hire = employList();
    auto* hired = hire ? hire->getMyHireRoleDetailsByType(mercenaries::EmployManager::kBloodyType) : nullptr;
    // The hire is matched by its instance id. Id 0 marks an empty position and must not match
    // anybody.
    return hired && id != 0 && hired->instanceId == id ? hired : nullptr;
}

void BloodFightManager::fillHiredBlood(mercenaries::HiredRole& hired) {
    // The maximum comes from attribute 1 of the hero's attribute string, falling back to hp when
    // the string has no such entry. A value that is already set is kept.
    if (!hired.blood_maxHp) {
        const auto attributes = data::GetAttrByString(hired.attributes);
        const auto it = attributes.find(kMaxHpAttribute);
        hired.blood_maxHp = it == attributes.end() ? hired.hp : static_cast<long long>(it->second);
    }
    if (!hired.blood_curHp) hired.blood_curHp = hired.hp;
}

// Resolves an id at the moment of use, own heroes before the hired one. An id in the line-up can
// therefore yield no fighter, and callers have to handle the empty result. The hired hero comes as
// a plain pointer that the fighter does not own.
std::optional<BloodFighter> BloodFightManager::fighterById(HeroGmId id) const {
    if (id == 0) return std::nullopt;
    if (auto* heroes = heroList())
        if (auto hero = heroes->getRoleByGmid(id)) return BloodFighter{hero};
    if (auto* hired = getMercenaryById(id)) return BloodFighter{hired};
    return std::nullopt;
}

std::optional<BloodFighter> BloodFightManager::getRoleByIndex(int position) const {
    return fighterById(strategylist.at(position));
}

HeroPtr BloodFightManager::getRoleByTemplateId(int templateId) const {
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto fighter = getRoleByIndex(p))
            if (const auto* own = std::get_if<HeroPtr>(&*fighter); own && (*own)->id == templateId) return *own;
    return nullptr;
}

// Recounts the non-zero ids and stores the result in the public num as well. Ids that resolve to
// no fighter are counted too.
int BloodFightManager::getFightRoleNum() {
    num = 0;
    for (const HeroGmId id : strategylist.ids)
        if (id != 0) ++num;
    return num;
}

// Sends the wish and leaves the local line-up alone; the change is applied when
// onReceiveWarMatixConfResult runs. Position 5 goes out as 4.
void BloodFightManager::OnBattle(HeroGmId id, int position) {
    if (!lineup::LineupRecord::valid(position)) return;
    showLoading();
    send(c2s::BLOODY_TO_BATTLE{std::vector<c2s::BloodyPlace>{{id, position - 1}}});
}

void BloodFightManager::OutBattle(HeroGmId id) {
    showLoading();
    send(c2s::BLOODY_OFF_BATTLE{id});
}

void BloodFightManager::ChangePos(int from, int to) {
    // Both ends must be on the grid; taking a fighter off goes through OutBattle.
    if (!lineup::LineupRecord::valid(from) || !lineup::LineupRecord::valid(to)) return;
    showLoading();
    send(c2s::BLOODY_CHANGE_STATION{from - 1, to - 1});
}

void BloodFightManager::requestRoleList() {
    showLoading();
    send(c2s::QUERY_BLOODY_INFO{});
}

void BloodFightManager::openRoleList(int stage) {
    if (auto* hire = employList()) hire->requestAllEmployInfo();
    auto& alerts = the<AlertManager>();
    // Looked up before the editor is added, and handed over so that the challenge can close both
    // screens. It is null when no versus screen is open, and the editor still gets its stage.
    auto versus = alerts.getLayerByName(kEnemyVsPath);
    auto* screen = open<BloodFightArmyLayer>(kArmyLayerPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (screen)
        screen->setSection(stage, versus ? std::static_pointer_cast<BaseLayer>(versus->shared_from_this()) : nullptr);
    alerts.show();
}

// The one place that moves a fighter on the grid. It updates the id in strategylist, the fighter's
// blood_pos and, for an own hero, his position for this fight type. Position 0 takes him off, 1 to
// 9 places him, and an empty fighter merely clears the position. Changing one of these records
// elsewhere would leave the others behind.
void BloodFightManager::setRoleIndex(int position, const std::optional<BloodFighter>& fighter) {
    if (!fighter) {
        strategylist.set(position, 0);
        return;
    }
    auto& f = *fighter;
    int* bloodPos = nullptr;
    HeroGmId id = 0;
    // Both kinds of fighter have a blood_pos, so a pointer to it lets the rest of the method treat
    // them alike.
    if (const auto* own = std::get_if<HeroPtr>(&f)) {
        bloodPos = &(*own)->blood_pos;
        id = (*own)->gmId;
    } else {
        auto* hired = std::get<mercenaries::HiredRole*>(f);
        bloodPos = &hired->blood_pos;
        id = hired->gmId != 0 ? hired->gmId : hired->instanceId;
    }
    const auto setTypePos = [&f](int p) {
        if (const auto* own = std::get_if<HeroPtr>(&f)) (*own)->setPosByFightType(lineup::StrategyType_BLOOY, p);
    };
    if (position == 0) {
        if (*bloodPos != 0) {
            // Kept in a local because the event has to name the position he left.
            const int old = *bloodPos;
            // The line-up may no longer hold him there (a full line-up was stored since).
            if (strategylist.at(old) == id) strategylist.set(old, 0);
            dispatch(UPDATE_STARTEGY_POS, old);
            *bloodPos = 0;
            setTypePos(0);
        }
        return;
    }
    if (!lineup::LineupRecord::valid(position)) return;
    // He is moving from another position, so that one is released first, or his id would stand on
    // the grid twice. It is released only if it still holds his id, as somebody else may have
    // taken it.
    if (*bloodPos != 0 && *bloodPos != position) {
        if (strategylist.at(*bloodPos) == id) strategylist.set(*bloodPos, 0);
        dispatch(UPDATE_STARTEGY_POS, *bloodPos);
    }
    // Whoever stands on the target loses his stored position before his id is overwritten. The id
    // comparison spares a fighter who is placed again where he already stands.
    if (const auto standing = getRoleByIndex(position)) {
        if (const auto* own = std::get_if<HeroPtr>(&*standing)) {
            if ((*own)->gmId != id) {
                (*own)->blood_pos = 0;
                (*own)->setPosByFightType(lineup::StrategyType_BLOOY, 0);
            }
        } else if (auto* hired = std::get<mercenaries::HiredRole*>(*standing); hired->instanceId != id) {
            hired->blood_pos = 0;
        }
    }
    strategylist.set(position, id);
    dispatch(UPDATE_STARTEGY_POS, position);
    *bloodPos = position;
    setTypePos(position);
    if (const auto* own = std::get_if<HeroPtr>(&f))
        (*own)->blood_tag = 1;
    else
        std::get<mercenaries::HiredRole*>(f)->blood_tag = 1;
}

// Recalculates the bonds of the own heroes now on the grid, in one call for the whole group. The
// hired hero is left out, and with no own hero standing nothing is called.
void BloodFightManager::updateLineupFates() {
    auto* heroes = heroList();
    if (!heroes) return;
    std::vector<HeroPtr> own;
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto fighter = getRoleByIndex(p))
            if (const auto* hero = std::get_if<HeroPtr>(&*fighter)) own.push_back(*hero);
    if (!own.empty()) heroes->UpdateRoleFate(own);
}

// Replaces the whole line-up in two passes: first everyone standing is taken off and his tag
// cleared, then the sent stations are placed. Without the first pass, a hero absent from the new
// line-up would keep his old position and tag.
void BloodFightManager::onReceiveWarMatixConf(const s2c::BLOODY_WAR_MATIX_CONF& message) {
    hideLoading();
    if (message.capacity) maxNum = *message.capacity;
    // A copy, because setRoleIndex changes strategylist while the loop runs over the ids.
    const auto previous = strategylist.ids;
    for (const HeroGmId id : previous) {
        const auto fighter = fighterById(id);
        if (!fighter) continue;
        setRoleIndex(0, fighter);
        if (const auto* own = std::get_if<HeroPtr>(&*fighter))
            (*own)->blood_tag = 0;
        else
            std::get<mercenaries::HiredRole*>(*fighter)->blood_tag = 0;
    }
    // Also drops ids that resolved to no fighter and were skipped by the loop above.
    strategylist = {};
    for (const auto& station : message.stations.value_or(std::vector<s2c::BloodyStation>{})) {
        const auto fighter = fighterById(station.roleId.value_or(0));
        if (!fighter) continue;
        // Hit points are stored before the position is looked at, so a fighter gets them even when
        // his station is not on the grid. Missing values count as 0.
        const long long maxHp = station.maxHp.value_or(0), curHp = station.currHp.value_or(0);
        if (const auto* own = std::get_if<HeroPtr>(&*fighter)) {
            (*own)->blood_maxHp = maxHp;
            (*own)->blood_curHp = curHp;
        } else {
            auto* hired = std::get<mercenaries::HiredRole*>(*fighter);
            hired->blood_maxHp = maxHp;
            hired->blood_curHp = curHp;
        }
        // A station off the grid (index -1) keeps its values and takes the removal road.
        const int position = station.index.value_or(-1) + 1;
        if (position == 0) {
            setRoleIndex(0, fighter);
            continue;
        }
        if (!lineup::LineupRecord::valid(position)) continue;
        setRoleIndex(position, fighter);
    }
    updateLineupFates();
    // The empty flag marks a complete line-up, as opposed to a single change. Both events go out
    // after the bonds are recalculated.
    dispatch(UPDATE_GENERRAL_LIST, std::optional<bool>{});
    dispatch(MSG_REQUEST_ROLELIST_RESULT);
}

void BloodFightManager::onReceiveWarMatixSizeUpdate(const s2c::BLOODY_WAR_MATIX_CAPACITY& message) {
    if (message.capacity) maxNum = *message.capacity;
}

void BloodFightManager::onReceiveWarMatixConfResult(const s2c::BLOODY_WAR_MATIX_CONF_RESULT& message) {
    hideLoading();
    // Unlike a station's index, these positions are used as they come: 1 to 9 on the grid, 0 for
    // off it. Anything else is dropped, with the loading cover already down.
    const int fromPos = message.fromPos.value_or(0), toPos = message.toPos.value_or(0);
    if (fromPos < 0 || fromPos > lineup::kGridCells || toPos < 0 || toPos > lineup::kGridCells) return;
    changeStrategy(fromPos, toPos, message.roleId.value_or(0));
}

// Applies one confirmed change. From 0 a hero enters and replaces whoever stands there, to 0 he
// leaves, and between two positions he moves or swaps.
void BloodFightManager::changeStrategy(int fromPos, int toPos, HeroGmId roleId) {
    const auto fighter = fighterById(roleId);
    auto* heroes = heroList();
    // For a hero who has just left the grid: updateLineupFates covers those still standing, so his
    // own bonds need a separate call.
    const auto refreshFates = [heroes](const std::optional<BloodFighter>& f) {
        if (!f || !heroes) return;
        if (const auto* own = std::get_if<HeroPtr>(&*f)) heroes->UpdateRoleFate({*own});
    };
    bool fromOutside = false;
    if (fromPos == 0) {
        fromOutside = true;
        if (toPos != 0) {
            if (const auto standing = getRoleByIndex(toPos)) {
                setRoleIndex(0, standing);
                refreshFates(standing);
            }
            if (fighter) setRoleIndex(toPos, fighter);
        }
    } else if (toPos == 0) {
        if (fighter) setRoleIndex(0, fighter);
        refreshFates(fighter);
    } else {
        // Example of a swap, A on 2 moving to 5 where B stands: placing B on 2 empties 5 and
        // resets A's stored position, then A is placed on 5. The occupant is read beforehand,
        // since the first placement changes the grid. If 5 is empty, placing A there releases 2
        // through his blood_pos.
        const auto standing = getRoleByIndex(toPos);
        if (standing) setRoleIndex(fromPos, standing);
        if (fighter) setRoleIndex(toPos, fighter);
    }
    updateLineupFates();
    dispatch(UPDATE_GENERRAL_LIST, std::optional<bool>{fromOutside});
}

// --- boxes --------------------------------------------------------------------------------------------------------

void BloodFightManager::updateBoxList(const std::vector<s2c::BloodyBox>& boxes) {
    for (const auto& entry : boxes) {
        const int index = entry.index.value_or(0);
        if (index < 1 || index > kBoxCount) continue;
        auto& box = boxList[index];
        box.index = index;
        box.needResType = entry.needResType.value_or(0);
        box.cost = entry.needResNum.value_or(0);
        for (const auto& c : entry.BloodyBoxList.value_or(std::vector<s2c::BloodyBoxChoice>{})) {
            const int choice = c.index.value_or(0);
            box.data[choice] = BloodChoice{choice,
                                           c.rewardId.value_or(0),
                                           c.type.value_or(0),
                                           c.itemId.value_or(0),
                                           c.number.value_or(0),
                                           c.needResType.value_or(0),
                                           c.needResNum.value_or(0),
                                           c.bIsget.value_or(false)};
        }
        int taken = 0;
        for (const auto& [n, c] : box.data)
            if (c.isGet) ++taken;
        // A box has three choices, so three taken means nothing is left to sell.
        const bool allTaken = taken >= 3;
        // A box is reached once its last stage lies below the current one. With stage 9 current,
        // box 2 (stage 8) is reached and box 3 (stage 12) stays locked; box 6 needs the current
        // stage to be 25.
        if (kStagesPerBox * index < curFightIndex)
            box.got = taken == 0 ? kBoxOpen : allTaken ? kBoxTaken : kBoxPartly;
        else
            box.got = allTaken ? kBoxTaken : kBoxLocked;
    }
}

void BloodFightManager::onReceiveBoxUpdate(const s2c::GET_BLOODY_BOX_RESULT& message) {
    const auto boxes = message.BloodyBoxList.value_or(std::vector<s2c::BloodyBox>{});
    updateBoxList(boxes);
    hideLoading();
    const int index = boxes.empty() ? 0 : boxes.front().index.value_or(0);
    // Sent after the records are updated, so getBox already gives the new state to a listener. A
    // reply without boxes still sends the event, with index 0.
    dispatch(MSG_UPDATE_BOX, BloodBoxUpdate{index, message.index, message.getType});
}

// The state picks the screen: an open box offers its free pick, a partly or fully taken one goes
// to the purchase screen, and a locked or unknown box does nothing.
void BloodFightManager::showBoxLayer(int box) {
    const auto* record = getBox(box);
    if (!record) return;
    if (record->got == kBoxOpen) {
        if (auto* reveal = open<BloodReward>(kRewardPath, LayerMode::BlockAndGray))
            reveal->loadBoxData(box, record->data);
        the<AlertManager>().show();
    } else if (record->got == kBoxPartly || record->got == kBoxTaken) {
        beginGetPrize(box, true);
    }
}

// Opens the purchase screen with the box's own price for the remaining choices. It checks that the
// record exists but not its state, which showBoxLayer does for its own call.
void BloodFightManager::beginGetPrize(int box, bool tween) {
    const auto* record = getBox(box);
    if (!record) return;
    auto* screen =
        open<BloodRewardBuy>(kRewardBuyPath, LayerMode::BlockAndGray, tween ? LayerTween::Tween1 : LayerTween::None);
    if (screen) screen->loadBoxData(box, record->data, record->needResType, record->cost);
    the<AlertManager>().show();
}

// Differs from buyBox only in the get type, which tells the server whether this is the free pick
// or a purchase.
void BloodFightManager::choose(int box, int choice) {
    showLoading();
    send(c2s::GET_BLOODY_BOX{box, choice, kGetFree});
}

void BloodFightManager::buyBox(int box, int choice) {
    showLoading();
    send(c2s::GET_BLOODY_BOX{box, choice, kGetBuy});
}

// --- inspiration, reset, sweep ------------------------------------------------------------------------------------

void BloodFightManager::inspireUpgrade(int resType) {
    showLoading();
    send(c2s::BLOODY_INSPIRE{resType});
}

const data::BloodyInspireRow* BloodFightManager::nextInspire(int kind) const {
    const auto& list = inspireList(kind);
    if (list.empty()) return nullptr;
    const int bought = kind == 1 ? coinInspireCount : sysceeInspireCount;
    // The number already bought leads to the next row: 0 bought gives the first, 3 bought the
    // fourth. When all are bought the clamp stays on the last row, so a non-empty list gives a row
    // even then.
    return list[std::size_t(std::clamp(bought + 1, 1, int(list.size())) - 1)];
}

// Adds up the rows of both kinds whose inspire_count has been reached. With coin rows counted 1,
// 2, 3 and two bought, the first two rows contribute.
int BloodFightManager::inspireBonus() const {
    int total = 0;
    for (const auto* row : inspireList1)
        if (row->inspire_count <= coinInspireCount) total += row->add_attribute_percent;
    for (const auto* row : inspireList2)
        if (row->inspire_count <= sysceeInspireCount) total += row->add_attribute_percent;
    return total;
}

void BloodFightManager::onReceiveInspireUpdate(const s2c::BLOODY_INSPIRE_RESULT& message) {
    hideLoading();
    // The two counts are taken together or not at all; a reply lacking either changes nothing and
    // sends no event.
    if (!message.coinInspireCount || !message.sysceeInspireCount) return;
    coinInspireCount = *message.coinInspireCount;
    sysceeInspireCount = *message.sysceeInspireCount;
    dispatch(MSG_INSPIRE_RESULT);
}

void BloodFightManager::requestResetManual() {
    showLoading();
    send(c2s::RESET_BLOODY_REQUEST{});
}

// Stores just the number of resets left; the current stage and the boxes are not touched here. The
// whole message travels with the event.
void BloodFightManager::onReceiveResetSuccess(const s2c::BLOODY_RESET_SUCCESS& message) {
    hideLoading();
    if (message.remainResetTime) remainResetCount = *message.remainResetTime;
    dispatch(MSG_RESET_MANUAL, message);
}

// Turns all stages back into placeholders; names return as later messages pass through
// applyEnemies.
void BloodFightManager::prepareResetManual(const s2c::BLOODY_WILL_RESET_NOTIFY&) { placeholders(); }

void BloodFightManager::requestBloodySweep(const std::shared_ptr<BaseLayer>& mapScreen) {
    // Held weakly, so a sweep in progress does not keep a closed map alive.
    BloodySweepLayer = mapScreen;
    showQuickPassLayer = true;
    showLoading();
    send(c2s::BLOODY_SWEEP_REQUEST{});
}

void BloodFightManager::bloodySweepResult(const s2c::BLOODY_SWEEP_RESULT& message) {
    hideLoading();
    std::vector<SweepEntry> entries;
    for (const auto& r : message.result.value_or(std::vector<s2c::BloodySweepEntry>{})) {
        // Added before the range test below, so an entry with an unusable section still shows its
        // rewards on the result screen.
        entries.push_back({r.oldLevel.value_or(0), r.currentLevel.value_or(0), r.exp.value_or(0), r.coin.value_or(0),
                           r.item.value_or(std::vector<s2c::DropItem>{})});
        const int section = r.sectionId.value_or(0);
        // The section is stored as the current stage itself, so 25, the value of a finished run,
        // is accepted.
        if (section < 1 || section > maxMissionCount + 1) continue;
        curFightIndex = section;
        if (auto it = boxList.find(section / kStagesPerBox); it != boxList.end()) it->second.got = kBoxOpen;
    }
    // The result screen reveals the stages; on its close the map draws the run as it now stands.
    campaign::SweepRecord record;
    // Ends up as the section of the last entry, or 0 when the result is empty, and goes into the
    // note under the rows.
    int lastSection = 0;
    for (const auto& r : message.result.value_or(std::vector<s2c::BloodySweepEntry>{}))
        lastSection = r.sectionId.value_or(0);
    for (const SweepEntry& e : entries) {
        campaign::SweepFight fight{e.oldLev, e.currLev, e.addExp, e.addCoin, {}};
        for (const auto& item : e.itemlist) fight.itemlist.push_back({item.type, item.itemId, item.number});
        record.rows.push_back(std::move(fight));
    }
    auto& screen = campaign::QuickPassReslutListLayer::open(kQuickPassPath, record);
    screen.setNote(data::stringUtils::format(data::text("bloodyQuickPassLayer_fight_index"), lastSection).value_or(""));
    std::weak_ptr<BaseLayer> map = BloodySweepLayer;
    // Runs when the result screen closes, possibly long after this method. It therefore looks the
    // manager up again and holds the map weakly. The flag is cleared before resetNotify because
    // the map ignores the manager's events while it is set.
    screen.setOnClosed([map] {
        auto* manager = Game::current().find<BloodFightManager>();
        if (!manager) return;
        manager->showQuickPassLayer = false;
        if (auto shown = std::dynamic_pointer_cast<BloodybattleMainLayer>(map.lock())) shown->resetNotify();
    });
}

}  // namespace nf::trials
