/*
 * Builds the candidate list for the retire and rebirth pages, and opens the help popup. makeList
 * creates rows_ and ties its icons to the page, so it must run before showCandidates, which sets
 * the number of places. The page's fill then decides for each place whether a candidate stands
 * there.
 */
#include "game/features/retirement/RetirePage.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "widgets/QKTableView.h"

namespace nf::retirement {
namespace {

class HermitHelp final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.hermit.HermitHelp";
    HermitHelp() : BaseLayer("retirement/Help") {
        setClassName("HermitHelp");
        setName("HermitHelp");
    }
    void registerEvents() override { ADD_ALERT_CLOSE_LISTENER(*this, *find("Button_Help_1")); }
};

ScreenRegistration<HermitHelp> hermitHelpRegistration{std::string(HermitHelp::kPath)};

}  // namespace

void openHermitHelp() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(HermitHelp::kPath, LayerMode::BlockAndGray);  // the rules over the hall
    alerts.show();
}

void RetirePage::makeList(const std::string& useType, std::function<bool(DogfoodIcon&, int)> fill) {
    auto make = [this, useType]() -> WidgetPtr {
        auto icon = makeLayer<DogfoodIcon>(useType);
        icon->setLogic(this);
        return icon;
    };
    auto draw = [fill = std::move(fill)](QKWidget& widget, int index) {
        auto& icon = static_cast<DogfoodIcon&>(widget);
        const bool shown = fill(icon, index);
        icon.infoFace()->setVisible(shown);
        // Names count from 1, so place 0 becomes btn_icon1. An empty place goes back to the plain
        // name, so that a reused icon does not keep an old number.
        icon.iconButton()->setName(shown ? "btn_icon" + std::to_string(index + 1) : "btn_icon");
    };
    rows_ = kit::RowList(
        *find("panel_list"), make, {DogfoodIcon::kWidth, DogfoodIcon::kHeight}, std::move(draw),
        {.perRow = kPerRow, .rowGap = kRowHeight - DogfoodIcon::kHeight, .itemGap = kIconStep - DogfoodIcon::kWidth});
    if (auto* view = rows_.view()) kit::bindScrollFun(*view);
}

void RetirePage::showCandidates(int count) {
    // Rounds up to full rows: 7 candidates take 3 rows, or 9 places, and none take 2 rows, or 6.
    // The surplus places are those for which fill answers false.
    rows_.setCount(std::max((count + kPerRow - 1) / kPerRow, kMinRows) * kPerRow);
    rows_.scrollToIndex(0);
}

}  // namespace nf::retirement
