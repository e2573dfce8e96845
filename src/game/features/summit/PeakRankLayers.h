#pragma once
// The summit's two leaderboards, fetched ten rows at a time with a last row that loads more: the personal ranking
// (own place, score, the gap to the first and the reward the place earns now, and the way to the reward table) and
// the guild ranking (own guild's place, the bonus that place grants, its score).
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/summit/PeakScreens.h"
#include "messages/summit.h"

namespace nf::summit {

class LunJianRank final : public BaseLayer, public Refreshable {
public:
    static constexpr std::string_view kLayout = "summit/LunJianRank";
    static constexpr float kRowHeight = 57, kLastRowExtra = 10, kOffsetStep = 60;
    LunJianRank();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI() override;
    kit::RowList& list() { return list_; }
    /// Data rows now, and whether the load-more row follows them.
    int dataRows() const;
    bool hasMoreRow() const;

private:
    void fillRow(QKWidget& row, int index);
    void loadMore();
    void drawHeader();

    kit::RowList list_;
    std::optional<int> askedAt_;
};

class PeakFactionRankLayer final : public BaseLayer, public Refreshable {
public:
    static constexpr std::string_view kLayout = "summit/LunJianBPRank";
    static constexpr float kRowHeight = 65;
    static constexpr int kPage = 10;
    PeakFactionRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI() override;
    kit::RowList& list() { return list_; }
    /// The place the next page starts from after n rows: floor((n + 1) / 10) × 10 + 1.
    static int nextStart(int rows);

private:
    void fillRow(QKWidget& row, int index);
    void drawHeader();

    kit::RowList list_;
    std::optional<int> askedAt_;
    std::vector<s2c::PeakGuildRankRow> guildRows_;
};

}  // namespace nf::summit
