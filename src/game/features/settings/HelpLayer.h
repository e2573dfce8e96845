#pragma once
// Help: one row per topic of the help table, its title and its text.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::settings {

class HelpLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.HelpLayer";
    static constexpr std::string_view kLayout = "settings/HelpLayer";

    HelpLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    int rowCount() const { return rows_.count(); }

private:
    kit::RowList rows_;
};

}  // namespace nf::settings
