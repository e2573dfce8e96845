/*
 * Shows the befriends left and the VIP levels of the paid offers, and turns a tap on an offer into
 * a request, a toast or a VIP prompt. FactionManager says whether an offer is open and takes the
 * request, while the VIP table supplies the levels. registerEvents adds just button clicks, so the
 * figures are those of the last refreshWindow call.
 */
#include "game/features/guild/MakeFriends.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<MakeFriends> makeFriendsRegistration{std::string(MakeFriends::kPath)};

constexpr const char* kButtons[MakeFriends::kOffers] = {"Button_xjhw", "Button_yjjl", "Button_tggs"};
constexpr int kOfferCode = 7000;

}  // namespace

MakeFriends::MakeFriends() : BaseLayer(std::string(kLayout)) { setClassName("MakeFriends"); }

void MakeFriends::registerEvents() {
    // Offers count from 1 and kButtons from 0. The number is captured by value, so each button
    // keeps its own.
    for (int k = 1; k <= kOffers; ++k) onClick(kButtons[k - 1], [this, k] { offerClick(k); });
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

void MakeFriends::onShow() {
    BaseLayer::onShow();
    refreshWindow();
}

void MakeFriends::refreshWindow() {
    auto& guild = the<FactionManager>();
    // Held at 0, so 4 used out of 3 shows 0 and not -1.
    const int left = std::max(0, FactionManager::getTotalMakePlayerTimes() - guild.getCurrMakePlayerTimes());
    find<QKLabel>("txt_cishu")->setText(std::to_string(left));
    // Levels are read by position: offer 2 takes rows[1] and offer 3 takes rows[2], so the order
    // of the table's rows matters here.
    const auto rows = data::VipData().getVipListByType(kOfferCode);
    find<QKLabel>(std::string(kButtons[0]) + ".txt_vip")->setText("");
    for (int k = 2; k <= kOffers; ++k) {
        auto* vip = find<QKLabel>(std::string(kButtons[k - 1]) + ".txt_vip");
        // A row the table lacks shows nothing, and its offer never opens.
        vip->setText(std::size_t(k) <= rows.size() ? "V" + std::to_string(rows[std::size_t(k) - 1]->vip_level) : "");
    }
}

void MakeFriends::offerClick(int offer) {
    auto& player = the<model::MainPlayer>();
    if (FactionManager::isCanMakePlayerWithType(offer)) {
        const int price = kPrices[offer - 1];
        // Holding exactly the price is enough: 20000 coins pass for the first offer, 19999 bring
        // the toast and no request.
        if (offer == 1 && player.getCoin() < price) return (void)toastMessage(data::text("common_no_tongbi"));
        if (offer > 1 && player.getSycee() < price) return (void)toastMessage(data::text("common_no_yuanbao"));
        return the<FactionManager>().requestMakePlayer(offer);
    }
    // Reached only for a closed offer. The row is matched by benefit_value, not by position, and
    // the first match ends the search; with no match the tap does nothing.
    for (const auto* row : data::VipData().getVipListByType(kOfferCode)) {
        if (static_cast<int>(row->benefit_value) != offer) continue;
        if (player.getVipLevel() >= row->vip_level) return;
        SureOptions options;
        options.uiconfig = "common/NeedTpPayLayer";
        options.title = data::text("common_vip_up");
        options.msg = data::stringUtils::format(data::text("vip_factionMakeFriend_not_enough"), row->vip_level,
                                                data::textAt("faction_makeFriend_show", offer))
                          .value_or("");
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { the<top_up::PayManager>().showPayLayer(); }, nullptr, options);
        return;
    }
}

}  // namespace nf::guild
