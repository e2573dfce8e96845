#pragma once
// A new name for the player, typed or drawn at random from the name table, paid with the rename item when the bag
// holds one, otherwise with ingots. The cost is decided when the popup opens; the server checks the name.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/kit/NamePopup.h"

namespace nf::profile {

class ReNameLayer final : public kit::NamePopup {
public:
    static constexpr std::string_view kPath = "logic.main.ReNameLayer";
    static constexpr std::string_view kLayout = "profile/ReNameLayer";
    static constexpr int kMaxNameLength = 10;

    ReNameLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Writes a random family and given name into the field, the given name for the leading role's sex.
    void btnRandomClickHandle();

private:
    /// Sends the name once the ingots, when they pay, suffice.
    void submitName(const std::string& name) override;
};

}  // namespace nf::profile
