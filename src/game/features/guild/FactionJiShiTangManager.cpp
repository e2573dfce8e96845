/*
 * Keeps the latest server data on help requests, gifts, ranking and achievements in memory and
 * opens the screens that show it. The request methods show the loading indicator and send a
 * message; the reply handlers hide it, replace the stored data and, apart from the achievement
 * reply, dispatch an event that screens can redraw from. A help or give request also leaves its
 * kind in typeGive, which the next main info reply turns into a toast and then clears. The queries
 * read only what the replies stored, so they give empty or false results until the data has
 * arrived.
 */
#include "game/features/guild/FactionJiShiTangManager.h"

#include <algorithm>
#include <cmath>

#include "fmt/format.h"
#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/JiShiTangChooseLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

namespace {

constexpr int kDefaultOpenLevel = 2;

// Fields missing from the message become 0 or an empty string. status and sortId keep their
// defaults here; onMainInfo() sets them for the members' rows, as they depend on the position in
// the list.
GuildGiveInfo giveOf(const s2c::GuildGiveInfo& w) {
    GuildGiveInfo g;
    g.playerId = w.playerId.value_or(0);
    g.playerName = w.playerName.value_or("");
    g.type = w.type.value_or(0);
    g.templateId = w.templateId.value_or(0);
    g.limitNum = w.limitNum.value_or(0);
    g.currentNum = w.currentNum.value_or(0);
    g.receiveNum = w.receiveNum.value_or(0);
    g.updateTime = w.updateTime.value_or(0);
    return g;
}

// Month and day are not padded, so 5 March 2024 gives "2024-3-5".
std::string dateOf(double seconds) {
    const auto d = data::GetCorrectDateRecord(seconds);
    return fmt::format("{}-{}-{}", d.year, d.month, d.day);
}

// Adds the layer without showing it, so a caller can still pass data in before it calls
// AlertManager::show().
BaseLayer* openHallScreen(std::string_view path, LayerMode mode, LayerTween tween) {
    return &the<AlertManager>().addLayerByFile(path, mode, tween);
}

}  // namespace

FactionJiShiTangManager::FactionJiShiTangManager() {
    addProto(&FactionJiShiTangManager::onAchievement);
    addProto(&FactionJiShiTangManager::onMainInfo);
    addProto(&FactionJiShiTangManager::onClaimed);
    addProto(&FactionJiShiTangManager::onRank);
    addProto(&FactionJiShiTangManager::onRecords);
}

FactionJiShiTangManager::~FactionJiShiTangManager() = default;

// Shared by the daily reset and restart(). Dropping oldAchievementId lets the next achievement
// reply set a new baseline, and dropping typeGive keeps a later main info reply from announcing a
// reward for a request made before the reset.
void FactionJiShiTangManager::clearMain() {
    myInfo_.reset();
    memberInfo_.clear();
    giveAchievementIdList = 0;
    typeGive.reset();
    oldAchievementId.reset();
}

void FactionJiShiTangManager::restart() {
    clearMain();
    CheckBoxStatus = false;
    // Another account may log in next: the last one's giving rank and gifts go with it (the do-not-remind choice is
    // the device's and stays).
    myRankInfo = {};
    fctionRankInfo.clear();
    giveRecordInfo.reset();
}

// The ranking, the gift records and CheckBoxStatus outlive the day; only restart() clears them.
void FactionJiShiTangManager::dailyReset() { clearMain(); }

// --- requests ------------------------------------------------------------------------------------------------------

void FactionJiShiTangManager::requireJiShiTangInfo() {
    showLoading();
    send(c2s::GUILD_GIVE_REQUEST{});
}

void FactionJiShiTangManager::requireRankInfo() {
    showLoading();
    send(c2s::GUILD_GIVE_RANK_REQUEST{});
}

void FactionJiShiTangManager::requireRecord() {
    showLoading();
    send(c2s::GUILD_GIVE_RECORD_REQUEST{});
}

void FactionJiShiTangManager::requireHelp(int itemType, int itemId, int count) {
    // Set before sending, because onMainInfo() reads it to choose between the help and the give
    // toast.
    typeGive = TYPE_NEED;
    showLoading();
    send(c2s::GUILD_GIVE_CHANGE_REQUEST{itemType, itemId, count});
}

void FactionJiShiTangManager::requireGive(std::int64_t playerId, int count) {
    typeGive = TYPE_GIVE;
    showLoading();
    send(c2s::GUILD_GIVE_DONATE_REQUEST{playerId, count});
}

void FactionJiShiTangManager::requireChengjiuInfo() {
    showLoading();
    send(c2s::GUILD_GIVE_ACHIEVEMENT_REQUEST{});
}

void FactionJiShiTangManager::requireReWard() {
    showLoading();
    send(c2s::GUILD_GIVE_RECEIVE_REQUEST{});
}

// --- replies -------------------------------------------------------------------------------------------------------

void FactionJiShiTangManager::onMainInfo(const s2c::GUILD_GIVE_RESPONSE& m) {
    hideLoading();
    // Both parts are emptied first, so a reply without myInfo or memberInfo leaves no data from an
    // earlier reply behind.
    myInfo_.reset();
    memberInfo_.clear();
    if (m.myInfo) myInfo_ = giveOf(*m.myInfo);
    if (m.memberInfo) {
        QKArray<GuildGiveInfo> rows;
        int position = 0;
        for (const auto& w : *m.memberInfo) {
            auto g = giveOf(w);
            ++position;
            g.status = g.fulfilled() ? 2 : 1;
            // Open rows count down from kSortBase and fulfilled rows count up, which reverses the
            // open ones and keeps the server's order for the rest. With A open, B fulfilled and C
            // open, the ids are 999, 1002 and 997, and the list becomes C, A, B. A row whose
            // counts and limit are all 0 counts as fulfilled and goes to the back group.
            g.sortId = g.fulfilled() ? kSortBase + position : kSortBase - position;
            rows.pushBack(g);
        }
        rows.sort([](const GuildGiveInfo& a, const GuildGiveInfo& b) {
            if (a.status != b.status) return a.status < b.status;
            return a.sortId < b.sortId;
        });
        // QKArray is indexed from 1, hence the bounds of this loop.
        for (int i = 1; i <= rows.length(); ++i) memberInfo_.push_back(*rows.objectAt(i));
    }
    // The reward event goes out while typeGive is still set; it is cleared before the main info
    // event, so a later plain refresh shows no reward toast.
    if (typeGive) {
        toastMessage(data::text(*typeGive == TYPE_NEED ? "jishitang_need_reward" : "jishitang_give_reward"));
        dispatch(RECEIVE_GIVE_OR_NEED_REWARD);
    }
    typeGive.reset();
    dispatch(RECEIVE_JISHITANG_MAIN_INFO);
}

void FactionJiShiTangManager::onClaimed(const s2c::GUILD_GIVE_RECEIVE_RESPONSE& m) {
    hideLoading();
    // Without an own request there is nothing to update, and no event is sent.
    if (!myInfo_) return;
    myInfo_->currentNum = m.currentNum.value_or(myInfo_->currentNum);
    // Zero turns getRedPiontStatus() off until another main info reply brings copies to claim.
    myInfo_->receiveNum = 0;
    dispatch(RECEIVE_JISHITANG_MAIN_INFO);
}

void FactionJiShiTangManager::onRank(const s2c::GUILD_GIVE_RANK_RESPONSE& m) {
    hideLoading();
    // myErrantry is passed on as an optional, so a missing value stays distinct from a real 0.
    myRankInfo = {m.myRanking.value_or(0), m.myErrantry,           m.myGuildName.value_or(""), m.myName.value_or(""),
                  m.myUseCoin.value_or(0), m.myFrameId.value_or(0)};
    fctionRankInfo.clear();
    for (const auto& r : m.guildGiveRank.value_or(std::vector<s2c::GuildGiveRankRow>{}))
        fctionRankInfo.push_back({r.rank.value_or(0), r.playerId.value_or(0), r.playerName.value_or(""),
                                  r.guildName.value_or(""), r.errantry.value_or(0), r.useCoin.value_or(0),
                                  r.frameId.value_or(0)});
    dispatch(REFRESH_JISHIBANG_INFO);
}

void FactionJiShiTangManager::onRecords(const s2c::GUILD_GIVE_RECORD_RESPONSE& m) {
    hideLoading();
    // An engaged but empty list means the reply came without gifts; before the first reply the
    // optional itself is empty.
    giveRecordInfo.emplace();
    std::vector<GuildGiveRecord> gifts;
    for (const auto& r : m.record.value_or(std::vector<s2c::GuildGiveRecord>{}))
        gifts.push_back(
            {r.time.value_or(0), r.playerName.value_or(""), r.templateId.value_or(0), r.num.value_or(0), false, ""});
    // Newest first; gifts with the same time keep the server's order. The day grouping below
    // relies on this order, since it compares a gift only with the day of the one before it.
    std::stable_sort(gifts.begin(), gifts.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    std::optional<std::int64_t> day;
    for (auto& gift : gifts) {
        const double t = static_cast<double>(gift.time);
        // A separator goes in before the first gift of each day. Gifts on days 10, 12 and 12 are
        // sorted to 12, 12, 10 and give five rows: separator, gift, gift, separator, gift.
        if (!day || data::calculateDayNumber(t) != *day) {
            day = data::calculateDayNumber(t);
            GuildGiveRecord separator;
            separator.spilt = true;
            separator.date = dateOf(t);
            giveRecordInfo->push_back(separator);
        }
        giveRecordInfo->push_back(std::move(gift));
    }
    dispatch(REFRESH_SHOUZENGJILU_INFO);
}

void FactionJiShiTangManager::onAchievement(const s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE& m) {
    hideLoading();
    giveAchievementIdList = m.templateId.value_or(0);
    // Only the first reply sets the baseline. If it brings 3 and a later one 5, getOldAchieveId()
    // stays at 3 until updateOldAchieveId() is called, so the two values show what was newly
    // reached.
    if (!oldAchievementId) oldAchievementId = giveAchievementIdList;
}

// --- queries -------------------------------------------------------------------------------------------------------

GuildGiveInfo FactionJiShiTangManager::getMemberInfoByPlayerID(std::int64_t playerId) const {
    for (const auto& g : memberInfo_)
        if (g.playerId == playerId) return g;
    return {};
}

// Copies already claimed and copies waiting both count toward the limit: with a limit of 10, 6
// claimed and 4 waiting, nothing more can be given. A player who is not in the list, or has no
// request, gives false.
bool FactionJiShiTangManager::isCanGive(std::int64_t playerId) const {
    for (const auto& g : memberInfo_)
        if (g.playerId == playerId) return g.templateId != 0 && g.currentNum + g.receiveNum < g.limitNum;
    return false;
}

bool FactionJiShiTangManager::getHelpStatue() const {
    if (!myInfo_ || myInfo_->updateTime <= 0) return false;
    const auto then = data::GetCorrectDateRecord(static_cast<double>(myInfo_->updateTime));
    const auto now = data::GetCorrectDateRecord(data::GetServerTime());
    // Year, month and day are compared in turn, and the first difference decides. From 31 January
    // to 1 February the months differ, so the result is true although day 1 is less than day 31.
    if (now.year != then.year) return now.year > then.year;
    if (now.month != then.month) return now.month > then.month;
    return now.day > then.day;
}

const GuildGiveRankRow* FactionJiShiTangManager::getFactionRankInfoByIdx(int index) const {
    if (index < 1 || index > static_cast<int>(fctionRankInfo.size())) return nullptr;
    // The pointer leads into fctionRankInfo, so it must not be kept past the next rank reply or
    // restart(), which clear that vector.
    return &fctionRankInfo[static_cast<std::size_t>(index - 1)];
}

double FactionJiShiTangManager::getGiveArawdByItemNum(int itemType, int quality, int count) {
    return data::ConstantData().getValue(fmt::format("GuildGive.Goods{}_{}", itemType, quality)) * count;
}

// Counts as closed while there is no MainPlayer.
bool FactionJiShiTangManager::getIsOpenJiShiTangBYServent() const {
    auto* player = Game::current().find<MainPlayer>();
    return player && player->getServerSwitchStatue(data::ServerSwitchType::JiShiTang);
}

bool FactionJiShiTangManager::isopenJiShiTangByFactionLevel() const {
    const double configured = data::ConstantData().getValue("GuildGive.OpenLevel");
    // A configured level of 0 or below falls back to kDefaultOpenLevel. openJiShiTameMainLayer()
    // repeats this choice for its toast, so the two must change together.
    const int open = configured > 0 ? static_cast<int>(configured) : kDefaultOpenLevel;
    const auto* guild = Game::current().find<FactionManager>();
    return guild && open <= guild->getFactionInfo().level;
}

GiveAchievementBonus FactionJiShiTangManager::getGiveAchievementAttr(int strategyType) const {
    GiveAchievementBonus bonus;
    if (!getIsOpenJiShiTangBYServent() || (strategyType != kStrategyPve && strategyType != kStrategyChampionsDef))
        return bonus;
    // Bonuses accumulate over all ids up to the highest reached: with 3, rows 1, 2 and 3 are added
    // together. An id without a row is skipped, and 0 leaves the bonus empty.
    for (int id = 1; id <= giveAchievementIdList; ++id) {
        const auto* row = data::GiveAchievementData().objectByID(id);
        if (!row) continue;
        for (const auto& [key, value] : row->attributeTable) bonus.attributes[key] += value;
        for (const auto& [key, value] : row->activeTable) bonus.active[key] += value;
        for (const auto& [key, value] : row->passiveTable) bonus.passive[key] += value;
        bonus.power += row->power;
    }
    return bonus;
}

// --- screens -------------------------------------------------------------------------------------------------------

void FactionJiShiTangManager::openJiShiTameMainLayer() {
    if (!getIsOpenJiShiTangBYServent()) {
        toastMessage(data::text("jishitang_unOpen"));
        return;
    }
    if (!isopenJiShiTangByFactionLevel()) {
        const double configured = data::ConstantData().getValue("GuildGive.OpenLevel");
        toastMessage(data::stringUtils::format(data::text("jishitang_open"),
                                               configured > 0 ? static_cast<int>(configured) : kDefaultOpenLevel)
                         .value_or(""));
        return;
    }
    requireJiShiTangInfo();
    if (openHallScreen("logic.faction.JiShiTangMainLayer", LayerMode::BlockAndGray, LayerTween::Tween1))
        the<AlertManager>().show();
}

void FactionJiShiTangManager::openJiShiTangChooseLayer() {
    if (auto* layer = openHallScreen(JiShiTangChooseLayer::kPath, LayerMode::BlockAndGray, LayerTween::None)) {
        the<AlertManager>().show();
        // The helper returns a BaseLayer, so the cast is needed to reach loadData().
        if (auto* chooser = dynamic_cast<JiShiTangChooseLayer*>(layer)) chooser->loadData();
    }
}

void FactionJiShiTangManager::openJiShiTangGiveLayer(const GuildGiveInfo& record, int kind, bool largest) {
    if (auto* layer =
            openHallScreen("logic.faction.JiShiTangNumberLayer", LayerMode::BlockAndGrayClose, LayerTween::Tween1)) {
        // The data is set before the layer is shown. The largest flag is passed on only for
        // TYPE_GIVE; for TYPE_NEED it is forced to false.
        layer->setData(std::tuple{record, kind, kind == TYPE_GIVE && largest});
        the<AlertManager>().show();
    }
}

void FactionJiShiTangManager::openJiShiBangLayer() {
    requireRankInfo();
    if (openHallScreen("logic.faction.JiShiBang", LayerMode::BlockAndGray, LayerTween::Tween1))
        the<AlertManager>().show();
}

void FactionJiShiTangManager::openShouZengJiLuLayer() {
    requireRecord();
    if (openHallScreen("logic.faction.ShouZengJiLu", LayerMode::BlockAndGray, LayerTween::Tween1))
        the<AlertManager>().show();
}

void FactionJiShiTangManager::openChengjiuLayer() {
    requireRankInfo();
    if (openHallScreen("logic.faction.JiShiTangchengjiuLayer", LayerMode::BlockAndGray, LayerTween::Tween1))
        the<AlertManager>().show();
}

}  // namespace nf::guild
