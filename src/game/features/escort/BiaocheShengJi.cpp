/*
 * Offers the cart's upgrades, each with its price and its score gain over row 1 of the car table.
 * Option i stands for quality i + 1 throughout: in the table row, the request and the mark of the
 * current quality. The prices are written once in initUI, while refreshUI sets marks and buttons
 * on every show and on RECEIVE_UPDATE_QUALITY_INFO. An upgrade passes the leader check and a
 * confirmation before race() is asked for it.
 */
#include "game/features/escort/BiaocheShengJi.h"

#include <cstdio>

#include "game/common/AlertManager.h"
#include "game/common/OperateSure.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaocheShengJi> biaocheShengJiRegistration{std::string(BiaoCheManager::kUpgradePath)};

std::string option(std::string_view name, int i) { return std::string(name) + std::to_string(i); }

}  // namespace

std::optional<std::string> scoreBonusText(double base, double scoreUp) {
    // A base of 0 would divide by zero, and a score of 0 counts as no bonus to show.
    if (base == 0 || scoreUp == 0) return std::nullopt;
    char out[48];
    // The gain in percent of the base, without a percent sign: base 100 and score 150 give +50.
    // The format drops trailing zeros, so 12.5 stays 12.5.
    std::snprintf(out, sizeof out, "+%.14g", 100 * (scoreUp - base) / base);
    return std::string(out);
}

BiaocheShengJi::BiaocheShengJi() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaocheShengJi");
    setLayerName(std::string(BiaoCheManager::kUpgradePath));
}

void BiaocheShengJi::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& cars = data::BiaoCheCarData();
    const auto* first = cars.objectByID(1);
    // Without row 1 the base is 0, scoreBonusText returns nothing and the bonus labels become
    // empty, while the prices are still filled.
    const double base = first ? first->score_up : 0;
    for (int i = 1; i <= kOptions; ++i) {
        const auto* row = cars.objectByID(i + 1);
        // A quality missing from the table leaves the layout's own texts on its option.
        if (!row) continue;
        find<QKLabel>(option("btn_jibai", i) + ".txt_price")->setText(std::to_string(row->consume_boom));
        find<QKLabel>(option("btn_jibai", i) + ".txt_jibai")->setText(scoreBonusText(base, row->score_up).value_or(""));
    }
}

void BiaocheShengJi::registerEvents() {
    onClick("Button_BiaocheShengJi_1", [] { the<AlertManager>().close(); });
    for (int i = 1; i <= kOptions; ++i) onClick(option("btn_jibai", i), [this, i] { upgrade(i); });
    // The value sent with the event is ignored; refreshUI asks race() for the quality itself.
    listen(BiaoCheManager::RECEIVE_UPDATE_QUALITY_INFO, [this](int) { refreshUI(); });
}

void BiaocheShengJi::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void BiaocheShengJi::refreshUI() {
    const int quality = race().getMyCarQuality();
    for (int i = 1; i <= kOptions; ++i) {
        // Quality 3 marks icon 2; at quality 1 no icon shows.
        find(option("Icon_jibai", i))->setVisible(quality > 1 && i == quality - 1);
        auto* button = find(option("btn_jibai", i));
        button->setCascadeOpacityEnabled(true);
        // Any quality above 1 dims and locks all options at once, so a cart already upgraded
        // cannot be upgraded again from here.
        button->setOpacity(quality <= 1 ? kOpaque : kDimmed);
        button->setTouchEnabled(quality <= 1);
    }
}

void BiaocheShengJi::upgrade(int i) {
    // Checked before the dialog opens, so other members get the toast and no confirmation.
    if (the<guild::FactionManager>().getPostInFaction() != guild::FactionManager::Leader) {
        toastMessage(data::text("BiaocheShengJi_tips3"));
        return;
    }
    const std::string name = data::textListAt("Biaoche_type", i + 1);
    // The confirm callback captures only the option number and not this layer, so it does not
    // depend on the layer still existing.
    the<connection::CommonManager>().showOperateSureLayer(
        [i](const std::any&) { race().requestShengji(i + 1); }, nullptr,
        {.title = data::text("BiaocheShengJi_tips1"),
         .msg = data::stringUtils::format(data::text("BiaocheShengJi_tips2"), name).value_or(""),
         .showtype = LayerMode::BlockAndGray});
}

}  // namespace nf::escort
