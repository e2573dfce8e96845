// The battle pets on the stand-in: a new character's first pets, the list at login, star-up and quality
// breakthrough, taming holes, trainers, line-up assignment, release and exchange. Each request checks that the pets
// and heroes are the account's own and that the step exists, takes its price, changes the pets in SQLite, commits,
// and only then answers; a request it refuses costs nothing.
#include <algorithm>
#include <cmath>

#include "bag/Bag.h"
#include "growth/SkyBookStore.h"
#include "login/Players.h"
#include "messages/common.h"
#include "pets/PetStore.h"
#include "pets/Pets.h"

namespace nf::server::pets {

namespace {

constexpr int kNotOwned = 7401, kAtTop = 7402, kWrongStep = 7403, kHoleAtTop = 7404, kOnDuty = 7405,
              kTrainerClosed = 7406, kLocked = 7407, kFodderShort = 7408;
constexpr int kQualityStep = 1, kStarStep = 2;
constexpr int kAssign = 1, kWithdraw = 2;
// Both ends are valid line-up types: 1 and 13 are accepted, 0 and 14 refused.
constexpr int kFirstLineup = 1, kLastLineup = 13;
/// The open levels of the line-up's pet (function 2222) and of taming (2224), as the function table gives them.
constexpr int kPetLevel = 32, kTamingLevel = 39;
constexpr int kDefaultTrainingQuality = 5, kDefaultHoleLevel = 20;

/// The first pets: a bird well on its way, a turtle, and two young birds and two young turtles to pay an exchange
/// with.
struct StarterPet {
    int templateId, quality, star;
};
// Each entry is template, quality, star. The four entries with quality 1 and star 0, after the
// first two, match what an exchange accepts as payment, so changing them can leave a new character
// unable to pay for one.
constexpr StarterPet kStarterPets[] = {{1, 2, 4}, {2, 1, 0}, {1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}};
struct StarterGoods {
    int item, count;
};
constexpr StarterGoods kStarterGoods[] = {{7201, 60}, {7202, 2}};

// Without a character the level is 0, which fails the level checks of taming and line-up
// assignment.
int playerLevel(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->level : 0;
}

// The refusal is already sent when this returns empty, so callers just return. A missing id is
// looked up as 0. The result is a copy: changes to it last only if savePet is called.
std::optional<Pet> ownPet(Call& call, std::optional<std::int64_t> id) {
    auto pet = findPet(call, id.value_or(0));
    if (!pet) call.refuse(kNotOwned);
    return pet;
}

/// Pays the costs and saves the pets in one transaction, then tells the client what the costs took; false (refused,
/// nothing changed) when a cost is short.
bool payAndSave(Call& call, const std::vector<data::DropRecord>& costs, const std::vector<Pet>& changed) {
    // The pets are saved inside the transaction that takes the price, so neither can happen alone.
    // Handlers with nothing to charge pass empty costs and use this simply to save.
    const auto changes = growth::payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
        for (const Pet& p : changed) savePet(call, p);
    });
    if (changes) growth::pushAfter(call, *changes, costs);
    return changes.has_value();
}

// The pet is raised in memory first and stored only if the price can be paid; a failed payment
// leaves the stored pet as it was.
const bool upgrades = Handlers::add<c2s::BATTLE_PET_UP_REQUEST>([](Call& call, const c2s::BATTLE_PET_UP_REQUEST& req) {
    auto pet = ownPet(call, req.instanceId);
    if (!pet) return;
    const Tables& t = tables(call.server);
    const int kind = req.type.value_or(0);
    std::string price;
    if (kind == kStarStep && pet->star < kMaxStar) {
        const auto* row = t.step(pet->quality, pet->templateId, pet->star);
        // The price stands in the row of the current star, but the row of the next star must exist
        // too, or the pet would be raised to a step the tables do not know. Both are looked up
        // before the star is increased.
        if (!row || !t.step(pet->quality, pet->templateId, pet->star + 1)) return call.refuse(kWrongStep);
        price = row->star_consumes;
        ++pet->star;
    } else if (kind == kQualityStep && pet->star == kMaxStar && pet->quality < kMaxQuality) {
        // Unlike a star, a breakthrough is priced by the row it leads to: from quality 2 at the
        // top star, the row for quality 3, star 0 is read, and the pet ends there with its stars
        // back at 0.
        const auto* row = t.step(pet->quality + 1, pet->templateId, 0);
        if (!row) return call.refuse(kWrongStep);
        price = row->quality_consumes;
        ++pet->quality;
        pet->star = 0;
    } else {
        // At top quality and top star the answer is kAtTop whatever type was asked for. Otherwise
        // it is the wrong step, such as a breakthrough before the stars are full or a star beyond
        // the last.
        return call.refuse(pet->quality == kMaxQuality && pet->star == kMaxStar ? kAtTop : kWrongStep);
    }
    const auto costs = growth::costsOf(price, "|");
    if (!payAndSave(call, costs, {*pet})) return;
    const auto r = recordOf(*pet);
    call.push(s2c::BATTLE_PET_UP_RESPONSE{r.instanceId, r.templateId, r.quality, r.star, r.trainerId, r.formationType,
                                          r.holeAttResponse});
});

const bool tames =
    Handlers::add<c2s::BATTLE_PET_UP_HOLE_REQUEST>([](Call& call, const c2s::BATTLE_PET_UP_HOLE_REQUEST& req) {
        if (playerLevel(call) < kTamingLevel) return call.refuse(kLocked);
        auto pet = ownPet(call, req.instanceId);
        if (!pet) return;
        const int hole = req.hole.value_or(0);
        if (hole < 1 || hole > kHoles) return call.refuse(errors::kBadRequest);
        const Tables& t = tables(call.server);
        // A reference into the pet's copy, so the changes below are part of what payAndSave
        // stores. Holes are numbered from 1 in the request and from 0 in the array, which the
        // range check above makes valid.
        Hole& h = pet->holes[std::size_t(hole - 1)];
        const int top = static_cast<int>(t.constant("PetTrainingMaxLevel", kDefaultHoleLevel));
        // The row of the next level holds the price of reaching it: a hole at level 4 pays what
        // row 5 asks. Either the constant's limit or the end of the table stops the training,
        // whichever comes first.
        const auto row = t.training.find({hole, h.level + 1});
        if (h.level >= top || row == t.training.end()) return call.refuse(kHoleAtTop);
        const auto costs = growth::costsOf(row->second.consumes, ",");
        ++h.level;
        // The quality follows from the level by integer division, so it rises only when a full
        // step of levels is complete, and it is capped at the top quality. It is recomputed each
        // time, so it cannot drift from the level.
        h.quality = std::min(kMaxQuality, h.level / kLevelsPerHoleQuality);
        if (!payAndSave(call, costs, {*pet})) return;
        call.push(s2c::BATTLE_PET_GET_HOLE_RESPONSE{pet->id, holeText(*pet)});
    });

const bool trains = Handlers::add<c2s::BATTLE_PET_TRAINER_REPLACE_REQUEST>(
    [](Call& call, const c2s::BATTLE_PET_TRAINER_REPLACE_REQUEST& req) {
        auto pet = ownPet(call, req.instanceId);
        if (!pet) return;
        const auto& t = tables(call.server);
        if (pet->quality < t.constant("BattlePet.WhichQualityOpenXunLianShi", kDefaultTrainingQuality))
            return call.refuse(kTrainerClosed);
        const std::int64_t trainer = req.xiakeId.value_or(0);
        // Trainer 0 means none and clears the post, so it skips the ownership check.
        if (trainer != 0 && !growth::heroOwned(call, trainer)) return call.refuse(errors::kBadRequest);
        pet->trainer = trainer;
        if (!payAndSave(call, {}, {*pet})) return;
        call.push(s2c::BATTLE_PET_TRAINER_REPLACE_RESPONSE{pet->id, trainer});
    });

const bool assigns = Handlers::add<c2s::BATTLE_PET_EQUIP_FORMATION_REQUEST>(
    [](Call& call, const c2s::BATTLE_PET_EQUIP_FORMATION_REQUEST& req) {
        if (playerLevel(call) < kPetLevel) return call.refuse(kLocked);
        auto pet = ownPet(call, req.instanceId);
        if (!pet) return;
        const int type = req.formationType.value_or(0), action = req.type.value_or(0);
        if (type < kFirstLineup || type > kLastLineup || (action != kAssign && action != kWithdraw))
            return call.refuse(errors::kBadRequest);
        const bool serves = std::find(pet->lineups.begin(), pet->lineups.end(), type) != pet->lineups.end();
        if (action == kWithdraw && !serves) return call.refuse(errors::kBadRequest);
        // A line-up type has one pet: the one serving it now gives it up.
        std::vector<Pet> changed;
        for (Pet& other : allPets(call)) {
            if (other.id == pet->id) continue;
            const auto it = std::find(other.lineups.begin(), other.lineups.end(), type);
            if (it == other.lineups.end()) continue;
            if (action == kAssign) other.lineups.erase(it);
            changed.push_back(other);
        }
        // Erased before being added, so assigning a pet to a line-up it already serves does not
        // list the type twice.
        std::erase(pet->lineups, type);
        if (action == kAssign) pet->lineups.push_back(type);
        changed.push_back(*pet);
        if (!payAndSave(call, {}, changed)) return;
        call.push(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{pet->id, type, action});
    });

const bool releases =
    Handlers::add<c2s::BATTLE_PET_FREE_REQUEST>([](Call& call, const c2s::BATTLE_PET_FREE_REQUEST& req) {
        const auto ids = req.instanceId.value_or(std::vector<std::int64_t>{});
        if (ids.empty()) return call.refuse(errors::kBadRequest);
        std::vector<Pet> released;
        for (const std::int64_t id : ids) {
            // A repeated id would pass the ownership check again, since nothing is deleted yet,
            // and its refund would be counted twice: {8, 8} is refused as a whole.
            if (std::any_of(released.begin(), released.end(), [id](const Pet& p) { return p.id == id; }))
                return call.refuse(errors::kBadRequest);
            auto pet = ownPet(call, id);
            if (!pet) return;
            // One pet that is on duty or not owned refuses the whole list; all checks run before
            // the transaction, so no pet has been released by then.
            if (pet->onDuty()) return call.refuse(kOnDuty);
            released.push_back(*pet);
        }
        std::vector<data::DropRecord> refund;
        // The refund is worked out from the copies gathered above, and entries are not merged: two
        // pets that return the same item give two entries, in the gift as in the reward message.
        for (const Pet& p : released)
            for (const auto& entry : releaseRefund(tables(call.server), p)) refund.push_back(entry);
        bag::Changes changes;
        std::vector<s2c::DropItem> shown;
        Database::Transaction tx(call.server.db());
        for (const Pet& p : released) deletePet(call, p.id);
        growth::giveAll(call, tx, refund, changes);
        tx.commit();
        growth::pushAfter(call, changes, refund);
        for (const auto& entry : refund) shown.push_back({entry.type, entry.itemId, entry.number});
        if (!shown.empty()) call.push(s2c::REWARD_INFO{shown});
        call.push(s2c::BATTLE_PET_FREE_RESPONSE{ids});
    });

const bool exchanges =
    Handlers::add<c2s::BATTLE_PET_EXCHANGE_REQUEST>([](Call& call, const c2s::BATTLE_PET_EXCHANGE_REQUEST& req) {
        // Two missing ids both become 0 and are refused here as well.
        if (req.firstId.value_or(0) == req.secondId.value_or(0)) return call.refuse(errors::kBadRequest);
        auto a = ownPet(call, req.firstId);
        if (!a) return;
        auto b = ownPet(call, req.secondId);
        if (!b) return;
        // Paid in young pets of the lower pet's template (the second's when equal), as many as the qualities differ.
        const Pet& payer = a->quality < b->quality ? *a : *b;
        const double unit = tables(call.server).constant("BattlePet.Exchange.Consumes", 1);
        // With a unit of 1, qualities 5 and 2 cost 3 young pets. The fraction is cut, so a unit of
        // 0.5 makes that 1, and equal qualities still cost 1.
        const int need = std::max(1, static_cast<int>(std::abs(b->quality - a->quality) * unit));
        std::vector<Pet> fodder;
        // Two passes over the pets: those off duty are taken first, and those on duty only to make
        // up the number. The two pets being exchanged are left out even if they are young
        // themselves.
        for (const bool duty : {false, true})
            for (const Pet& p : allPets(call))
                if (int(fodder.size()) < need && p.id != a->id && p.id != b->id && p.templateId == payer.templateId &&
                    p.quality == 1 && p.star == 0 && p.onDuty() == duty)
                    fodder.push_back(p);
        if (int(fodder.size()) < need) return call.refuse(kFodderShort);
        // Quality, star and holes change places; id, template, trainer and line-ups stay with each
        // pet. The fodder was chosen beforehand, because payer refers to one of these two pets.
        std::swap(a->quality, b->quality);
        std::swap(a->star, b->star);
        std::swap(a->holes, b->holes);
        std::vector<std::int64_t> removed;
        // Payment and both saved pets share the transaction, so the fodder is not lost without the
        // exchange. The removed ids go into the answer along with the two new records.
        Database::Transaction tx(call.server.db());
        for (const Pet& p : fodder) {
            deletePet(call, p.id);
            removed.push_back(p.id);
        }
        savePet(call, *a);
        savePet(call, *b);
        tx.commit();
        call.push(
            s2c::BATTLE_PET_EXCHANGE_RESPONSE{std::vector<s2c::BattlePetRecord>{recordOf(*a), recordOf(*b)}, removed});
    });

const bool atLogin = LoginPushes::add([](Call& call) {
    if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
    std::vector<s2c::BattlePetRecord> list;
    for (const Pet& p : allPets(call)) list.push_back(recordOf(p));
    call.push(s2c::BATTLE_PET_RESPONSE{list});
});

}  // namespace

// Can be called repeatedly: the account's row in pets_started, not the presence of pets, tells
// whether the gifts were given, so a player who has released every pet does not get them again.
void ensureStarter(Call& call) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    db.exec("CREATE TABLE IF NOT EXISTS pets_started (account INTEGER PRIMARY KEY)");
    if (db.scalar("SELECT COUNT(*) FROM pets_started WHERE account = ?", {account}).value_or(0)) return;
    Database::Transaction tx(db);
    // Written in the same transaction as the gifts; committed alone, it would bar the account from
    // pets it never received.
    db.exec("INSERT INTO pets_started VALUES (?)", {account});
    for (const StarterPet& p : kStarterPets) addPet(call, p.templateId, p.quality, p.star);
    bag::Changes ignored;  // the entry's bag message tells the client
    for (const StarterGoods& g : kStarterGoods) bag::addGoods(call, g.item, g.count, ignored);
    tx.commit();
}

std::optional<ServingPet> servingPet(Call& call, int lineupType) {
    // The first match is enough, because assigning a pet takes the line-up from any other pet
    // serving it. A line-up without a pet gives an empty result.
    for (const Pet& p : allPets(call))
        if (std::find(p.lineups.begin(), p.lineups.end(), lineupType) != p.lineups.end())
            return ServingPet{p.id, p.templateId, p.quality, p.star};
    return std::nullopt;
}

}  // namespace nf::server::pets
