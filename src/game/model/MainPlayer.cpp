// The player record and its resources: the lookups by drop type, the affordability checks with their remedies, the
// resource, level and top-up messages, and the lifecycle fan-outs over every manager.
#include "game/model/MainPlayer.h"
#include "game/features/hubs/HubManagers.h"

#include <cmath>
#include <ctime>

#include "framework/core/Log.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TopUpTables.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/RedPointManager.h"
#include "game/model/RoleNameStore.h"
#include "game/model/RunningGame.h"
#include "game/model/ServerNumbers.h"
#include "messages/login.h"

namespace nf::model {
namespace {

using D = data::EnumDropType;

/// The incense manager's event, raised when special qi changes.
constexpr Event<> kJiSiStateChange{"JiSiManager.StateChangeMessage"};
// The comparison is strict: exactly 1000000 is still written out in full, 1000001 is the first
// amount shortened.
constexpr std::int64_t kShowInTenThousandsAbove = 1000000;
constexpr double kTenThousand = 10000;
// Shared fallback of getLevelMax, getRoleSkillMax and getBattleArrayMaxLevel, used when the
// constant table has no row for their key.
constexpr int kDefaultMaxLevel = 170;
// Read by bMaxLevel alone; it is separate from getLevelMax, which takes its limit from the
// constant table.
constexpr int kMaxLevelForFullBar = 100;
// Both an item id and a base number: adding the main hero's id to it gives the number of that
// hero's picture.
constexpr int kBloodItem = 5000;
constexpr int kDefaultProfession = 77;
// The order matters: isEnoughGenuineQi offers the first of these that the bag holds.
constexpr int kGenuineQiItems[] = {30022, 30023, 30024};
constexpr int kYueliItems[] = {30122, 30123};
// Indexed by slot minus one, so the length must agree with the bounds tested in getGemOpenLevel.
constexpr int kGemOpenLevels[] = {20, 30, 40, 50};

/// A resource kind's field in the record.
std::int64_t* fieldOf(PlayerRecord& r, D kind) {
    // The pointer leads into the caller's record, so one table serves both reading and storing.
    // XIAYI has no case because errantry is an optional, not a plain integer; getResValueByType
    // and storeResource deal with it before they call this. A new currency needs a case here, or
    // its updates are refused and its amount reads as 0.
    switch (kind) {
        case D::COIN:
            return &r.coin;
        case D::SYCEE:
            return &r.sycee;
        case D::GENUINE_QI:
            return &r.genuine_qi;
        case D::EXP:
            return &r.curExp;
        case D::HERO_SCORE:
            return &r.qunHaoScore;
        case D::FACTION_GX:
            return &r.dedication;
        case D::RECRUITINTEGRAL:
            return &r.recruitIntegral;
        case D::VESSELBREACH:
            return &r.vesselBreachValue;
        case D::CLIMBSTAR:
            return &r.climbStar;
        case D::YUELI:
            return &r.yueliNum;
        case D::LOWHONOR:
            return &r.lowHonor;
        case D::HIGHTHONOR:
            return &r.seniorHonor;
        case D::PEAK_SCORE:
            return &r.peakScore;
        case D::TIANXIANG_COIN:
            return &r.tianxiangCoin;
        case D::TIANJI_COIN:
            return &r.tianjiCoin;
        case D::HUIXIN:
            return &r.huixinCoin;
        case D::ZHUXIN:
            return &r.zhuxinCoin;
        case D::WEIWANG:
            return &r.weiwang;
        case D::JINGPO:
            return &r.JINGPO;
        case D::SPECIAL_QI:
            return &r.Special_qi;
        default:
            return nullptr;
    }
}

/// The kinds that a cost record can be checked against (getGoodsIsEnough), and those getGoodsNum answers.
bool costCheckable(D kind) {
    // A kind outside this list makes getGoodsIsEnough answer false and getGoodsNum answer 0,
    // whatever the record holds. GOODS is not listed because both methods count it in the bag
    // first.
    switch (kind) {
        case D::COIN:
        case D::SYCEE:
        case D::FACTION_GX:
        case D::RECRUITINTEGRAL:
        case D::LOWHONOR:
        case D::HIGHTHONOR:
        case D::HUIXIN:
        case D::ZHUXIN:
        case D::WEIWANG:
            return true;
        default:
            return false;
    }
}

void toastText(std::string_view key) { toastMessage(data::text(key)); }

void toastShortage(D kind) {
    // If the pattern cannot be formatted, the toast gets an empty text.
    toastMessage(data::stringUtils::format(data::text("Common_good_buzu"), data::GetResourceName(kind)).value_or(""));
}

/// The count of a goods id in the bag.
int bagCountOf(int itemId) {
    // With no bag manager the count is 0, so callers treat the goods as not held.
    auto* bag = Game::current().find<model::BagManager>();
    return bag ? bag->getItemNumById(itemId) : 0;
}

/// A shortage's offer of goods that make it up: the bag's use, with its count chooser shown even for one held.
bool useBagItem(int itemId) {
    auto* bag = Game::current().find<model::BagManager>();
    if (!bag) return false;
    bag->useItem(itemId, false);
    return true;
}

}  // namespace

// Null while there is no game or no player model in it, so callers have to test the result.
MainPlayer* player() { return Game::exists() ? Game::current().find<MainPlayer>() : nullptr; }

MainPlayer::MainPlayer(MainPlayerOptions options) : options_(std::move(options)) {
    // record and resources
    addProto(&MainPlayer::onResourceUpdate);
    addProto(&MainPlayer::onLevelChange);
    addProto(&MainPlayer::onRechargeInfo);
    addProto(&MainPlayer::onVipInfo);
    addProto(&MainPlayer::onTimeZone);
    // the login road
    addProto(&MainPlayer::onBeforeEnterGame);
    addProto(&MainPlayer::onPlayerInfo);
    addProto(&MainPlayer::onEnterGame);
    addProto(&MainPlayer::onBeforeReconnect);
    // clock and daily counters
    addProto(&MainPlayer::onServerInfo);
    addProto(&MainPlayer::onPerDayReset);
    addProto(&MainPlayer::onVipRuleInfo);
    addProto(&MainPlayer::onFirstOnlinePrompt);
    addProto(&MainPlayer::onResetDaily);
    addProto(&MainPlayer::onHeartBeat);
    // counters, switches, multipliers
    addProto(&MainPlayer::onChallengeTimeList);
    addProto(&MainPlayer::onChallengeTime);
    addProto(&MainPlayer::onSwitchList);
    addProto(&MainPlayer::onSwitch);
    addProto(&MainPlayer::onMultipleOutputList);
    addProto(&MainPlayer::onMultipleOutput);
    // The callback captures this, which is why the destructor has to take it out again.
    if (auto* data = Game::current().find<data::BaseDataManager>())
        data->professionIconPath = [this] { return getProfessionIconPath(); };
}

MainPlayer::~MainPlayer() {
    // The game may already be gone when the player is destroyed, so its existence is tested before
    // current() is used.
    if (Game::exists())
        if (auto* data = Game::current().find<data::BaseDataManager>()) data->professionIconPath = nullptr;
}

// --- lifecycle ------------------------------------------------------------------------------------------------------

void MainPlayer::restart() {
    // The order is fixed: the steps before the reset, then reset() with its own resetSteps, then
    // the steps after it, then the tail. Without a registry the manager steps are skipped, and the
    // player's own fields are still cleared.
    const auto* registry = Game::current().find<ManagerRegistry>();
    if (registry) registry->run(lifecycle::restartBeforeReset());
    reset();
    if (registry) registry->run(lifecycle::restartAfterReset());
    // Emptied before the tail runs, so a tail step that asks for the logon time finds none.
    logonTime_.reset();
    if (registry) registry->run(lifecycle::restartTail());
    // What belongs to one account only, which the record keeps otherwise until the next player record sets it.
    record_.dedication = 0;
    record_.peakScore = 0;
    record_.zhuxinCoin = 0;
    record_.Special_qi = 0;
    record_.JINGPO = 0;
    // The heroes' qimen chart and breakthrough clock are the account's too; a reload keeps them.
    if (auto* heroes = Game::current().find<model::CardRoleManager>()) {
        heroes->qimenInfo.reset();
        heroes->breachInfo = {};
    }
    // New-marks still waiting for the flush belong to the last account.
    if (auto* redPoints = Game::current().find<RedPointManager>()) redPoints->dropPending();
}

void MainPlayer::reload() {
    if (const auto* registry = Game::current().find<ManagerRegistry>()) registry->run(lifecycle::reloadSteps());
    // The reload empties the hubs' lists, and a re-login brings no player record to fill them again: they are
    // filled from the level the client keeps.
    hubs::addHubEntries(record_.level, [this](int type) { return getServerSwitchStatue(type); });
}

void MainPlayer::reset() {
    // Only session state goes here; name, level and currencies stay in the record. The player's
    // flags, switches and multipliers are cleared before the managers' steps run, so a step that
    // asks the player already finds it outside the game. The heartbeat is stopped last.
    enteredGame_ = false;
    record_.guideList.reset();
    record_.guideStep.reset();
    record_.qq.clear();
    record_.tel.clear();
    clearSwitches();
    vipruleTimes_.clear();
    multipleOutputList_.clear();
    if (const auto* registry = Game::current().find<ManagerRegistry>()) registry->run(lifecycle::resetSteps());
    stopHeartBeat();
}

// --- reading --------------------------------------------------------------------------------------------------------

std::set<int>& MainPlayer::levelOpenHistory() {
    // The set is created on first use, so callers can insert at once. The reference is good only
    // until the optional is emptied or replaced.
    if (!record_.LEVEL_OPEN_HISTORY) record_.LEVEL_OPEN_HISTORY.emplace();
    return *record_.LEVEL_OPEN_HISTORY;
}

std::int64_t MainPlayer::getResValueByType(D kind) const {
    // Errantry is empty until the server sends it; here that reads as 0, while playerField keeps
    // the difference.
    if (kind == D::XIAYI) return record_.errantry.value_or(0);
    // The cast is needed because fieldOf hands out a writable pointer; this method only reads
    // through it.
    if (const std::int64_t* field = fieldOf(const_cast<PlayerRecord&>(record_), kind)) return *field;
    logWarning("unknow res type1 : " + std::to_string(static_cast<int>(kind)));
    return 0;
}

std::string MainPlayer::getResValueExpressionByType(D kind) const {
    const std::int64_t amount = getResValueByType(kind);
    if (amount <= kShowInTenThousandsAbove) return std::to_string(amount);
    // Rounded to the nearest ten thousand: 1234567 gives 123.4567 and shows 123, 1235000 gives
    // 123.5 and shows 124. If the text pattern cannot be formatted, the bare rounded number is
    // returned.
    const auto shown = static_cast<std::int64_t>(std::round(static_cast<double>(amount) / kTenThousand));
    return data::stringUtils::format(data::text("MainPlayer_money_desc"), shown).value_or(std::to_string(shown));
}

namespace {
int constantOr(std::string_view key, int fallback) {
    const auto& table = data::ConstantData();
    // The row is looked up before its value is read, so only a missing key leads to the fallback;
    // a row holding 0 answers 0.
    if (!table.objectByID(std::string(key))) return fallback;
    return static_cast<int>(table.getValue(key));
}
}  // namespace

// Also the upper bound for the level steps that onLevelChange accepts.
int MainPlayer::getLevelMax() const { return constantOr("Player.Level.Max", kDefaultMaxLevel); }
int MainPlayer::getRoleSkillMax() const { return constantOr("RoleSkill.Max.Level", kDefaultMaxLevel); }
int MainPlayer::getBattleArrayMaxLevel() const { return constantOr("BattleArrayMaxLevel", kDefaultMaxLevel); }

// Both conditions must hold: level 100 with experience below its maximum is false, and so is level
// 99 with a full bar.
bool MainPlayer::bMaxLevel() const { return record_.level >= kMaxLevelForFullBar && record_.curExp >= record_.maxExp; }

std::optional<int> MainPlayer::getGemOpenLevel(int slot) {
    // Guards the array index below: slot 3 reads index 2 and gives 40, while slots 0 and 5 give no
    // value.
    if (slot < 1 || slot > 4) return std::nullopt;
    return kGemOpenLevels[slot - 1];
}

std::optional<std::string> MainPlayer::getHeadPath() {
    // An unset icon is replaced in the record itself, which is why this getter is not const. The
    // choice sticks: once a positive id is stored, a later setProfession does not move the icon.
    if (record_.useIcon <= 0) record_.useIcon = record_.profession;
    const auto* row = data::RoleData().objectByID(record_.useIcon);
    if (!row) return std::nullopt;
    return row->getHeadPath();
}

std::string MainPlayer::getIconPath() {
    // Same substitution as in getHeadPath, but a missing hero row answers an empty string instead
    // of no value.
    if (record_.useIcon <= 0) record_.useIcon = record_.profession;
    const auto* row = data::RoleData().objectByID(record_.useIcon);
    return row ? row->getIconPath() : std::string();
}

// Goes by the main hero and ignores the chosen head icon. The base data manager reaches it through
// the callback set in the constructor.
std::string MainPlayer::getProfessionIconPath() const {
    const auto* row = data::RoleData().objectByID(record_.profession);
    return row ? row->getIconPath() : std::string();
}

std::optional<std::string> MainPlayer::getBigImagePath() const {
    const auto* row = data::RoleData().objectByID(record_.profession);
    if (!row) return std::nullopt;
    return row->getBigImagePath();
}

std::string MainPlayer::getProfessionBloodIcon() const {
    // Hero 78 gives icon/item/5078.png; a profession of 0 or less counts as 77 and gives 5077.
    // resetFushebaoxueIcon builds its number the same way, so the two have to change together.
    const int hero = record_.profession > 0 ? record_.profession : kDefaultProfession;
    return "icon/item/" + std::to_string(kBloodItem + hero) + ".png";
}

// Not const, because the replacement is stored in the record and later readers of frameId see it
// too. With no frame manager the stored id is returned unchecked.
int MainPlayer::getHeadPicFrameId() {
    // A frame that is not unlocked, or has expired, gives way to the default one (the server is asked once to put
    // it on).
    if (auto* frames = Game::current().find<profile::HeadPicFrameManager>())
        if (!frames->checkFrameTime(record_.frameId, true))
            record_.frameId = profile::HeadPicFrameManager::kDefaultFrame;
    return record_.frameId;
}

// The player keeps no power of its own: the figure is the lineup's, and 0 without a lineup
// manager.
double MainPlayer::getPower() const {
    auto* lineup = Game::current().find<lineup::StrategyManager>();
    return lineup ? double(lineup->getPower()) : 0;
}

bool MainPlayer::getGoodsIsEnough(const CostRecord& cost) const {
    if (cost.type == D::GOODS) {
        if (!cost.itemid) return false;
        const int held = bagCountOf(*cost.itemid);
        if (held <= 0) logDebug("getGoodsIsEnough: the bag holds no goods " + std::to_string(*cost.itemid));
        // Goods must be held even when the cost is 0: none held against a cost of 0 is false. For
        // a currency kind, 0 held does cover a cost of 0.
        return held > 0 && held >= cost.number;
    }
    if (!costCheckable(cost.type)) return false;
    return getResValueByType(cost.type) >= cost.number;
}

std::int64_t MainPlayer::getGoodsNum(const CostRecord& cost) const {
    if (cost.type == D::GOODS) {
        // A goods cost without an item id counts as none held, just as getGoodsIsEnough refuses
        // it.
        const int held = cost.itemid ? bagCountOf(*cost.itemid) : 0;
        if (held <= 0) logDebug("getGoodsNum: the bag holds none of these goods");
        return held;
    }
    // Guild contribution is answered too: it is held like the others.
    return costCheckable(cost.type) ? getResValueByType(cost.type) : 0;
}

// --- changing -------------------------------------------------------------------------------------------------------

void MainPlayer::setPlayerName(const std::string& name) {
    // Stored first, since both calls below read the name from the record.
    record_.name = name;
    nameMainHero();
    computeVerticalName();
}

void MainPlayer::nameMainHero() {
    // The main hero is the one whose id equals the profession. If the heroes are not there yet,
    // nothing is named, and the call has to be repeated once they are.
    if (auto* heroes = Game::current().find<model::CardRoleManager>())
        if (const auto main = heroes->getRoleById(record_.profession)) main->name = record_.name;
}

// A derived copy: whoever writes record_.name has to call this again, or the vertical form keeps
// the old name.
void MainPlayer::computeVerticalName() { record_.verticalName = data::toVerticalString(record_.name); }

void MainPlayer::setExpCur(std::int64_t exp) {
    record_.curExp = exp;
    dispatch(ExpChange, 0);
}

void MainPlayer::setLevel(int level, std::int64_t exp) {
    // Sets level and experience together and takes the level as given, without the range test of
    // onLevelChange. No event is raised, no role is reported and no hero power is refreshed here,
    // so a caller that needs those must see to them.
    record_.level = level;
    record_.curExp = exp;
    record_.maxExp = data::LevelData().getMaxPlayerExp(level);
    hubs::addHubEntries(level, [this](int type) { return getServerSwitchStatue(type); });
}

void MainPlayer::resetFushebaoxueIcon() {
    const int hero = record_.profession > 0 ? record_.profession : kDefaultProfession;
    // An override in the data overlay: with hero 79, item 5000 displays picture 5079. It does not
    // follow the profession by itself, so it has to be set again when the main hero changes.
    data::db().overlay().itemDisplays[kBloodItem] = std::to_string(kBloodItem + hero);
}

// --- affordability --------------------------------------------------------------------------------------------------

bool MainPlayer::isEnoughCoin(std::int64_t amount, bool show) {
    // As in the other checks, holding exactly the amount is enough and nothing is spent. The
    // remedy appears only on a shortage with show set, and the answer is false even then.
    if (record_.coin >= amount) return true;
    if (show) the<connection::CommonManager>().showNeedCoinComfirmLayer();
    return false;
}

// Zhuxin, huixin and prestige are no coins: a shortage names the resource instead of offering coins.
bool MainPlayer::isEnoughZhuxin(std::int64_t amount, bool show) {
    if (record_.zhuxinCoin >= amount) return true;
    if (show) toastShortage(D::ZHUXIN);
    return false;
}

bool MainPlayer::isEnoughHuixin(std::int64_t amount, bool show) {
    if (record_.huixinCoin >= amount) return true;
    if (show) toastShortage(D::HUIXIN);
    return false;
}

bool MainPlayer::isEnoughWeiWang(std::int64_t amount, bool show) {
    if (record_.weiwang >= amount) return true;
    if (show) toastShortage(D::WEIWANG);
    return false;
}

bool MainPlayer::isEnoughSycee(std::int64_t amount, bool show) {
    if (record_.sycee >= amount) return true;
    if (show) openFeature<top_up::PayManager>("top_up", [](top_up::PayManager& pay) { pay.showNeedSycee(); });
    return false;
}

bool MainPlayer::isEnoughVip(int level, bool show) {
    if (record_.vipLevel >= level) return true;
    if (show) toastText("common_vip_level_buzu");
    return false;
}

bool MainPlayer::isEnoughLevel(int level, bool show) {
    if (record_.level >= level) return true;
    if (show) toastText("common_level_buzu");
    return false;
}

bool MainPlayer::isEnoughGenuineQi(std::int64_t amount, bool show) {
    if (record_.genuine_qi >= amount) return true;
    // A silent check ends here; everything below opens some screen or message.
    if (!show) return false;
    // The first remedy is an item already in the bag. Only one is offered, in the order of the
    // list: with 30022 absent and 30023 and 30024 held, 30023 is used.
    for (int item : kGenuineQiItems)
        if (bagCountOf(item) > 0) {
            useBagItem(item);
            // Still false after the item was offered: this call does not wait for the gain, so the
            // caller has to check again later.
            return false;
        }
    // With none of the items held, all of them go to the get-way screen as goods the player could
    // obtain.
    std::vector<ResKey> items;
    for (int item : kGenuineQiItems) items.push_back({item, static_cast<int>(D::GOODS)});
    auto* ways = Game::current().find<ResGetWayManager>();
    // The confirm layer is the last resort, shown when there is no get-way manager or when it
    // reports that it opened nothing.
    if (!ways || !ways->openResGetLayerByList(items)) the<connection::CommonManager>().showNeedZhenqiComfirmLayer();
    return false;
}

bool MainPlayer::isEnoughYueLi(std::int64_t amount, bool show) {
    if (record_.yueliNum >= amount) return true;
    if (!show) return false;
    // Works like isEnoughGenuineQi, except that with no item held it ends in a plain toast rather
    // than a get-way screen.
    for (int item : kYueliItems)
        if (bagCountOf(item) > 0) {
            useBagItem(item);
            return false;
        }
    toastText("Tianshu_rongru_text2");
    return false;
}

bool MainPlayer::isEnough(D kind, std::int64_t amount) {
    // There is no show parameter: a shortage always brings up its remedy, so this is unsuited to
    // silent checks. Kinds without a remedy of their own are compared through getResValueByType,
    // where an unknown kind counts as 0 and thus fails for every positive amount.
    switch (kind) {
        case D::COIN:
            return isEnoughCoin(amount, true);
        case D::SYCEE:
            return isEnoughSycee(amount, true);
        case D::GENUINE_QI:
            return isEnoughGenuineQi(amount, true);
        case D::YUELI:
            return isEnoughYueLi(amount, true);
        default:
            if (getResValueByType(kind) >= amount) return true;
            toastShortage(kind);
            return false;
    }
}

// --- messages -------------------------------------------------------------------------------------------------------

bool MainPlayer::storeResource(D kind, std::int64_t amount) {
    // The amount is the new total, not a difference. Errantry comes first because fieldOf does not
    // know it and would have the update refused.
    if (kind == D::XIAYI) {
        record_.errantry = amount;
        dispatch(ErrantryChange, 0);
        return true;
    }
    std::int64_t* field = fieldOf(record_, kind);
    if (!field) return false;
    // Only a drop counts as spending: going from 500 to 380 reports 120, while a rise reports
    // nothing. Once the field is overwritten the difference could no longer be taken.
    if (kind == D::SYCEE && amount < *field)  // spending is reported before the new amount is stored
        if (auto* events = Game::current().find<events::OperationActivitiesManager>())
            events->SysceeExpend(*field - amount);
    *field = amount;
    // Events follow the store, so a listener that reads the record gets the new amount. Kinds
    // without an event of their own are announced only by the batch event of onResourceUpdate.
    switch (kind) {
        case D::COIN:
            dispatch(CoinChange, 0);
            break;
        case D::SYCEE:
            dispatch(SyceeChange, 0);
            break;
        case D::GENUINE_QI:
            dispatch(GenuineQiChange, 0);
            break;
        case D::EXP:
            dispatch(ExpChange, 0);
            break;
        case D::HERO_SCORE:
            dispatch(QunHaoScore, 0);
            break;
        case D::SPECIAL_QI:
            dispatch(kJiSiStateChange);
            break;
        default:
            break;
    }
    return true;
}

void MainPlayer::onResourceUpdate(const s2c::RESOURCE_UPDATE& message) {
    // A message without a list is handled as an empty one, and the batch event is still sent.
    const auto list = message.resource.value_or(std::vector<s2c::ResourceAmount>{});
    for (const auto& entry : list) {
        // The condition does the storing: the two presence tests run first so that neither empty
        // optional is read. A refused entry is logged and the loop goes on with the rest.
        if (!entry.resource || !entry.num || !storeResource(static_cast<D>(*entry.resource), *entry.num))
            logWarning("resource update: unknown resource " + std::to_string(entry.resource.value_or(0)));
    }
    // Sent once, after all entries are stored, so listeners see the whole update applied. The list
    // is passed on as received, including entries that were refused.
    dispatch(ResourceUpdateNotifyBatch, list);
}

// Applies a step relative to the current level, where setLevel sets an absolute one. The allowed
// step keeps the result between 0 and getLevelMax: at level 60 with a maximum of 170 it runs from
// -60 to 110. A notice without a step counts as 0 and still passes through everything below.
void MainPlayer::onLevelChange(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& message) {
    // A step that would leave the levels there are is refused with the whole notice: no level-up was made.
    const auto up = message.levelUp
                        ? inRange(*message.levelUp, -record_.level, getLevelMax() - record_.level, "level step")
                        : std::optional<int>(0);
    if (!up) return;
    record_.level += *up;
    // The maximum belongs to the level, so it is looked up anew with each step; the current
    // experience is left as it is.
    record_.maxExp = data::LevelData().getMaxPlayerExp(record_.level);
    hubs::addHubEntries(record_.level, [this](int type) { return getServerSwitchStatue(type); });
    // Called after the level is stored, because the report is built from the record.
    reportRole();
    if (auto* events = Game::current().find<events::OperationActivitiesManager>()) events->levelChanged(record_.level);
    // The heroes' power follows the new level before anyone is told of it: the screens read it on the event.
    if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->refreshAllRolePower();
    dispatch(LevelChange, message);
    the<connection::CommonManager>().showLevelUpLayer(message);
    record_.levelUpForTrustOneKey = true;
}

void MainPlayer::onRechargeInfo(const s2c::RECHARGE_INFO& message) {
    // Kept to recognise the first top-up: going from 0 to 100 raises the event, going from 100 to
    // 300 does not.
    const std::int64_t old = record_.totalRecharge;
    record_.totalRecharge = message.totalRecharge.value_or(0);
    if (old == 0 && record_.totalRecharge != 0) dispatch(TotalRechargeChange, 0);
    // The bound is the highest id in the VIP table. If inRange gives no value, the stored VIP
    // level stays and only the recharge total is updated.
    const auto vip = inRange(message.vipLevel, 0, highestId(data::VipLevelData()), "VIP level");
    if (vip && *vip != record_.vipLevel) {
        record_.vipLevel = *vip;
        if (auto* heroes = Game::current().find<model::CardRoleManager>())  // the VIP bonus is the main hero's
            if (const auto main = heroes->getRoleById(record_.profession)) main->UpdatePower();
        // Raised after the main hero's power is recomputed, so listeners read a power that
        // includes the new VIP level.
        dispatch(VipLevelChange, 0);
    }
}

void MainPlayer::onVipInfo(const s2c::VIPINFOMATION& message) {
    // Both contact fields are overwritten each time; one that is absent from the message becomes
    // empty.
    record_.qq = message.QQ.value_or("");
    record_.tel = message.telphone.value_or("");
}

void MainPlayer::onTimeZone(const s2c::TIME_ZONE& message) { record_.timeZone = message.zone; }

void MainPlayer::reportRole() {
    if (!platform_.setRole) return;
    // Filled by position, so the values must keep the order of the fields in PluginRole. The 0 and
    // the empty braces stand for server id and name, and they stay that way when no server is
    // selected; the role is reported all the same.
    PluginRole role{record_.playerId, record_.name, record_.level, 0, {}, record_.vipLevel, record_.sycee, newRole_};
    if (const auto* save = Game::current().find<login::SaveManager>())
        if (const auto* server = save->getCurrentSelectedServer()) {
            role.serverId = server->serverId;
            role.serverName = server->name;
        }
    platform_.setRole(role);
}

// --- TopBarSource ---------------------------------------------------------------------------------------------------

std::optional<double> MainPlayer::playerField(data::PlayerField field) const {
    using F = data::PlayerField;
    const PlayerRecord& r = record_;
    // Errantry is the one field listed here that can be empty, which lets the top bar tell "not
    // sent yet" from 0. A field without a case falls through to the empty answer at the end. A
    // double holds whole amounts exactly up to 2^53.
    switch (field) {
        case F::coin:
            return double(r.coin);
        case F::sycee:
            return double(r.sycee);
        case F::genuine_qi:
            return double(r.genuine_qi);
        case F::curExp:
            return double(r.curExp);
        case F::qunHaoScore:
            return double(r.qunHaoScore);
        case F::errantry:
            return r.errantry ? std::optional(double(*r.errantry)) : std::nullopt;
        case F::dedication:
            return double(r.dedication);
        case F::recruitIntegral:
            return double(r.recruitIntegral);
        case F::climbStar:
            return double(r.climbStar);
        case F::yueli:
            return double(r.yueliNum);
        case F::lowHonor:
            return double(r.lowHonor);
        case F::seniorHonor:
            return double(r.seniorHonor);
        case F::huixinCoin:
            return double(r.huixinCoin);
        case F::zhuxinCoin:
            return double(r.zhuxinCoin);
        case F::weiwang:
            return double(r.weiwang);
        case F::JINGPO:
            return double(r.JINGPO);
        case F::tianxiangCoin:
            return double(r.tianxiangCoin);
        case F::tianjiCoin:
            return double(r.tianjiCoin);
    }
    return std::nullopt;
}

std::pair<int, int> MainPlayer::counter(data::EnumRecoverableResType type) const {
    const auto* record = GetChallengeTimesInfo(type);
    if (!record) return {0, 0};
    // The pair is what is left, then the maximum: 3 left of 5 gives {3, 5}. A counter with no
    // record gives {0, 0}.
    return {record->getLeftChallengeTimes(), record->maxValue};
}

int MainPlayer::bagCount(int itemId) const { return bagCountOf(itemId); }

double MainPlayer::northDiamond() const {
    return askFeature<cave::NorthClimbManager>(0.0, [](auto& north) { return double(north.northDiamod); });
}

}  // namespace nf::model
