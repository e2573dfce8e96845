#pragma once
// The pet development panel: the star-up and taming tabs over one owned pet, with arrows to the previous and next
// pet of the manager's list that keep the chosen tab.
#include <array>
#include <cstdint>
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonTupoLayer;
class EudemonXunhuaLayer;

class EudemonPanelLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonPanelLayer";
    static constexpr std::string_view kLayout = "pets/PetPanel";
    static constexpr int kTabNumber = 2;

    EudemonPanelLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    void loadData(std::int64_t eudemonId, int tab, int fightType);
    void selectedTabType(int tab);
    /// -1 the previous pet, +1 the next.
    void step(int by);

    int selectedIndex() const { return selectedIndex_; }
    int pageIndex() const { return pageIndex_; }
    PetPtr current() const { return eudemonInfo_; }
    BaseLayer* tab(int index) const;

private:
    void updateTabs();
    void updateArrows();
    void handTo(BaseLayer& screen);

    PetList eudemonList_;
    int pageIndex_ = 0;
    PetPtr eudemonInfo_;
    int fightType_ = 1;
    int selectedIndex_ = EudemonManager::select_type_1;
    int oldTabIndex_ = 0;
    std::array<LayerPtr, kTabNumber> operationLayer_{};
};

}  // namespace nf::pets
