/*
 * Keeps the player's stones in one list and mirrors them into the slots of the heroes that carry
 * them. Requests only show the loading mark and send; stones change when a reply arrives, and both
 * the full list and the single record end in addCardTianMing. The list is the source of truth: a
 * hero's slots can be emptied and refilled from it by reslot. Screens learn of changes through the
 * dispatched events.
 */
#include "game/features/growth/TianMingManager.h"

#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::growth {

namespace {

constexpr int kSlotsPerShape = 3;

// The braces fill the record by position, so this order must match the field order of
// HeroDestinyRecord. The conversion lets a single reply take the same path as the entries of a
// full list.
s2c::HeroDestinyRecord recordOf(const s2c::DESTINY_DATA_INFO& m) {
    return {m.instanceId, m.templateId, m.roleId, m.stepExp, m.quality, m.pos, m.level};
}

}  // namespace

// Each later field counts only on a tie: quality 5 level 1 comes before quality 4 level 9. Two
// stones equal in all three give false both ways, as a sort comparison must.
bool stoneListOrder(const StonePtr& a, const StonePtr& b) {
    if (a->quality != b->quality) return a->quality > b->quality;
    if (a->level != b->level) return a->level > b->level;
    return a->exp > b->exp;
}

TianMingManager::TianMingManager() {
    addProto(&TianMingManager::updateTianMingList);
    addProto(&TianMingManager::updateSingleTianMingList);
    addProto(&TianMingManager::updateTianMingPos);
    addProto(&TianMingManager::updateTianMingBreach);
}

TianMingManager::~TianMingManager() = default;

void TianMingManager::restart() {
    TianMingList.clear();
    pos = 0;
}

// ---- requests ------------------------------------------------------------------------------------------------------

void TianMingManager::sendEquipDestiny(model::HeroGmId hero, std::int64_t stone, int slot) {
    showLoading();
    send(c2s::EQUIP_DESTINY{hero, stone, slot});
}

void TianMingManager::sendUpEquipDestiny(model::HeroGmId hero, std::int64_t stone, int slot) {
    showLoading();
    send(c2s::UP_EQUIP_DESTINY{hero, stone, slot});
}

void TianMingManager::sendExLoadDestiny(model::HeroGmId hero) {
    showLoading();
    send(c2s::EX_LOAD_DESTINY{std::vector<std::int64_t>{hero}});
}

void TianMingManager::sendBreachDestiny(std::int64_t stone, std::vector<std::int64_t> materials) {
    showLoading();
    send(c2s::BREACH_DESTINY{stone, std::move(materials)});
}

void TianMingManager::sendBreachAllDestiny(std::int64_t stone) {
    showLoading();
    send(c2s::BREACH_ALL_DESTINY{stone});
}

// ---- replies -------------------------------------------------------------------------------------------------------

void TianMingManager::updateTianMingList(const s2c::DESTINY_ALL_DATA_INFO& reply) {
    hideLoading();
    TianMingList.clear();
    // Heroes are stripped before the new records are added, so a stone that the reply no longer
    // names does not stay in a slot. This also runs ahead of the return below, where a reply
    // without info leaves the list empty.
    if (auto* heroes = heroList())
        for (const auto& hero : heroes->allHeroes())
            if (hero->quality >= kDestinyQuality) hero->delTianMing();
    if (!reply.info) return;
    for (const auto& record : *reply.info) addCardTianMing(record);
    // Sorting waits until the last record is in. A stone added later by a single record goes to
    // the end of the list and stays there until the next full list.
    TianMingList.sort(stoneListOrder);
    dispatch(RefreshTianMingList);
}

void TianMingManager::updateSingleTianMingList(const s2c::DESTINY_DATA_INFO& reply) {
    hideLoading();
    if (!reply.instanceId) return;
    addCardTianMing(recordOf(reply));
}

// Only announces the change, with 0 for each absent field; the stones themselves are updated by
// the record handlers.
void TianMingManager::updateTianMingPos(const s2c::REPONSE_EQUIP_DESTINY& reply) {
    dispatch(RefreshTianMingPos,
             StoneSlotChange{reply.roleId.value_or(0), reply.pos.value_or(0), reply.instanceId.value_or(0)});
}

void TianMingManager::updateTianMingBreach(const s2c::REPONSE_BREACH_DESTINY& reply) {
    dispatch(REPONSE_BREACH_DESTINY, reply.instanceId.value_or(0));
}

// ---- the stones ----------------------------------------------------------------------------------------------------

StonePtr TianMingManager::addCardTianMing(const s2c::HeroDestinyRecord& record) {
    auto* heroes = heroList();
    if (StonePtr held = getTianMingByGmId(record.instanceId.value_or(0))) {
        // A held stone is updated in place; the heroes it leaves and joins put their stones back.
        const model::WearerId before = held->equip;
        held->setData(record);
        // The old carrier had to be copied before setData overwrote it. A stone moving from one
        // hero to another re-slots both; if it stays with the same hero, that hero is done twice
        // with the same result, since reslot starts from empty slots.
        if (heroes)
            for (const model::WearerId carrier : {before, held->equip})
                if (carrier)
                    if (const auto hero = heroes->getRoleById(carrier.templateId)) reslot(*hero);
        return held;
    }
    auto stone = std::make_shared<CardTianMing>(record.instanceId.value_or(0));
    stone->setData(record);
    TianMingList.push(stone);
    if (record.roleId.value_or(0) != 0 && heroes)
        if (const auto hero = heroes->getRoleByGmid(*record.roleId)) {
            hero->setTianMing(*stone);
            hero->updateTianMingAttr();
        }
    return stone;
}

// Call this after the stone's record is set, because stonesOf reads the carrier and slot from the
// list. The attributes are updated last, once the slots are filled.
void TianMingManager::reslot(model::CardRole& hero) const {
    hero.delTianMing();
    for (const StonePtr& stone : stonesOf(hero)) hero.setTianMing(*stone);
    hero.updateTianMingAttr();
}

StonePtr TianMingManager::getTianMingByGmId(std::int64_t instanceId) const {
    for (const auto& stone : TianMingList)
        if (stone->instanceId == instanceId) return stone;
    return nullptr;
}

StoneArray TianMingManager::EmptyTianMingList() const {
    StoneArray free;
    for (const auto& stone : TianMingList)
        if (stone->isFree()) free.push(stone);
    return free;
}

StoneArray TianMingManager::freeStonesOfShape(int shape) const {
    StoneArray free;
    for (const auto& stone : TianMingList)
        if (stone->isFree() && stone->getShape() == shape) free.push(stone);
    return free;
}

int TianMingManager::freeOfShape(int shape) const { return freeStonesOfShape(shape).length(); }

// Matches on the hero's template id and skips a stone whose pos is outside 1 to kSlots. The result
// follows the order of the list, so read pos to learn the slot.
std::vector<StonePtr> TianMingManager::stonesOf(const model::CardRole& hero) const {
    std::vector<StonePtr> carried;
    for (const auto& stone : TianMingList)
        if (stone->equip.templateId == hero.id && stone->pos >= 1 && stone->pos <= CardTianMing::kSlots)
            carried.push_back(stone);
    return carried;
}

// Integer division groups the slots in threes: slots 1 to 3 add 0 to kSquare, slot 4 adds 3 / 3 =
// 1 and slot 9 adds 8 / 3 = 2. A slot out of range gives 0.
int TianMingManager::shapeOfSlot(int slot) {
    if (slot < 1 || slot > CardTianMing::kSlots) return 0;
    return CardTianMing::kSquare + (slot - 1) / kSlotsPerShape;
}

// A stone with 50 experience and a configured price of 100 counts 150; without a config row it
// counts only its 50.
long long TianMingManager::feedExp(const std::vector<StonePtr>& materials) {
    long long exp = 0;
    for (const auto& stone : materials) exp += stone->exp + (stone->config ? stone->config->price : 0);
    return exp;
}

}  // namespace nf::growth
