#pragma once
// The prayer records: the player's own prayers on the first tab, all players' on the second, newest first. Each
// record shows its date and time in the server's zone and its player over its rewards, five to a line; the last row
// only says that there are no more. The popup shows the manager's list at once and redraws on each reply.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::prayer_wheel {

class LangHuanRecodeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.LangHuanRecodeLayer";
    static constexpr std::string_view kLayout = "prayer_wheel/LangHuanRecode";
    static constexpr float kRowWidth = 730, kHeaderHeight = 80, kIconLine = 140, kShortRow = 100;
    static constexpr int kIconsPerLine = 5;

    /// A record's row: 80 and 140 a line of five rewards; a record without rewards, and the end row, 100.
    static float rowHeight(int rewards);

    LangHuanRecodeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    /// A tab: 1 own records, 2 all players'; the tab last chosen does nothing.
    void onClickTpye(int tab);
    int curBtnIndex() const { return curBtnIndex_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void reload();
    void onRecords();
    void fillRow(QKWidget& item, int index);

    int curBtnIndex_ = 0;
    WidgetPtr headerTemplate_, endTemplate_, iconsTemplate_;
    kit::RowList rows_;
};

}  // namespace nf::prayer_wheel
