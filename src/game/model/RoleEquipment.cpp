/*
 * Holds the worn pieces twice: a list in put-on order and a map from slot kind to piece. Adding
 * first takes out what the slot held, which keeps one piece per kind. The set levels and the
 * counts read the map slot by slot, while length and pieces read the list.
 */
#include "game/model/RoleEquipment.h"

#include <algorithm>

#include "game/model/CardEquipment.h"

namespace nf::model {

bool RoleEquipment::AddEquipment(const std::shared_ptr<CardEquipment>& piece) {
    if (!piece || piece->type != CardEquipment::kEquipmentType) return false;
    // Putting on a piece that is already worn also removes it first, which resets its wearer and
    // moves it to the end of the list. The wearer is not written here, so it has to be set after
    // this call.
    DelEquipmentBytype(piece->equipType);
    list_.push_back(piece);
    map_[piece->equipType] = piece;
    return true;
}

std::shared_ptr<CardEquipment> RoleEquipment::GetEquipByType(int slot) const {
    const auto it = map_.find(slot);
    return it == map_.end() ? nullptr : it->second;
}

bool RoleEquipment::DelEquipment(const std::shared_ptr<CardEquipment>& piece) {
    if (!piece) return false;
    // The match is by pointer, so another object describing the same equipment is not found and
    // the result is false.
    const auto it = std::find(list_.begin(), list_.end(), piece);
    if (it == list_.end()) return false;
    piece->equip = {};
    list_.erase(it);
    if (auto slot = map_.find(piece->equipType); slot != map_.end() && slot->second == piece) map_.erase(slot);
    return true;
}

// An empty slot gives a null pointer, which DelEquipment answers with false.
bool RoleEquipment::DelEquipmentBytype(int slot) { return DelEquipment(GetEquipByType(slot)); }

bool RoleEquipment::DelEquipmentBygmid(std::int64_t gmId) {
    const auto it = std::find_if(list_.begin(), list_.end(), [&](const auto& p) { return p->gmId == gmId; });
    return it != list_.end() && DelEquipment(*it);
}

QKArray<std::shared_ptr<CardEquipment>> RoleEquipment::allAsArray() const {
    QKArray<std::shared_ptr<CardEquipment>> out;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (auto piece = GetEquipByType(slot)) out.push(piece);
    return out;
}

namespace {
/// The level a lowest value reaches: thresholds from level 1 up.
int setLevelOf(int lowest, const int (&thresholds)[5]) {
    int reached = 0;
    // The thresholds must ascend, as the last one met decides the level. With the star thresholds
    // a lowest value of 8 meets 6, 7 and 8 and gives 3, and 5 gives 0.
    for (int i = 0; i < 5; ++i)
        if (lowest >= thresholds[i]) reached = i + 1;
    return reached;
}
constexpr int kStarThresholds[5] = {6, 7, 8, 9, 10};
constexpr int kUpgradeThresholds[5] = {11, 12, 13, 14, 15};
}  // namespace

int RoleEquipment::getStarAttrAddLevel() const {
    int lowest = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto piece = GetEquipByType(slot);
        if (!piece) return 0;
        // Slot 1 seeds the minimum, because starting from 0 would keep it at 0. Stars 9, 7, 10, 8,
        // 8 give 7 and so set level 2.
        lowest = slot == 1 ? piece->star : std::min(lowest, piece->star);
    }
    return setLevelOf(lowest, kStarThresholds);
}

int RoleEquipment::getUpgradeAttrAddLevel() const {
    int lowest = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto piece = GetEquipByType(slot);
        if (!piece) return 0;
        lowest = slot == 1 ? piece->orderBreachLevel : std::min(lowest, piece->orderBreachLevel);
    }
    return setLevelOf(lowest, kUpgradeThresholds);
}

int RoleEquipment::getEquipNumByStar(int star) const {
    int n = 0;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (const auto piece = GetEquipByType(slot); piece && piece->star >= star) ++n;
    return n;
}

int RoleEquipment::getEquipmentNumByUpgrade(int level) const {
    int n = 0;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (const auto piece = GetEquipByType(slot); piece && piece->orderBreachLevel >= level) ++n;
    return n;
}

void RoleEquipment::clear() {
    // Unlike DelEquipment, this leaves the wearer stored in the pieces as it is.
    list_.clear();
    map_.clear();
}

}  // namespace nf::model
