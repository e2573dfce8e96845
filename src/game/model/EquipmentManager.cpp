/*
 * Keeps the player's equipment in one list, answers the filtered and sorted queries on it, and
 * moves pieces on and off heroes. Putting on and taking off take two steps: a request goes out
 * with the loading overlay up, and heroes change when the server's reply arrives, before the
 * events go out. Pieces are shared between the list and their wearers, so removal detaches a piece
 * from its hero before disposing of it. The loose-piece cache is dropped whenever the list or a
 * wearer changes here and is refilled on the next question, while the quality index is a snapshot
 * rebuilt on request.
 */
#include "game/model/EquipmentManager.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "game/common/FeatureCalls.h"
#include "game/data/EquipTables.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/OtherPlayerHeroes.h"
#include "game/model/RunningGame.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/smithy.h"

namespace nf::model {

namespace {

// An absent slot and slot 0 both mean every slot kind, so callers can pass a tab's value through
// unchanged.
bool slotMatches(const CardEquipment& piece, std::optional<int> slot) {
    return !slot || *slot == 0 || piece.equipType == *slot;
}

bool isWorn(const CardEquipment& piece) { return static_cast<bool>(piece.equip); }
}  // namespace

EquipmentManager::EquipmentManager() {
    addProto(&EquipmentManager::onEquip);
    addProto(&EquipmentManager::onUnequip);
    addProto(&EquipmentManager::onEquipmentInfo);
    addProto(&EquipmentManager::onHoleCount);
    addProto(&EquipmentManager::onIntensified);
    addProto(&EquipmentManager::onSold);
    addProto(&EquipmentManager::onExploded);
    addProto(&EquipmentManager::onGemSet);
    addProto(&EquipmentManager::onGemTaken);
    addProto(&EquipmentManager::onHoleOpened);
    addProto(&EquipmentManager::onRefined);
    addProto(&EquipmentManager::onPractised);
    addProto(&EquipmentManager::onBreached);
    addProto(&EquipmentManager::onStarUp);
    addProto(&EquipmentManager::onTranslated);
    // Indexing a std::map creates the entry, so qualities 1 to 6 exist with no slots under them
    // even before the first initQualityMap.
    for (int q = 1; q <= kQualities; ++q) qualityMap[q];
    listenToBag();
}

EquipmentManager::~EquipmentManager() = default;

void EquipmentManager::restart() {
    sortType = SortEquipmentType;
    // The copy keeps the pieces alive while list_ is already empty, so nothing reached from
    // dispose can find a half-released piece through this manager.
    const EquipList pieces = list_;
    list_.clear();
    for (const auto& piece : pieces) piece->dispose();
    newRefinStoneMark = newGemMark = false;
    isHaveEquip.reset();  // a new login owns other pieces
    awaitingRecord_.clear();
}

// Missing fields become 0 and a missing list gives an empty result, so callers never have to tell
// "no list" from "no slots".
std::vector<RecastRecord> EquipmentManager::recastOf(const std::optional<std::vector<s2c::EquipRecastRecord>>& list) {
    std::vector<RecastRecord> recast;
    if (list)
        for (const auto& x : *list) recast.push_back({x.index.value_or(0), x.ratio.value_or(0), x.quality.value_or(0)});
    return recast;
}

// Fills a server-style record from the template table and sends it through buildPiece, so a
// preview is computed the same way as an owned piece. An unknown template still yields a piece,
// with empty attribute strings and no growth factor.
EquipPtr EquipmentManager::templatePiece(int itemId) {
    constexpr int kPlainGrow = 100;  // a template without a factor grows by 1
    s2c::HeroEquipRecord r;
    // Quality is left unset on purpose of the fallback in buildPiece, which keeps the quality the
    // piece was constructed with.
    r.id = itemId;
    r.level = 0;
    if (const auto* row = data::EquipmentTemplateData().objectByID(itemId)) {
        r.base_attr = row->base_attribute;
        r.extra_attr = row->extra_attribute;
        r.grow = row->growth_factor > 0 ? row->growth_factor : kPlainGrow;
    }
    return buildPiece(r);
}

EquipPtr EquipmentManager::buildPiece(const s2c::HeroEquipRecord& r) {
    auto piece = std::make_shared<CardEquipment>(r.id.value_or(0));
    piece->gmId = r.userid.value_or(0);
    piece->setLevel(r.level.value_or(0));
    piece->setQuality(r.quality.value_or(piece->quality));
    piece->setBaseAttribute(r.base_attr.value_or(""));
    piece->setExtraAttribute(r.extra_attr.value_or(""));
    // An absent factor stays absent instead of turning into 0, which would be a factor of its own.
    piece->setGrow(r.grow ? std::optional<double>(*r.grow) : std::nullopt);
    piece->setHoleCount(r.holeNum);  // before the gems: a gem above the hole count is dropped
    piece->setStar(r.star.value_or(0));
    // Converts hundredths of a percent to percent: 500 from the server becomes 5.
    piece->failPercent = r.starFailFix.value_or(0) / kFailUnit;
    piece->refineLevel = r.refineLevel.value_or(0);
    if (r.gem)
        for (const auto& g : *r.gem) piece->setGemPos(g.pos.value_or(0), g.id);
    piece->setOrderLevel(r.stepLevel.value_or(0), r.throughLevel.value_or(0), r.stepExp.value_or(0));
    // Runs after level, quality, growth, holes, star, gems and order level are set, so the
    // computed attributes take them all into account. A new field that feeds the attributes
    // belongs above this line.
    piece->UpdateAttr();
    piece->setRecastInfo(recastOf(r.recast));
    return piece;
}

// ---- the list ------------------------------------------------------------------------------------------------------

bool EquipmentManager::AddEquipment(const EquipPtr& piece) {
    if (!piece || piece->type != CardEquipment::kEquipmentType) {
        logInfo((piece ? piece->name : std::string()) + "AddEquipment add fail ");
        return false;
    }
    list_.push(piece);
    // The new piece may be the first loose one of its slot kind, so the cached answers no longer
    // hold.
    isHaveEquip.reset();
    return true;
}

// A linear search that returns the first match in arrival order, or null when the id is not owned.
EquipPtr EquipmentManager::getEquipByGmid(std::int64_t instanceId) const {
    for (const auto& piece : list_)
        if (piece->gmId == instanceId) return piece;
    return nullptr;
}

// A piece stores its wearer's template id, not the instance id, hence getRoleById. Null means the
// piece is loose, the hero list is not there, or the hero is not in it.
std::shared_ptr<CardRole> EquipmentManager::wearerOf(const CardEquipment& piece) const {
    auto* heroes = heroList();
    return piece.equip && heroes ? heroes->getRoleById(piece.equip.templateId) : nullptr;
}

// The local shared pointer keeps the piece alive after it leaves the list. The hero must let go of
// it before dispose, or it would go on holding a released piece.
bool EquipmentManager::DelEquipmentByGmid(std::int64_t instanceId) {
    const EquipPtr piece = getEquipByGmid(instanceId);
    if (!piece) return false;
    logDebug("删除道具 --- " + piece->name);
    if (const auto wearer = wearerOf(*piece)) {
        // The wearer loses the piece whole: its layer, fates and power no longer count it.
        wearer->DelEquipment(piece);
        wearer->updateFate();
    }
    // Read before dispose, because the event below still needs the slot kind once the piece has
    // been released.
    const int slot = piece->equipType;
    list_.removeObject(piece);
    isHaveEquip.reset();
    piece->dispose();
    // Sent last, so a listener that queries the list or the loose-piece cache already sees them
    // without the piece.
    dispatch(DEL_EQUIP, slot);
    return true;
}

int EquipmentManager::getEquipNumberByID(int templateId) const {
    return static_cast<int>(
        std::count_if(list_.begin(), list_.end(), [&](const EquipPtr& p) { return p->id == templateId; }));
}

// ---- sorting -------------------------------------------------------------------------------------------------------

bool EquipmentManager::beforeBySlot(const EquipPtr& a, const EquipPtr& b) {
    if (a->equipType != b->equipType) return a->equipType < b->equipType;
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->getpower() < b->getpower();
}

bool EquipmentManager::beforeByQuality(const EquipPtr& a, const EquipPtr& b) {
    if (a->quality != b->quality) return a->quality > b->quality;
    if (a->getpower() != b->getpower()) return a->getpower() > b->getpower();
    return a->star >= b->star;
}

// Any sortType other than SortEquipmentQuality falls back to the slot order.
bool EquipmentManager::beforeInMode(const EquipPtr& a, const EquipPtr& b) const {
    return sortType == SortEquipmentQuality ? beforeByQuality(a, b) : beforeBySlot(a, b);
}

// Being worn outweighs the sort mode, which decides just between two worn or two loose pieces.
bool EquipmentManager::beforeWornFirst(const EquipPtr& a, const EquipPtr& b) const {
    if (isWorn(*a) != isWorn(*b)) return isWorn(*a);
    return beforeInMode(a, b);
}

void EquipmentManager::sortList(EquipList& list) const {
    list.sort([this](const EquipPtr& a, const EquipPtr& b) { return beforeInMode(a, b); });
}

// ---- filtered lists ------------------------------------------------------------------------------------------------

EquipList EquipmentManager::GetEquipByType(std::optional<int> slot) const {
    EquipList out;
    for (const auto& piece : list_)
        if (slotMatches(*piece, slot)) out.push(piece);
    sortList(out);
    return out;
}

EquipList EquipmentManager::GetEquipByTypeAndUsed(std::optional<int> slot, std::optional<bool> worn, bool noSort,
                                                  std::optional<bool> special) const {
    EquipList out;
    // An absent flag gives an empty list, not worn and loose pieces together.
    if (!worn) return out;
    for (const auto& piece : list_) {
        if (!slotMatches(*piece, slot) || isWorn(*piece) != *worn) continue;
        // Without the special flag both kinds pass. With false, any value other than 1 passes,
        // which is looser than the test for exactly 0 in GetOtherEquipByUsed.
        if (special && (piece->special_equipment == 1) != *special) continue;
        out.push(piece);
    }
    if (!noSort) sortList(out);
    return out;
}

EquipList EquipmentManager::GetEquipByUsed(std::optional<bool> worn) const {
    return GetEquipByTypeAndUsed(std::nullopt, worn);
}

// Lists the pieces apart from the given one that have no recast percentage and are not special,
// across every slot kind.
EquipList EquipmentManager::GetOtherEquipByUsed(std::int64_t instanceId, std::optional<bool> worn, bool noSort) const {
    EquipList out;
    if (!worn) return out;
    for (const auto& piece : list_)
        if (piece->recastPercent <= 0 && piece->special_equipment == 0 && isWorn(*piece) == *worn &&
            piece->gmId != instanceId)
            out.push(piece);
    if (!noSort) sortList(out);
    return out;
}

// The list comes in by value, so the caller's own list stays as it was. With ids {0, 7}, a piece
// worn by hero template 7 is left out, while one worn by template 9 and every loose piece of the
// slot are appended.
EquipList EquipmentManager::GetEquipExclude(std::optional<int> slot, const std::vector<int>& heroTemplateIds,
                                            EquipList list) const {
    auto excluded = [&](const CardEquipment& piece) {
        // A 0 marks an empty position and must not match a wearer. Entries past the grid size are
        // ignored.
        for (std::size_t i = 0; i < heroTemplateIds.size() && i < CardRole::kGridPositions; ++i)
            if (heroTemplateIds[i] != 0 && heroTemplateIds[i] == piece.equip.templateId) return true;
        return false;
    };
    for (const auto& piece : list_)
        if (slotMatches(*piece, slot) && (!isWorn(*piece) || !excluded(*piece))) list.push(piece);
    list.sort([this](const EquipPtr& a, const EquipPtr& b) { return beforeWornFirst(a, b); });
    return list;
}

namespace {
/// The main line-up's heroes, position 1 to 9 (empty positions and unknown heroes skipped).
std::vector<std::shared_ptr<CardRole>> mainLineup() {
    std::vector<std::shared_ptr<CardRole>> heroes;
    auto* list = heroList();
    if (!list) return heroes;
    const auto ids = heroSources().lineup(HeroSources::kMainLineup);
    // The line-up holds instance ids, and the result is packed: ids {5, 0, 8} give at most two
    // heroes, so an index into it is not a position.
    for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(CardRole::kGridPositions); ++i)
        if (ids[i] != 0)
            if (auto hero = list->getRoleByGmid(ids[i])) heroes.push_back(hero);
    return heroes;
}
}  // namespace

EquipList EquipmentManager::GetEquipExcludeInWarSide(std::optional<int> slot) const {
    std::vector<int> ids;
    // Collects template ids, since that is what a piece records about its wearer and what
    // GetEquipExclude compares.
    for (const auto& hero : mainLineup()) ids.push_back(hero->id);
    return GetEquipExclude(slot, ids);
}

// Takes the line-up's pieces from the heroes themselves, then passes the same heroes as
// exclusions, so GetEquipExclude does not append those pieces a second time. It sorts the combined
// list, so the order in which they are gathered here does not last.
EquipList EquipmentManager::GetAllEquipInWarSideFirst(std::optional<int> slot) const {
    EquipList first;
    std::vector<int> ids;
    for (const auto& hero : mainLineup()) {
        ids.push_back(hero->id);
        for (int s = 1; s <= kSlots; ++s)
            if (!slot || *slot == 0 || *slot == s)
                if (auto piece = hero->getEquipmentByIndex(s)) first.push(piece);
    }
    return GetEquipExclude(slot, ids, first);
}

// Weakest first, so a caller that takes from the front gets the pieces of least power. Worn pieces
// never appear, whatever the flag says.
EquipList EquipmentManager::getEquipListByID(int templateId, std::int64_t instanceId, bool ordinaryOnly) const {
    EquipList out;
    for (const auto& piece : list_)
        if (piece->id == templateId && piece->gmId != instanceId && !isWorn(*piece) &&
            (!ordinaryOnly || piece->special_equipment == 0))
            out.push(piece);
    out.sort([](const EquipPtr& a, const EquipPtr& b) { return a->getpower() < b->getpower(); });
    return out;
}

// ---- index and caches ----------------------------------------------------------------------------------------------

void EquipmentManager::initQualityMap() {
    qualityMap.clear();
    for (int q = 1; q <= kQualities; ++q) qualityMap[q];
    for (const auto& piece : list_)
        if (!isWorn(*piece) && piece->quality >= 1 && piece->quality <= kQualities)
            qualityMap[piece->quality][piece->equipType].push(piece);
}

bool EquipmentManager::isQualityMapEmpty(std::optional<int> slot) const {
    for (const auto& [quality, bySlot] : qualityMap) {
        if (slot) {
            if (const auto it = bySlot.find(*slot); it != bySlot.end() && !it->second.empty()) return false;
        } else {
            // The presence of a slot key is enough here, because initQualityMap creates one just
            // when it pushes a piece under it.
            for (int s = 1; s <= kSlots; ++s)
                if (bySlot.count(s)) return false;
        }
    }
    return true;
}

// Fills all five slot kinds at once and answers from the cache until it is reset. A slot outside 1
// to 5 has no entry and answers false.
bool EquipmentManager::getIsHaveEquip(int slot, bool refresh) {
    if (refresh || !isHaveEquip) {
        isHaveEquip.emplace();
        // Sorting is skipped, as the question is merely whether the list is empty.
        for (int s = 1; s <= kSlots; ++s) (*isHaveEquip)[s] = !GetEquipByTypeAndUsed(s, false, true).empty();
    }
    const auto it = isHaveEquip->find(slot);
    return it != isHaveEquip->end() && it->second;
}

// The meaning of heroId depends on from: a template id for another player's hero, an instance id
// for one's own. Worn pieces with suit ids 4, 4 and 0 give {4: 2}; a hero without set pieces gives
// an empty map, unlike a missing hero.
std::optional<std::map<int, int>> EquipmentManager::getSuitEquipInfo(std::int64_t heroId, int from) const {
    std::shared_ptr<CardRole> hero;
    if (from == EquipFromOthen) {
        // another player's hero, by its template id
        if (const auto* others = Game::current().find<OtherPlayerHeroes>())
            hero = others->getRoleByid(static_cast<int>(heroId));
    } else if (auto* heroes = heroList()) {
        hero = heroes->getRoleByGmid(heroId);
    }
    if (!hero) return std::nullopt;
    std::map<int, int> suits;
    for (const auto& piece : hero->getEquipment().pieces())
        if (const auto* row = data::EquipmentTemplateData().objectByID(piece->id); row && row->suit_id != 0)
            ++suits[row->suit_id];
    return suits;
}

// ---- putting on and taking off -------------------------------------------------------------------------------------

void EquipmentManager::EquipmentChange(int heroTemplateId, std::int64_t pieceGmId) {
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleById(heroTemplateId) : nullptr;
    const auto piece = getEquipByGmid(pieceGmId);
    if (!hero || !piece) return logInfo("role == nil or equip == nil -----EquipmentManager:134-------- ");
    // Checked before the overlay goes up, since no request follows a closed slot and no reply
    // would take the overlay down.
    if (!slotGate(piece->equipType)) return;
    showLoading();
    send(c2s::EQUIP_REQUEST{hero->gmId, piece->gmId});
}

// Asks no slot gate, so a worn piece can be taken off whatever the player's level.
void EquipmentManager::unEquipmentChange(int heroTemplateId, std::int64_t pieceGmId) {
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleById(heroTemplateId) : nullptr;
    const auto piece = getEquipByGmid(pieceGmId);
    if (!hero || !piece) return logInfo("role == nil or equip == nil -----EquipmentManager:134-------- ");
    showLoading();
    send(c2s::UNEQUIP_REQUEST{hero->gmId, piece->gmId});
}

void EquipmentManager::onEquip(const s2c::EQUIP_OPERATION& reply) {
    // Comes before the lookups, so the overlay goes down even when the hero or piece is unknown
    // and the handler returns early.
    hideLoading();
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleByGmid(reply.roleId.value_or(0)) : nullptr;
    const auto piece = getEquipByGmid(reply.equipment.value_or(0));
    if (!hero || !piece) return logInfo("role == nil or equip == nil ------- EquipmentManager:101-----");
    // The slot's previous piece leaves first and becomes loose. The comparison with the new piece
    // keeps a repeated reply from taking off the very piece it names.
    if (auto old = hero->getEquipmentByIndex(piece->equipType); old && old != piece) hero->DelEquipment(old);
    hero->AddEquipment(piece);  // also takes it off another hero, who recomputes
    hero->updateFate();
    isHaveEquip.reset();
    // Listeners run after the hero, its fates and the cache are up to date. The payload fills gmId
    // and leaves id at 0, which marks a put-on rather than an intensify.
    dispatch(EQUIP_OPERATION, EquipOperation{hero->gmId, 0, piece, nullptr});
    dispatch(EquipmentChangeEnd);
}

void EquipmentManager::onUnequip(const s2c::UNEQUIP_OPERATION& reply) {
    hideLoading();
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleByGmid(reply.roleId.value_or(0)) : nullptr;
    const auto piece = getEquipByGmid(reply.equipment.value_or(0));
    if (!hero || !piece) return logInfo("role == nil or equip == nil ------- EquipmentManager:101-----");
    // The piece stays in list_ and merely becomes loose, which is why the cache is dropped below.
    hero->DelEquipment(piece);
    hero->updateFate();
    isHaveEquip.reset();
    dispatch(UNEQUIP_OPERATION, UnequipOperation{hero->gmId, piece});
    dispatch(EquipmentChangeEnd);
}

// The record goes to the bag manager instead of being applied here; a message without a record is
// ignored.
void EquipmentManager::onEquipmentInfo(const s2c::EQUIPMENT_INFO& message) {
    if (!message.info) return;
    logDebug("EQUIPMENT_INFO " + std::to_string(message.info->userid.value_or(0)));
    if (auto* bag = Game::current().find<BagManager>()) bag->ChangeEquip(*message.info);
    logDebug("EQUIPMENT_INFO applied");
}

// The count is one value for the whole account, so it is applied to worn and loose pieces alike.
void EquipmentManager::onHoleCount(const s2c::ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED& message) {
    hideLoading();
    for (const auto& piece : list_) piece->setHoleCount(message.max);
}

}  // namespace nf::model
