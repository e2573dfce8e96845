// The events centre's reward entries: the reward text of each activity read by its type's grammar, the server's
// progress applied to them, each entry's status, the claims and their results, and the red points that follow.
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/data/DropRecord.h"
#include "game/data/EventTables.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "messages/events.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;

constexpr std::string_view kExchangeChooser = "logic.gameactivity.exchangeSelectItemLayer";

// Called for each claim result, whatever its activity type, so it has to cope with there being no
// game or no alert manager.
void closeExchangeChooser() {
    if (auto* alerts = Game::exists() ? Game::current().find<AlertManager>() : nullptr)
        alerts->closeLayerByName(kExchangeChooser);
}

// Without a player the purse reads 0, which makes isCanCasino refuse any turn that costs
// something.
std::int64_t heldSycee() {
    auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return player ? player->getSycee() : 0;
}

/// Kinds whose entries carry no goal: they never light through the common rule.
bool entriesWithoutGoal(int type) {
    return type == M::Type_ZhouNianH || type == M::Type_ZhouNianK || type == M::Type_ZhouNianD ||
           type == M::Type_JiangHuJuHui;
}

/// A decimal number, or none for a piece that is not one.
std::optional<std::int64_t> number(std::string_view text) {
    // The whole piece must be digits with an optional minus: "12" and "-3" are read, while "12a",
    // " 12", "+12", an empty piece and a value too large for 64 bits give none.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Missing and malformed fields both become 0, so callers cannot tell them from a written 0.
int intOf(std::string_view text) { return static_cast<int>(number(text).value_or(0)); }

// The view over the single separator character is valid just for this call, which is as long as
// the split needs it.
std::vector<std::string> pieces(std::string_view text, char separator) {
    return text::split(text, std::string_view(&separator, 1)).value_or(std::vector<std::string>{});
}

/// Field n (from 1) of a split text, empty when missing.
std::string field(const std::vector<std::string>& fields, std::size_t n) {
    // Lets the grammars below ask for optional trailing fields without checking the size first;
    // intOf then turns the empty string into 0.
    return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

/// One drop triple split at the separator; nothing when its item is unknown.
std::optional<data::RewardDisplay> triple(std::string_view text, char separator) {
    // The parts are type, item and number in that order, so "7,1001,5" gives type 7, item 1001 and
    // number 5. Without a readable type there is nothing to look up; a missing item or number is
    // left unset for getReward to judge.
    const auto parts = pieces(text, separator);
    data::DropRecord drop;
    if (parts.size() > 0) drop.type = number(parts[0]);
    if (parts.size() > 1) drop.itemId = number(parts[1]);
    if (parts.size() > 2) drop.number = number(parts[2]);
    if (!drop.type) return std::nullopt;
    return data::getReward(drop);
}

std::vector<data::RewardDisplay> triples(std::string_view text) { return rewardTriples(text, '&'); }

// These kinds go together in three places: parseScore reads their text, their progress arrives as
// rank bands in extend, and the red point skips them. A type added here changes all three.
bool scoreType(int type) {
    return type == M::Type_Score_Exchange || type == M::Type_Score_Egg || type == M::Type_Score_XunBao ||
           type == M::Type_Total_YuanBao || type == M::Type_Tian_Ji_Lun_SCORE || type == M::Type_Xia_Ke_Xing_SCORE;
}

// Their reward text is not parsed into entries, so until goods arrive the list is empty and
// updateSingleActivityProgess drops their progress.
bool shopByMessage(int type) {
    return type == M::Type_Limit_Shop || type == M::Type_Full_Cut || type == M::Type_Group_On;
}

// getActivityRewardList returns a reference, so an unknown activity needs an empty list that
// outlives the call.
const std::vector<ActivityRewardEntry>& noEntries() {
    static const std::vector<ActivityRewardEntry> none;
    return none;
}

/// The claim counts of a progress record, one per entry position.
std::vector<int> claimCounts(const std::optional<std::string>& got) {
    // A piece that is not a number still adds a 0, which keeps the later counts aligned with their
    // entries.
    std::vector<int> counts;
    for (const auto& piece : pieces(got.value_or(""), ',')) counts.push_back(intOf(piece));
    return counts;
}

// --- the grammars --------------------------------------------------------------------------------------------

/// Reads each entry of a non-empty reward text (its position from 1) into the record's entries.
template <class F>
void readEntries(ActivityRecord& r, char separator, F read) {
    // Entries are appended in text order, so position p sits at index p - 1. Progress reports and
    // claim results address entries that way; a read function must therefore return an entry even
    // for a piece it cannot make sense of.
    if (r.reward.empty()) return;
    const auto entries = pieces(r.reward, separator);
    for (std::size_t n = 1; n <= entries.size(); ++n) r.activityReward.push_back(read(int(n), entries[n - 1]));
}

// An entry is goal|rewards|third, and the type decides what the third field means: the claim limit
// of a single top-up, the least recharge of the new continuous kind, or the stored status
// elsewhere. "100|1,2,3&1,4,5|1" in an ordinary kind gives goal 100, two rewards and status 1.
void parseDefault(ActivityRecord& r) {
    readEntries(r, ';', [&](int n, const std::string& entry) {
        const auto fields = pieces(entry, '|');
        ActivityRewardEntry e;
        e.index = n;
        e.id = intOf(field(fields, 1));
        e.reward = triples(field(fields, 2));
        if (r.type == M::Type_Single_Recharge) {
            e.maxtime = intOf(field(fields, 3));
            // Starts with no claims open; the progress report later sets how many there are.
            e.status = 0;
            e.key = e.id;
        } else if (r.type == M::Type_New_Continue_Recharge) {
            e.minRecharge = intOf(field(fields, 3));
            e.status = Status_NotStarted;
            // Keyed by position where its neighbours use the goal, so status lookups for this type
            // must pass entry.index.
            e.key = e.index;
        } else {
            e.status = intOf(field(fields, 3));
            e.key = e.id;
        }
        return e;
    });
}

void parseCasino(ActivityRecord& r) {
    readEntries(r, ';', [&](int n, const std::string& entry) {
        const auto fields = pieces(entry, '|');
        ActivityRewardEntry e;
        e.index = n;
        // Fields 1 and 3 are used and the second is passed over. Num doubles as goal and key, and
        // isCanCasino compares it with the sycee held.
        CasinoTurn turn{intOf(field(fields, 1)), intOf(field(fields, 3))};
        e.id = e.key = turn.Num;
        e.terms = turn;
        return e;
    });
}

// The text has two halves around '_': the entries, then a comma list of discount kinds. In an
// entry the first field holds two parts split by '#', so "a#b|c|1|2" gives a, b and c as text,
// status 1 and the number 2.
void parseExchange(ActivityRecord& r) {
    const auto halves = pieces(r.reward, '_');
    // Without a second half the discount list keeps its earlier content.
    if (halves.size() >= 2 && !halves[1].empty()) {
        r.discountTypeList.clear();
        for (const auto& kind : pieces(halves[1], ',')) r.discountTypeList.push_back(intOf(kind));
    }
    const std::string body = field(halves, 1);
    if (body.empty()) return;
    const auto entries = pieces(body, ';');
    for (std::size_t n = 1; n <= entries.size(); ++n) {
        const auto fields = pieces(entries[n - 1], '|');
        const auto paid = pieces(field(fields, 1), '#');
        ActivityRewardEntry e;
        e.index = e.id = e.key = int(n);
        e.status = intOf(field(fields, 3));
        e.terms = ExchangeTerms{field(paid, 1), field(paid, 2), field(fields, 2), intOf(field(fields, 4)), 0};
        r.activityReward.push_back(std::move(e));
    }
}

// Here '_' splits the parts of a triple, where the other grammars use a comma. An unknown item
// leaves an entry with no reward instead of skipping it, so positions hold.
void parseIcons(ActivityRecord& r) {
    readEntries(r, ';', [&](int n, const std::string& entry) {
        ActivityRewardEntry e;
        e.index = e.key = n;
        if (auto shown = triple(entry, '_')) e.reward.push_back(*shown);
        return e;
    });
}

void parseScore(ActivityRecord& r) {
    readEntries(r, ';', [&](int n, const std::string& entry) {
        const auto fields = pieces(entry, '|');
        const auto ranks = pieces(field(fields, 1), '-');
        ActivityRewardEntry e;
        e.index = e.id = e.key = n;
        e.reward = triples(field(fields, 2));
        // No status until a progress report brings a score, which keeps "no score yet" apart from
        // a score of 0.
        e.status.reset();
        ScoreBand band;
        band.minlevel = field(ranks, 1);
        // The ranks stay text: "4-10" gives "4" and "10", while a lone "1" gives "1" with "0" as
        // its upper end.
        band.maxlevel = ranks.size() >= 2 ? ranks[1] : "0";
        band.extraStatus = intOf(field(fields, 3));
        band.extraReward = triples(field(fields, 4));
        e.terms = std::move(band);
        return e;
    });
}

void parseMoneyShop(ActivityRecord& r) {
    // The goods go into tiers and activityReward stays empty, which is why the progress handler
    // exempts this type from its empty-entries check. Tier 0 stands for none until a report names
    // one.
    r.AllMoneyShopData.clear();
    r.shopType = 0;
    if (r.reward.empty()) return;
    // A tier reads type_cost_goods, its goods are split by '#' and each is goal|rewards.
    // "2_500_10|1,2,3#20|1,2,4" makes tier 2 with cost 500 and two goods, ids 10 and 20.
    for (const auto& tierText : pieces(r.reward, ';')) {
        const auto fields = pieces(tierText, '_');
        MoneyShopTier tier;
        tier.shopType = intOf(field(fields, 1));
        tier.shopCost = intOf(field(fields, 2));
        const std::string goods = field(fields, 3);
        if (!goods.empty())
            for (const auto& entryText : pieces(goods, '#')) {
                const auto parts = pieces(entryText, '|');
                // The 1 marks the goods as still open; a claim or a progress report takes it to 0.
                tier.rewardData.push_back({intOf(field(parts, 1)), 1, triples(field(parts, 2))});
            }
        // Keyed by the tier's type: when one is repeated in the text, the later tier replaces the
        // earlier.
        r.AllMoneyShopData[tier.shopType] = std::move(tier);
    }
}

void parseEmploy(ActivityRecord& r) {
    r.employStatus.clear();
    readEntries(r, ';', [&](int n, const std::string& entry) {
        const auto fields = pieces(entry, '|');
        ActivityRewardEntry e;
        e.index = e.id = e.key = n;
        e.reward = triples(field(fields, 2));
        e.status = intOf(field(fields, 3));
        EmployGoal goal;
        // Conditions are type,number pairs joined by '&': "1,2&3,1" asks for 2 of type 1 and 1 of
        // type 3. An empty field leaves no condition, and the progress handler then finds nothing
        // that is short.
        const std::string conditions = field(fields, 1);
        if (!conditions.empty())
            for (const auto& pair : pieces(conditions, '&')) {
                const auto numbers = pieces(pair, ',');
                goal.condition.push_back({intOf(field(numbers, 1)), intOf(field(numbers, 2))});
            }
        e.terms = std::move(goal);
        return e;
    });
}

// The separators are swapped against the usual grammar: '|' lies between entries and '_' between
// fields. No id is set, so these kinds are kept out of the common red point loop, which looks
// entries up by id.
void parseAnniversary(ActivityRecord& r) {
    r.employStatus.clear();
    readEntries(r, '|', [&](int n, const std::string& entry) {
        const auto fields = pieces(entry, '_');
        ActivityRewardEntry e;
        e.index = e.key = n;
        if (r.type == M::Type_ZhouNianD) {
            e.terms = AnniversaryExchange{intOf(field(fields, 1)), intOf(field(fields, 2))};
        } else {
            // For these missions status holds the progress made, not a claim mark; the red point
            // compares it with the target in the table row.
            e.status = intOf(field(fields, 2));
            e.terms = AnniversaryMission{intOf(field(fields, 1)), intOf(field(fields, 3))};
        }
        return e;
    });
}

void parseGathering(ActivityRecord& r) {
    readEntries(r, ';', [&](int n, const std::string& entry) {
        // The part before '&' is not used. After it come four fields split by '|', the second
        // being a comma triple whose last number is kept in 64 bits.
        const auto halves = pieces(entry, '&');
        const auto fields = pieces(field(halves, 2), '|');
        const auto drop = pieces(field(fields, 2), ',');
        ActivityRewardEntry e;
        e.index = e.key = n;
        // A fixed 1, because the common status rule reads a stored 0 as claimed.
        e.status = 1;
        e.terms = GatheringGoods{intOf(field(fields, 1)), intOf(field(drop, 1)),   intOf(field(drop, 2)),
                                 intOf(field(fields, 3)), intOf(field(fields, 4)), number(field(drop, 3)).value_or(0)};
        return e;
    });
}

}  // namespace

// --- parsing -----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityRewardData(ActivityRecord& r) {
    // Rebuilds the entries from the text, so claim marks and counts from earlier reports are lost
    // until the next one. Pointers and references into the old entries must not be kept across
    // this call.
    r.activityReward.clear();
    // The online-time code finds its activity through this id; until such a record has been parsed
    // here, it sees no rewards.
    if (r.type == Type_Online) onlineActivityId_ = r.id;
    switch (r.type) {
        case Type_Casino:
            return parseCasino(r);
        case Type_Exchange:
            return parseExchange(r);
        case Type_Ten_Card:
        case Type_JiangHuSheLi:
            return parseIcons(r);
        case Type_Money_Shop:
            return parseMoneyShop(r);
        case Type_Shop_Employ:
            return parseEmploy(r);
        case Type_ZhouNianH:
        case Type_ZhouNianK:
        case Type_ZhouNianD:
            return parseAnniversary(r);
        case Type_JiangHuJuHui:
            return parseGathering(r);
        default:
            break;
    }
    if (scoreType(r.type)) return parseScore(r);
    if (shopByMessage(r.type)) {
        // The goods come by a message of their own, asked for once the window opens (status aside).
        r.sendDataFlag = true;
        if (!checkTimeIsExpired(r.beginTime, r.endTime)) requestShopGoods(r);
        return;
    }
    parseDefault(r);
}

const std::vector<ActivityRewardEntry>& OperationActivitiesManager::getActivityRewardList(int id) const {
    const auto* r = getActivityInfo(id);
    return r ? r->activityReward : noEntries();
}

// Searches by key, which is the goal for some types and the position for others. With equal keys
// the first entry wins. The pointer leads into the record and does not outlive a new parse.
const ActivityRewardEntry* OperationActivitiesManager::getActivityRewardData(int id, int key) const {
    for (const auto& entry : getActivityRewardList(id))
        if (entry.key == key) return &entry;
    return nullptr;
}

// What the value counts depends on the type: seconds online, casino turns taken or one day's
// recharge, for example. An unknown activity gives 0.
std::int64_t OperationActivitiesManager::getActivityVaule(int id) const {
    const auto* r = getActivityInfo(id);
    return r ? r->value : 0;
}

std::vector<ActivityRewardEntry> OperationActivitiesManager::getRewardItemByActivityType(int id) const {
    std::vector<ActivityRewardEntry> out;
    const std::int64_t t = now();
    // The window includes its start and excludes its end: an entry from 100 to 200 shows at 100
    // and no longer at 200. Missing either bound, it is listed regardless of time.
    for (const auto& entry : getActivityRewardList(id))
        if (!entry.beginTime || !entry.endTime || (*entry.beginTime <= t && t < *entry.endTime)) out.push_back(entry);
    return out;
}

const MoneyShopTier* OperationActivitiesManager::moneyShopTier(int id, int tier) const {
    const auto* r = getActivityInfo(id);
    if (!r) return nullptr;
    const auto it = r->AllMoneyShopData.find(tier);
    return it == r->AllMoneyShopData.end() ? nullptr : &it->second;
}

// Hands out text keys, not texts; the second is empty for kinds that have just one, and both are
// for types not named here.
std::pair<std::string, std::string> OperationActivitiesManager::getRewardItemDesc(int type) {
    switch (type) {
        case Type_Total_Recharge:
            return {"GameActivitiesManager_leijichongzhi", "GameActivitiesManager_yuanbao"};
        case Type_Single_Recharge:
            return {"GameActivitiesManager_danbichongzhi", "GameActivitiesManager_yuanbao"};
        case Type_Total_Consume:
            return {"GameActivitiesManager_leijixiaofei", "GameActivitiesManager_yuanbao"};
        case Type_Continue_Login:
            return {"GameActivitiesManager_tianshu", ""};
        case Type_Normal_Login:
            return {"GameActivitiesManager_denglu", "GameActivitiesManager_day"};
        case Type_Team_Level:
            return {"GameActivitiesManager_dengji", ""};
        case Type_New_Continue_Recharge:
            return {"GameActivitiesManager_direnyichong", ""};
        case Type_Continue_Recharge:
            return {"GameActivitiesManager_dijitianleichong", "GameActivitiesManager_yuanbao"};
        case Type_Shop_Employ:
            return {"GameActivitiesManager_dijitian", "GameActivitiesManager_shiyiyuanbao"};
        default:
            return {"", ""};
    }
}

// --- progress ----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityListProgressEvent(const s2c::ACTIVITY_PROGRESS_LIST& message) {
    if (!message.progress) return;
    for (const auto& entry : *message.progress) updateSingleActivityProgess(entry);
    // Sent once after the whole batch, so listeners see all records updated together.
    dispatch(MSG_ACTIVITY_PROGRESS_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityProgressEvent(const s2c::ACTIVITY_PROGRESS& message) {
    if (!message.progress) return;
    updateSingleActivityProgess(*message.progress);
    dispatch(MSG_ACTIVITY_PROGRESS_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityProgess(const s2c::ActivityProgressRecord& message) {
    const int id = message.id.value_or(0);
    ActivityRecord* r = record(id);
    if (!r) {
        logInfo(fmt::format("progress of activity {}, which is not in the list", id));
        return;
    }
    // The money shop keeps its goods in its tiers; every other kind without entries drops the report.
    if (r->activityReward.empty() && r->type != Type_Money_Shop) return;
    // got holds one claim count per entry position, while the meaning of extend changes with the
    // type in the cases below.
    const std::vector<int> got = claimCounts(message.got);
    // Positions count from 1, and one beyond the list counts as not claimed.
    const auto gotAt = [&got](std::size_t position) { return position <= got.size() ? got[position - 1] : 0; };
    const std::string extend = message.extend.value_or("");
    // A first setting for each type; casino and both continuous recharges replace it below with a
    // number taken from extend.
    r->value = message.progress.value_or(0);
    auto& entries = r->activityReward;
    // Bounds the loops to positions that both the report and the entries have; entries past a
    // short report keep their status.
    const std::size_t claimed = std::min(got.size(), entries.size());

    switch (r->type) {
        case Type_Online:
            applyOnlineProgress(*r, extend);
            break;
        case Type_Single_Recharge:
            // Pairs are amount,times. Status becomes the claims still open: paid 5 times with a
            // limit of 3 and one claimed gives times 3, status 2 and gottime 1. Entries whose
            // amount is not named keep what they had.
            for (const auto& pair : pieces(extend, '|')) {
                const auto numbers = pieces(pair, ',');
                if (numbers.size() < 2) continue;
                const int amount = intOf(numbers[0]);
                for (std::size_t p = 1; p <= entries.size(); ++p) {
                    auto& entry = entries[p - 1];
                    if (entry.id != amount) continue;
                    const int times = std::min(intOf(numbers[1]), entry.maxtime);
                    entry.status = times - gotAt(p);
                    entry.gottime = gotAt(p);
                    entry.nowPayTimes = times;
                }
            }
            break;
        case Type_Casino:
            // The turns taken come in extend for this type; isCanCasino uses them as the index of
            // the next turn.
            r->value = intOf(field(pieces(extend, ','), 1));
            break;
        case Type_Exchange:
            for (std::size_t i = 1; i <= claimed; ++i)
                if (auto* terms = entries[i - 1].as<ExchangeTerms>()) terms->changeTime = got[i - 1];
            break;
        case Type_Money_Shop: {
            // An empty extend means no tier, and the red point then stays dark.
            if (extend.empty()) {
                r->shopType = 0;
                break;
            }
            r->shopType = intOf(extend);
            const auto tier = r->AllMoneyShopData.find(r->shopType);
            if (tier == r->AllMoneyShopData.end()) break;
            auto& goods = tier->second.rewardData;
            // Counts line up with the goods of the named tier, not with activityReward: 1 or more
            // means taken (0), otherwise open (1).
            for (std::size_t i = 1; i <= std::min(got.size(), goods.size()); ++i)
                goods[i - 1].status = got[i - 1] >= 1 ? 0 : 1;
            break;
        }
        case Type_New_Continue_Recharge:
            r->progress = message.progress.value_or(0);
            r->extend = number(extend).value_or(0);
            r->value = r->extend;
            // Nothing recharged means no day reached, whatever progress the message carried.
            if (r->extend == 0) r->progress = 0;
            for (std::size_t i = 1; i <= claimed; ++i) {
                // Stores just claimed or not. Whether an unclaimed entry is ready is settled when
                // asked: getActivityRewardStatus lifts it to Status_CanGet once both the day and
                // the least recharge are met.
                entries[i - 1].status = got[i - 1] >= 1 ? Status_Got : Status_CanNotGet;
                entries[i - 1].index = int(i);
            }
            break;
        case Type_Continue_Recharge: {
            r->progress = message.progress.value_or(0);
            r->extend = number(extend).value_or(0);
            const auto days = pieces(extend, ',');
            // extend lists one amount per day and progress names the current day from 1: "60,100"
            // with progress 2 gives 100. A day outside the list gives 0, which also guards the
            // index.
            r->value = r->progress >= 1 && std::size_t(r->progress) <= days.size()
                           ? number(days[std::size_t(r->progress) - 1]).value_or(0)
                           : 0;
            for (std::size_t i = 1; i <= claimed; ++i) {
                auto& entry = entries[i - 1];
                if (got[i - 1] >= 1)
                    entry.status = Status_Got;
                else
                    entry.status = std::int64_t(i) < r->progress ? Status_CanGet : Status_CanNotGet;
                entry.index = int(i);
            }
            break;
        }
        case Type_Shop_Employ: {
            r->progress = message.progress.value_or(0);
            r->employStatus.clear();
            // Pairs are type,count. The map is rebuilt from each report, so a type left out of it
            // falls back to 0.
            for (const auto& pair : pieces(extend, '|')) {
                const auto numbers = pieces(pair, ',');
                if (numbers.size() >= 2) r->employStatus[intOf(numbers[0])] = intOf(numbers[1]);
            }
            for (std::size_t i = 1; i <= claimed; ++i) {
                auto& entry = entries[i - 1];
                if (got[i - 1] >= 1) {
                    entry.status = Status_Got;
                    continue;
                }
                // Assumes claimable and lets any short condition take it back. With "1,2"
                // reported, an entry asking for 2 of type 1 and 1 of type 3 ends as
                // Status_CanNotGet, since type 3 counts 0.
                entry.status = Status_CanGet;
                if (const auto* goal = entry.as<EmployGoal>())
                    for (const auto& c : goal->condition) {
                        const auto it = r->employStatus.find(c.employType);
                        if ((it == r->employStatus.end() ? 0 : it->second) < c.employNum)
                            entry.status = Status_CanNotGet;
                    }
            }
            break;
        }
        case Type_JiangHuJuHui:
            r->progressList.clear();
            for (const auto& piece : pieces(extend, ',')) r->progressList.push_back(number(piece).value_or(0));
            break;
        default:
            if (scoreType(r->type)) {
                if (extend.empty()) break;
                // extend is rank|bands, the bands split by commas and each one score_user_server.
                // "5|90_A_B,50-80_C_D" gives rank 5, a score of 90 for band 1 and the range 50 to
                // 80 for band 2.
                const auto parts = pieces(extend, '|');
                const auto bands = pieces(field(parts, 2), ',');
                for (std::size_t n = 1; n <= bands.size(); ++n) {
                    // parseScore sets key to the position, so n finds the band. The cast is
                    // legitimate because the entry belongs to the record this method already holds
                    // for writing. Bands beyond the parsed entries are skipped.
                    auto* entry = const_cast<ActivityRewardEntry*>(getActivityRewardData(id, int(n)));
                    auto* band = entry ? entry->as<ScoreBand>() : nullptr;
                    if (!band) continue;
                    const auto holder = pieces(bands[n - 1], '_');
                    const std::string score = field(holder, 1);
                    band->userName = field(holder, 2);
                    band->serverName = field(holder, 3);
                    // A dash marks a range, which goes to the band's bounds and leaves the entry's
                    // status alone; a plain number becomes the status.
                    if (score.find('-') == std::string::npos) {
                        entry->status = intOf(score);
                    } else {
                        const auto range = pieces(score, '-');
                        band->minScore = intOf(field(range, 1));
                        band->maxScore = intOf(field(range, 2));
                    }
                }
                r->rank = intOf(field(parts, 1));
                break;
            }
            // The entries' own marks: 0 claimed, 1 still open.
            for (std::size_t i = 1; i <= claimed; ++i) entries[i - 1].status = got[i - 1] >= 1 ? 0 : 1;
            break;
    }
}

// --- status ------------------------------------------------------------------------------------------------------

int OperationActivitiesManager::getActivityRewardStatus(int id, int key) const {
    const auto* r = getActivityInfo(id);
    if (!r) return Status_CanNotGet;
    // Online entries have no use for the stored status: the claimed count and the countdown
    // decide, and the activity's time window is not consulted.
    if (r->type == Type_Online) {
        // Comes before the key lookup, so once everything is claimed even an unknown key gets
        // Status_AllOnlineGot.
        if (getOnlineRewardCount() <= online_.onlineRewardCount) return Status_AllOnlineGot;
        const auto& entries = r->activityReward;
        const auto it = std::ranges::find_if(entries, [key](const ActivityRewardEntry& e) { return e.key == key; });
        if (it == entries.end()) return Status_NoSuch;
        const int p = int(it - entries.begin());  // counted from 0
        // With one reward claimed, index 0 reads Status_Got, index 2 reads Status_CanNotGet, and
        // index 1, the next in line, depends on the countdown.
        if (online_.onlineRewardCount < p) return Status_CanNotGet;
        if (p < online_.onlineRewardCount) return Status_Got;
        return online_.onlineRewardRemainingTimes != 0 ? Status_Counting : Status_CanGet;
    }
    const auto* entry = getActivityRewardData(id, key);
    if (!entry) return Status_CanNotGet;
    const std::int64_t t = now();
    if (r->beginTime && t < *r->beginTime) return Status_NotStarted;
    const int stored = entry->statusOr(0);
    // The end second itself still counts as open, and a missing bound sets no limit on that side.
    if (r->endTime && t > *r->endTime) {
        // After the end nothing can be claimed; what was claimed reads claimed. The kinds whose stored 0 means
        // claimable and 5 claimed keep 5, the others read their 0 as claimed (the single top-up's as no claims left).
        if (r->type == Type_Continue_Recharge || r->type == Type_New_Continue_Recharge || r->type == Type_Shop_Employ)
            return stored == Status_Got ? Status_Got : Status_Ended;
        if (stored == 0) return r->type == Type_Single_Recharge ? Status_CanNotGet : Status_Got;
        return Status_Ended;
    }
    switch (r->type) {
        case Type_Single_Recharge:
            // Two conditions must hold: the claim limit is not used up, and a paid top-up is
            // waiting in status.
            if (entry->gottime >= entry->maxtime || stored == 0) return Status_CanNotGet;
            return Status_CanGet;
        case Type_New_Continue_Recharge:
            // Progress 2 and a value of 50 make an unclaimed entry with id 2 and minRecharge 30
            // claimable. Status_Got passes through untouched because just Status_CanNotGet is
            // lifted.
            if (stored == Status_CanNotGet && entry->id <= r->progress && entry->minRecharge <= r->value)
                return Status_CanGet;
            return stored;
        case Type_Continue_Recharge:
            if (stored == Status_CanNotGet && key <= r->value && entry->index <= r->progress) return Status_CanGet;
            return stored;
        case Type_Shop_Employ:
            return stored;
        default:
            // Elsewhere a stored 0 means claimed. Any other mark is merely open, and
            // getRewardCondition then says whether its goal is met.
            if (stored == 0) return Status_Got;
            return getRewardCondition(*r, key) ? Status_CanGet : Status_CanNotGet;
    }
}

// --- claims ------------------------------------------------------------------------------------------------------

void OperationActivitiesManager::sendMsgToGetActivityReward(int id, int index, bool spending, int discountId,
                                                            const std::string& input, int count) {
    // The loading cover stays up until the result handler takes it down. The index is what that
    // handler gets back: a position counted from 1, or the goods' id for the money shop.
    showLoading();
    if (spending) skipSyceeExpendMark_ = true;
    send(c2s::GOT_ACTIVITY_REWARD{id, index, discountId, input, count});
}

void OperationActivitiesManager::sendMsgToGetActivityUpdate(int id) { send(c2s::REQUEST_ACTIVITY_PROGRESS{id}); }

void OperationActivitiesManager::recvActivityRewardResultEvent(const s2c::GOT_ACTIVITY_REWARD_RESULT& message) {
    // Both calls come ahead of the record lookup, so the screen is released even when the activity
    // has left the list.
    closeExchangeChooser();
    hideLoading();
    const int id = message.id.value_or(0), index = message.index.value_or(0);
    ActivityRecord* r = record(id);
    if (!r) {
        logInfo(fmt::format("claim result of activity {}, which is not in the list", id));
        return;
    }
    if (r->type == Type_Casino) skipSyceeExpendMark_ = false;
    // Null when the index is no valid position, so each case tests it before use. Online, casino
    // and money shop claims do not need an entry.
    auto* entry = index >= 1 && std::size_t(index) <= r->activityReward.size()
                      ? &r->activityReward[std::size_t(index) - 1]
                      : nullptr;
    switch (r->type) {
        case Type_Online:
            applyOnlineClaim(*r);
            break;
        case Type_Casino:
            // Moves isCanCasino on to the next turn without waiting for a progress report.
            ++r->value;
            break;
        case Type_Exchange:
            if (auto* terms = entry ? entry->as<ExchangeTerms>() : nullptr) ++terms->changeTime;
            break;
        case Type_Single_Recharge:
            if (entry) {
                // The two counters move against each other: gottime 1 with status 2 becomes
                // gottime 2 with status 1.
                ++entry->gottime;
                if (entry->statusOr(0) > 0) entry->status = *entry->status - 1;
            }
            break;
        case Type_Money_Shop:
            if (const auto tier = r->AllMoneyShopData.find(r->shopType); tier != r->AllMoneyShopData.end())
                for (auto& goods : tier->second.rewardData)
                    if (goods.id == index && goods.status > 0) {
                        --goods.status;
                        break;
                    }
            break;
        case Type_Continue_Recharge:
        case Type_Shop_Employ:
            // These kinds keep status codes rather than a count of open claims, so the code is set
            // directly instead of being lowered.
            if (entry) entry->status = Status_Got;
            break;
        default:
            UpdateActityReward(*r, index);
            break;
    }
    // Sent after the record has changed, so a listener that asks for the status gets the new one.
    dispatch(MSG_ACTIVITY_GET_REWARD, id, index);
}

void OperationActivitiesManager::UpdateActityReward(ActivityRecord& record, int position) {
    if (position < 1 || std::size_t(position) > record.activityReward.size()) return;
    auto& entry = record.activityReward[std::size_t(position) - 1];
    // Lowering 1 to 0 is what makes the common status rule read the entry as claimed; an unset or
    // zero status stays as it is.
    if (entry.statusOr(0) > 0) entry.status = *entry.status - 1;
}

// --- red points --------------------------------------------------------------------------------------------------

bool OperationActivitiesManager::isHaveRewardCanGet(int group) {
    // Stops at the first activity of the group that lights, since the caller needs just a yes or
    // no.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].import_show != group || !isHaveRewardCanGetByActivity(&list_[i])) continue;
        logDebug("activity with a reward to claim: " + list_[i].name);
        return true;
    }
    return false;
}

bool OperationActivitiesManager::isHaveRewardCanGetByActivityId(int id) {
    const auto* r = getActivityInfo(id);
    return r && isHaveRewardCanGetByActivity(r);
}

// Several rules answer for their types alone, so their order matters: the fund must come before
// the checks on reward text and visibility, and the kinds without goals must leave before the
// final loop.
bool OperationActivitiesManager::isHaveRewardCanGetByActivity(const ActivityRecord* r) {
    if (!r) return false;
    // The fund lights from its tiers, shown or not.
    if (r->type == Type_jianghumoney) return getFundDataRedPointForMenuLayer();
    // An empty reward text lights nothing; an absent one goes on.
    if (!r->rewardAbsent && r->reward.empty()) return false;
    if (!isActivityShowWithInfo(r)) return false;
    if (scoreType(r->type)) return false;
    const int id = r->id;
    if (r->type == Type_Money_Shop) {
        // The id of the goods is their goal: with a value of 15, open goods with id 10 light the
        // point and those with id 20 do not.
        const auto* tier = r->shopType == 0 ? nullptr : moneyShopTier(id, r->shopType);
        if (!tier) return false;
        for (const auto& goods : tier->rewardData)
            if (goods.id <= r->value && goods.status > 0) return true;
        return false;
    }
    if (r->type == Type_ZhouNianH || r->type == Type_ZhouNianK) {
        // A claim is answered by the next anniversary list alone, which this list never sees again: the anniversary
        // manager's record of the type, when it holds one, is the one that knows what is taken.
        const auto* anniversary = Game::exists() ? Game::current().find<AnniversaryManager>() : nullptr;
        if (anniversary && anniversary->getActivityInfo(r->type))
            return anniversary->isHaveRewardCanGetByActivity(r->type);
        for (const auto& entry : r->activityReward) {
            const auto* mission = entry.as<AnniversaryMission>();
            // The first entry that is no mission, or has Id 0, ends the search; later entries are
            // not looked at.
            if (!mission || mission->Id == 0) break;
            const auto* row = data::CarniValData().getSingleCarniValByTypeKind(r->type, mission->Id);
            if (row && row->target <= entry.statusOr(0) && mission->Istake == 0) return true;
        }
    }
    if (r->type == Type_New_Continue_Recharge)
        for (const auto& entry : r->activityReward)
            if (getActivityRewardStatus(id, entry.index) == Status_CanGet) return true;
    // A turn has to be paid for, so the question here is affordability and not a reached goal.
    if (r->type == Type_Casino) return isCanCasino(id);
    if (entriesWithoutGoal(r->type)) return false;
    // Looked up by the entry's goal: the status rule's key for every kind that reaches here.
    for (const auto& entry : r->activityReward)
        if (getActivityRewardStatus(id, entry.id) == Status_CanGet) return true;
    return false;
}

bool OperationActivitiesManager::isCanCasino(int id) const {
    const auto* r = getActivityInfo(id);
    if (!r) return false;
    const auto& ladder = r->activityReward;
    // The turns taken are also the index of the next one: with 5 turns and a value of 2, ladder[2]
    // is the third. This check must come before that access, and it refuses once the ladder is
    // used up.
    if (std::int64_t(ladder.size()) <= r->value) return false;
    // Both bounds are required here, while the status rule treats a missing one as no limit.
    if (!r->beginTime || !r->endTime) return false;
    const std::int64_t t = now();
    if (t < *r->beginTime || t > *r->endTime) return false;
    const auto* next = ladder[std::size_t(r->value)].as<CasinoTurn>();
    return next && next->Num <= heldSycee();
}

bool OperationActivitiesManager::bShowGoldEgg() const {
    const auto* r = getActivityInfoByType(Type_Hit_Egg);
    if (!r || !r->beginTime || !r->endTime) return false;
    // True just ahead of a valid window; from the opening second on it is false.
    return *r->beginTime < *r->endTime && now() < *r->beginTime;
}

std::vector<data::RewardDisplay> rewardTriples(std::string_view text, char separator) {
    std::vector<data::RewardDisplay> out;
    if (text.empty()) return out;
    // Triples that give no reward are dropped, so the result may be shorter than the text and its
    // indexes need not match. "7,1001,5&x" gives at most one reward.
    for (const auto& piece : pieces(text, separator))
        if (auto shown = triple(piece, ',')) out.push_back(*shown);
    return out;
}

}  // namespace nf::events
