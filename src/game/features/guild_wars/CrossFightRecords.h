#pragma once
// The war reports of a city: one row per finished match, newest first, with both guilds (the winner's half lit),
// their summit bonuses, the minutes since the match and a button that opens the match's records. One tab lists
// every report, the other those the own guild fought.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild_wars {

struct WarReport;

class CrossFightRecords final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightRecords";

    CrossFightRecords();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Lists the manager's reports of the selected tab again.
    void freshUI();
    void selectTab(int tab);
    /// The whole minutes since a match fought at createTime (milliseconds), now in seconds.
    static std::int64_t minutesSince(double now, std::int64_t createTime);

    int tab() const { return tab_; }
    kit::RowList& list() { return rows_; }

private:
    const std::vector<WarReport>* shown() const;
    void fillRow(QKWidget& row, int index);
    void fillHalf(QKWidget& half, std::int64_t guildId, int addition);

    int tab_ = 1;
    kit::RowList rows_;
};

}  // namespace nf::guild_wars
