/*
 * Finds where a lacking resource can be had and takes the player there. A resource key leads to a
 * table row of way ids; the ids whose gate is open are collected, sorted and passed to
 * openListShow, which opens either a purchase directly or the list screen. A press in that list
 * comes back through openGetWay, which jumps to the feature by the way's type. The bool of the
 * opening methods tells whether something was opened, so a caller can fall back to a toast.
 */
#include "game/common/ResGetWayManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ResGetWayLayer.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ResWayTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf {

namespace {
using data::EnumMallType;
using data::EnumResGetShopType;
using data::EnumResGetWayType;

// Function ids of the gates.
constexpr int kMoheya = 601, kMine = 2101, kAdventure = 2203, kClimb = 401, kCrossArray = 2214;
constexpr int kQunHaoShop = 301, kRoleShop = 2201;
// Divides the shop kinds: values below this one are looked up in the random stores, this one and
// those above it in the direct sale.
constexpr int kFirstGiftKind = static_cast<int>(EnumResGetShopType::Gift);

const data::ResWayTable& wayTable() { return the<data::BaseDataManager>().table<data::ResWayTable>(); }
const data::ResWayInfoTable& infoTable() { return the<data::BaseDataManager>().table<data::ResWayInfoTable>(); }

/// The mall page and tab of each shop kind.
std::optional<std::pair<EnumMallType, int>> mallPage(int shopKind) {
    // Several kinds share one mall page and differ only in the tab: Xiyou is tab 4 of the normal
    // mall and Zhenbao tab 5. A value outside the enum matches no case and gives nullopt.
    switch (EnumResGetShopType(shopKind)) {
        case EnumResGetShopType::Normal:
            return std::pair{EnumMallType::NormalMall, 3};
        case EnumResGetShopType::QunHao:
            return std::pair{EnumMallType::QunHaoMall, 1};
        case EnumResGetShopType::Xiyou:
            return std::pair{EnumMallType::NormalMall, 4};
        case EnumResGetShopType::Zhenbao:
            return std::pair{EnumMallType::NormalMall, 5};
        case EnumResGetShopType::Role:
            return std::pair{EnumMallType::CardRoleMall, 1};
        case EnumResGetShopType::Gang_Normal:
            return std::pair{EnumMallType::FactionMall, 1};
        case EnumResGetShopType::Gang_2:
            return std::pair{EnumMallType::FactionMall, 2};
        case EnumResGetShopType::Gang_3:
            return std::pair{EnumMallType::FactionMall, 3};
        case EnumResGetShopType::Honor:
            return std::pair{EnumMallType::HonorMall, 1};
        case EnumResGetShopType::Honor_2:
            return std::pair{EnumMallType::HonorMall, 2};
        case EnumResGetShopType::Xiling1:
            return std::pair{EnumMallType::XilingMall, 1};
        case EnumResGetShopType::Xiling2:
            return std::pair{EnumMallType::XilingMall, 2};
        case EnumResGetShopType::Gift:
            return std::pair{EnumMallType::NormalMall, 2};
    }
    return std::nullopt;
}
}  // namespace

int ResGetWayManager::playerLevel() const {
    const auto* player = Game::current().find<model::MainPlayer>();
    // Level 0 without a player keeps functions with a positive opening level shut.
    return player ? player->getLevel() : 0;
}

bool ResGetWayManager::levelReaches(int functionId) const {
    // A function without a row has no gate.
    const auto open = data::FunctionOpenConfigure().getOpenLevel(functionId);
    // The opening level itself is enough: for a gate at 30, level 29 fails and level 30 passes.
    return !open || playerLevel() >= *open;
}

const data::ResWayRow* ResGetWayManager::getGetWayInfo(const ResKey& key) const {
    return wayTable().getGetWayInfo(key.id, key.kind);
}

const data::ResWayInfoRow* ResGetWayManager::getInfoDataById(int wayId) const { return infoTable().objectByID(wayId); }

bool ResGetWayManager::openResGetLayerByList(const std::vector<ResKey>& keys) {
    std::vector<int> ways;
    return openResGetLayerByList(keys, ways);
}

// Usable ways are appended to the caller's vector, and ids already in it are neither judged nor
// added again. Two keys with the usable ways {3, 1} and {1, 5} give {1, 3, 5} from an empty
// vector.
bool ResGetWayManager::openResGetLayerByList(const std::vector<ResKey>& keys, std::vector<int>& ways) {
    if (keys.empty()) return false;
    std::vector<mall::ShopGoods> resources;
    for (const auto& key : keys) {
        const data::ResWayRow* row = getGetWayInfo(key);
        // A key without a row is skipped, so one unknown resource does not stop the others.
        if (!row) continue;
        const mall::ShopGoods resource{row->res_id, row->res_type};
        resources.push_back(resource);
        for (int id : row->wayIds()) {
            // Only accepted ways are found here. A shop refused for one resource is judged again
            // for the next, which it may well sell.
            if (std::find(ways.begin(), ways.end(), id) != ways.end()) continue;
            const data::ResWayInfoRow* way = getInfoDataById(id);
            if (way && judgeGetWayIsLock(*way, resource)) ways.push_back(id);
        }
    }
    std::sort(ways.begin(), ways.end());
    return openListShow(ways, resources);
}

bool ResGetWayManager::openResGetLayer(int resId, int kind) {
    std::vector<int> ways;
    return openResGetLayer(resId, kind, ways);
}

// The result says whether the player is short, not whether a screen opened. With 5 needed, holding
// 5 gives false and does nothing; holding 4 gives true after the list, the purchase or the toast.
bool ResGetWayManager::offerGoodsWhenShort(int goodsId, int needed, std::string_view shortToast) {
    if (the<model::BagManager>().getItemNumById(goodsId) >= needed) return false;
    if (!openResGetLayer(goodsId, static_cast<int>(data::EnumDropType::GOODS))) toastMessage(shortToast);
    return true;
}

bool ResGetWayManager::openResGetLayer(int resId, int kind, std::vector<int>& ways) {
    const data::ResWayRow* row = getGetWayInfo({resId, kind});
    if (!row) return false;
    const mall::ShopGoods resource{row->res_id, row->res_type};
    for (int id : row->wayIds()) {
        const data::ResWayInfoRow* way = getInfoDataById(id);
        // The resource goes along because a shop way counts as usable only if that shop offers it.
        if (way && judgeGetWayIsLock(*way, resource)) ways.push_back(id);
    }
    std::sort(ways.begin(), ways.end());
    return openListShow(ways, {resource});
}

bool ResGetWayManager::openListShow(const std::vector<int>& ways, const std::vector<mall::ShopGoods>& resources) {
    if (ways.empty()) return false;
    // Both counts matter: with two resources a single shop way still opens the list, as it would
    // be unclear which of them to buy.
    if (ways.size() == 1 && resources.size() == 1) {
        const data::ResWayInfoRow* way = getInfoDataById(ways.front());
        if (way && way->type == static_cast<int>(EnumResGetWayType::SHOP)) {
            // The one way is a shop that sells it: its purchase, not a list.
            const ShopWay shop = judgeShopGetWay(*way, resources.front());
            // The shop is judged a second time because ways carries only ids, while the purchase
            // needs the gift row or the commodity itself.
            if (!shop.usable) return false;
            if (shop.gift) {
                const int row = shop.gift->id;
                openFeature<mall::MallManager>("mall", [row](auto& m) { m.openShoppingLayer(row); });
                return true;
            }
            // Returning false here lets offerGoodsWhenShort show its toast. The stock plays no
            // part in judging a way, so a sold-out shop can still stand in a longer list.
            if (!shop.commodity || shop.commodity->getNumber() <= 0) return false;  // sold out
            const int kind = way->kind;
            const mall::CommodityPtr commodity = shop.commodity;
            openFeature<mall::MallManager>("mall", [&](auto& m) { m.openRandomStoreShoppingLayer(kind, commodity); });
            return true;
        }
    }
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<ResGetWayLayer>(kLayerPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The ids must be in place before show(), because the layer counts its rows when it is shown.
    layer.setWayList(ways);
    alerts.show();
    return true;
}

// Despite the name, true means the way is open to the player and may be offered. A type outside
// the enum gives false and so never reaches a list.
bool ResGetWayManager::judgeGetWayIsLock(const data::ResWayInfoRow& way, const mall::ShopGoods& resource) {
    switch (EnumResGetWayType(way.type)) {
        case EnumResGetWayType::SHOP:
            return judgeShopGetWay(way, resource).usable;
        case EnumResGetWayType::PVE:
            return judgeMissionGetWay(way);
        case EnumResGetWayType::MOHEYA:
            return levelReaches(kMoheya);
        case EnumResGetWayType::MINE:
            return levelReaches(kMine);
        case EnumResGetWayType::ADVENTURE:
            return levelReaches(kAdventure);
        case EnumResGetWayType::CLIMB:
            return levelReaches(kClimb);
        case EnumResGetWayType::CLIMB_NORTH: {
            // The level gate comes first; the floor is asked only once it is passed. If the
            // constant were 20, floor 19 would be refused and floor 20 accepted.
            if (!levelReaches(kClimb)) return false;
            const int floor = askFeature<tower::ClimbManager>(1, [](auto& m) { return m.getClimbFloorNum(); });
            return floor >= data::ConstantData().getValue("North.Cave.Open.Floor");
        }
        case EnumResGetWayType::CROSS_ARRAY:
            return levelReaches(kCrossArray);
        case EnumResGetWayType::RECRUIT:
            return true;
    }
    return false;
}

bool ResGetWayManager::judgeMissionGetWay(const data::ResWayInfoRow& way) {
    // What kind means depends on the way's type: here it is a stage, for a shop way it is the shop
    // kind.
    const int stage = way.kind;
    return askFeature<campaign::MissionManager>(false, [stage](auto& m) { return m.getMissionIsOpen(stage); });
}

ResGetWayManager::ShopWay ResGetWayManager::judgeShopGetWay(const data::ResWayInfoRow& way,
                                                            const mall::ShopGoods& resource) {
    // The mall's own gate covers every shop kind, before the gates of the single shops are looked
    // at.
    if (!levelReaches(kMallFunction)) return {};
    // This relies on the order of the enum: a random store whose value is not below Gift would be
    // searched for in the direct sale instead. A usable result holds either a gift row or a
    // commodity, never both.
    if (way.kind < kFirstGiftKind) {
        auto commodity = judgeRandomShopGetWay(way, resource);
        return {commodity != nullptr, nullptr, commodity};
    }
    const data::ShopRow* gift = judgeGiftShopGetWay(way, resource);
    return {gift != nullptr, gift, nullptr};
}

// The way takes no part in the choice: the resource alone decides which direct sale row is found.
const data::ShopRow* ResGetWayManager::judgeGiftShopGetWay(const data::ResWayInfoRow&,
                                                           const mall::ShopGoods& resource) {
    return mall::MallManager::getShopByData(resource, mall::MallManager::kDirectSale);
}

// Null stands for a closed shop as well as for one that does not offer the resource. The store
// must be open first, then the kind's own condition must hold, and only then are its goods
// searched.
mall::CommodityPtr ResGetWayManager::judgeRandomShopGetWay(const data::ResWayInfoRow& way,
                                                           const mall::ShopGoods& resource) {
    auto* mall = Game::current().find<mall::MallManager>();
    if (!mall || !mall->isStoreOpen(way.kind)) return nullptr;
    switch (EnumResGetShopType(way.kind)) {
        case EnumResGetShopType::QunHao:
            if (!levelReaches(kQunHaoShop)) return nullptr;
            break;
        case EnumResGetShopType::Role:
            if (!levelReaches(kRoleShop)) return nullptr;
            break;
        case EnumResGetShopType::Gang_Normal:
        case EnumResGetShopType::Gang_2:
        case EnumResGetShopType::Gang_3: {
            auto* guild = Game::current().find<guild::FactionManager>();
            const int shopLevel = guild ? guild->getShopOpenLevel() : 0;
            // A shop level of 0 means closed, and so does having no guild information. For shop
            // level 3, a guild of level 2 is refused and one of level 3 passes.
            if (shopLevel == 0 || !guild->factionInfo || guild->factionInfo->level < shopLevel) return nullptr;
            break;
        }
        case EnumResGetShopType::Honor:
        case EnumResGetShopType::Honor_2: {
            // State 0 closes both honor shops, and 0 is also the default passed to askFeature.
            if (askFeature<tournaments::MultiServerFightManager>(0, [](auto& m) { return m.getActivityState(); }) == 0)
                return nullptr;
            break;
        }
        case EnumResGetShopType::Xiling1:
        case EnumResGetShopType::Xiling2:
            if (!askFeature<tower::WestClimbManager>(false, [](auto& m) { return m.getIsOpen(); })) return nullptr;
            break;
        // The remaining kinds have no condition beyond the open store.
        default:
            break;
    }
    if (resource.res_id == 0) return nullptr;
    for (const auto& commodity : mall->getRandomStoreByType(way.kind)->getCommodityList())
        if (commodity->goodsId() == resource.res_id) return commodity;
    return nullptr;
}

// The gates are not asked again: rows hold ways that were judged usable when the list was made. An
// unknown id or type does nothing.
void ResGetWayManager::openGetWay(int wayId) {
    const data::ResWayInfoRow* way = getInfoDataById(wayId);
    if (!way) return;
    const int kind = way->kind;
    switch (EnumResGetWayType(way->type)) {
        case EnumResGetWayType::SHOP:
            jumpToShop(*way);
            return;
        case EnumResGetWayType::PVE:
            openFeature<campaign::MissionManager>("campaign", [kind](auto& m) { m.showHomeToMissionLayer(kind); });
            return;
        case EnumResGetWayType::MOHEYA:
            openFeature<tower::ClimbManager>("tower", [](auto& m) { m.showCarbonListLayer(); });
            return;
        case EnumResGetWayType::MINE:
            openFeature<mines::MiningManager>("mines", [](auto& m) { m.requestMiningInfo(); });
            return;
        case EnumResGetWayType::ADVENTURE:
            openFeature<travel::AdventureManager>("travel", [](auto& m) { m.openHomeLayer(); });
            return;
        case EnumResGetWayType::CLIMB:
            openFeature<tower::ClimbManager>("tower", [](auto& m) { m.showMountainLayer(); });
            return;
        case EnumResGetWayType::CLIMB_NORTH:
            openFeature<cave::NorthClimbManager>("cave", [](auto& m) { m.showNorthMountainLayer(); });
            return;
        case EnumResGetWayType::CROSS_ARRAY:
            openFeature<trials::ChuangzhenManager>("trials", [](auto& m) { m.openMainLayer(true); });
            return;
        case EnumResGetWayType::RECRUIT:
            openFeature<mall::MallManager>("mall", [](auto& m) { m.openRecruitLayer(); });
            return;
    }
}

// Opens the shop's page and tab without picking an item, unlike the direct purchase in
// openListShow.
void ResGetWayManager::jumpToShop(const data::ResWayInfoRow& way) {
    const auto page = mallPage(way.kind);
    if (!page) return;  // a shop kind without a page jumps nowhere
    openFeature<mall::MallManager>("mall", [&](auto& m) { m.openMallLayerByType(page->first, page->second); });
}

}  // namespace nf
