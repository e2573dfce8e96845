#pragma once
// What an account's line-up of a type gives its members besides their own strength, as the stand-in knows it of the
// account (the biographies, the homestead, the treasure achievements, the month cards, and that type's own: the
// assists' tacit bonus, the worn formation card, the serving pet), answered to the hero model through its sources
// while the stand-in weighs that line-up. The client's heroes ask the same questions
// of the client's features, and the answers are built by the same functions, so both sides count one power.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/model/HeroSources.h"
#include "messages/growth.h"

namespace nf::model {
class CardStrategy;
}  // namespace nf::model

namespace nf::server {

class Call;

namespace fight {

/// What a sky book holds besides its record: the records of its notes, practice, gems and the comprehension that
/// counts (none for a book that does not comprehend).
struct BookState {
    s2c::BibleNoteConfig notes;
    s2c::BiblePracticeInfo practice;
    s2c::BibleGemInfo gems;
    std::optional<s2c::BibleComprehendRecord> comprehension;
};

/// The team sources of an account's line-up of a type.
struct TeamSources {
    /// The line-up type (1 the main line-up).
    int type = model::HeroSources::kMainLineup;
    /// The line-up's heroes by position (element 0 is position 1), 0 for an empty one.
    std::vector<model::HeroGmId> lineup;
    /// What every member receives alike.
    model::LineupBonus members;
    /// The formation card the line-up wears, if any: what it gives depends on each member's cell.
    std::shared_ptr<const model::CardStrategy> card;
    /// The team vector of the pet serving the line-up.
    model::GameAttributeData pet;
    /// The month cards in force: 1 the small card, 2 the big one.
    int monthCards = 0;
    /// The player's level, which the month cards' bonuses grow with.
    int level = 0;
    /// What the account keeps of its heroes' growth outside their records (forging and guild practice), by hero,
    /// and its qimen chart, which every hero counts.
    std::map<model::HeroGmId, model::HeroGrowth> growth;
    std::pair<int, int> qimen;
    /// The worn sky books' state besides their records, by book.
    std::map<std::int64_t, BookState> books;
    /// The effect maps every member receives (the tacit achievements'), and those every hero of the type receives
    /// (the treasure achievements').
    model::LineupEffects memberEffects, teamEffects;
};

/// The account's team sources for its line-up of a type, of those heroes by position, with those own heroes in its
/// assist slots (slot 1 first, 0 for an empty one). Needs GameTables.
TeamSources teamSourcesOf(Call& call, int type, std::vector<model::HeroGmId> lineup,
                          const std::vector<model::HeroGmId>& assists);

/// The hero model's sources in the stand-in's tables: the closed answers, but for the line-up of the team being
/// weighed (its type's) while a WeighedTeam is in scope.
class StandInSources final : public model::HeroSources {
public:
    std::vector<model::HeroGmId> lineup(int fightType) const override;
    model::LineupBonus memberBonus(int fightType, const model::CardRole& hero) const override;
    model::GameAttributeData petBonus(int fightType) const override;
    long long memberPower(int fightType, const model::CardRole& hero) const override;
    model::LineupEffects memberEffects(int fightType, const model::CardRole& hero) const override;
    model::LineupEffects teamEffects(int fightType) const override;
    int monthCardState() const override;
    int teamLevel() const override;
    model::HeroGrowth heroGrowth(model::HeroGmId gmId) const override;
    void completeBook(model::CardSkyBook& book) const override;

private:
    friend class WeighedTeam;
    const TeamSources* team_ = nullptr;
};

/// Answers a team's sources to the heroes for the length of a scope. Needs GameTables.
class WeighedTeam {
public:
    explicit WeighedTeam(const TeamSources& team);
    ~WeighedTeam();
    WeighedTeam(const WeighedTeam&) = delete;
    WeighedTeam& operator=(const WeighedTeam&) = delete;

private:
    StandInSources& sources_;
    const TeamSources* previous_;
};

}  // namespace fight
}  // namespace nf::server
