#pragma once
// The encounters hub: a tab for each encounter the server offered when it opened, gated by the player's level, and
// beside the tabs what the chosen encounter holds; stone gambling leads on to its own screen. The other encounters'
// own screens are not built yet, so their tab tells what the encounter is.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

class QiyuHomeLayer final : public BaseLayer {
public:
    QiyuHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Selects the tab of a kind as a tap would; a kind without a tab selects the first tab.
    void select(int kind);
    /// Refreshes the tabs' looks.
    void redraw();
    /// What a tap on the tab at a place (from 1) does: below its open level, a toast and no change.
    void OnQiyuBtnClick(int place);

    /// The kinds with a tab, in order.
    const std::vector<int>& qiyuList() const { return qiyuList_; }
    /// The kind shown, 0 for none.
    int selectedKind() const { return selected_ > 0 ? qiyuList_[std::size_t(selected_ - 1)] : 0; }

private:
    void showKind(int kind);

    std::vector<int> qiyuList_;
    int selected_ = 0;
};

}  // namespace nf::encounters
