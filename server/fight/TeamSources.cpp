/*
 * Gathers into one TeamSources what an account adds to a line-up, and answers the hero model's
 * questions from it while a WeighedTeam is in scope. teamSourcesOf fills the struct in steps and
 * then puts it in force itself, half done, because the tacit bonus needs the assists' totals and
 * those totals ask the same sources. Questions about a line-up get an empty answer when no team is
 * set or the type differs; month cards, level, growth and books are answered for any type.
 * WeighedTeam keeps only a pointer, so the team must outlive it.
 */
#include "fight/TeamSources.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Server.h"
#include "assist/Assists.h"
#include "codex/Codex.h"
#include "encounters/Homestead.h"
#include "fight/FightCast.h"
#include "formation_card/FormationCards.h"
#include "game/data/BonusTables.h"
#include "game/data/CodexTables.h"
#include "game/data/EncounterTables.h"
#include "game/model/CardEudemon.h"
#include "game/model/CardRole.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardStrategy.h"
#include "game/model/HeroStrength.h"
#include "game/model/TacitBonus.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBookStore.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/heroes.h"
#include "messages/pets.h"
#include "pets/PetStore.h"
#include "top_up/TopUp.h"
#include "travel/Treasures.h"

namespace nf::server::fight {

namespace {

// The server switch of the treasure achievements, which the stand-in keeps on.
constexpr bool kTreasureAchievementsOn = true;

/// The team vector of the pet serving a line-up type, by the client's pet model over the pet's record.
model::GameAttributeData servingPetTeam(Call& call, int type) {
    // The first pet listing this line-up type is taken and the search stops there; with no such
    // pet the team vector stays empty.
    for (const pets::Pet& pet : pets::allPets(call))
        if (std::find(pet.lineups.begin(), pet.lineups.end(), type) != pet.lineups.end()) {
            model::CardEudemon card(pet.id);
            card.setData(model::eudemonRecordOf(pets::recordOf(pet)));
            return card.getTeamAttribute();
        }
    return {};
}

/// The tacit bonus of a line-up's assists, by the client's rules over each assist hero's own totals.
model::QihePreview tacitOf(Call& call, const std::vector<model::HeroGmId>& assists) {
    std::map<std::int64_t, s2c::HeroRecord> byId;
    for (auto& h : heroes::heroList(call)) byId[h.userid.value_or(0)] = std::move(h);
    std::vector<std::shared_ptr<model::CardRole>> owned;  // held while the bonus is counted
    std::vector<const model::CardRole*> slots;
    // An assist id the account has no hero for, such as the 0 of an empty slot, becomes a null
    // entry instead of being skipped, so the later assists keep their slot numbers.
    for (const std::int64_t id : assists) {
        const auto hero = byId.find(id);
        owned.push_back(hero == byId.end()
                            ? nullptr
                            : model::weighedHero(hero->second, chosenOf(heroes::leadingSpellsOf(call, id))));
        // The raw pointers stay valid while owned grows, since the vector moves its shared
        // pointers and not the heroes they point to.
        slots.push_back(owned.back().get());
    }
    return model::tacitBonus(assist::tacitLevels(call), slots);
}

}  // namespace

TeamSources teamSourcesOf(Call& call, int type, std::vector<model::HeroGmId> lineup,
                          const std::vector<model::HeroGmId>& assists) {
    TeamSources team;
    team.type = type;
    team.lineup = std::move(lineup);
    const auto [dig, bury] = travel::reachedAchievements(call);
    const data::TreasureBonus treasures =
        data::WabaoAchievementData().getDigAndBuryAchievementAttr(kTreasureAchievementsOn, dig, bury);
    model::addAccountBonus(team.members, data::biographyBonus(codex::heroStars(call)),
                           data::FamilyData().getTotalAttr(encounters::homeLevel(call)), treasures);
    // The treasures' active and passive effects go to the whole team, while the tacit
    // achievements' effects below go to the members; the treasures' attributes were already
    // counted in addAccountBonus.
    team.teamEffects.effect.add(treasures.active);
    team.teamEffects.beEffect.add(treasures.passive);
    const model::AchieveExtra achieved =
        model::tacitAchievementEffects(model::tacitAchieveLevel(assist::tacitLevels(call)));
    team.memberEffects.immune.add(achieved.immune);
    team.memberEffects.effect.add(achieved.active);
    team.memberEffects.beEffect.add(achieved.passive);
    if (const auto card = formation_card::wornCard(call, type)) team.card = model::cardFromRecord(*card);
    team.pet = servingPetTeam(call, type);
    team.monthCards = top_up::monthCardState(call);
    if (const auto player = players::find(call.server.db(), call.session.account)) team.level = player->level;
    // Forging, practice and meridians come from three places and meet in one entry per hero. The
    // map creates the entry at first use, so a hero with only one of them is kept too.
    for (const auto& [hero, points] : growth::forgedPoints(call)) team.growth[hero].forging = points;
    for (const auto& r :
         guild_practice::practiceInfo(call).partnerPracticeInfos.value_or(std::vector<s2c::PartnerPracticeRecord>{}))
        team.growth[r.instanceId.value_or(0)].practice[r.attributeType.value_or(0)] = r.level.value_or(0);
    // The query below reads hero_acupoints directly, so its table has to exist first.
    heroes::ensureTables(call.server.db());
    for (const auto& r : call.server.db().query(
             "SELECT gmid, position, level, breach FROM hero_acupoints WHERE account = ?", {call.session.account}))
        team.growth[asInt(r[0])].meridians[int(asInt(r[1]))] = {int(asInt(r[2])), int(asInt(r[3]))};
    team.qimen = heroes::qimenChart(call);
    // Only worn books are collected; completeBook leaves a book without an entry here as it is.
    for (const growth::Book& book : growth::allBooks(call))
        if (book.wearer != 0)
            team.books[book.id] = {growth::noteOf(book), growth::practiceOf(book), growth::gemsOf(book),
                                   growth::comprehensionOf(call, book)};
    // The assists' own totals take what the account gives every hero (the month cards), as the client's do.
    const WeighedTeam weighed(team);
    // Counted last, when everything else in the team is in place. The assists are therefore
    // weighed without the tacit bonus they are about to produce.
    const model::QihePreview tacit = tacitOf(call, assists);
    model::GameAttributeData shares;  // a vector of its own, so its negative entries end at 0
    for (const auto& [type, value] : tacit.attributes) shares.addAttr(type, value);
    team.members.attributes.setAddAttData(shares);
    team.members.teamPower += model::tacitPower(tacit);
    return team;
}

std::vector<model::HeroGmId> StandInSources::lineup(int fightType) const {
    if (!team_ || fightType != team_->type) return {};
    return team_->lineup;
}

namespace {

/// The hero's grid position (1-9) in the team's line-up; 0 when he stands in none.
int teamCellOf(const TeamSources& team, const model::CardRole& hero) {
    // The fourth element gives cell 4. The check for id 0 matters because empty positions are
    // stored as 0: a hero without an id would otherwise match the first empty position.
    const auto at = std::find(team.lineup.begin(), team.lineup.end(), hero.gmId);
    return at == team.lineup.end() || hero.gmId == 0 ? 0 : int(at - team.lineup.begin()) + 1;
}

}  // namespace

model::LineupBonus StandInSources::memberBonus(int fightType, const model::CardRole& hero) const {
    if (!team_ || fightType != team_->type) return {};
    // Works on a copy, since the card's share depends on this hero's cell; added to the team's own
    // bonus it would pile up with each question.
    model::LineupBonus bonus = team_->members;
    if (team_->card) model::addCardBonus(bonus, *team_->card, teamCellOf(*team_, hero));
    return bonus;
}

model::GameAttributeData StandInSources::petBonus(int fightType) const {
    if (!team_ || fightType != team_->type) return {};
    return team_->pet;
}

// A hero outside the line-up has no power from it and gets 0, whereas memberBonus still gives him
// the part that does not depend on a cell.
long long StandInSources::memberPower(int fightType, const model::CardRole& hero) const {
    if (!team_ || fightType != team_->type) return 0;
    const int cell = teamCellOf(*team_, hero);
    if (cell == 0) return 0;
    return team_->members.teamPower + team_->members.digPower +
           (team_->card ? model::cardPower(*team_->card, cell) : 0);
}

model::LineupEffects StandInSources::memberEffects(int fightType, const model::CardRole& hero) const {
    if (!team_ || fightType != team_->type) return {};
    model::LineupEffects effects = team_->memberEffects;
    if (team_->card) model::addCardEffects(effects, *team_->card, teamCellOf(*team_, hero));
    return effects;
}

model::LineupEffects StandInSources::teamEffects(int fightType) const {
    if (!team_ || fightType != team_->type) return {};
    return team_->teamEffects;
}

int StandInSources::monthCardState() const { return team_ ? team_->monthCards : 0; }

int StandInSources::teamLevel() const { return team_ ? team_->level : 0; }

model::HeroGrowth StandInSources::heroGrowth(model::HeroGmId gmId) const {
    if (!team_) return {};
    const auto it = team_->growth.find(gmId);
    // A hero without an entry starts from empty growth, so the account's qimen chart still reaches
    // him. A chart of {0, 0} counts as none and leaves the entry's own value.
    model::HeroGrowth growth = it == team_->growth.end() ? model::HeroGrowth{} : it->second;
    if (team_->qimen != std::pair{0, 0}) growth.qimen = team_->qimen;
    return growth;
}

void StandInSources::completeBook(model::CardSkyBook& book) const {
    if (!team_) return;
    const auto it = team_->books.find(book.instanceId);
    if (it == team_->books.end()) return;
    book.setNotes(it->second.notes);
    book.setPractice(it->second.practice, false);
    book.setGems(it->second.gems);
    // Set only when there is one, so a book that does not comprehend keeps what it had.
    if (it->second.comprehension) book.setComprehension(*it->second.comprehension);
}

// Remembers the team in force before, so scopes can nest: the inner team answers until its scope
// ends, then the outer one again. They have to end in reverse order of their start, as local
// variables do. previous_ is read through sources_, so sources_ must stay the first member
// declared.
WeighedTeam::WeighedTeam(const TeamSources& team) : sources_(the<StandInSources>()), previous_(sources_.team_) {
    sources_.team_ = &team;
}

WeighedTeam::~WeighedTeam() { sources_.team_ = previous_; }

}  // namespace nf::server::fight
