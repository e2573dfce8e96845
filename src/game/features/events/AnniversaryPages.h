#pragma once
// The anniversary's pages, built with the activity's type (which is its id in the events centre): the missions of
// the two activeness lists with their progress and claims, the exchanges with their cost, goods and exchanges left,
// the dates of the dates-only kind, and the daily sign-in.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

/// One shown row of a page: its carnival row, its place in the table's list, and the server's values.
struct AnniversaryRow {
    int id = 0, index = 0, progress = 0, status = 0;
};

/// A list page of the anniversary: its rows over a row template, filled again when shown and on its event.
class AnniversaryListPage : public ActivityPage {
public:
    AnniversaryListPage(std::string layout, int id) : ActivityPage(std::move(layout)), id_(id) {}
    void onShow() override;
    const std::vector<AnniversaryRow>& rows() const { return rows_; }
    /// The row shown for a place (from 0), or null when it is not in view.
    QKWidget* rowWidget(int place) const { return list_ ? list_.itemAt(place) : nullptr; }

protected:
    /// The server's values into the rows, their order, and the list drawn.
    virtual void fill() = 0;
    virtual void fillRow(QKWidget& row, int place) = 0;
    void makeList(const char* list, const char* row);

    int id_;
    std::vector<AnniversaryRow> rows_;
    kit::RowList list_;
};

/// The activeness missions of type 41 or 42: open first, then others, claimed last, each group by table order.
class Activity_ZhouNianHuoyue final : public AnniversaryListPage {
public:
    static constexpr std::string_view kLayout = "events/Activity011";

    explicit Activity_ZhouNianHuoyue(int id = 41);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void fill() override;
    void fillRow(QKWidget& row, int place) override;
};

/// The exchanges of type 43, in table order.
class Activity_ZhouNianDuiHuan final : public AnniversaryListPage {
public:
    static constexpr std::string_view kLayout = "events/Exchange";

    explicit Activity_ZhouNianDuiHuan(int id = 43);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void fill() override;
    void fillRow(QKWidget& row, int place) override;
};

/// The sign-in of type 45: each day's rewards, the days signed, and the sign button while today is not signed.
class AnniversarySignPage final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhounianqing.AnniversarySignPage";
    static constexpr std::string_view kLayout = "events/AnniversarySign";

    AnniversarySignPage();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    void refreshUI();
    void fillRow(QKWidget& row, int place);

    kit::RowList list_;
};

/// A kind with dates only (44): its name, details and window.
class AnniversaryDatesPage final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhounianqing.AnniversaryDatesPage";
    static constexpr std::string_view kLayout = "events/AnniversaryDates";

    explicit AnniversaryDatesPage(int type = 44);
    void onShow() override;

private:
    int type_;
};

}  // namespace nf::events
