#pragma once
// The summit's battle record: the player's recent fights for positions, newest first; each names the opponent with
// head, server and power, says what happened on which floor and how long ago, and a lost defence offers revenge on
// the opponent's position while he holds one.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/summit/PeakScreens.h"

namespace nf::summit {

class LunJianRecord final : public BaseLayer, public Refreshable {
public:
    static constexpr std::string_view kLayout = "summit/LunJianRecord";
    static constexpr std::string_view kCellLayout = "summit/LunJianRecordcell";
    static constexpr float kRowHeight = 145;
    /// Badge and description of an entry's kind, by kind + 1.
    static constexpr std::string_view textureTag[] = {
        "", "ui_new/lunjian/img_zhanlingsuccess.png", "ui_new/lunjian/img_zhanlingfail.png",
        "ui_new/lunjian/img_fangshousuccess.png", "ui_new/lunjian/img_fangshoufail.png"};
    static constexpr std::string_view strMiaoshu[] = {
        "", "LunJianFeng_txt_battlelog_win1", "LunJianFeng_txt_battlelog_lose1", "LunJianFeng_txt_battlelog_win2",
        "LunJianFeng_txt_battlelog_lose2"};
    static constexpr int kDefenceLost = 3;

    LunJianRecord();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI() override;
    kit::RowList& list() { return list_; }

    /// How long ago a fight was, as the record words it: minutes, above 60 hours, above 24 hours days.
    static std::string ageText(double now, double battleTimeMs);

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList list_;
};

}  // namespace nf::summit
