#pragma once
// The guild list a player without a guild sees: the server's guilds by level, a page of ten at a time behind a
// more-row, the selected guild's declaration and power, applying and cancelling, the one-key application, a look-up
// by the typed text, the guild ranking and the founding dialog.
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/rankings/RankManager.h"

namespace nf {
class QKTextField;
}

namespace nf::guild {

/// How many rows the list shows after a page of `guilds` rows arrived, and whether the last is the more-row.
struct GuildListRows {
    static constexpr int kFirstRows = 11, kPageRows = 10, kMostRows = 50;
    int rows = 0;
    bool more = false;
    /// The rows after the first page (from none) or a further page (from `before` rows).
    static GuildListRows after(int guilds, bool first, int before);
};

class ApplyLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.ApplyLayer";
    static constexpr std::string_view kLayout = "guild/Apply";
    static constexpr float kRowHeight = 69, kKeyboardLift = 440;
    static constexpr int kNameCharacters = 10;

    ApplyLayer();
    /// Asks the first page of the guild list.
    void initDataList();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    int rowCount() const { return rows_.rows; }
    bool hasMoreRow() const { return rows_.more; }
    int selected() const { return chosen_; }
    /// The row shown for an index, or null out of view.
    QKWidget* rowAt(int index) const { return list_.itemAt(index); }
    void scrollTo(int index) { list_.scrollToIndex(index); }

private:
    void takePage(const rankings::RankBoard& board);
    void fillRow(QKWidget& row, int index);
    void tapRow(int index);
    void showSelected();
    void applyOrCancel();
    void oneKey();
    void lookUp();
    void reload();

    std::vector<rankings::RankRow> guilds_;
    GuildListRows rows_;
    int chosen_ = -1;  // from 0; -1 none
    bool first_ = true;
    bool waiting_ = false;
    kit::RowList list_;
    QKTextField* input_ = nullptr;
};

}  // namespace nf::guild
