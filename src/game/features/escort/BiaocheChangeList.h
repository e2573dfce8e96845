#pragma once
// The leader's defender editor: the own cart's four parts as columns of their defenders, a defender dragged onto a
// row of any column, or below its last row, moves there. Every drop names the player, the part and the place (from
// 0) in one request; the server decides the move, a full part and the post.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/escort/EscortRecords.h"

namespace nf::escort {

/// Where a drop lands in a column: on a drawn row its place, below them behind the last defender, never past the
/// part's last place (0 for a part without any).
int dropPlace(std::optional<int> rowHit, int defenders, int capacity);

class BiaocheChangeList final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheChangeList";
    static constexpr int kParts = 4;
    static constexpr float kRowWidth = 230, kRowHeight = 80;
    static constexpr int kDragZ = 100;

    BiaocheChangeList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    /// Reads the lists again and reloads the four columns.
    void refreshUI();
    kit::RowList& column(int partType) { return columns_[std::size_t(partType - 1)].rows; }
    /// Judges a release at a world point for a player: the deploy request it sends, if any.
    void releaseSelectCussor(std::int64_t playerId, Vec2 world);
    bool dragging() const { return !dragImage_.expired(); }

private:
    struct Column {
        std::vector<PlayerRecord> defenders;
        kit::RowList rows;
    };
    QKWidget* columnPart(int partType, std::string_view name) const;
    void fillCell(int partType, QKWidget& cell, int index);
    void bindTouches(QKWidget& filled, std::int64_t playerId);

    std::array<Column, kParts> columns_;
    WidgetPtr cellTemplate_;
    std::weak_ptr<QKWidget> dragImage_;
    Vec2 lastTouch_{0, 0};
};

}  // namespace nf::escort
