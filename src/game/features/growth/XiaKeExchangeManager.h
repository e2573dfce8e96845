#pragma once
// Exchanges between heroes: the equipment swap (two heroes trade what they wear) and hero conversion (two heroes
// trade their development for conversion items). The replies are passed on as events.
#include <cstdint>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"
#include "messages/growth.h"
#include "messages/recruit.h"

namespace nf::growth {

class XiaKeExchangeManager final : public Manager {
public:
    /// The swap's reply; its result is 0 on success.
    static constexpr Event<s2c::XIE_KE_EXCHANGE_EQUIP> changeEquip{"XiaKeExchangeManager.changeEquip"};
    /// The conversion's reply; its result is 0 on success.
    static constexpr Event<s2c::XIA_KE_HEREDITARY> changeRole{"XiaKeExchangeManager.changeRole"};
    /// The conversion item and how many one conversion takes.
    static constexpr int kConversionItem = 30079;
    static constexpr int kConversionItems = 3;
    /// The function that opens the swap.
    static constexpr int kSwapFunction = 2204;

    XiaKeExchangeManager();

    /// Swaps what two heroes (instance ids) wear.
    void requestChangeEquip(model::HeroGmId from, model::HeroGmId to);
    /// Converts between two heroes, by instance id, in the order the player chose them.
    void requestChangeRole(std::int64_t firstInstanceId, std::int64_t secondInstanceId);
    int getZhuanhuanNeedNum() const { return kConversionItems; }

    /// Whether the swap is open to the player (the line-up screens show its button then).
    bool IsOpenEquipChange() const;
    /// The swap screen for a line-up type over the heroes of an editor's list.
    void openEquipChangeLayer(int lineupType, const QKArray<int>& roleList);

private:
    void onChangeEquip(const s2c::XIE_KE_EXCHANGE_EQUIP& reply);
    void onChangeRole(const s2c::XIA_KE_HEREDITARY& reply);
};

}  // namespace nf::growth
