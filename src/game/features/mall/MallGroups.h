#pragma once
// The mall's shop groups: each decides when it is open, what the top bar shows, which of the five sub-buttons
// appear and which page each fills the content panel with. A group's pages exist only while it is the current
// group; a page is built the first time its sub-button is chosen and kept, hidden, while another is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/HostedPanes.h"
#include "game/data/GameEnums.h"

namespace nf::mall {

class MallLayer;

/// One sub-button of a group: its pictures, the page it shows, when it hides, what entering it tells the manager.
struct MallSubButton {
    std::string normal, selected;
    std::function<LayerPtr()> makePage;
    std::function<bool()> hidden = [] { return false; };
    std::function<void()> entered = [] {};
};

class MallGroup {
public:
    virtual ~MallGroup() = default;

    void initUI(MallLayer& screen) { logic_ = &screen; }
    virtual bool isOpen() const = 0;
    /// Makes the group current at a sub-button: the top bar, the buttons, the page.
    void show(int subIndex);
    void close();
    void btnSelect(int subIndex) { select(subIndex); }
    virtual void select(int subIndex);
    void onShow();
    virtual void registerEvents() {}
    virtual void removeEvents() { pages_.removeEvents(); }
    void dispose();

    int selectedIndex() const { return selectedIndex_; }
    BaseLayer* currentLayer() const { return pages_.current(); }
    const std::vector<MallSubButton>& buttons() const { return buttons_; }
    /// Hides the sub-buttons whose shop is closed and stacks the others from the first one's height.
    void refreshButton();

protected:
    void showPage(int subIndex);
    void brushBtnState();
    virtual void markRedPoints() {}

    data::ModuleType module_ = data::ModuleType::Mall;
    std::vector<data::HeadResType> currencies_;
    std::string tail_ = "ui_new/shop/sc_shenzi.png";
    std::vector<MallSubButton> buttons_;
    MallLayer* logic_ = nullptr;
    kit::HostedPanes pages_;
    int selectedIndex_ = 1;
};

/// The groups in carousel order (EnumMallType 1 to 10).
std::vector<std::unique_ptr<MallGroup>> makeMallGroups();

}  // namespace nf::mall
