#pragma once
// How to reach the team: one line of the contact table each.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::settings {

class ContactLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.ContactLayer";
    static constexpr std::string_view kLayout = "settings/ContactLayer";

    ContactLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    int rowCount() const { return rows_.count(); }

private:
    kit::RowList rows_;
};

}  // namespace nf::settings
