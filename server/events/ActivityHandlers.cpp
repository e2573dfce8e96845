// The activity list the stand-in announces after the entry, and the super rebate: its gift is earned by 30 yuan of
// top-ups while it runs and claimed once.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "bag/Bag.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"
#include "top_up/TopUp.h"
#include "world/Feeds.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

// Goods are sent under this kind in both the offer and the reward. The offer's items put it last,
// after the good and its number, while a DropItem puts it first.
constexpr int kActivityGoods = 1;
/// The super rebate: the top-up it asks for (yuan), the picture of that amount and its gift.
constexpr int kRebateYuan = 30, kRebateKind = 1;
// Both the offer shown to the client and the claim read this table, so what is promised and what
// is handed over stay the same.
constexpr struct { int goodId, num; } kRebateGift[] = {{30010, 5}, {1151, 2}, {30012, 3}};
// Worked out by rebateState on each request. The database keeps just the fact of a claim, and the
// other two states follow from the top-ups.
constexpr int kNotEarned = 0, kClaimable = 1, kActivityClaimed = 2;
constexpr int kRebateNotReady = 2901, kActivityEventClosed = 2902;

// Whole seconds, rounded down, so the result can be compared with the integer bounds of the span.
std::int64_t activityNowOf(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }

// rebateState runs this before it reads the table. The claim handler inserts without calling it
// and so depends on having asked rebateState first.
void ensureActivitySchema(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS super_rebate (account INTEGER PRIMARY KEY, claimed INTEGER NOT NULL)");
}

// Common base of the fixed activities here and of activities::spanRecord, which replaces the empty
// reward and the weight of 1 with its own.
s2c::ActivityInfoRecord activityRecord(Server& server, int id, int type, const char* name, const char* details) {
    // On a new database this call also fixes the start of the span, so building a record may write
    // to the database.
    const auto s = activities::span(server);
    s2c::ActivityInfoRecord r;
    r.id = id;
    r.type = type;
    r.name = name;
    r.title = name;
    r.details = details;
    r.reward = "";
    r.status = 2;
    r.beginTime = activities::dateText(s.begin);
    r.endTime = activities::dateText(s.end);
    r.showWeight = 1;
    return r;
}

// Takes the whole call because the anniversary's records carry the account's own progress; the
// other records need just the server.
s2c::ACTIVITY_INFO_LIST activityList(Call& call) {
    Server& server = call.server;
    s2c::ACTIVITY_INFO_LIST list;
    list.info = std::vector<s2c::ActivityInfoRecord>{
        activityRecord(server, 3101, activities::kRecruitScore, "招募有礼",
                       "活动期间在酒馆招募侠客可获得招募积分，万里挑一与十连所得更多。积分达到各档要求后，可在酒馆的"
                       "「积分奖励」中用元宝购买该档奖励，其中有传说与神话侠客，每档限购数次。"),
        activityRecord(server, 3701, activities::kFlipBoard, "充值翻牌", "活动期间充值可获得翻牌积分。"),
        activityRecord(server, 4001, activities::kSuperRebate, "超级返利", "活动期间累计充值即可领取返利大礼。"),
        activityRecord(server, 5001, activities::kGoldenCard, "至尊金卡", "活动期间可购买至尊金卡，每日领取丰厚奖励。"),
    };
    for (auto& r : activities::rechargeRecords(server)) list.info->push_back(std::move(r));
    for (auto& r : activities::anniversaryRecords(call)) list.info->push_back(std::move(r));
    // A kind registered without a record function is left out of the list, though kindOf still
    // finds it.
    for (const auto& kind : activities::kinds())
        if (kind.record) list.info->push_back(kind.record(server));
    return list;
}

/// The yuan the account topped up while the activities run.
std::int64_t rechargedInSpan(Call& call) {
    const auto s = activities::span(call.server);
    return top_up::rechargedBetween(call, s.begin, s.end);
}

// The claim is looked up first, so an account that has claimed stays claimed whatever its top-ups
// are. Without a claim, 29 yuan gives kNotEarned and 30 gives kClaimable.
int rebateState(Call& call) {
    ensureActivitySchema(call.server.db());
    // The presence of a row decides, not the value in its claimed column.
    if (call.server.db().scalar("SELECT claimed FROM super_rebate WHERE account = ?", {call.session.account}))
        return kActivityClaimed;
    return rechargedInSpan(call) >= kRebateYuan ? kClaimable : kNotEarned;
}

// Registration happens as a side effect of initialising this constant at program start; the
// handler constants below work the same way.
const bool activityAtLogin = LoginPushes::add([](Call& call) {
    call.push(activityList(call));
    call.push(activities::rechargeProgress(call));
});

const bool activityConfig =
    Handlers::add<c2s::SUPER_REBATE_CONFIG_REQUEST>([](Call& call, const c2s::SUPER_REBATE_CONFIG_REQUEST&) {
        s2c::SUPER_REBATE_CONFIG_RESPONSE offer;
        offer.kind = kRebateKind;
        // The list has to exist before the loop can append to it.
        offer.items.emplace();
        for (const auto& item : kRebateGift) offer.items->push_back({item.goodId, item.num, kActivityGoods});
        call.push(offer);
    });

const bool state = Handlers::add<c2s::SUPER_REBATE_STAUSD_REQUEST>(
    [](Call& call, const c2s::SUPER_REBATE_STAUSD_REQUEST&) { call.push(s2c::SUPER_REBATE_STAUS{rebateState(call)}); });

// Refuses outside the span and unless the state is claimable, then records the claim and adds the
// gift in one transaction. The client is told afterwards.
const bool activityClaim =
    Handlers::add<c2s::SUPER_REBATE_REWARD_REQUEST>([](Call& call, const c2s::SUPER_REBATE_REWARD_REQUEST&) {
        if (!activities::running(call.server, activities::kSuperRebate)) return call.refuse(kActivityEventClosed);
        if (rebateState(call) != kClaimable) return call.refuse(kRebateNotReady);
        auto& db = call.server.db();
        bag::ensureBag(call);
        bag::Changes changes;
        std::vector<s2c::DropItem> items;
        {
            Database::Transaction tx(db);
            // A plain INSERT on purpose of the key: account is the primary key, so a second row
            // for the same account fails instead of paying the gift again.
            db.exec("INSERT INTO super_rebate (account, claimed) VALUES (?, 1)", {call.session.account});
            for (const auto& item : kRebateGift) {
                bag::addGoods(call, item.goodId, item.num, changes);
                items.push_back({kActivityGoods, item.goodId, std::int64_t(item.num)});
            }
            tx.commit();
        }
        // Sent after the commit, so the client doesn't hear of goods that were not stored.
        bag::pushChanges(call, changes);
        call.push(s2c::REWARD_INFO{items});
    });

}  // namespace

// One span serves the activities of this server. Its start is stored on the first call and read
// back afterwards, so a restart doesn't move it.
activities::Span activities::span(Server& server) {
    auto& db = server.db();
    db.exec("CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    auto begin = db.scalar("SELECT value FROM server_meta WHERE key = 'events_begin'");
    if (!begin) {
        // From the start of the UTC+8 day the activities were first announced.
        const std::int64_t now = activityNowOf(server);
        // Shift to local time, cut to a whole day, shift back. With an offset of 28800 and days of
        // 86400 seconds, 100000 becomes 128800, then 86400, then 57600, which is midnight in
        // UTC+8.
        begin = (now + data::kServerZoneOffset) / data::kSecondsPerDay * data::kSecondsPerDay - data::kServerZoneOffset;
        db.exec("INSERT INTO server_meta (key, value) VALUES ('events_begin', ?)", {*begin});
    }
    // The end is the last second inside the span, hence the minus one; running() compares it
    // inclusively.
    return {*begin, *begin + kSpanDays * data::kSecondsPerDay - 1};
}

namespace {
// A static inside the function is built on first use. Kinds register from other source files
// during static initialisation, whose order between files is not fixed, so a namespace-scope
// object might not exist yet.
InFileOrder<activities::Kind>& allKinds() {
    static InFileOrder<activities::Kind> all;
    return all;
}
}  // namespace

// The constant true lets a caller register by initialising a namespace-scope constant, as the
// exchange activity does.
bool activities::addKind(Kind kind, std::source_location where) {
    allKinds().add(std::move(kind), where);
    return true;
}

const std::vector<activities::Kind>& activities::kinds() { return allKinds().all(); }

// Gives null for an unknown id, so callers must test it. The pointer leads into the registry's own
// list and is not the caller's to free.
const activities::Kind* activities::kindOf(int activityId) {
    for (const auto& kind : kinds())
        if (kind.id == activityId) return &kind;
    return nullptr;
}

s2c::ActivityInfoRecord activities::spanRecord(Server& server, int id, int type, const char* name, const char* details,
                                               std::string reward, int weight) {
    s2c::ActivityInfoRecord r = activityRecord(server, id, type, name, details);
    r.reward = std::move(reward);
    r.showWeight = weight;
    return r;
}

// Does nothing for an unknown activity or one without a progress function, so it may be called
// without checking first.
void activities::pushProgress(Call& call, int activityId) {
    if (const auto* kind = kindOf(activityId); kind && kind->progress)
        call.push(s2c::ACTIVITY_PROGRESS{kind->progress(call)});
}

// Builds "rank|value_name_server,..." with one piece per band: the value of the lowest place held
// in it and the player at its head. With bands 1 to 1 and 2 to 3 and two ranked players, A at 900
// and B at 500, B sees "2|900_A_,500_B_" when crossServer is off.
s2c::ActivityProgressRecord activities::boardProgress(Call& call, int activityId, std::string_view board,
                                                      const std::vector<RankBand>& bands, bool crossServer) {
    // Reads the final band as the deepest one, so bands must be in ascending order. Without bands
    // the text is "0|".
    const int last = bands.empty() ? 0 : bands.back().last;
    const auto page = world::rankingPage(call.server, board, 0, last, call.session.account);
    // A place below the last rewarded one is reported as 0, the same as no place.
    const int rank = page.myPlace > 0 && page.myPlace <= last ? page.myPlace : 0;
    std::string text;
    for (const auto& b : bands) {
        // Bands count places from 1 and rows from 0, so a band must start at 1 or later; 0 would
        // wrap round to a huge index.
        const auto first = std::size_t(b.first - 1);
        const bool held = first < page.rows.size();
        // A band may be only partly filled: places 2 to 3 with two rows take min(3, 2) - 1, the
        // second row. A band nobody reached uses a default entry, and its name and server stay
        // empty.
        const auto& lowest = held ? page.rows[std::min(std::size_t(b.last), page.rows.size()) - 1] : world::Ranked{};
        const auto head = held ? page.rows[first].id : 0;
        text += fmt::format("{}{}_{}_{}", text.empty() ? "" : ",", std::int64_t(lowest.value),
                            held ? world::playerName(call.server, head) : "",
                            held && crossServer ? world::serverName(call.server, head) : "");
    }
    return s2c::ActivityProgressRecord{activityId, std::int64_t(page.myValue), fmt::format("{}|{}", rank, text), ""};
}

// Adding the zone offset first makes the UTC conversion yield the server's local calendar,
// whatever zone the machine is set to.
std::string activities::dateText(std::int64_t seconds) {
    const std::time_t t = seconds + data::kServerZoneOffset;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}

// The activity id is ignored, since the activities share one span. Both ends count as running.
bool activities::running(Server& server, int) {
    const auto s = span(server);
    const std::int64_t now = activityNowOf(server);
    return s.begin <= now && now <= s.end;
}

}  // namespace nf::server
