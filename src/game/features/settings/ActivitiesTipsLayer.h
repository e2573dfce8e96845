#pragma once
// The day's timed activities from the activity-tips table: name, time and what each is.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::settings {

class ActivitiesTipsLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.ActivitiesTipsLayer";
    static constexpr std::string_view kLayout = "settings/ActivitiesTipsLayer";

    ActivitiesTipsLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    int rowCount() const { return rows_.count(); }

private:
    kit::RowList rows_;
};

}  // namespace nf::settings
