#pragma once
// An account's battle pets in SQLite and the pet tables the stand-in reads, shared by the pet handlers and by what
// the bag and the fights ask of the pets (Pets.h).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Server.h"
#include "game/data/DropRecord.h"
#include "messages/pets.h"
#include "tables/BattlePetDataColumns.h"
#include "tables/BattlePetQualityDataColumns.h"
#include "tables/BattlePetTrainingDataColumns.h"
#include "tables/ConstantDataColumns.h"

namespace nf::server::pets {

inline constexpr int kHoles = 5, kMaxQuality = 5, kMaxStar = 5;
/// A hole's quality rises by one every this many levels.
inline constexpr int kLevelsPerHoleQuality = 4;

struct Hole {
    int level = 0, quality = 0;
};

/// One pet as the store holds it.
struct Pet {
    std::int64_t id = 0;
    int templateId = 0, quality = 1, star = 0;
    std::int64_t trainer = 0;
    std::vector<int> lineups;
    std::array<Hole, kHoles> holes{};

    bool onDuty() const { return !lineups.empty(); }
};

struct Tables {
    std::map<int, data::BattlePetDataColumns> pets;
    std::map<std::tuple<int, int, int>, data::BattlePetQualityDataColumns> steps;  // (quality, template, star)
    std::map<std::pair<int, int>, data::BattlePetTrainingDataColumns> training;    // (hole, level)
    std::map<std::string, data::ConstantDataColumns> constants;

    const data::BattlePetQualityDataColumns* step(int quality, int templateId, int star) const;
    /// A constant's value, or the default when the row or its value is missing.
    double constant(const std::string& key, double fallback) const;
};
const Tables& tables(const Server& server);

std::optional<Pet> findPet(Call& call, std::int64_t id);
std::vector<Pet> allPets(Call& call);
void savePet(Call& call, const Pet& pet);
void deletePet(Call& call, std::int64_t id);
/// A new pet of a template at (quality, star), serving nothing.
Pet addPet(Call& call, int templateId, int quality = 1, int star = 0);

s2c::BattlePetRecord recordOf(const Pet& pet);
/// The taming answer's text: "index_level_quality" for all five holes, from hole 1.
std::string holeText(const Pet& pet);

/// What releasing a pet gives back, reckoned as the client's preview: every step's price at the release shares, and
/// the fixed coins of a release.
std::vector<data::DropRecord> releaseRefund(const Tables& t, const Pet& pet);

}  // namespace nf::server::pets
