#pragma once
// How many copies of one item to give to a member's request or to ask the guild for: the item, the count held, a
// slider with "-" and "+" up to what may be chosen, the errantry a gift earns, and the confirm (a gift asks first
// unless the player has said not to).
#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/features/guild/FactionJiShiTangManager.h"

namespace nf::guild {

class JiShiTangNumberLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.JiShiTangNumberLayer";
    static constexpr std::string_view kLayout = "guild/JiShiTangNumber";

    /// The most that may be chosen: a gift the request's remaining need, a request "GuildGive.MaxNum" (5), or
    /// "GuildGive.MaxRedNum" (3) for an item of quality 6.
    static int maxNumOf(const GuildGiveInfo& record, int kind);

    JiShiTangNumberLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void loadData(const GuildGiveInfo& record, int kind, bool largest);
    int count() const { return picker_.count(); }
    int maxNum() const { return picker_.max(); }

private:
    void setSTopNum(int n);
    void buyButtonClickHandle();

    GuildGiveInfo record_;
    int kind_ = FactionJiShiTangManager::TYPE_NEED;
    int quality_ = 0;
    kit::QuantityPicker picker_;
};

}  // namespace nf::guild
