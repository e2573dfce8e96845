#pragma once
// The head frames in two sections, owned then locked, each frame with its picture and name, the time a timed frame
// has left or the progress towards a locked one. A tap on an owned frame wears it; the popup closes when the server
// confirms. The rows are built again at every opening; closing clears the new marks once the server has seen the
// opening, and moves frames seen ended to the locked ones.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/profile/HeadPicFrameManager.h"

namespace nf {
class QKTableView;
class QKTableViewCell;
}  // namespace nf

namespace nf::profile {

/// The time text of a frame: empty for a frame without an end; the ended text once its time is up.
struct FrameTime {
    std::string text;
    bool expired = false;
};
FrameTime frameTimeText(const HeadPicFrame& frame, double now);
/// The progress text of a locked frame by its row's kind (2 the server's count, 3 the bag's).
std::string frameProgressText(const HeadPicFrame& frame);

class HeadPicFrameLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.HeadPicFrameLayer";
    static constexpr std::string_view kLayout = "profile/HeadPorait";
    enum class RowKind { OwnedTitle, Owned, LockedTitle, Locked, Spacer };
    struct Row {
        RowKind kind = RowKind::Spacer;
        HeadPicFrame frame{};
    };
    static constexpr float kTitleHeight = 60, kFrameHeight = 120, kSpacerHeight = 30, kRowWidth = 460;

    HeadPicFrameLayer();
    /// Opens the popup through the queued and cached opening.
    static void open();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    const std::vector<Row>& rows() const { return rows_; }
    QKTableView* list() const { return table_; }
    /// The content offset that brings the first newly owned frame to the top, or none.
    std::optional<float> firstNewOffset() const;
    void OnUnlockedFrameClick(const HeadPicFrame& frame);
    void OnLockedFrameClick(const HeadPicFrame& frame);

private:
    void buildRows();
    std::shared_ptr<QKTableViewCell> cellAt(QKTableView& view, int index);
    void drawFrame(QKWidget& node, const Row& row);
    void drawTime(QKWidget& node, const HeadPicFrame& frame);
    void onScroll();

    std::vector<Row> rows_;
    QKTableView* table_ = nullptr;
    WidgetPtr titleTemplate_, frameTemplate_;
    bool sawExpired_ = false;
};

}  // namespace nf::profile
