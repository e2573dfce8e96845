#pragma once
// The player's treasure records: his digs (what he found, whose it was, where) or, in the burial form, his burials
// (what lies where, and who dug it up). Each record leads to the treasure's story.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "messages/travel.h"

namespace nf::travel {

class WaBaoRecordLayer : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/TreasureRecordLayer";

    WaBaoRecordLayer() : WaBaoRecordLayer("WaBaoRecordLayer") {}
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setInfo(const s2c::DIG_HISTORY& record);

protected:
    explicit WaBaoRecordLayer(const std::string& className);
    void show(const std::vector<s2c::TreasureHistory>& list, std::string_view title);
    virtual std::string lineOf(const s2c::TreasureHistory& h) const;
    virtual std::string stateOf(const s2c::TreasureHistory& h) const;

private:
    void fillRow(QKWidget& row, int index);

    std::vector<s2c::TreasureHistory> list_;
    kit::RowList rows_;
};

}  // namespace nf::travel
