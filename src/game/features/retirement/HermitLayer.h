#pragma once
// The retirement hall: the top bar and three tabs, retire and rebirth (pages built on first use and kept) and the
// shop, which opens the mall's hero shop above the hall. It always opens on the retire page.
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::retirement {

class RetirePage;
class RoleFireLayer;
class RoleReBirthLayer;

class HermitLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.hermit.HermitLayer";
    static constexpr std::string_view kLayout = "retirement/RoleHermit";
    /// The function whose opening level gates the hall.
    static constexpr int kFunctionId = 2201;

    HermitLayer();
    ~HermitLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    void selectRoleFire();
    void selectRoleRebirth();

    RetirePage* currentPage() const { return currentLayer_; }
    RoleFireLayer* firePage() const { return roleFirePage_.get(); }
    RoleReBirthLayer* rebirthPage() const { return rebirthPage_.get(); }

    /// The recruit hall's retire button: below the opening level a toast, else the hall.
    static void open();

private:
    void showPage(RetirePage& page);
    void lookTabs(bool fire);

    std::shared_ptr<RoleFireLayer> roleFirePage_;
    std::shared_ptr<RoleReBirthLayer> rebirthPage_;
    RetirePage* currentLayer_ = nullptr;
    QKWidget* selectedButton_ = nullptr;
};

}  // namespace nf::retirement
