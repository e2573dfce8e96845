#pragma once
// The difficulty choice of an open side stage: today's challenges left and, for each of its up to seven
// difficulties, whether it is open at the player's level and the stars earned; a tap opens that difficulty's
// detail while challenges are left and no wait runs.
#include <map>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::data {
struct MoHeYaRow;
}

namespace nf::tower {

class CarbonMountainChoose final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.CarbonMountainChoose";
    static constexpr std::string_view kLayout = "tower/CarbonMountainChoose";
    /// The difficulties' buttons in order, and the pictures of those the player's level has not reached.
    static constexpr std::string_view kButtons[] = {"btn_pt", "btn_kn", "btn_zs", "btn_cs",
                                                    "btn_cf", "btn_ws", "btn_sh"};
    static constexpr std::string_view kLockedImages[] = {"ui_new/climb/MK_putong3.png",  "ui_new/climb/MK_kunnan2.png",
                                                         "ui_new/climb/MK_zongshi2.png", "ui_new/climb/MK_cs2.png",
                                                         "ui_new/climb/MK_cf2.png",      "ui_new/climb/MK_ws2.png",
                                                         "ui_new/climb/MK_sh2.png"};

    CarbonMountainChoose();

    void loadData(int stage);
    void onShow() override;
    /// A tap on a difficulty's button.
    void choose(int difficulty);

    void registerEvents() override;

private:
    int stage_ = 0;
    std::map<int, const data::MoHeYaRow*> rows_;
};

}  // namespace nf::tower
