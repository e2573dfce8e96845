#pragma once
// A hero's five equipment slots: the worn pieces in put-on order and by slot kind (Weapon 1 .. Shoe 5), one piece per
// kind. Pieces are shared with the equipment list, so a screen's list outlives a removal.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/QKArray.h"

namespace nf::model {

class CardEquipment;

class RoleEquipment {
public:
    static constexpr int kSlots = 5;

    /// Puts a piece into its slot: the slot's previous piece is taken out first. False for an object that is not
    /// equipment. Taking the piece off another wearer is the hero's step (it must recompute that hero too).
    bool AddEquipment(const std::shared_ptr<CardEquipment>& piece);
    std::shared_ptr<CardEquipment> GetEquipByType(int slot) const;
    /// The taken-out piece's wearer becomes 0.
    bool DelEquipmentBytype(int slot);
    bool DelEquipmentBygmid(std::int64_t gmId);
    bool DelEquipment(const std::shared_ptr<CardEquipment>& piece);
    /// The worn pieces by slot order, empty slots skipped.
    QKArray<std::shared_ptr<CardEquipment>> allAsArray() const;
    /// The worn pieces in put-on order.
    const std::vector<std::shared_ptr<CardEquipment>>& pieces() const { return list_; }
    int length() const { return static_cast<int>(list_.size()); }

    /// The star set level (0 to 5) from the lowest star of the five slots; 0 while a slot is empty.
    int getStarAttrAddLevel() const;
    /// The upgrade set level (0 to 5) from the lowest breach level of the five slots.
    int getUpgradeAttrAddLevel() const;
    int getEquipNumByStar(int star) const;
    int getEquipmentNumByUpgrade(int level) const;
    void clear();

private:
    std::vector<std::shared_ptr<CardEquipment>> list_;
    std::map<int, std::shared_ptr<CardEquipment>> map_;
};

}  // namespace nf::model
