#pragma once
// What the retire and rebirth pages share: a list of candidate icons, three a row and at least two rows, and the
// hall's calls (onclear before the page is shown after the other tab, onShow whenever it is shown).
#include <functional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/retirement/DogfoodIcon.h"

namespace nf::retirement {

class RetirePage : public BaseLayer, public DogfoodPage {
public:
    static constexpr int kPerRow = 3, kMinRows = 2;
    static constexpr float kRowHeight = 180, kIconStep = 140;

    using BaseLayer::BaseLayer;
    /// Drops the selection.
    virtual void onclear() = 0;
    virtual void refreshUI() = 0;
    void onShow() override {
        BaseLayer::onShow();
        refreshUI();
    }
    void reShow() override { refreshUI(); }
    /// The icon shown for a candidate place (from 0), or null when it is not in view.
    DogfoodIcon* iconAt(int index) const { return dynamic_cast<DogfoodIcon*>(rows_.itemAt(index)); }

protected:
    /// The list in panel_list; fill draws candidate index (from 0) into its icon, or answers false past the end.
    void makeList(const std::string& useType, std::function<bool(DogfoodIcon&, int)> fill);
    /// Shows count candidates (rows for at least two), from the top.
    void showCandidates(int count);

    kit::RowList rows_;
};

/// Opens the rules of retirement and rebirth.
void openHermitHelp();

}  // namespace nf::retirement
