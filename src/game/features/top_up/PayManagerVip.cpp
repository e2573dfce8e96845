// The VIP shop's state and requests, and who counts as a VIP guest.
#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/TopUpTables.h"
#include "game/data/VipTable.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipQQLayer.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/top_up.h"

namespace nf::top_up {
namespace {

constexpr int kVipPercent = 100, kTenths = 10;
constexpr int kShopPlaces = 10;
/// The town's VIP guest entry: a row of this price bought, or this much recharged in all.
constexpr int kGuestRowPrice = 198;
/// The second field of a contact, which pairs with a telephone number the client never asks for.
constexpr std::string_view kUnusedPhone = "NULL";

}  // namespace

std::int64_t vipShopCost(std::int64_t price, int discountPercent) {
    // Whole numbers: a double can land one below (0.7 * 100 is 69.99...).
    return price * discountPercent / kVipPercent;
}

std::string discountPicture(int discountPercent) {
    const std::string tenths = discountPercent % kTenths == 0
                                   ? std::to_string(discountPercent / kTenths)
                                   : fmt::format("{}.{}", discountPercent / kTenths, discountPercent % kTenths);
    return "ui_new/operatingactivities/z" + tenths + ".png";
}

bool PayManager::isVipGuest() const {
    const auto* me = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    if (!me || !me->getServerSwitchStatue(data::ServerSwitchType::VipIcon)) return false;
    return IsFirstPayMore(kGuestRowPrice) || getTotalRecharge() >= kGuestTotal || authenticated_;
}

void PayManager::showVipQQLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<VipQQLayer>(), LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void PayManager::upgradeVipInfo(const std::string& contact) {
    showLoading();
    send(c2s::UPGRADE_VIPINFO{contact, std::string(kUnusedPhone)});
}

void PayManager::updateVipShopInfo() {
    showLoading();
    send(c2s::REQUEST_VIP_SHOP{});
}

void PayManager::sendVipShoppingData(int goodId, int count) {
    showLoading();
    send(c2s::BUY_IN_VIP_SHOP{goodId, count});
}

void PayManager::sendVipShopInfo() {
    showLoading();
    send(c2s::REFRESH_VIP_SHOP{});
}

void PayManager::onReceiveVIPShopInfo(const s2c::REPONSE_VIP_SHOP& reply) {
    hideLoading();
    vipShop_.clear();
    const auto& goods = reply.detil.value_or(std::vector<s2c::VipShopGoodRecord>{});
    for (std::size_t i = 0; i < goods.size() && i < std::size_t(kShopPlaces); ++i) {
        const auto& entry = goods[i];
        VipShopGood good;
        good.id = entry.goodId.value_or(0);
        good.type = int(data::EnumDropType::GOODS);
        good.discountPercent = entry.discount.value_or(kVipPercent);
        good.purchaseNum = entry.number.value_or(0);
        if (const auto* row = data::VipShopItemsData().getGoodsInfoById(good.id)) {
            good.itemId = row->goods_id;
            good.number = row->num;
            good.price = row->price;
        }
        good.cost = vipShopCost(good.price, good.discountPercent);
        vipShop_.push_back(good);
    }
    vipIntegral_ = reply.vipScore.value_or(0);
    dispatch(refreshVIPShop);
}

const VipShopGood* PayManager::getVipShopData(int place) const {
    if (place < 1 || place > int(vipShop_.size())) return nullptr;
    return &vipShop_[std::size_t(place - 1)];
}

int PayManager::vipShopRefreshAllowance(int vipLevel) {
    return VipRuleManager::allowedUses(kVipShopRefreshRule, vipLevel);
}

std::optional<int> PayManager::nextVipShopRefreshLevel(int vipLevel) {
    // Every level up to the top: a search of only ten levels would tell a player that none of them helps "VIP 0".
    const auto* next = data::VipData().getVipNextAddValueVip(kVipShopRefreshRule, vipLevel);
    if (!next) return std::nullopt;
    return next->vip_level;
}

}  // namespace nf::top_up
