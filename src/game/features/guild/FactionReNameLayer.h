#pragma once
// The guild's new name, typed by its leader, paid with the guild rename token when the bag holds one, otherwise with
// sycee; on the player's rename popup's layout, without its random name.
#include "game/common/kit/NamePopup.h"

namespace nf::guild {

class FactionReNameLayer final : public kit::NamePopup {
public:
    static constexpr std::string_view kPath = "logic.faction.FactionReNameLayer";
    static constexpr std::string_view kLayout = "profile/ReNameLayer";
    static constexpr int kMaxNameLength = 64;

    FactionReNameLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void submitName(const std::string& name) override;
};

}  // namespace nf::guild
