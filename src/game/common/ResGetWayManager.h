#pragma once
// Where to get what the player lacks: the ways of obtaining a resource that the player can use now (level and
// function gates, open shops that offer it, stages reached), shown as a list whose rows jump to the feature, or, when
// the only way is a shop that sells it, that shop's purchase at once. A feature that gets false shows its own toast.
//
//     if (!the<ResGetWayManager>().openResGetLayer(materialId, int(EnumDropType::GOODS))) toastMessage(...);
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/Manager.h"
#include "game/features/mall/MallManager.h"

namespace nf::data {
struct ResWayRow;
struct ResWayInfoRow;
}  // namespace nf::data

namespace nf {

/// A resource as the lists name it: its id and drop kind.
struct ResKey {
    int id = 0;
    int kind = 0;
};

class ResGetWayManager final : public Manager {
public:
    static constexpr std::string_view kLayerPath = "logic.common.ResGetWayLayer";
    static constexpr int kMallFunction = 106;

    /// The usable ways of every resource, merged (a given list is extended in place); true when something opened.
    bool openResGetLayerByList(const std::vector<ResKey>& keys, std::vector<int>& ways);
    bool openResGetLayerByList(const std::vector<ResKey>& keys);
    bool openResGetLayer(int resId, int kind, std::vector<int>& ways);
    bool openResGetLayer(int resId, int kind);
    /// A price checked before its request goes out: true when the bag holds fewer than `needed` of the goods, and then
    /// their ways are shown or, with none usable now, `shortToast`.
    bool offerGoodsWhenShort(int goodsId, int needed, std::string_view shortToast);
    /// Opens the one shop purchase or the list for the ways; false when there is nothing to open.
    bool openListShow(const std::vector<int>& ways, const std::vector<mall::ShopGoods>& resources);

    const data::ResWayRow* getGetWayInfo(const ResKey& key) const;
    const data::ResWayInfoRow* getInfoDataById(int wayId) const;
    /// True when the way is usable now.
    bool judgeGetWayIsLock(const data::ResWayInfoRow& way, const mall::ShopGoods& resource);

    /// A shop way: usable, and what it sells (a gift-shop row or a random store's commodity).
    struct ShopWay {
        bool usable = false;
        const data::ShopRow* gift = nullptr;
        mall::CommodityPtr commodity;
    };
    ShopWay judgeShopGetWay(const data::ResWayInfoRow& way, const mall::ShopGoods& resource);
    const data::ShopRow* judgeGiftShopGetWay(const data::ResWayInfoRow& way, const mall::ShopGoods& resource);
    mall::CommodityPtr judgeRandomShopGetWay(const data::ResWayInfoRow& way, const mall::ShopGoods& resource);
    bool judgeMissionGetWay(const data::ResWayInfoRow& way);

    /// The jump of a way's row.
    void openGetWay(int wayId);
    void jumpToShop(const data::ResWayInfoRow& way);

private:
    int playerLevel() const;
    bool levelReaches(int functionId) const;
};

}  // namespace nf
