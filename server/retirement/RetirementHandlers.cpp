// Retirement and rebirth on the stand-in. Retiring takes the chosen heroes (their pieces go back to the bag, their
// destiny stones, heart methods and sky books are free again) and hero souls and gives chivalry points for every soul
// that went into them and experience souls for their experience; a rebirth returns a hero to level 1 without stars,
// forging or potential for the same kinds of refund of what it grew, and the goods and vessel breach its forging and
// potential are worth; it keeps its skills at their first level. A request naming a hero or soul of quality 4 or more
// must come confirmed: the first one is refused, and the player's confirmation sends it again. Everything is committed
// before the client hears of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "game/data/DropRecord.h"
#include "game/data/StringUtil.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBooks.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "tables/AcupointBreachDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/LevelDataColumns.h"
#include "tables/MeridianConfigureColumns.h"
#include "tables/MeridianConsumeColumns.h"
#include "tables/RoleDataColumns.h"
#include "tables/RoleTalentDataColumns.h"
#include "tables/SkillAttributeDataColumns.h"

namespace nf::server::retirement {
namespace {

constexpr int kGoods = 1;
constexpr int kCoin = 3, kGenuineQi = 5, kXiayi = 10, kContribution = 11, kVesselBreach = 14;
/// What a rebirth gives for the skill levels a hero raised, beside their coins.
constexpr int kSkillScroll = 30310;
constexpr int kSoulType = 7, kExpSoulKind = 3;
constexpr int kHighQuality = 4;
constexpr int kMaxEntries = 6;
/// A request of high-quality heroes or souls that the player has not confirmed yet.
constexpr int kNeedsConfirmation = 3640;
constexpr double kHundred = 100;

struct Tables {
    std::map<int, data::ItemDataColumns> items;
    std::map<int, data::RoleDataColumns> roles;
    std::map<int, data::RoleTalentDataColumns> talents;
    std::map<int, data::LevelDataColumns> levels;
    double rankPercent = 0, skillPercent = 0, meridianPercent = 0, breachPercent = 0, practicePercent = 0;

    explicit Tables(const Call& call) {
        const auto& content = call.server.config().content;
        items = readTable<data::ItemDataColumns>(content);
        roles = readTable<data::RoleDataColumns>(content);
        talents = readTable<data::RoleTalentDataColumns>(content);
        levels = readTable<data::LevelDataColumns>(content);
        const auto constants = readTable<data::ConstantDataColumns>(content);
        if (const auto rank = constants.find("Recycle.Role.Rank.Percent"); rank != constants.end())
            rankPercent = std::atof(rank->second.value.c_str());
        const auto percent = [&](const char* key) {
            const auto row = constants.find(key);
            return row == constants.end() ? 0.0 : std::atof(row->second.value.c_str());
        };
        skillPercent = percent("Recycle.Role.Skill.Percent");
        meridianPercent = percent("Recycle.Role.Meridian.Percent");
        breachPercent = percent("Recycle.Role.Meridian.Breach.Percent");
        practicePercent = percent("Recycle.Role.Practice.Percent");
    }

    int xiayiOf(int soulId) const {
        const auto soul = items.find(soulId);
        return soul == items.end() ? 0 : soul->second.xiayi;
    }

    /// The souls that the star steps up to star cost a hero (the first goods of each step's cost).
    long long starSouls(int heroId, int star) const {
        long long sum = 0;
        for (const auto& [id, step] : talents) {
            if (step.role_id != heroId || step.star_lv < 1 || step.star_lv > star) continue;
            for (std::size_t at = 0; at <= step.consume.size();) {
                const std::size_t bar = std::min(step.consume.find('|', at), step.consume.size());
                const std::string entry = step.consume.substr(at, bar - at);
                int kind = 0, item = 0, count = 0;
                if (std::sscanf(entry.c_str(), "%d_%d_%d", &kind, &item, &count) == 3 && kind == kGoods && count != 0) {
                    sum += count;
                    break;
                }
                at = bar + 1;
            }
        }
        return sum;
    }

    long long totalExp(const heroes::OwnedHero& hero) const {
        long long total = hero.exp;
        for (const auto& [id, row] : levels)
            if (row.lv < hero.level) total += row.role_exp;
        return total;
    }

    /// Experience souls, the worthiest first; what is left over after the first quality-1 soul adds one more of it.
    std::vector<std::pair<int, long long>> experienceSouls(long long experience) const {
        std::vector<const data::ItemDataColumns*> souls;
        for (const auto& [id, row] : items)
            if (row.type == kSoulType && row.kind == kExpSoulKind && row.provide_exp > 0) souls.push_back(&row);
        std::stable_sort(souls.begin(), souls.end(), [](auto* a, auto* b) { return a->provide_exp > b->provide_exp; });
        std::vector<std::pair<int, long long>> out;
        long long left = std::max(experience, 0LL);
        for (const auto* soul : souls) {
            long long count = left / soul->provide_exp;
            left -= count * soul->provide_exp;
            // The remainder rounds up once: a second soul of the smallest grade must not give it again.
            if (left > 0 && soul->quality == 1) {
                ++count;
                left = 0;
            }
            if (count > 0) out.emplace_back(soul->id, count);
        }
        return out;
    }
};

/// What a rebirth gives back of a hero's training, at the refund shares: coins and skill scrolls for the skill levels
/// raised, genuine qi for the meridian points, and vessel breach for what their breakthroughs cost.
struct TrainingRefund {
    std::int64_t coins = 0, scrolls = 0, qi = 0, breach = 0;
};

TrainingRefund trainingRefund(Call& call, const Tables& tables, const heroes::OwnedHero& hero) {
    const auto& content = call.server.config().content;
    auto& db = call.server.db();
    TrainingRefund refund;
    const auto skillCosts = readTable<data::SkillAttributeDataColumns>(content);
    double coins = 0, levels = 0;
    for (const auto& row :
         db.query("SELECT level FROM hero_skills WHERE account = ? AND gmid = ?", {call.session.account, hero.gmid}))
        for (std::int64_t l = 1; l < asInt(row[0]); ++l)
            if (const auto cost = skillCosts.find(int(l)); cost != skillCosts.end()) {
                coins += cost->second.uplevel_cost;
                ++levels;
            }
    refund.coins = static_cast<std::int64_t>(std::ceil(coins * tables.skillPercent / kHundred));
    refund.scrolls = static_cast<std::int64_t>(std::floor(levels * tables.skillPercent / kHundred));

    const auto pointCosts = readTable<data::MeridianConsumeColumns>(content);
    const auto breaches = readTable<data::AcupointBreachDataColumns>(content);
    const auto configs = readTable<data::MeridianConfigureColumns>(content);
    const auto config = configs.find(hero.hero);
    const auto attributes =
        config == configs.end() ? std::vector<std::string>{} : data::stringToTable(config->second.attributes, ",");
    double qi = 0, breach = 0;
    for (const auto& row : db.query("SELECT position, level, breach FROM hero_acupoints WHERE account = ? AND gmid = ?",
                                    {call.session.account, hero.gmid})) {
        for (std::int64_t l = 1; l <= asInt(row[1]); ++l)
            if (const auto cost = pointCosts.find(int(l)); cost != pointCosts.end()) qi += cost->second.cost;
        const std::int64_t position = asInt(row[0]);
        if (position < 1 || position > std::int64_t(attributes.size())) continue;
        const int attribute = int(data::toNumber(attributes[std::size_t(position - 1)]).value_or(0));
        for (const auto& [id, step] : breaches)
            if (step.attribute_key == attribute && step.level <= asInt(row[2]))
                for (const auto& cost : data::parseDropRecords(step.consume)) breach += double(cost.number.value_or(0));
    }
    refund.qi = static_cast<std::int64_t>(std::ceil(qi * tables.meridianPercent / kHundred));
    refund.breach = static_cast<std::int64_t>(std::ceil(breach * tables.breachPercent / kHundred));
    return refund;
}

/// Grants an amount of a resource, or goods, inside the caller's transaction and notes it among what was given.
void giveResource(Call& call, Database::Transaction& tx, int kind, std::int64_t amount,
                  std::vector<s2c::DropItem>& gives) {
    if (amount <= 0) return;
    call.grant(tx, kind, amount);
    gives.push_back({kind, 0, amount});
}
void giveGoods(Call& call, int item, std::int64_t count, bag::Changes& changes, std::vector<s2c::DropItem>& gives) {
    bag::addGoods(call, item, count, changes);
    gives.push_back({kGoods, item, count});
}

/// Gives the refund inside the transaction and lists it for the client.
std::vector<s2c::DropItem> giveRefund(Call& call, Database::Transaction& tx, const Tables& tables, double xiayi,
                                      long long experience, bag::Changes& changes) {
    std::vector<s2c::DropItem> gives;
    giveResource(call, tx, kXiayi, static_cast<std::int64_t>(xiayi), gives);
    for (const auto& [soul, count] : tables.experienceSouls(experience)) giveGoods(call, soul, count, changes, gives);
    return gives;
}

/// Gives a practice refund inside the caller's transaction and notes it among what was given.
void givePractice(Call& call, Database::Transaction& tx, const guild_practice::PracticeRefund& refund,
                  bag::Changes& changes, std::vector<s2c::DropItem>& gives) {
    giveResource(call, tx, kContribution, refund.contribution, gives);
    for (const auto& [item, count] : refund.goods) giveGoods(call, item, count, changes, gives);
}

void tellRefund(Call& call, const bag::Changes& changes, const std::vector<s2c::DropItem>& gives) {
    bag::pushChanges(call, changes);
    if (!gives.empty()) call.push(s2c::REWARD_INFO{gives});
    for (const auto& g : gives)
        if (const int kind = g.type.value_or(0); kind != kGoods)
            call.push(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kind, call.balance(kind)}}});
}

bool inMainLineUp(Call& call, std::int64_t gmid) {
    for (const auto& [pos, id] : lineup::mainLineUp(call))
        if (id == gmid) return true;
    return false;
}

const bool retires = Handlers::add<c2s::ROLE_HERMIT>([](Call& call, const c2s::ROLE_HERMIT& request) {
    bag::ensureBag(call);
    auto& db = call.server.db();
    const Tables tables(call);
    const auto heroIds = request.heroes.value_or(std::vector<std::int64_t>{});
    const auto souls = request.souls.value_or(std::vector<c2s::ItemCount>{});
    if (heroIds.empty() && souls.empty()) return call.refuse(errors::kBadRequest);
    if (heroIds.size() + souls.size() > kMaxEntries) return call.refuse(errors::kBadRequest);
    const std::set<std::int64_t> distinctHeroes(heroIds.begin(), heroIds.end());
    std::set<int> distinctSouls;
    if (distinctHeroes.size() != heroIds.size()) return call.refuse(errors::kBadRequest);
    bool high = false;
    double xiayi = 0;
    long long experience = 0;
    std::vector<heroes::OwnedHero> retired;
    std::vector<guild_practice::PracticeRefund> practised;
    for (const auto gmid : heroIds) {
        const auto hero = heroes::findHero(db, call.session.account, gmid);
        // Only the account's own heroes, never its main hero nor one standing in its main line-up.
        if (!hero || gmid == call.session.account || inMainLineUp(call, gmid)) return call.refuse(errors::kBadRequest);
        const auto role = tables.roles.find(hero->hero);
        if (role == tables.roles.end()) return call.refuse(errors::kBadRequest);
        const long long spent = role->second.merge_card_num + tables.starSouls(hero->hero, hero->star);
        xiayi += double(tables.xiayiOf(role->second.soul_card_id)) * double(spent);
        experience += tables.totalExp(*hero);
        high = high || hero->quality >= kHighQuality;
        retired.push_back(*hero);
        practised.push_back(guild_practice::practiceRefund(call, gmid, tables.practicePercent));
    }
    for (const auto& soul : souls) {
        const int id = soul.itemId.value_or(0), count = soul.count.value_or(0);
        const auto row = tables.items.find(id);
        if (row == tables.items.end() || row->second.type != kSoulType || count <= 0 ||
            !distinctSouls.insert(id).second)
            return call.refuse(errors::kBadRequest);
        if (bag::goodsCount(call, id) < count) return call.refuse(errors::kNotEnough);
        xiayi += double(row->second.xiayi) * count;
        high = high || row->second.quality >= kHighQuality;
    }
    if (high && !request.confirmed.value_or(false)) return call.refuse(kNeedsConfirmation);
    experience = static_cast<long long>(std::ceil(double(experience) * tables.rankPercent / kHundred));

    bag::Changes changes;
    bool freedStones = false;
    std::vector<s2c::HeroHeartMethodRecord> freedMethods;
    std::vector<s2c::HeroSkyBookRecord> freedBooks;
    Database::Transaction tx(db);
    for (const auto& hero : retired) {
        freedStones = growth::freeCarriedStones(call, hero.gmid) || freedStones;
        for (auto& method : growth::freeWornMethods(call, hero.gmid)) freedMethods.push_back(std::move(method));
        for (auto& book : growth::freeWornBooks(call, hero.gmid)) freedBooks.push_back(std::move(book));
        for (const auto& piece : bag::wornPieces(call, hero.gmid)) {
            db.exec("UPDATE pieces SET wearer = 0 WHERE account = ? AND id = ?",
                    {call.session.account, piece.userid.value_or(0)});
            bag::notePiece(call, piece.userid.value_or(0), changes);
        }
        for (const char* table : {"heroes", "hero_skills", "hero_acupoints", "lineups"})
            db.exec(std::string("DELETE FROM ") + table + " WHERE account = ? AND gmid = ?",
                    {call.session.account, hero.gmid});
        guild_practice::clearPractice(call, hero.gmid);
    }
    for (const auto& soul : souls) bag::takeGoods(call, *soul.itemId, *soul.count, changes);
    auto gives = giveRefund(call, tx, tables, xiayi, experience, changes);
    for (const auto& refund : practised) givePractice(call, tx, refund, changes, gives);
    tx.commit();
    for (const auto& hero : retired) call.push(s2c::REMOVE_PARTNER{hero.gmid});
    if (freedStones) growth::pushStoneList(call);  // the stones the heroes carried are free again
    // So are their heart methods and sky books: their records, with no wearer, as the entry sends them.
    if (!freedMethods.empty()) call.push(s2c::ALL_HEART_METHOD_INFO{freedMethods});
    if (!freedBooks.empty()) {
        s2c::GET_BAG bag;
        bag.bibleInfo = freedBooks;
        call.push(bag);
    }
    tellRefund(call, changes, gives);
    call.push(s2c::ROLE_HERMIT_RESULT{0});
});

const bool rebirths = Handlers::add<c2s::ROLE_REBIRTH>([](Call& call, const c2s::ROLE_REBIRTH& request) {
    bag::ensureBag(call);
    auto& db = call.server.db();
    const Tables tables(call);
    const std::int64_t gmid = request.userid.value_or(0);
    const auto hero = heroes::findHero(db, call.session.account, gmid);
    if (!hero || gmid == call.session.account || inMainLineUp(call, gmid)) return call.refuse(errors::kBadRequest);
    const long long experience = tables.totalExp(*hero);
    if (hero->quality >= kHighQuality && !request.confirmed.value_or(false)) return call.refuse(kNeedsConfirmation);
    const auto role = tables.roles.find(hero->hero);
    const double xiayi = role == tables.roles.end() ? 0
                                                    : double(tables.xiayiOf(role->second.soul_card_id)) *
                                                          double(tables.starSouls(hero->hero, hero->star));
    const auto growth = growth::forgingAndPotentialRefund(call, gmid, hero->quality, tables.skillPercent);
    const auto training = trainingRefund(call, tables, *hero);
    const auto practice = guild_practice::practiceRefund(call, gmid, tables.practicePercent);
    const bool trained = training.coins > 0 || training.qi > 0 || training.breach > 0 || !growth.goods.empty() ||
                         growth.breach > 0 || guild_practice::hasPractice(call, gmid);
    if (experience == 0 && hero->star == 0 && !trained) return call.refuse(errors::kBadRequest);  // nothing to undo
    bag::Changes changes;
    Database::Transaction tx(db);
    db.exec("UPDATE heroes SET level = 1, exp = 0, star = 0, skill_star = 0 WHERE account = ? AND gmid = ?",
            {call.session.account, gmid});
    growth::clearForgingAndPotential(call, gmid);
    guild_practice::clearPractice(call, gmid);
    for (const char* table : {"hero_skills", "hero_acupoints"})
        db.exec(std::string("DELETE FROM ") + table + " WHERE account = ? AND gmid = ?", {call.session.account, gmid});
    auto gives =
        giveRefund(call, tx, tables, xiayi,
                   static_cast<long long>(std::ceil(double(experience) * tables.rankPercent / kHundred)), changes);
    for (const auto& [kind, amount] : {std::pair{kCoin, training.coins},
                                       {kGenuineQi, training.qi},
                                       {kVesselBreach, training.breach + growth.breach}})
        giveResource(call, tx, kind, amount, gives);
    auto goods = growth.goods;
    if (training.scrolls > 0) goods.insert(goods.begin(), {kSkillScroll, training.scrolls});
    for (const auto& [item, count] : goods) giveGoods(call, item, count, changes, gives);
    givePractice(call, tx, practice, changes, gives);
    tx.commit();
    tellRefund(call, changes, gives);
    growth::pushClearedGrowth(call, gmid);
    call.push(s2c::ROLE_REBIRTH_RESULT{gmid});
    // The reborn hero keeps its skills at their first level: the client's rebirth drops all but its first.
    if (const auto reborn = heroes::findHero(db, call.session.account, gmid))
        call.push(s2c::ROLE_SPELL_ENABLE_NOTIFY{gmid, heroes::skillsOf(call, *reborn)});
});

}  // namespace
}  // namespace nf::server::retirement
