#pragma once
// One buff a fighter holds. Records are shared-owned by the holder's list and keep their address while the list
// grows during a walk; a removed record stays in the list, no longer valid, until the list is compacted.
#include <memory>

namespace nf::data {
struct BuffLevelRecord;
}

namespace nf::fight {

class FightRole;

struct FightBuff {
    /// The buff row at its level; shared by every record of the same id and level.
    const data::BuffLevelRecord* config = nullptr;
    int lastNum = 0;
    bool bValid = true;
    /// Shields: the amount left; other types: the amount the adder passed.
    double hurt = 0;
    FightRole* fromTarget = nullptr;

    int type() const;
    int id() const;
};

using FightBuffPtr = std::shared_ptr<FightBuff>;

}  // namespace nf::fight
