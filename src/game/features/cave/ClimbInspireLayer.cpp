/*
 * Offers up to three buffs for the cave round, of which one at most can be chosen, and lists the
 * attributes already held. onShow fills the buttons from the manager's current offer and then
 * draws the held list. Buttons and check boxes both end in select or unselect, which keep
 * selected_ (0 for none) and the marks in step. The next button sends the chosen buff's id, or 0
 * without a choice.
 */
#include "game/features/cave/ClimbInspireLayer.h"
#include "game/common/AlertManager.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/cave/NorthClimbManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::cave {
namespace {

ScreenRegistration<ClimbInspireLayer> climbInspireLayerRegistration{std::string(ClimbInspireLayer::kPath)};

constexpr Color3 kChosen{255, 255, 255}, kPlainText{0, 0, 0};
constexpr std::string_view kChosenLook = "ui_new/climb/btn_guwu_press.png",
                           kPlainButtonLook = "ui_new/climb/btn_guwu.png";

std::string buffPath(int buff) { return "btn_guwu" + std::to_string(buff); }

}  // namespace

ClimbInspireLayer::ClimbInspireLayer() : BaseLayer(std::string(kLayout)) { setClassName("ClimbInspireLayer"); }

void ClimbInspireLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Only hidden: registerEvents still looks it up to bind its listener, so the layout has to
    // keep it.
    find("btn_close")->setVisible(false);
}

void ClimbInspireLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int buff = 1; buff <= 3; ++buff) {
        onClick(
            buffPath(buff), [this, buff] { clickBuff(buff); }, play_lingdaolitisheng);
        find(buffPath(buff) + ".btn_gouxuan")->addZQListener(QKWIDGET_TOUCHENDED, [this, buff](QKWidget&) {
            touchCheckBox(buff);
        });
    }
    onClick("btn_next", [this] { next(); });
}

void ClimbInspireLayer::onShow() {
    BaseLayer::onShow();
    const CaveAttribute* offer = the<NorthClimbManager>().getNorthCaveAttributeInfoByFloor();
    // Without an offer neither the buttons nor the held list are drawn; next then sends 0.
    if (!offer) {
        logWarning("north cave: no buff offer for this round");
        return;
    }
    for (int buff = 1; buff <= 3; ++buff) {
        // A shorter offer leaves the remaining buttons as the layout has them.
        if (std::size_t(buff) > offer->option.size()) continue;
        const auto* row = data::NorthCaveExterAttrData().objectByID(offer->option[std::size_t(buff - 1)]);
        // An id without a table row is logged and skipped, so the other buffs are still shown.
        if (!row) {
            logWarning("north cave: no buff row " + std::to_string(offer->option[std::size_t(buff - 1)]));
            continue;
        }
        const std::string path = buffPath(buff);
        find<QKImage>(path + ".img_shenfa")
            ->setTexture("ui_new/climb/img_" + std::to_string(row->attribute_key) + ".png");
        // The value is in hundredths of a percent, and the whole-number division drops the rest:
        // 1500 reads "+15%", and so does 1550.
        find<QKLabel>(path + ".txt_num")->setText("+" + std::to_string(row->attribute_value / 100) + "%");
        find<QKLabel>(path + ".txt_num2")->setText(std::to_string(row->consume));
        // Drawn from selected_, so a choice made earlier is still marked when the screen is shown
        // again.
        drawBuff(buff, buff == selected_);
    }
    drawHeld();
}

void ClimbInspireLayer::drawHeld() {
    auto* scroll = find<QKScrollView>("attr_scroll");
    // The list is rebuilt on each call; without this, new labels would lie over the old ones.
    scroll->removeAllChildren();
    const auto [sums, bought] = the<NorthClimbManager>().getAttributeInfo();
    // Adding kHeldPerRow - 1 rounds the division up, so a partly filled row still gets its height.
    // The height is never less than the visible area, which keeps a short list at the top instead
    // of the bottom.
    const float height = std::max(float((bought + kHeldPerRow - 1) / kHeldPerRow) * kHeldRow, scroll->getSize().height);
    scroll->setInnerContainerSize({scroll->getSize().width, height});
    int k = 0;
    for (const auto& [key, sum] : sums) {
        auto label = QKLabel::create();
        label->setFontSize(kHeldFont);
        label->setFontFillColor({74, 50, 38});
        // Anchored by the top left corner, so the y set below is the label's upper edge, measured
        // down from the top of the container.
        label->setAnchorPoint({0, 1});
        label->setText(
            data::stringUtils::format(data::text("common_all_body"), data::AttributeTypeStr(key), sum).value_or(""));
        // The remainder gives the column and the quotient the row, so labels run left to right and
        // then down.
        label->setPosition({float(k % kHeldPerRow) * kHeldStep, height - float(k / kHeldPerRow) * kHeldRow});
        scroll->addChild(label);
        ++k;
    }
    scroll->scrollToTop();
}

// Changes only the look; selected_ is left to select and unselect.
void ClimbInspireLayer::drawBuff(int buff, bool chosen) {
    const std::string path = buffPath(buff);
    find<QKCheckBox>(path + ".btn_gouxuan")->setSelectedState(chosen);
    find<QKButton>(path)->setTextureNormal(std::string(chosen ? kChosenLook : kPlainButtonLook));
    find<QKLabel>(path + ".txt_num2")->setFontFillColor(chosen ? kChosen : kPlainText);
}

void ClimbInspireLayer::select(int buff) {
    selected_ = buff;
    // All three are redrawn so the former choice loses its mark: going from 1 to 3 clears 1 and
    // marks 3.
    for (int other = 1; other <= 3; ++other) drawBuff(other, other == buff);
}

void ClimbInspireLayer::unselect(int buff) {
    // Clearing a buff that is not the chosen one must not lose the real choice, hence the
    // comparison.
    if (selected_ == buff) selected_ = 0;
    drawBuff(buff, false);
}

void ClimbInspireLayer::touchCheckBox(int buff) {
    // The box's own state decides here, whereas clickBuff goes by selected_.
    if (find<QKCheckBox>(buffPath(buff) + ".btn_gouxuan")->getSelectedState())
        select(buff);
    else
        unselect(buff);
}

void ClimbInspireLayer::clickBuff(int buff) {
    if (selected_ == buff)
        unselect(buff);
    else
        select(buff);
}

void ClimbInspireLayer::next() {
    auto& north = the<NorthClimbManager>();
    // The offer is fetched afresh and the choice checked against its size before indexing. Choice
    // 2 sends entry 1 of the list; no choice, no offer or a choice past its end sends 0.
    const CaveAttribute* offer = north.getNorthCaveAttributeInfoByFloor();
    if (selected_ > 0 && offer && std::size_t(selected_) <= offer->option.size())
        north.RequestChoiceCaveAttribute(offer->option[std::size_t(selected_ - 1)]);
    else
        north.RequestChoiceCaveAttribute(0);
}

}  // namespace nf::cave
