#pragma once
// The guild's members by damage in a zone (first tab) or at one of its checkpoints, with their shares.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/back_mountain/HoushanScreens.h"
#include "messages/guild.h"

namespace nf::back_mountain {

class HoushanDamageRank final : public BaseLayer, public ZoneScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanDamageRank";
    static constexpr int kTabs = 5;
    static constexpr float kRowWidth = 718, kRowHeight = 120;

    HoushanDamageRank();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void loadData(int zone) override;
    int selectedTab() const { return tab_; }

private:
    void selectTab(int tab);
    void fillRow(QKWidget& row, int index);

    int zone_ = 0, tab_ = 0;
    std::int64_t total_ = 0;
    std::vector<s2c::GuildHurtRow> infos_;
    WidgetPtr rowModel_;
    kit::RowList list_;
};

}  // namespace nf::back_mountain
