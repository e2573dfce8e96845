#pragma once
// What smashes brought, two records a page: the player's own records on the first tab (more pages appended below),
// other players' on the second (each page replacing the last). Each record shows its date, time, the player on the
// second tab and every reward of that smash, five to a row, the grand prize marked.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::gold_egg {

class GoldEggRecordLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggRecordLayer";
    static constexpr std::string_view kLayout = "gold_egg/ZaDanHistory";
    static constexpr int kPage = 2;

    GoldEggRecordLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// Chooses tab 1 (own records) or 2 (other players'); the current tab does nothing.
    void chooseTab(int tab);
    int curBtnIndex() const { return curBtnIndex_; }
    /// The rows of the list: the records shown and the more row.
    int rowCount() const;
    const kit::RowList& rows() const { return rows_; }

private:
    void redraw();
    void fillRow(QKWidget& item, int index);
    void more();

    int curBtnIndex_ = 0;
    bool bFistDraw_ = false;
    WidgetPtr recordTemplate_, moreTemplate_;
    kit::RowList rows_;
};

}  // namespace nf::gold_egg
