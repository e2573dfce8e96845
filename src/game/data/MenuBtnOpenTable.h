#pragma once
// The main town's buttons with the player level (0: none) and the finished guide (0: none) that reveal them.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/MenuBtnOpenDataColumns.h"

namespace nf::data {

struct MenuBtnOpenRow : MenuBtnOpenDataColumns {};

class MenuBtnOpenTable final : public StaticTable<MenuBtnOpenRow> {
public:
    /// The buttons that show from exactly this level; buttons without a level are never among them.
    std::vector<const MenuBtnOpenRow*> getOpenBtnByLevel(int level) const {
        return filter([&](const MenuBtnOpenRow& row) { return row.level != 0 && row.level == level; });
    }
};

const MenuBtnOpenTable& MenuBtnOpenData();

}  // namespace nf::data
