#pragma once
// A destiny stone: its shape (goods type 27 square, 28 triangle, 29 circle), its own quality, level and experience,
// the slot it fills on its carrier, and what the destiny table makes of its kind, quality and level: three effect
// maps (immunities, effects dealt, effects suffered), their sum and a flat power.
#include <cstdint>

#include "game/model/EffectExtraData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::data {
struct ItemRow;
}
namespace s2c {
struct HeroDestinyRecord;
}

namespace nf::model {

class CardTianMing final : public GameObject {
public:
    static constexpr int kSquare = 27, kTriangle = 28, kCircle = 29;
    static constexpr int kSlots = 9;

    explicit CardTianMing(std::int64_t instance) : instanceId(instance) {}

    /// Applies the fields present in a server record, then recomputes. `roleId` is the carrier's instance id: a
    /// stone carried by a hero the client holds keeps that hero's template id, 0 otherwise.
    void setData(const s2c::HeroDestinyRecord& record);
    /// Recomputes the maps and the power from the destiny table.
    void updateAttr();
    /// The maps' attribute power plus the stone's own power.
    long long getpower() const;
    /// The shape: the goods type, 0 without a goods row.
    int getShape() const;
    int getKind() const;
    /// Free: carried by no hero. A stone whose record names a carrier the client does not hold is not free.
    bool isFree() const { return !equip && carrierGmId == 0; }
    void dispose() override;

    std::int64_t instanceId = 0;
    int itemId = 0;
    const data::ItemRow* config = nullptr;
    int level = 0;
    long long exp = 0;
    int pos = 0;
    long long power = 0;
    WearerId equip;
    /// The carrier's instance id as the last record said (0 free).
    std::int64_t carrierGmId = 0;
    EffectExtraData irtotalAttribute, eatotalAttribute, eptotalAttribute, totalAttribute;
};

}  // namespace nf::model
