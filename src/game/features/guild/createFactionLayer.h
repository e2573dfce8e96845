#pragma once
// Founding a guild: a name, a banner drawn at random when the popup opens (the banner editor changes it) and the
// price of 500 sycee, shown red when the player is short. Create asks for confirmation, then sends the founding.
#include "game/common/BaseLayer.h"
#include "game/features/guild/FactionManager.h"

namespace nf {
class QKTextField;
}

namespace nf::guild {

class createFactionLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.createFaction";
    static constexpr std::string_view kLayout = "guild/createFaction";
    static constexpr int kNameLength = 10;

    createFactionLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void createButtonClick();
    void onEditBtnClick();
    const BannerChoice& banner() const { return bannerInfo_; }
    /// What the banner editor saved.
    void setBanner(const BannerChoice& banner) { bannerInfo_ = banner; }

private:
    QKTextField* field_ = nullptr;
    BannerChoice bannerInfo_;
};

}  // namespace nf::guild
