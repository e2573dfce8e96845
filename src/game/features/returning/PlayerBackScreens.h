#pragma once
// The returning-player event's screens: the event screen with its gift and task pages, the task row, and the recall
// reward popup in which a returned player enters the invite code of whoever called it back.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/returning/PlayBackManager.h"

namespace nf {
class QKRichText;
}  // namespace nf

namespace nf::returning {

class PlayerBackMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = PlayBackManager::kMainLayer;
    static constexpr std::string_view kLayout = "returning/PlayerBackMain";
    static constexpr std::string_view kCellLayout = "returning/PlayerBackCell1";
    static constexpr float kRowWidth = 730, kRowHeight = 110;

    PlayerBackMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The row shown for a position of the display list, or null when it is out of view.
    QKWidget* rowAt(int index) const { return rows_.itemAt(index); }
    /// 0 the gift page, 1 the task page.
    int page() const { return page_; }
    /// The introduction's markup.
    static std::string introduction();
    /// The remaining time as the label shows it (0 and below read zero).
    static std::string remaining(std::int64_t seconds);

private:
    void showPage(int page);
    void drawButtons();
    void drawTasks();
    void tick();

    int page_ = 0;
    kit::RowList rows_;
    std::vector<RecallTaskRecord> tasks_;
    QKRichText* intro_ = nullptr;
    std::optional<TimerId> timer_;
};

/// A recall task's row.
class PlayerBackCell {
public:
    /// Draws the row of a task; its buttons claim the reward or go to the task's feature.
    static void draw(BaseLayer& owner, QKWidget& row, const RecallTaskRecord& task);
};

class PlayerBackRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = PlayBackManager::kRewardLayer;
    static constexpr std::string_view kLayout = "returning/PlayerBackReward";
    static constexpr int kCodeLength = 18;

    PlayerBackRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::returning
