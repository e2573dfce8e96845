#pragma once
// The fourteen days' gifts: along the top the days logged in on a bar with the six cumulative gifts, below a strip
// of fourteen days each with its opening gift, claimed from its cell once its day has come.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::tasks {

struct SevenDaysGift;

class FourteenDayLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "tasks/FourteenDays";
    static constexpr int TotleDays = 14, JiangLiMuBiao = 6;
    /// The two kinds of gift a claim button stands for.
    static constexpr int oneDay = 1, sumDay = 2;

    FourteenDayLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    void refresh();
    /// The claim behind a button: a toast for a gift not yet reached or already claimed, else the request.
    static void claim(const SevenDaysGift& gift);
    /// The shown cell of a day (from 0), or null when it is not in view.
    QKWidget* dayCell(int index) const { return days_.itemAt(index); }

private:
    void fillCell(QKWidget& cell, int index);
    void fillSlot(int index, const SevenDaysGift& gift);

    float cellWidth_ = 0;
    kit::RowList days_;
    bool scrolled_ = false;
};

}  // namespace nf::tasks
