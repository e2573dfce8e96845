#pragma once
// The guild hall's fourth tab: the players who applied to join, the oldest application first, each with accept and
// refuse for the leader and the deputies, their head opening the player's information; and refusing them all.
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionManager.h"

namespace nf::guild {

class FactinApply final : public FactionHallTab {
public:
    static constexpr std::string_view kLayout = "guild/FactinApply";
    static constexpr std::string_view kCellLayout = "guild/FactionApplyCell";
    static constexpr float kRowWidth = 794, kRowHeight = 137;

    FactinApply(BaseLayer& hall, QKWidget& root);
    void refreshWindow() override;
    void dispose() override;

    const std::vector<GuildApplyInfo>& shown() const { return dataList; }
    QKWidget* rowAt(int index) const { return list_.itemAt(index); }
    void scrollTo(int index) { list_.scrollToIndex(index); }

private:
    void bind() override;
    void fillRow(QKWidget& row, int index);
    void answer(std::int64_t playerId, const std::string& name, bool accept);
    void refuseAll();
    void openInfo(const GuildApplyInfo& applicant);

    std::vector<GuildApplyInfo> dataList;
    int cellMax = 0;
    bool tableViewNeedInit = false;
    kit::RowList list_;
};

}  // namespace nf::guild
