/*
 * Shows a purchase for confirmation, with its goods and price, and runs the caller's callback only
 * when the confirm button is clicked. open creates the sheet, hands it the purchase and then shows
 * it; the callback waits in confirmed_ until the click.
 */
#include "game/features/top_up/TestPaySheet.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {
ScreenRegistration<TestPaySheet> testPaySheetRegistration{std::string(TestPaySheet::kPath)};
}  // namespace

TestPaySheet::TestPaySheet() : BaseLayer(std::string(kLayout)) { setClassName("TestPaySheet"); }

void TestPaySheet::open(const std::string& goods, int price, std::function<void()> confirmed) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<TestPaySheet>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1)
        .setPurchase(goods, price, std::move(confirmed));
    alerts.show();
}

void TestPaySheet::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

void TestPaySheet::setPurchase(const std::string& goods, int price, std::function<void()> confirmed) {
    find<QKLabel>("txt_goods")->setText(goods);
    // If the text can't be formatted, the label shows the bare number, so a price of 30 appears as
    // "30".
    find<QKLabel>("txt_price")
        ->setText(data::stringUtils::format(data::text("TestPaySheet_price"), price).value_or(std::to_string(price)));
    confirmed_ = std::move(confirmed);
}

void TestPaySheet::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_cancel"));
    onClick("btn_confirm", [this] {
        // Closed first: what the confirmation opens (the veil, the result) comes over the list, not over the sheet.
        auto confirmed = std::move(confirmed_);
        // The callback already sits in a local, so nothing after this call reads the sheet, which
        // closing may release.
        the<AlertManager>().closeLayer(*this);
        if (confirmed) confirmed();
    });
}

}  // namespace nf::top_up
