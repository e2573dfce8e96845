/*
 * Keeps one pet's server state and derives its display data and two separate attribute results
 * from it. The team attributes, the quality and star step plus the trained holes, are stored in
 * teamAttribute by updateAttr, which then refreshes the lineups the pet helps. The fight
 * attributes are computed on demand by getFightAttribute from the heroes in a lineup, the trainer
 * and the pet's own hole bonuses. Setters take a recompute flag so that setData can apply several
 * fields before recomputing.
 */
#include "game/model/CardEudemon.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Game.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/features/pets/EudemonManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/RunningGame.h"

namespace nf::model {

namespace {

// An id of 0 means no hero and is not looked up; a missing hero list also gives null.
std::shared_ptr<CardRole> ownHero(HeroGmId gmId) {
    auto* heroes = heroList();
    return heroes && gmId != 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

/// A share of a factor over 1; a missing factor counts as 1.
double shareOf(const std::optional<double>& factor) { return factor.value_or(1) - 1; }

}  // namespace

CardEudemon::CardEudemon(std::int64_t instance) : instanceId(instance) { quality = kMinQuality; }

// A field absent from the record keeps its present value, so a partial update is enough.
void CardEudemon::setData(const EudemonRecord& record) {
    if (record.instanceId) instanceId = *record.instanceId;
    if (record.templateId) {
        eudemonTypeId = *record.templateId;
        id = eudemonTypeId;
    }
    if (record.quality) setQuality(*record.quality, false);
    if (record.star) setStarLevel(*record.star, false);
    // Stored only while the slot is open at the quality just set.
    if (record.trainerId) setTrainingRoleId(*record.trainerId, false);
    if (record.formationType) formationType = *record.formationType;
    // The order of the list matters: hole 1 clears the stored holes, so it has to come before the
    // others. A missing type becomes 0, which setHoleLevelValue ignores.
    if (record.holeAttResponse)
        for (const EudemonRecord::Hole& hole : *record.holeAttResponse)
            setHoleLevelValue(hole.type.value_or(0), hole.quality.value_or(0), hole.level.value_or(0));
    // Runs after quality, template id and star are stored, since the icon, picture and skills are
    // chosen by them.
    deriveDisplay();
    updateAttr();
}

void CardEudemon::deriveDisplay() {
    // Whatever has no row or entry keeps its previous value.
    if (const data::BattlePetRow* row = data::BattlePetData().objectByID(eudemonTypeId)) {
        if (const auto goods = row->getIcon(quality)) {
            const int goodsId = static_cast<int>(*goods);
            const data::ItemRow* item = data::ItemData().objectByID(goodsId);
            // The pet row's own text stands in as the name when the icon's item has no row.
            name = item ? item->name : row->describ;
            itemTypeId = goodsId;
            iconImage = "icon/item/" + std::to_string(goodsId) + ".png";
        }
        // One picture per quality, split at commas: quality 2 takes the second entry. A quality
        // beyond the list keeps the old picture.
        const auto pictures = data::stringToTable(row->pic, ",");
        if (quality >= 1 && quality <= static_cast<int>(pictures.size()))
            bigImage = "ui_new/pet/" + pictures[std::size_t(quality - 1)] + ".png";
        fightType = row->type;
    }
    if (const auto* step = pets::EudemonManager::getBattlePetQualityData(quality, eudemonTypeId, starLevel))
        skillList = step->skillIds();
}

void CardEudemon::setQuality(int q, bool recompute) {
    // An out-of-range quality is moved to the nearest limit, unlike a star level, which is
    // refused.
    quality = std::clamp(q, kMinQuality, kMaxQuality);
    updateAttr(recompute);
}

void CardEudemon::setStarLevel(int star, bool recompute) {
    if (star < 0 || star > kMaxStarLevel) return;
    starLevel = star;
    updateAttr(recompute);
}

void CardEudemon::setStarLevel(const std::string& star, bool recompute) {
    const auto number = data::toNumber(star);
    // Text that is no number, or has a fraction such as "3.5", leaves the star level as it was.
    if (!number || *number != std::floor(*number)) return;
    setStarLevel(static_cast<int>(*number), recompute);
}

void CardEudemon::setTrainingRoleId(HeroGmId gmId, bool recompute) {
    // While the slot is closed the old trainer stays, even when the new id is 0.
    if (!isOpenTraining()) return;
    trainerId = gmId;
    updateAttr(recompute);
}

void CardEudemon::setHoleLevelValue(int index, int holeQuality, int level) {
    if (index < 1 || index > kHoles) return;  // a position the server sent outside the five holes
    // Hole 1 starts a fresh set: the other holes and the bonus rows kept so far are dropped.
    // Updates to holes 2 and up build on what is stored.
    if (index == 1) {
        xunYanInfo.clear();
        xunYanAttribute.clear();
        extId.clear();
    }
    // Both bonus sums are rebuilt from extId further down, so they must start empty.
    petAttribute.clear();
    petExtAttribute.clear();
    xunYanInfo[index] = EudemonHole{index, holeQuality, level};
    GameAttributeData& hole = xunYanAttribute[index];
    // The hole's level row replaces its earlier attributes instead of adding to them.
    hole.clear();
    hole.add(data::BattlePetTrainingData().GetPetAttrByHole(index, level));
    // Bonus rows by the number of holes of at least each quality; each group keeps the highest id it has seen, so
    // rows met at an earlier count stay. No quality above the table's highest finds a row, whatever the server sent.
    for (int q = 1, top = data::TrainingPetData().topQuality(); q <= top; ++q) {
        // Holes of qualities 2, 3 and 3 count 3 for q = 1, 3 for q = 2, 2 for q = 3 and 0 for q =
        // 4.
        int count = 0;
        for (const auto& [at, record] : xunYanInfo) count += record.quality >= q ? 1 : 0;
        // A higher q can never match more holes, so the first zero ends the search.
        if (count == 0) break;
        for (const auto& [rowQuality, row] : data::TrainingPetData().GetAttrByQulityNumber(q, count)) {
            // Rows whose ids leave the same remainder compete for one place, and the highest id
            // wins.
            const int group = row->id % kBonusGroups;
            const auto it = extId.find(group);
            if (it == extId.end() || it->second < row->id) extId[group] = row->id;
        }
    }
    // Adding waits until all qualities are searched, so a row that was outbid in its group
    // contributes nothing.
    for (const auto& [group, rowId] : extId) {
        // The kind decides who benefits: own attributes go to petAttribute, read by
        // getFightAttribute, while kinds 1 and 3 go to petExtAttribute, which joins the team
        // attributes. Other kinds add nothing.
        const int kind = data::TrainingPetData().GetTypeById(rowId);
        if (kind == data::TrainingPetRow::kOwnAttributes)
            petAttribute.add(data::TrainingPetData().GetAttrById(rowId));
        else if (kind == 1 || kind == 3)
            petExtAttribute.add(data::TrainingPetData().GetAttrById(rowId));
    }
    updateAttr();
}

// Adding does not look for an existing entry, and removing takes out one entry, so a type added
// twice has to be removed twice.
void CardEudemon::addHelpFight(int lineupType, bool add, bool recompute) {
    if (add)
        formationType.push_back(lineupType);
    else
        dropHelpFight(lineupType);
    updateAttr(recompute);
    // After a removal the lineup is no longer in formationType, so updateAttr skips it; this call
    // lets it lose the pet's share.
    if (recompute) pets::EudemonManager::refreshRoleAttr(lineupType);
}

void CardEudemon::dropHelpFight(int lineupType) {
    const auto it = std::find(formationType.begin(), formationType.end(), lineupType);
    if (it != formationType.end()) formationType.erase(it);
}

void CardEudemon::updateTupoAttr() {
    tupoAttribute.clear();
    tupoAttribute.add(pets::EudemonManager::getEudemonTeamAttr(quality, eudemonTypeId, starLevel));
}

void CardEudemon::updateAttr(bool recompute) {
    // With false nothing is recomputed, and teamAttribute stays as it was until a later call with
    // true.
    if (!recompute) return;
    teamAttribute.clear();
    updateTupoAttr();
    teamAttribute.setAddAttData(tupoAttribute);
    teamAttribute.setAddAttData(getXunYanAttribute());
    // Comes last so that the lineups refresh against the finished teamAttribute.
    refreshLineups(formationType);
}

void CardEudemon::refreshLineups(const std::vector<int>& types) const {
    for (const int type : types) pets::EudemonManager::refreshRoleAttr(type);
}

bool CardEudemon::isHelpFight(std::optional<int> lineupType) const {
    // Without a type the question is whether the pet helps any lineup at all.
    if (!lineupType) return !formationType.empty();
    return std::find(formationType.begin(), formationType.end(), *lineupType) != formationType.end();
}

bool CardEudemon::isOpenTraining() const {
    const auto* pets = Game::exists() ? Game::current().find<pets::EudemonManager>() : nullptr;
    // The default threshold applies when no game is running or it has no pet manager.
    return quality >= (pets ? pets->OPEN_TRAINING_QUALITY : pets::EudemonManager::kDefaultOpenTrainingQuality);
}

// Reading also tidies up: a trainer whose hero cannot be found is reset to 0, which is why this
// getter is not const.
HeroGmId CardEudemon::getTrainingRoleId() {
    if (trainerId != 0 && !ownHero(trainerId)) trainerId = 0;
    return trainerId;
}

std::optional<EudemonHole> CardEudemon::getHoleLevelValue(int index) const {
    const auto it = xunYanInfo.find(index);
    if (it == xunYanInfo.end()) return std::nullopt;
    return it->second;
}

GameAttributeData CardEudemon::getXunYanSingleAttributeByIndex(int index) const {
    const auto it = xunYanAttribute.find(index);
    return it == xunYanAttribute.end() ? GameAttributeData{} : it->second;
}

// Sums whatever holes are set, adds the bonus rows of kinds 1 and 3, and calls refreshBypercent
// once on the finished sum.
GameAttributeData CardEudemon::getXunYanAttribute() const {
    GameAttributeData v;
    for (int i = 1; i <= kHoles; ++i)
        if (const auto it = xunYanAttribute.find(i); it != xunYanAttribute.end()) v.setAddAttData(it->second);
    v.setAddAttData(petExtAttribute);
    v.refreshBypercent();
    return v;
}

std::optional<std::vector<std::string>> CardEudemon::getXunhuaConsume(int index, int level) const {
    return data::BattlePetTrainingData().GetPetConsumesByHole(index, level);
}

GameAttributeData CardEudemon::getFightAttribute(int lineupType) {
    // Without a step row both shares stay 0, and the result is only the pet's own bonuses.
    double lineupShare = 0, trainerShare = 0;
    if (const auto* step = pets::EudemonManager::getBattlePetQualityData(quality, eudemonTypeId, starLevel)) {
        const auto [a, b] = step->growthFactors();
        // A factor of 1.05 becomes a share of 0.05; an absent one becomes 0.
        lineupShare = shareOf(a);
        trainerShare = shareOf(b);
    }
    GameAttributeData v;
    const auto addShare = [&v](int type, double total, double share) {
        // Floored per hero and attribute, not on the sum: at 0.05, totals of 1010 and 1990 give 50
        // + 99 = 149, not 150. Parts of zero or less are dropped, so a factor below 1 takes
        // nothing away.
        const double part = std::floor(total * share);
        if (part > 0) v.addAttr(type, part);
    };
    for (const HeroGmId gm : heroSources().lineup(lineupType))
        if (const auto hero = ownHero(gm))
            for (const int type : data::EudemonAttributeTypeList)
                addShare(type, hero->getTotalAttributeByFightType(lineupType, type), lineupShare);
    const HeroGmId trainer = getTrainingRoleId();
    // A trainer who fights in this lineup is left out, so the same hero does not give both shares.
    // One outside it counts with general totals, not those of the lineup.
    if (const auto hero = ownHero(trainer); hero && !pets::EudemonManager::isEudemonRoleIdFight(trainer, lineupType))
        for (const int type : data::EudemonAttributeTypeList)
            addShare(type, hero->getTotalAttribute(type), trainerShare);
    v.setAddAttData(petAttribute);
    v.refreshBypercent();
    return v;
}

}  // namespace nf::model
