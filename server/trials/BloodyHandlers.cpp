// The bloody battle on the stand-in: a run of 24 stages held by the cast of the player's server (each stage's
// line-up weighed against the runner: a fifth of his power at the first stage, rising evenly to the whole of it at
// the last), fought in order with a line-up of its own whose hit points carry
// over: the fight's end report sets them. Every fourth stage beaten opens a box of three rewards (one free pick, the
// rest for sycee); inspirations cost coin or sycee up to the VIP allowance of the day, and count all that day, through
// a reset too; resets are counted per day of UTC+8; the
// sweep runs at the first stage up to the best stage ever beaten. The server decides all of it.
#include "trials/Bloody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Server.h"
#include "assist/Assists.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "mercenaries/Employ.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/trials.h"
#include "tables/BloodyInspireConfigColumns.h"
#include "tables/RoleDataColumns.h"
#include "tasks/DailyDeeds.h"
#include "trials/Refusals.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"

namespace nf::server::trials {
namespace {

/// The bloody battle's fights; no rule of the fight keys on this type.
constexpr int kBloodyFight = 4;
constexpr int kStages = 24, kStagesPerBox = 4, kBoxes = 6, kChoices = 3, kCells = 9;
constexpr int kHeroLevel = 10, kResetsPerDay = 2;
constexpr int kInspireBenefit = 2050;
constexpr int kGetFree = 1, kGetBuy = 2;
constexpr std::int64_t kStageCoin = 800;
constexpr const char* kBloodyFightMark = "bloody.fight";

namespace bloodyRefuse = trials::refusals::bloody;

const char* const kBloodySchema[] = {
    "CREATE TABLE IF NOT EXISTS bloody_runs (account INTEGER PRIMARY KEY, beaten INTEGER NOT NULL, best INTEGER NOT "
    "NULL, coin INTEGER NOT NULL, sycee INTEGER NOT NULL, resets INTEGER NOT NULL, day INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS bloody_lineup (account INTEGER NOT NULL, hero INTEGER NOT NULL, cell INTEGER NOT "
    "NULL, hp REAL, PRIMARY KEY (account, hero))",
    "CREATE TABLE IF NOT EXISTS bloody_boxes (account INTEGER NOT NULL, box INTEGER NOT NULL, taken INTEGER NOT NULL, "
    "PRIMARY KEY (account, box))",
    "CREATE TABLE IF NOT EXISTS bloody_stars (account INTEGER NOT NULL, section INTEGER NOT NULL, star INTEGER NOT "
    "NULL, PRIMARY KEY (account, section))",
    "CREATE TABLE IF NOT EXISTS bloody_basis (account INTEGER PRIMARY KEY, level INTEGER NOT NULL, power INTEGER NOT "
    "NULL, heroes INTEGER NOT NULL)",
};

void ensureBloodySchema(Database& db) {
    for (const char* statement : kBloodySchema) db.exec(statement);
}

// --- the run ------------------------------------------------------------------------------------------------------

struct BloodyRun {
    int beaten = 0, best = 0, coin = 0, sycee = 0, resets = 0;
};

BloodyRun bloodyRunOf(Call& call) {
    auto& db = call.server.db();
    ensureBloodySchema(db);
    const std::int64_t today = serverDay(call.server.now());
    const auto rows = db.query("SELECT beaten, best, coin, sycee, resets, day FROM bloody_runs WHERE account = ?",
                               {call.session.account});
    if (rows.empty()) {
        db.exec(
            "INSERT INTO bloody_runs (account, beaten, best, coin, sycee, resets, day) VALUES (?, 0, 0, 0, 0, 0, ?)",
            {call.session.account, today});
        return {};
    }
    const auto& r = rows[0];
    BloodyRun run{int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), int(asInt(r[4]))};
    // Resets and inspirations are the day's: a new day renews both allowances, and the inspirations bought count
    // until then, through a reset too.
    if (asInt(r[5]) != today) {
        run.resets = run.coin = run.sycee = 0;
        db.exec("UPDATE bloody_runs SET resets = 0, coin = 0, sycee = 0, day = ? WHERE account = ?",
                {today, call.session.account});
    }
    return run;
}

void bloodySaveRun(Call& call, const BloodyRun& run) {
    call.server.db().exec(
        "UPDATE bloody_runs SET beaten = ?, best = ?, coin = ?, sycee = ?, resets = ? WHERE account = ?",
        {std::int64_t(run.beaten), std::int64_t(run.best), std::int64_t(run.coin), std::int64_t(run.sycee),
         std::int64_t(run.resets), call.session.account});
}

// --- the enemies --------------------------------------------------------------------------------------------------

struct EnemyHero {
    int cell = 0, hero = 0, level = 1, quality = 1;
    double maxHp = 0;
};

struct Enemy {
    int section = 0;
    std::int64_t playerId = 0;
    std::string name;
    int icon = 0, frame = 0, star = 1;
    std::int64_t power = 0;
    std::vector<EnemyHero> heroes;
    world::Lineup lineup;
};

/// What a run's enemies are weighed against: the runner's level, his main line-up's power and the heroes it fields,
/// as the run began. Taken afresh while the run stands at its first stage, so that what he gained before it counts,
/// and kept from its first win to its reset, so that his gains during the run leave its enemies as they were.
struct RunBasis {
    int level = 1;
    std::int64_t power = 0;
    int heroes = 1;
};

RunBasis runBasisOf(Call& call, const BloodyRun& run) {
    auto& db = call.server.db();
    if (run.beaten > 0) {
        const auto rows =
            db.query("SELECT level, power, heroes FROM bloody_basis WHERE account = ?", {call.session.account});
        if (!rows.empty()) return {int(asInt(rows[0][0])), asInt(rows[0][1]), int(asInt(rows[0][2]))};
    }
    const auto player = players::find(db, call.session.account);
    const RunBasis basis{player ? std::max(1, player->level) : 1, std::int64_t(fight::lineupPower(call)),
                         std::max(1, int(lineup::mainLineUp(call).size()))};
    db.exec("INSERT OR REPLACE INTO bloody_basis (account, level, power, heroes) VALUES (?, ?, ?, ?)",
            {call.session.account, std::int64_t(basis.level), basis.power, std::int64_t(basis.heroes)});
    return basis;
}

/// The share of the runner's power a stage's line-up weighs: a fifth at the first stage, the whole at the last.
double stageShare(int section) {
    constexpr double kFirst = 0.2, kLast = 1.0;
    return kFirst + (kLast - kFirst) * double(section - 1) / double(kStages - 1);
}

/// The fielded heroes built to weigh nearest the target, the runner's level their highest. Two ladders of builds, each
/// step weighing at least the one before: bare at a level from 1 up to it, then at it a star at a time, to one hero
/// after the other, up to each template's highest; and on such a build their own pieces put on one at a time (each
/// hero his next, at +0), then strengthened a level at a time up to it. The heroes climb the first ladder to the last
/// step below the target and the pieces make up the rest, or the next star does where it comes nearer: a star raises
/// every attribute a hero has, as his level does, while a piece gives only the force, defence and blood that carry a
/// fight, so that a line-up weighed mostly by its pieces outfights a bare one of its weight. Each ladder's step is
/// found by halves.
world::CastPlayer builtToWeigh(Server& server, const world::CastPlayer& fielded, int topLevel, std::int64_t target) {
    const auto& roles = server.rows().table<data::RoleDataColumns>();
    const auto highestStar = [&](const world::CastHero& h) {
        const auto role = roles.find(h.hero);
        return std::max(h.star, role != roles.end() ? role->second.max_star_level : 0);
    };
    const int heroes = int(fielded.lineUp.size());
    int pieces = 0, stars = 0;
    for (const auto& h : fielded.lineUp) {
        pieces = std::max(pieces, int(h.equipment.size()));
        stars = std::max(stars, highestStar(h));
    }
    const int starred = topLevel - 1, heroSteps = topLevel + heroes * stars, pieceSteps = pieces + topLevel + 1;
    const auto built = [&](int step, int worn) {
        world::CastPlayer p = fielded;
        for (std::size_t i = 0; i < p.lineUp.size(); ++i) {
            auto& h = p.lineUp[i];
            h.level = std::min(step + 1, topLevel);
            // At the top level, one star per step to each hero in turn.
            const int past = std::clamp(step - starred, 0, heroes * stars);
            h.star = std::min(past / heroes + (int(i) < past % heroes ? 1 : 0), highestStar(h));
            h.equipment.resize(std::min(h.equipment.size(), std::size_t(std::clamp(worn, 0, pieces))));
            h.equipLevel = std::clamp(worn - pieces, 0, topLevel);
        }
        return p;
    };
    const auto weight = [&](int step, int worn) {
        return world::weightOf(server, world::lineupOf(server, built(step, worn)));
    };
    // The first step of a ladder that reaches the target, or its last.
    const auto reaching = [&](int steps, const auto& weightAt) {
        int low = 0, high = steps - 1;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (weightAt(mid) >= target)
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    const int step = reaching(heroSteps, [&](int s) { return weight(s, 0); });
    const std::int64_t starWeight = weight(step, 0);
    if (starWeight >= target && step == 0) return built(0, 0);
    const int below = starWeight >= target ? step - 1 : step;
    int worn = reaching(pieceSteps, [&](int w) { return weight(below, w); });
    if (worn > 0 && target - weight(below, worn - 1) < weight(below, worn) - target) --worn;
    if (starWeight >= target && starWeight - target < std::llabs(weight(below, worn) - target)) return built(step, 0);
    return built(below, worn);
}

/// The stage's enemy: a cast player of the account's server (cycled), one more of his heroes every four stages.
/// Weighed, his heroes are built to weigh the stage's share of the runner's power (at most at the runner's level),
/// more of them standing where fewer would each weigh more than one of the runner's own on the average, but never more
/// than the runner fields: a blow is worth the square of its force over the defence it meets, so many light heroes
/// fight far below the few heavy ones they weigh as much as. He carries his line-up as it fights (his heroes' records,
/// which his fighters and his power both come from: the power is what those fighters weigh, by the count of the
/// player's own).
std::optional<Enemy> enemyOf(Call& call, int section, bool weighed = false) {
    const auto& cast = world::cast(call.server);
    auto players = cast.playersOf(world::serverOf(call.session.account));
    if (players.empty())
        for (const auto& p : cast.players()) players.push_back(&p);
    if (players.empty() || section < 1 || section > kStages) return std::nullopt;
    const auto& p = *players[std::size_t(section - 1) % players.size()];
    Enemy e{section, p.playerId, p.name, p.icon, p.frame, 1 + (section - 1) % 3, 0, {}, {}};
    std::size_t shown = std::min(p.lineUp.size(), std::size_t(1 + (section - 1) / kStagesPerBox));
    if (e.icon == 0 && !p.lineUp.empty()) e.icon = p.lineUp.front().hero;
    world::CastPlayer fielded = p;
    if (weighed) {
        const RunBasis basis = runBasisOf(call, bloodyRunOf(call));
        const auto target = std::int64_t(std::llround(double(basis.power) * stageShare(section)));
        const std::int64_t ownHero = std::max<std::int64_t>(1, basis.power / basis.heroes);
        const std::size_t most = std::min(p.lineUp.size(), std::size_t(basis.heroes));
        shown = std::min(shown, most);
        while (shown < most && target > ownHero * std::int64_t(shown)) ++shown;
        fielded.lineUp.resize(shown);
        fielded = builtToWeigh(call.server, fielded, basis.level, target);
        e.lineup = world::lineupOf(call.server, fielded);
        e.power = world::weightOf(call.server, e.lineup);
        for (const auto& f : world::fightersOf(call.server, e.lineup, true))
            e.heroes.push_back({f.posindex.value_or(kCells) - kCells, f.roleId.value_or(0), f.level.value_or(1),
                                std::clamp(1 + section / 6, 1, 5), f.maxhp.value_or(0)});
    }
    // A stage once beaten shows the best stars it was won with.
    if (const auto best = call.server.db().scalar("SELECT star FROM bloody_stars WHERE account = ? AND section = ?",
                                                  {call.session.account, std::int64_t(section)}))
        e.star = int(*best);
    return e;
}

s2c::BloodyEnemySummary summaryOf(const Enemy& e) { return {e.section, e.name, e.icon, e.star}; }

std::vector<s2c::BloodyEnemySummary> allEnemies(Call& call) {
    std::vector<s2c::BloodyEnemySummary> out;
    for (int s = 1; s <= kStages; ++s)
        if (const auto e = enemyOf(call, s)) out.push_back(summaryOf(*e));
    return out;
}

// --- the line-up --------------------------------------------------------------------------------------------------

/// A fighter of the line-up: an own hero of level 10 or more, or the hero hired for the mode, with what he fights as.
struct Fighter {
    std::int64_t id = 0;
    int hero = 0, level = 1;
    int cell = -1;
    double maxHp = 0, hp = 0;
    std::optional<s2c::FightRoleRecord> fighter;
};

/// Each fighter as he fights, which sets his full hit points: the placed own heroes weighed as the client's bloody
/// line-up counts them (their gear and growth, the account's and the line-up's bonuses, its assists and the bonds
/// its cells complete, the hired hero's template among them), the benched ones each on his own, the hired hero as
/// his offer weighs him.
void weighFighters(Call& call, std::vector<Fighter>& fighters, std::int64_t hiredId) {
    const auto& content = call.server.config().content;
    fight::Placement placement{
        std::vector<std::int64_t>(kCells, 0), assist::assistHeroes(call, employ::kBloodyType), {}};
    for (const auto& f : fighters) {
        if (f.cell < 0 || f.cell >= kCells) continue;
        placement.cells[std::size_t(f.cell)] = f.id;
        if (f.id == hiredId) placement.hired[f.cell + 1] = f.hero;
    }
    std::map<std::int64_t, fight::WeighedMember> weighed;
    for (auto& m : fight::weighedLineup(call, employ::kBloodyType, placement))
        weighed.emplace(m.record.userid.value_or(0), std::move(m));
    const auto benched = [&](std::int64_t id) {
        for (const auto& f : fighters)
            if (f.id == id) return f.id != hiredId && !weighed.contains(id);
        return false;
    };
    for (auto& m : fight::weighedEachOnHisOwn(call, benched))
        weighed.emplace(m.record.userid.value_or(0), std::move(m));
    for (auto& f : fighters) {
        const int slot = std::max(0, f.cell);
        if (f.id == hiredId) {
            f.fighter = employ::hiredFighter(call, employ::kBloodyType, slot);
        } else if (const auto it = weighed.find(f.id); it != weighed.end()) {
            const fight::WeighedMember& m = it->second;
            f.fighter = fight::hero(content, m.record, slot, m.strength, m.leadingSpells);
        }
        f.maxHp = f.fighter ? f.fighter->maxhp.value_or(0) : 0;
    }
}

std::vector<Fighter> fightersOf(Call& call) {
    auto& db = call.server.db();
    ensureBloodySchema(db);
    std::map<std::int64_t, std::pair<int, std::optional<double>>> stored;
    for (const auto& row :
         db.query("SELECT hero, cell, hp FROM bloody_lineup WHERE account = ?", {call.session.account}))
        stored[asInt(row[0])] = {int(asInt(row[1])), std::holds_alternative<std::nullptr_t>(row[2])
                                                         ? std::nullopt
                                                         : std::optional(asReal(row[2]))};
    const bool seeded = !stored.empty();
    std::vector<Fighter> out;
    const auto add = [&](std::int64_t id, int hero, int level) {
        Fighter fighter{id, hero, level, -1, 0, 0, std::nullopt};
        if (const auto it = stored.find(id); it != stored.end()) fighter.cell = it->second.first;
        out.push_back(fighter);
    };
    for (const auto& r : heroes::heroList(call))
        if (r.level.value_or(0) >= kHeroLevel) add(r.userid.value_or(0), r.id.value_or(0), r.level.value_or(1));
    const auto hired = employ::hiredHero(call, employ::kBloodyType);
    if (hired) add(hired->instanceId, hired->hero, hired->level);
    if (!seeded) {
        // The first look: the main line-up's heroes who may join stand on their cells.
        int placed = 0;
        const int places = lineup::mainCapacity(call);
        for (const auto& [position, gmid] : lineup::mainLineUp(call))
            for (auto& f : out)
                if (f.id == gmid && placed < places) {
                    f.cell = position - 1;
                    ++placed;
                }
    }
    weighFighters(call, out, hired ? hired->instanceId : 0);
    for (auto& f : out) {
        f.hp = f.maxHp;
        if (const auto it = stored.find(f.id); it != stored.end() && it->second.second)
            f.hp = std::min(*it->second.second, f.maxHp);
    }
    return out;
}

void saveFighters(Call& call, const std::vector<Fighter>& fighters) {
    auto& db = call.server.db();
    db.exec("DELETE FROM bloody_lineup WHERE account = ?", {call.session.account});
    // A hero at his full hit points is kept as full, so that he stays so when his gear or growth raises them.
    for (const auto& f : fighters)
        db.exec(
            "INSERT INTO bloody_lineup (account, hero, cell, hp) VALUES (?, ?, ?, ?)",
            {call.session.account, f.id, std::int64_t(f.cell), f.hp >= f.maxHp ? SqlValue(nullptr) : SqlValue(f.hp)});
}

Fighter* fighterById(std::vector<Fighter>& fighters, std::int64_t id) {
    for (auto& f : fighters)
        if (f.id == id) return &f;
    return nullptr;
}

Fighter* fighterAt(std::vector<Fighter>& fighters, int cell) {
    for (auto& f : fighters)
        if (f.cell == cell) return &f;
    return nullptr;
}

s2c::BLOODY_WAR_MATIX_CONF confOf(Call& call, const std::vector<Fighter>& fighters) {
    // The grid holds as many as the main line-up, as the client counts it.
    s2c::BLOODY_WAR_MATIX_CONF conf{lineup::mainCapacity(call), std::vector<s2c::BloodyStation>{}};
    for (const auto& f : fighters)
        conf.stations->push_back({f.id, f.cell, std::int64_t(std::llround(f.maxHp)), std::int64_t(std::llround(f.hp))});
    return conf;
}

// --- boxes and inspiration ----------------------------------------------------------------------------------------

int takenOf(Call& call, int box) {
    return int(call.server.db()
                   .scalar("SELECT taken FROM bloody_boxes WHERE account = ? AND box = ?",
                           {call.session.account, std::int64_t(box)})
                   .value_or(0));
}

/// Choice c of box k: coin, sycee or genuine qi, growing with the box; each with a price of its own.
s2c::BloodyBoxChoice choiceOf(int box, int choice, int taken) {
    static constexpr int kKinds[kChoices] = {players::kCoin, players::kSycee, players::kGenuineQi};
    static constexpr std::int64_t kAmounts[kChoices] = {6000, 40, 300};
    s2c::BloodyBoxChoice c;
    c.index = choice;
    c.rewardId = box * 10 + choice;
    c.type = kKinds[choice - 1];
    c.itemId = 0;
    c.number = kAmounts[choice - 1] * box;
    c.needResType = players::kSycee;
    c.needResNum = 20 * box;
    c.bIsget = (taken >> (choice - 1) & 1) != 0;
    return c;
}

s2c::BloodyBox bloodyBoxOf(Call& call, int box) {
    const int taken = takenOf(call, box);
    s2c::BloodyBox b{box, 0, players::kSycee, 0, std::vector<s2c::BloodyBoxChoice>{}};
    int rest = 0;
    for (int c = 1; c <= kChoices; ++c) {
        b.BloodyBoxList->push_back(choiceOf(box, c, taken));
        if (!b.BloodyBoxList->back().bIsget.value_or(false)) rest += b.BloodyBoxList->back().needResNum.value_or(0);
    }
    // The rest together costs a fifth less than one by one.
    b.needResNum = rest * 4 / 5;
    return b;
}

std::vector<s2c::BloodyBox> boxesOf(Call& call) {
    std::vector<s2c::BloodyBox> out;
    for (int k = 1; k <= kBoxes; ++k) out.push_back(bloodyBoxOf(call, k));
    return out;
}

const std::vector<data::BloodyInspireConfigColumns>& inspireRows(Server& server, int kind) {
    // By the resource each row is bought with, in id order.
    const auto& byKind = server.rows().made([](const std::filesystem::path& content) {
        std::map<int, std::vector<data::BloodyInspireConfigColumns>> out;
        for (const auto& row : readRows<data::BloodyInspireConfigColumns>(content))
            out[row.need_res_type].push_back(row);
        for (auto& [k, rows] : out)
            std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.id < b.id; });
        return out;
    });
    static const std::vector<data::BloodyInspireConfigColumns> none;
    const auto found = byKind.find(kind);
    return found == byKind.end() ? none : found->second;
}

/// The bonus in percent the inspirations bought give: each row counts once that many of its kind were bought.
double inspireBonus(Call& call, const BloodyRun& run) {
    double total = 0;
    for (const auto& [kind, bought] : {std::pair{players::kCoin, run.coin}, std::pair{players::kSycee, run.sycee}})
        for (const auto& row : inspireRows(call.server, kind))
            if (row.inspire_count <= bought) total += row.add_attribute_percent;
    return total;
}

/// Raises a fighter's blows and guard (force, defence, magic, agility) by the bonus; his hit points are the run's.
void raiseByInspiration(s2c::FightRoleRecord& fighter, double percent) {
    constexpr int kFirstRaised = 2, kLastRaised = 5;
    if (percent <= 0 || !fighter.attr) return;
    for (auto& a : *fighter.attr)
        if (a.id && *a.id >= kFirstRaised && *a.id <= kLastRaised && a.value)
            a.value = float(std::floor(double(*a.value) * (1 + percent / 100)));
}

int vipOf(Call& call) {
    const auto p = players::find(call.server.db(), call.session.account);
    return p ? p->vipLevel : 0;
}

s2c::BLOODY_ENEMY_DETAIL detailOf(Call& call, const BloodyRun& run) {
    return {run.beaten,
            run.coin,
            run.sycee,
            vipBenefit(call.server, kInspireBenefit, vipOf(call)),
            kResetsPerDay - run.resets,
            allEnemies(call),
            boxesOf(call)};
}

std::vector<s2c::BloodyEnemySummary> nextEnemy(Call& call, int beaten) {
    std::vector<s2c::BloodyEnemySummary> out;
    if (const auto e = enemyOf(call, beaten + 1)) out.push_back(summaryOf(*e));
    return out;
}

// --- handlers -----------------------------------------------------------------------------------------------------

const bool detail = Handlers::add<c2s::QUERY_BLOODY_DETAIL>([](Call& call, const c2s::QUERY_BLOODY_DETAIL&) {
    const BloodyRun run = bloodyRunOf(call);
    call.push(detailOf(call, run));
});

const bool bloodyInfo = Handlers::add<c2s::QUERY_BLOODY_INFO>([](Call& call, const c2s::QUERY_BLOODY_INFO&) {
    bloodyRunOf(call);
    const auto fighters = fightersOf(call);
    saveFighters(call, fighters);
    call.push(confOf(call, fighters));
});

const bool enemyInfo =
    Handlers::add<c2s::QUERY_BLOODY_ENEMY_INFO>([](Call& call, const c2s::QUERY_BLOODY_ENEMY_INFO& r) {
        const BloodyRun run = bloodyRunOf(call);
        const int section = r.section.value_or(0);
        const auto e = section <= run.beaten + 1 ? enemyOf(call, section, true) : std::nullopt;
        if (!e) return call.refuse(errors::kBadRequest);
        s2c::BloodyEnemyDetail d{
            e->section, e->name, e->power, e->icon, e->frame, e->playerId, std::vector<s2c::BloodyEnemyRole>{}};
        for (const auto& h : e->heroes) {
            const auto hp = std::int64_t(std::llround(h.maxHp));
            d.roles->push_back({h.cell, h.hero, h.level, hp, hp, h.quality, 0});
        }
        call.push(s2c::BLOODY_ENEMY_INFO_LIST{std::vector{d}});
    });

/// Answers a line-up change: the whole line-up is saved and the change told as the client applies it.
void answerChange(Call& call, std::vector<Fighter>& fighters, int fromPos, int toPos, std::int64_t id) {
    saveFighters(call, fighters);
    call.push(s2c::BLOODY_WAR_MATIX_CONF_RESULT{fromPos, toPos, id});
}

const bool toBattle = Handlers::add<c2s::BLOODY_TO_BATTLE>([](Call& call, const c2s::BLOODY_TO_BATTLE& r) {
    if (!r.list || r.list->size() != 1) return call.refuse(errors::kBadRequest);
    const std::int64_t id = r.list->front().roleId.value_or(0);
    const int cell = r.list->front().index.value_or(-1);
    if (cell < 0 || cell >= kCells) return call.refuse(errors::kBadRequest);
    auto fighters = fightersOf(call);
    Fighter* f = fighterById(fighters, id);
    if (!f) {
        const auto own = heroes::findHero(call.server.db(), call.session.account, id);
        return call.refuse(own ? bloodyRefuse::kHeroTooLow : errors::kBadRequest);
    }
    Fighter* standing = fighterAt(fighters, cell);
    if (f->cell >= 0) {
        // Already on the grid: a move, or a swap with whoever stands there.
        const int from = f->cell;
        if (standing && standing != f) standing->cell = from;
        f->cell = cell;
        return answerChange(call, fighters, from + 1, cell + 1, id);
    }
    const int placed = int(std::count_if(fighters.begin(), fighters.end(), [](auto& x) { return x.cell >= 0; }));
    if (!standing && placed >= lineup::mainCapacity(call)) return call.refuse(errors::kBadRequest);
    if (standing) standing->cell = -1;
    f->cell = cell;
    answerChange(call, fighters, 0, cell + 1, id);
});

const bool offBattle = Handlers::add<c2s::BLOODY_OFF_BATTLE>([](Call& call, const c2s::BLOODY_OFF_BATTLE& r) {
    auto fighters = fightersOf(call);
    Fighter* f = fighterById(fighters, r.roleId.value_or(0));
    if (!f || f->cell < 0) return call.refuse(errors::kBadRequest);
    const int placed = int(std::count_if(fighters.begin(), fighters.end(), [](auto& x) { return x.cell >= 0; }));
    if (placed <= 1) return call.refuse(bloodyRefuse::kLastHero);
    const int from = f->cell;
    f->cell = -1;
    answerChange(call, fighters, from + 1, 0, f->id);
});

const bool changeStation =
    Handlers::add<c2s::BLOODY_CHANGE_STATION>([](Call& call, const c2s::BLOODY_CHANGE_STATION& r) {
        const int from = r.fromPos.value_or(-1), to = r.toPos.value_or(-1);
        if (from < 0 || from >= kCells || to < 0 || to >= kCells) return call.refuse(errors::kBadRequest);
        auto fighters = fightersOf(call);
        Fighter* f = fighterAt(fighters, from);
        if (!f) return call.refuse(errors::kBadRequest);
        if (Fighter* standing = fighterAt(fighters, to); standing && standing != f) standing->cell = from;
        f->cell = to;
        answerChange(call, fighters, from + 1, to + 1, f->id);
    });

const bool bloodyChallenge =
    Handlers::add<c2s::CHALLENGE_BLOODY_ENEMY>([](Call& call, const c2s::CHALLENGE_BLOODY_ENEMY& r) {
        const BloodyRun run = bloodyRunOf(call);
        const int section = r.section.value_or(0);
        if (section != run.beaten + 1 || section > kStages) return call.refuse(errors::kBadRequest);
        const auto enemy = enemyOf(call, section, true);
        if (!enemy) return call.refuse(errors::kBadRequest);
        const double bonus = inspireBonus(call, run);
        std::vector<s2c::FightRoleRecord> own;
        for (auto& f : fightersOf(call)) {
            if (f.cell < 0 || f.hp <= 0 || !f.fighter) continue;
            fight::setBlood(*f.fighter, f.hp);
            raiseByInspiration(*f.fighter, bonus);
            own.push_back(std::move(*f.fighter));
        }
        if (own.empty()) return call.refuse(errors::kBadRequest);
        auto enemies = world::fightersOf(call.server, enemy->lineup, true);
        call.session.marks[kBloodyFightMark] = section;
        fight::beginFight(call, kBloodyFight, std::move(own), std::move(enemies));
    });

/// The fight's end: each placed hero takes the hit points the report left him (one it left out fell); a win moves
/// the run on, pays the stage's coins and opens the stage's box.
const bool bloodyReport = fight::setReportHook(
    kBloodyFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool win, s2c::FIGHT_RESULT& result) {
        const auto marked = fight::takeMark(call, kBloodyFightMark);
        if (!marked) return;
        const int section = int(*marked);
        BloodyRun run = bloodyRunOf(call);
        if (section != run.beaten + 1) return;
        auto fighters = fightersOf(call);
        int standing = 0;
        for (const auto& f : fighters)
            if (f.cell >= 0 && f.hp > 0) ++standing;
        std::map<int, double> left;
        for (const auto& s : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{}))
            if (s.posindex && *s.posindex >= 0 && *s.posindex < kCells)
                left[*s.posindex] = std::max(0.0, double(s.currHp.value_or(0)));
        for (auto& f : fighters)
            if (f.cell >= 0 && f.hp > 0) f.hp = left.contains(f.cell) ? std::min(left[f.cell], f.maxHp) : 0;
        for (const auto& f : fighters)
            if (f.cell >= 0 && f.hp > 0) --standing;
        Database::Transaction tx(call.server.db());
        saveFighters(call, fighters);
        tasks::noteDeed(call, tasks::Deed::BloodyFought);
        if (win) {
            // The stars count the heroes who fell in this fight, as the campaign's do; the map keeps the best.
            const int stars = fight::starsByFallen(standing);
            result.result = stars;
            call.server.db().exec(
                "INSERT INTO bloody_stars (account, section, star) VALUES (?, ?, ?) ON CONFLICT (account, section) "
                "DO UPDATE SET star = max(star, excluded.star)",
                {call.session.account, std::int64_t(section), std::int64_t(stars)});
            run.beaten = section;
            run.best = std::max(run.best, section);
            bloodySaveRun(call, run);
            call.grant(tx, players::kCoin, kStageCoin * section);
            fight::listTakings(result, {s2c::DropItem{players::kCoin, 0, kStageCoin * section}});
        }
        tx.commit();
        if (!win) return;
        players::pushResources(call, {players::kCoin});
        // The beaten stage's summary comes along, so that the map shows the stars it was won with.
        auto summaries = nextEnemy(call, run.beaten);
        if (const auto beaten = enemyOf(call, section)) summaries.insert(summaries.begin(), summaryOf(*beaten));
        call.push(s2c::BLOODY_CURR_SECTION_UPDATE{std::move(summaries), run.beaten});
    });

const bool bloodyBox = Handlers::add<c2s::GET_BLOODY_BOX>([](Call& call, const c2s::GET_BLOODY_BOX& r) {
    const BloodyRun run = bloodyRunOf(call);
    const int k = r.boxIndex.value_or(0), choice = r.choice.value_or(-1), getType = r.getType.value_or(0);
    if (k < 1 || k > kBoxes || choice < 0 || choice > kChoices) return call.refuse(errors::kBadRequest);
    if (run.beaten < kStagesPerBox * k) return call.refuse(errors::kBadRequest);
    int taken = takenOf(call, k);
    const auto before = bloodyBoxOf(call, k);
    std::vector<int> picks;
    std::int64_t price = 0;
    if (getType == kGetFree) {
        if (taken != 0 || choice == 0) return call.refuse(errors::kBadRequest);
        picks = {choice};
    } else if (getType == kGetBuy) {
        if (taken == 0) return call.refuse(errors::kBadRequest);
        if (choice == 0) {
            for (int c = 1; c <= kChoices; ++c)
                if ((taken >> (c - 1) & 1) == 0) picks.push_back(c);
            price = before.needResNum.value_or(0);
        } else {
            if ((taken >> (choice - 1) & 1) != 0) return call.refuse(errors::kBadRequest);
            picks = {choice};
            price = (*before.BloodyBoxList)[std::size_t(choice - 1)].needResNum.value_or(0);
        }
        if (picks.empty()) return call.refuse(errors::kBadRequest);
    } else {
        return call.refuse(errors::kBadRequest);
    }
    auto& db = call.server.db();
    Database::Transaction tx(db);
    if (price > 0 && !call.pay(tx, players::kSycee, price)) return;
    std::vector<s2c::DropItem> got;
    for (const int c : picks) {
        const auto& ch = (*before.BloodyBoxList)[std::size_t(c - 1)];
        call.grant(tx, ch.type.value_or(0), ch.number.value_or(0));
        got.push_back({ch.type.value_or(0), 0, ch.number.value_or(0)});
        taken |= 1 << (c - 1);
    }
    db.exec("INSERT OR REPLACE INTO bloody_boxes (account, box, taken) VALUES (?, ?, ?)",
            {call.session.account, std::int64_t(k), std::int64_t(taken)});
    tx.commit();
    players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
    call.push(s2c::GET_BLOODY_BOX_RESULT{std::vector{bloodyBoxOf(call, k)}, choice, getType});
});

const bool inspire = Handlers::add<c2s::BLOODY_INSPIRE>([](Call& call, const c2s::BLOODY_INSPIRE& r) {
    BloodyRun run = bloodyRunOf(call);
    const int kind = r.resType.value_or(0);
    if (kind != players::kCoin && kind != players::kSycee) return call.refuse(errors::kBadRequest);
    if (run.coin + run.sycee >= vipBenefit(call.server, kInspireBenefit, vipOf(call)))
        return call.refuse(errors::kBadRequest);
    const auto& rows = inspireRows(call.server, kind);
    if (rows.empty()) return call.refuse(errors::kBadRequest);
    int& bought = kind == players::kCoin ? run.coin : run.sycee;
    const auto& row = rows[std::size_t(std::min(bought, int(rows.size()) - 1))];
    Database::Transaction tx(call.server.db());
    if (!call.pay(tx, kind, row.need_res_num)) return;
    ++bought;
    bloodySaveRun(call, run);
    tx.commit();
    players::pushResources(call, {kind});
    call.push(s2c::BLOODY_INSPIRE_RESULT{run.coin, run.sycee});
});

const bool reset = Handlers::add<c2s::RESET_BLOODY_REQUEST>([](Call& call, const c2s::RESET_BLOODY_REQUEST&) {
    BloodyRun run = bloodyRunOf(call);
    if (run.resets >= kResetsPerDay) return call.refuse(errors::kNotEnough);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    run.beaten = 0;
    ++run.resets;
    bloodySaveRun(call, run);
    db.exec("UPDATE bloody_lineup SET hp = NULL WHERE account = ?", {call.session.account});
    db.exec("DELETE FROM bloody_boxes WHERE account = ?", {call.session.account});
    tx.commit();
    // The renewed run stands at its first stage with its boxes closed before the success is told: the map, which
    // redraws its pages on the success at the page of the current stage, turns to the first page rather than staying
    // on the one the run left, and draws no box of the run before open. Its enemies come after, with their list.
    call.push(s2c::BLOODY_WILL_RESET_NOTIFY{});
    auto begun = detailOf(call, run);
    begun.allEnemys.reset();
    call.push(begun);
    call.push(s2c::BLOODY_RESET_SUCCESS{kResetsPerDay - run.resets});
    call.push(s2c::BLOODY_ENEMY_SIMPLE_INFO_LIST{allEnemies(call), nextEnemy(call, 0), 0});
});

const bool bloodySweep = Handlers::add<c2s::BLOODY_SWEEP_REQUEST>([](Call& call, const c2s::BLOODY_SWEEP_REQUEST&) {
    BloodyRun run = bloodyRunOf(call);
    if (run.beaten != 0 || run.best == 0) return call.refuse(bloodyRefuse::kNotPassed);
    const auto player = players::find(call.server.db(), call.session.account);
    const int level = player ? player->level : 1;
    Database::Transaction tx(call.server.db());
    s2c::BLOODY_SWEEP_RESULT result{std::vector<s2c::BloodySweepEntry>{}};
    for (int s = 1; s <= run.best; ++s) {
        const std::int64_t coin = kStageCoin * s;
        call.grant(tx, players::kCoin, coin);
        result.result->push_back({level, int(coin), 0, level, std::vector<s2c::DropItem>{}, s});
    }
    run.beaten = run.best;
    bloodySaveRun(call, run);
    tasks::noteDeed(call, tasks::Deed::BloodyFought, run.best);
    tx.commit();
    players::pushResources(call, {players::kCoin});
    call.push(result);
    call.push(s2c::BLOODY_CURR_SECTION_UPDATE{nextEnemy(call, run.beaten), run.beaten});
});

}  // namespace

void setBloodyRun(Server& server, std::int64_t account, int beaten) {
    auto& db = server.db();
    ensureBloodySchema(db);
    db.exec(
        "INSERT OR IGNORE INTO bloody_runs (account, beaten, best, coin, sycee, resets, day) "
        "VALUES (?, 0, 0, 0, 0, 0, ?)",
        {account, serverDay(server.now())});
    db.exec("UPDATE bloody_runs SET beaten = ?, best = MAX(best, ?) WHERE account = ?",
            {std::int64_t(beaten), std::int64_t(beaten), account});
}

std::optional<world::Lineup> bloodyEnemyLineup(Server& server, std::int64_t account, int section) {
    const auto session = Session::detached(server, account);
    Call call(server, *session, 0);
    const auto e = enemyOf(call, section, true);
    return e ? std::optional(e->lineup) : std::nullopt;
}

}  // namespace nf::server::trials
