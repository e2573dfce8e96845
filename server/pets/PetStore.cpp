// The battle pets of the stand-in's accounts in SQLite, the tables that price their growth, and the refund of a
// release, reckoned as the client reckons it so that its preview shows what the account gets.
#include "pets/PetStore.h"

#include <algorithm>
#include <cmath>

#include "common/ContentRows.h"
#include "game/data/StringUtil.h"
#include "growth/SkyBookStore.h"

namespace nf::server::pets {

namespace {

/// Pet instance ids: the account id times this, plus a running number.
constexpr std::int64_t kInstanceBlock = 100000;
// The refund's map is keyed by (kind, item id). Coins carry no item, so their key is {3, 0}.
constexpr int kCoin = 3;
// Return shares are percentages, so this fallback gives back a step's whole price when the
// constant is missing.
constexpr double kFullReturn = 100;

// savePet inserts without naming columns, so its values must follow this order. The primary key is
// also the conflict target that turns a second save into an update.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS pets (account INTEGER NOT NULL, id INTEGER NOT NULL, template INTEGER NOT NULL, "
    "quality INTEGER NOT NULL, star INTEGER NOT NULL, trainer INTEGER NOT NULL, lineups TEXT NOT NULL, holes TEXT "
    "NOT NULL, PRIMARY KEY (account, id))";

// Run before a read or write instead of once at startup. IF NOT EXISTS makes repeated calls
// harmless to stored rows.
void ensureTable(Call& call) { call.server.db().exec(kSchema); }

// Line-up types 1 and 3 become "1,3". A pet serving nowhere gives the empty text, which satisfies
// NOT NULL.
std::string lineupText(const std::vector<int>& lineups) {
    std::string out;
    for (const int type : lineups) out += (out.empty() ? "" : ",") + std::to_string(type);
    return out;
}

/// Holes as "level_quality" by hole, cut by ",".
std::string holesText(const std::array<Hole, kHoles>& holes) {
    // petOf reads the two numbers back in this same order, so both must change together. A new pet
    // is stored as "0_0,0_0,0_0,0_0,0_0".
    std::string out;
    for (const Hole& h : holes)
        out += (out.empty() ? "" : ",") + std::to_string(h.level) + "_" + std::to_string(h.quality);
    return out;
}

// Indexes follow kPetColumns, which leaves out the account, so r[0] is the pet's id.
Pet petOf(const SqlRow& r) {
    Pet p;
    p.id = asInt(r[0]);
    p.templateId = int(asInt(r[1]));
    p.quality = int(asInt(r[2]));
    p.star = int(asInt(r[3]));
    p.trainer = asInt(r[4]);
    for (const auto& piece : data::stringToTable(asText(r[5]), ","))
        p.lineups.push_back(int(data::toNumber(piece).value_or(0)));
    const auto holes = data::splitAll(asText(r[6]), ",");
    // Bounded on both sides: stored holes beyond the array are dropped, and holes the text lacks
    // keep level 0 and quality 0.
    for (std::size_t i = 0; i < holes.size() && i < p.holes.size(); ++i) {
        const auto parts = data::splitAll(holes[i], "_");
        p.holes[i].level = int(data::toNumber(parts[0]).value_or(0));
        // A piece without "_" is taken as a level alone.
        p.holes[i].quality = parts.size() > 1 ? int(data::toNumber(parts[1]).value_or(0)) : 0;
    }
    return p;
}

// The order is what petOf reads by index. Callers append their own WHERE clause.
constexpr const char* kPetColumns = "SELECT id, template, quality, star, trainer, lineups, holes FROM pets";

}  // namespace

// Null for a combination the table lacks, which releaseRefund uses to skip that step. The pointer
// leads into the map, so it is valid only while these tables live.
const data::BattlePetQualityDataColumns* Tables::step(int quality, int templateId, int star) const {
    const auto it = steps.find({quality, templateId, star});
    return it == steps.end() ? nullptr : &it->second;
}

double Tables::constant(const std::string& key, double fallback) const {
    const auto it = constants.find(key);
    if (it == constants.end() || it->second.value.empty()) return fallback;
    // Text that is not a number also yields the fallback.
    return data::toNumber(it->second.value).value_or(fallback);
}

const Tables& tables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        Tables t;
        t.pets = readTable<data::BattlePetDataColumns>(content);
        // emplace keeps the first row when two share (quality, template, star).
        for (auto& row : readRows<data::BattlePetQualityDataColumns>(content))
            t.steps.emplace(std::tuple{row.quality_id, row.pet_id, row.star}, row);
        for (auto& row : readRows<data::BattlePetTrainingDataColumns>(content))
            t.training.emplace(std::pair{row.acupoint, row.level}, row);
        t.constants = readTable<data::ConstantDataColumns>(content);
        return t;
    });
}

std::optional<Pet> findPet(Call& call, std::int64_t id) {
    ensureTable(call);
    // The account is part of the condition, so an id belonging to another account finds nothing.
    const auto rows =
        call.server.db().query(std::string(kPetColumns) + " WHERE account = ? AND id = ?", {call.session.account, id});
    if (rows.empty()) return std::nullopt;
    return petOf(rows.front());
}

std::vector<Pet> allPets(Call& call) {
    ensureTable(call);
    std::vector<Pet> pets;
    // addPet gives a new pet an id above all the account holds, so id order is also the order of
    // arrival.
    for (const auto& r :
         call.server.db().query(std::string(kPetColumns) + " WHERE account = ? ORDER BY id", {call.session.account}))
        pets.push_back(petOf(r));
    return pets;
}

// Writes the whole pet, inserting or overwriting. Change a pet that was read from the store, or
// the untouched fields are overwritten with defaults.
void savePet(Call& call, const Pet& p) {
    ensureTable(call);
    call.server.db().exec(
        "INSERT INTO pets VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, id) DO UPDATE SET template = "
        "excluded.template, quality = excluded.quality, star = excluded.star, trainer = excluded.trainer, lineups = "
        "excluded.lineups, holes = excluded.holes",
        {call.session.account, p.id, std::int64_t{p.templateId}, std::int64_t{p.quality}, std::int64_t{p.star},
         p.trainer, lineupText(p.lineups), holesText(p.holes)});
}

void deletePet(Call& call, std::int64_t id) {
    call.server.db().exec("DELETE FROM pets WHERE account = ? AND id = ?", {call.session.account, id});
}

Pet addPet(Call& call, int templateId, int quality, int star) {
    ensureTable(call);
    const std::int64_t account = call.session.account;
    const std::int64_t last =
        call.server.db().scalar("SELECT MAX(id) FROM pets WHERE account = ?", {account}).value_or(0);
    Pet p;
    // Account 7 starts at 7 * 100000 + 1 = 700001; once 700004 is its highest id, the next is
    // 700005. The block keeps the ids of different accounts apart.
    p.id = std::max(last + 1, account * kInstanceBlock + 1);
    p.templateId = templateId;
    p.quality = quality;
    p.star = star;
    savePet(call, p);
    return p;
}

s2c::BattlePetRecord recordOf(const Pet& p) {
    s2c::BattlePetRecord r;
    r.instanceId = p.id;
    r.templateId = p.templateId;
    r.quality = p.quality;
    r.star = p.star;
    r.trainerId = p.trainer;
    r.formationType = p.lineups;
    std::vector<s2c::BattlePetHole> holes;
    // Holes are numbered from 1 here, and quality comes before level, the reverse of the stored
    // text.
    for (int i = 0; i < kHoles; ++i)
        holes.push_back({i + 1, p.holes[std::size_t(i)].quality, p.holes[std::size_t(i)].level});
    r.holeAttResponse = holes;
    return r;
}

// With hole 1 at level 4 and quality 1 and the rest untouched, the text begins "1_4_1|2_0_0".
std::string holeText(const Pet& p) {
    std::string out;
    for (int i = 0; i < kHoles; ++i) {
        const Hole& h = p.holes[std::size_t(i)];
        out += (i == 0 ? "" : "|") + std::to_string(i + 1) + "_" + std::to_string(h.level) + "_" +
               std::to_string(h.quality);
    }
    return out;
}

std::vector<data::DropRecord> releaseRefund(const Tables& t, const Pet& p) {
    const double qualityShare = t.constant("BattlePet.Free.qualityReturn", kFullReturn);
    const double starShare = t.constant("BattlePet.Free.starReturn", kFullReturn);
    // Prices of the same goods from different steps add up under one key, and the map's order
    // fixes the order of the answer.
    std::map<std::pair<int, int>, long long> sums;
    // Rounds down for each price before summing: two prices of 15 at 50 percent give 7 + 7 = 14,
    // not 15. Rounding the total instead would change the refund.
    const auto add = [&sums](const std::string& text, double share) {
        for (const auto& cost : growth::costsOf(text, "|"))
            sums[{*cost.type, cost.itemId.value_or(0)}] +=
                static_cast<long long>(std::floor(double(*cost.number) * share / 100));
    };
    // Qualities already passed count all six star rows, 0 to 5; the present one only those below
    // the pet's star. Quality 2 at star 3 adds 6 + 3 = 9 rows.
    for (int q = 1; q <= p.quality; ++q)
        for (int s = 0; s < (q < p.quality ? kMaxStar + 1 : p.star); ++s)
            if (const auto* row = t.step(q, p.templateId, s)) add(row->star_consumes, starShare);
    // Starts at 2 because quality 1 is where a pet begins. Quality 3 adds the prices in the star 0
    // rows of qualities 2 and 3.
    for (int q = 2; q <= p.quality; ++q)
        if (const auto* row = t.step(q, p.templateId, 0)) add(row->quality_consumes, qualityShare);
    // Shares the key of any coin prices above, so the client gets one coin entry.
    if (const double coins = t.constant("BattlePet.Free.MoneyReturn", 0); coins > 0)
        sums[{kCoin, 0}] += static_cast<long long>(coins);
    std::vector<data::DropRecord> out;
    // Sums can be zero after rounding, such as 1 at 50 percent, and are left out.
    for (const auto& [what, count] : sums)
        if (count > 0) out.push_back({what.first, what.second, count});
    return out;
}

}  // namespace nf::server::pets
