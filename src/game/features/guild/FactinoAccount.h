#pragma once
// The guild hall's third tab: the guild's records, one line each, the newest on top, every day's records under a line
// with that day's date. The guild model fetches them once per personal record; the tab shows its list.
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionManager.h"

namespace nf::guild {

class FactinoAccount final : public FactionHallTab {
public:
    static constexpr std::string_view kLayout = "guild/FactinoAccount";
    static constexpr std::string_view kCellLayout = "guild/AccountCell";
    static constexpr float kRowWidth = 735, kRowHeight = 36;

    FactinoAccount(BaseLayer& hall, QKWidget& root);
    void refreshWindow() override;
    void dispose() override;

    const std::vector<GuildRecordLine>& shown() const { return recordList; }

private:
    void bind() override;
    void fillRow(QKWidget& row, int index);

    std::vector<GuildRecordLine> recordList;
    int cellMax = 0;
    kit::RowList list_;
};

}  // namespace nf::guild
