#pragma once
// The sign-in tab of the encounters hub: the month's calendar, five days a row, each day with its reward and VIP
// badge; the days signed carry a stamp, the day to sign glows and a tap on it signs in, any other day shows its
// reward's tip. The state is the encounters manager's; the tab draws it and asks the manager to sign.
#include <optional>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::data {
struct SignRow;
}

namespace nf::encounters {

/// What the calendar shows of a day (from 1) with n days signed.
struct SignSlotLook {
    bool inMonth = false;
    bool stamp = false;
    bool mask = false;
    bool highlight = false;
    bool glow = false;
};

class NewSignLayer final : public QiyuTabScreen {
public:
    static constexpr std::string_view kPath = "logic.qiyu.NewSignLayer";
    static constexpr std::string_view kRulePath = "logic.qiyu.SignRuleLayer";
    static constexpr int kPerRow = 5;

    /// What a tap on a day does.
    enum class Tap { Nothing, Sign, Tip };

    NewSignLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    static SignSlotLook lookOf(int day, int days, int signedDays, bool signedToday);
    static Tap tapOf(int day, int days, int signedDays, bool signedToday);
    /// The calendar row (from 1) that holds the last day signed; 1 while none is.
    static int rowOf(int signedDays);

    int nowDayIndex() const { return nowDayIndex_; }
    int days() const { return int(rewards_.size()); }
    bool isGetSignInfo() const { return isGetSignInfo_; }
    /// The widget of a day in view, or null.
    QKWidget* slot(int day) const;
    /// What a tap on a day does, as the tap itself would do it.
    void tapSlot(int day);

private:
    void readSignInfo();
    void draw();
    void fillSlot(QKWidget& slot, int day);
    void onSigned();
    void showRule();

    int nowDayIndex_ = 0;
    int month_ = 0;
    bool isSign_ = false;
    bool isGetSignInfo_ = false;
    std::optional<int> listMonth_;
    std::vector<const data::SignRow*> rewards_;
    kit::RowList calendar_;
};

}  // namespace nf::encounters
