/*
 * Shows one confirmed purchase and hands it back to the manager when the screen goes away. The
 * result has to be set before the screen is shown, because onShow fills the labels from it,
 * decides whether the offers list appears, refits the frame and, without a bonus, moves the points
 * line. Closing leads through removeEvents to PayManager::resultClosed, from where the manager
 * goes on to whatever is waiting.
 */
#include "game/features/top_up/PayResultLayer.h"

#include <utility>

#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<PayResultLayer> payResultLayerRegistration{std::string(PayManager::kPayResultLayer)};

constexpr float kLineHeight = 30;
constexpr int kOfferEffectZ = 10;
constexpr float kOfferEffectScale = 0.6f;
constexpr int kOpeningRounds = 10;

}  // namespace

std::string ratioText(double ratio) { return formatNumber(ratio); }

PayResultLayer::PayResultLayer() : BaseLayer(std::string(kLayout)) { setClassName("PayResultLayer"); }

void PayResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    folding_ = kit::FoldingFrame(*find("panel_frame"), {find("Panel_fanbei")});
}

void PayResultLayer::registerEvents() {
    open_ = true;
    onClick("Btn_OK", [this] { the<AlertManager>().closeLayer(*this); });
}

// open_ is cleared before the manager is called, so a second removal, even one set off from inside
// resultClosed, does not report the same result twice.
void PayResultLayer::removeEvents() {
    firstShow_ = true;
    if (open_) {
        open_ = false;
        the<PayManager>().resultClosed(result_);
    }
    BaseLayer::removeEvents();
}

void PayResultLayer::onShow() {
    BaseLayer::onShow();
    find<QKLabel>("txt_result1")->setText(std::to_string(result_.base));
    find<QKLabel>("txt_result2")->setText(std::to_string(result_.bonus));
    find("img_rz_bg2")->setVisible(result_.bonus > 0);
    find<QKImage>("img_rz_icon")->setTexture("ui_new/pay/VIP_yb" + std::to_string(result_.icon) + ".png");
    find<QKLabel>("Panel_guibing.txt_num")->setText(std::to_string(result_.base));
    const int n = the<PayManager>().getDoubleRechargeListNum();
    const bool offers = result_.showMultiple && n > 0;
    find("Panel_fanbei")->setVisible(offers);
    drawOffers(offers ? n : 0);
    // The refit needs the offers panel's visibility settled, and has to come before pointsToPlate,
    // whose shift it would undo.
    folding_.refit();
    if (result_.bonus <= 0) pointsToPlate();
    if (std::exchange(firstShow_, false)) kit::playLayoutAnimation(*this, "Action0", nullptr, kOpeningRounds);
}

void PayResultLayer::pointsToPlate() {
    // Without a bonus the points line comes up into the plate's place, so that the amounts stand together. The
    // frame's refit puts it back where the layout has it each time.
    auto* points = find("Panel_guibing");
    // Middles are compared, so the heights may differ: a plate from 100 to 140 and a line from 50
    // to 70 have middles 120 and 60, and the line goes up by 60.
    const Rect plate = find("img_rz_bg2")->getBoundingBox(), line = points->getBoundingBox();
    points->setPositionY(points->getPositionY() + (plate.minY() + plate.size.height / 2) -
                         (line.minY() + line.size.height / 2));
}

void PayResultLayer::drawOffers(int count) {
    auto* list = find("panel_list");
    // The cell is a hidden template. It must not be a child of panel_list, or clearing the list
    // would take it away before it is cloned.
    auto* cell = find("pay_cell");
    cell->setVisible(false);
    list->removeAllChildren();
    auto& pay = the<PayManager>();
    for (int i = 1; i <= count; ++i) {
        const auto [rowId, ratio] = pay.getDoubleRechargeByIndex(i);
        const auto* row = pay.rechargeList().objectByID(rowId);
        auto line = cell->clone();
        line->setVisible(true);
        line->setName("pay_cell" + std::to_string(i));
        // Y runs upwards from the list's bottom: in a list 120 high the first line sits at 90 and
        // the second at 60.
        line->setPosition({0, list->getSize().height - kLineHeight * float(i)});
        dynamic_cast<QKLabel*>(line->getChildByName("txt_cost"))
            ->setText(data::stringUtils::format(data::text("Pay_multiple_txt"), row ? row->price : 0).value_or(""));
        dynamic_cast<QKLabel*>(line->getChildByName("txt_num"))->setText(ratioText(ratio));
        list->addChild(line);
        kit::EffectPlayer::play(*line, "effect/pay_multi_result.xml",
                                {.at = {130, 15}, .z = kOfferEffectZ, .loop = false, .scale = kOfferEffectScale});
    }
}

}  // namespace nf::top_up
