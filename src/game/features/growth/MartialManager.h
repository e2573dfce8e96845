#pragma once
// Martial books: making a book from its materials, wearing a hero's books in one go and raising a hero's martial rank.
// What others ask of it is declared here; until martial books can be made and worn, nothing can be.
#include <cstdint>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::model {
class CardRole;
}

namespace nf::growth {

class MartialManager final : public Manager {
public:
    static constexpr Event<> OneKeyEquipMartialResult{"MartialManager.OneKeyEquipMartialResult"};
    static constexpr Event<> MSG_MartialLevelUp{"MartialManager.MSG_MartialLevelUp"};

    /// Whether that many books of the goods can be made from what the player holds now.
    bool isCanSynthesisById(int /*bookItemId*/, int /*count*/) {
        notBuilt("martial");
        return false;
    }
    /// Wears every book the hero can wear, in one request.
    void RequestOneKeyEquipMartial(std::int64_t /*heroGmId*/) { notBuiltOpener("martial"); }
    /// Raises the hero's martial rank by one step.
    void requestMartialLevelUp(const model::CardRole& /*hero*/) { notBuiltOpener("martial"); }
};

}  // namespace nf::growth
