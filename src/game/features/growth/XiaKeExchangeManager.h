#pragma once
// Exchanges between heroes: hero conversion (two heroes trade their development for conversion items), and the
// equipment swap, which is not built yet: what the line-up screens ask of it is declared here, and it stays closed.
#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "messages/recruit.h"

namespace nf::growth {

class XiaKeExchangeManager final : public Manager {
public:
    /// The conversion's reply; its result is 0 on success.
    static constexpr Event<s2c::XIA_KE_HEREDITARY> changeRole{"XiaKeExchangeManager.changeRole"};
    /// The conversion item and how many one conversion takes.
    static constexpr int kConversionItem = 30079;
    static constexpr int kConversionItems = 3;

    XiaKeExchangeManager() { addProto(&XiaKeExchangeManager::onChangeRole); }

    /// Converts between two heroes, by instance id, in the order the player chose them.
    void requestChangeRole(std::int64_t firstInstanceId, std::int64_t secondInstanceId) {
        showLoading();
        send(c2s::XIA_KE_HEREDITARY{firstInstanceId, secondInstanceId});
    }
    int getZhuanhuanNeedNum() const { return kConversionItems; }

    /// Whether the swap is open to the player (the line-up screens show its button then).
    bool IsOpenEquipChange() {
        notBuilt("equipment swap");
        return false;
    }
    /// The swap screen for a line-up type over the heroes of an editor's list.
    void openEquipChangeLayer(int /*lineupType*/, const QKArray<int>& /*roleList*/) {
        notBuiltOpener("equipment swap");
    }

private:
    void onChangeRole(const s2c::XIA_KE_HEREDITARY& reply) {
        hideLoading();
        dispatch(changeRole, reply);
    }
};

}  // namespace nf::growth
