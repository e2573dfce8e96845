#include "game/model/RoleEquipment.h"

#include <algorithm>

#include "game/model/CardEquipment.h"

namespace nf::model {

bool RoleEquipment::AddEquipment(const std::shared_ptr<CardEquipment>& piece) {
    if (!piece || piece->type != CardEquipment::kEquipmentType) return false;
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
    const auto it = std::find(list_.begin(), list_.end(), piece);
    if (it == list_.end()) return false;
    piece->equip = {};
    list_.erase(it);
    if (auto slot = map_.find(piece->equipType); slot != map_.end() && slot->second == piece) map_.erase(slot);
    return true;
}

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

void RoleEquipment::clear() {
    list_.clear();
    map_.clear();
}

}  // namespace nf::model
