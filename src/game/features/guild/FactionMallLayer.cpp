/*
 * Shows three guild stores behind tabs. initUI finds the tabs and the page frame and selects the
 * first store; registerEvents then wires the clicks and lays out the tabs of the open stores. Tab
 * clicks and the public select methods all end in selectStore, which swaps the tab pictures and
 * asks pages_ for the page keyed by the store's type.
 */
#include "game/features/guild/FactionMallLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "widgets/QKButton.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactionMallLayer> factionMallLayerRegistration{std::string(FactionMallLayer::kPath)};

using data::RandomStoreType;

/// The three stores in tab order, with the tab's pictures not selected and selected.
struct Store {
    RandomStoreType type;
    // Name of the tab's widget in the layout; initUI looks it up.
    const char* tab;
    const char* normal;
    const char* selected;
};
// The row order is the index shared by tabs_ and the select methods, so moving a row means
// changing 0, 1 and kLegend too.
constexpr std::array<Store, 3> kStores{{
    {RandomStoreType::Gang_Normal, "btn_normal", "ui_new/faction/btn_shop_putong1.png",
     "ui_new/faction/btn_shop_putong2.png"},
    {RandomStoreType::Gang_2, "btn_jingpin", "ui_new/faction/btn_shop_jingpin1.png",
     "ui_new/faction/btn_shop_jingpin2.png"},
    {RandomStoreType::Gang_3, "btn_chuanshuo", "ui_new/faction/btn_shop_chuanshuo1.png",
     "ui_new/faction/btn_shop_chuanshuo2.png"},
}};
constexpr int kLegend = 2;

}  // namespace

FactionMallLayer::FactionMallLayer() : TopBarScreen(std::string(kLayout)) { setClassName("FactionMallLayer"); }

void FactionMallLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::FactionMall,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (std::size_t i = 0; i < kStores.size(); ++i) tabs_[i] = find<QKButton>(kStores[i].tab);
    // Read once from the layout; refreshButton measures from it, so repeated calls do not make the
    // tabs drift.
    firstTabY_ = tabs_[0]->getPositionY();
    pages_ = kit::HostedPanes(find("panel_list"));
    // Must come last: selectStore uses tabs_ and pages_ straight away.
    selectNormalShop();
}

void FactionMallLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick(*tabs_[0], [this] { selectNormalShop(); });
    onClick(*tabs_[1], [this] { selectGifts(); });
    onClick(*tabs_[2], [this] {
        // Checked here as well as in selectStore, so that onIntoXiyouLayer() is not called for a
        // click on the store already shown.
        if (currentType() == int(RandomStoreType::Gang_3)) return;
        the<mall::MallManager>().onIntoXiyouLayer();
        selectXiyou();
    });
    pages_.registerEvents();
    refreshButton();
}

void FactionMallLayer::removeEvents() {
    pages_.removeEvents();
    TopBarScreen::removeEvents();
}

void FactionMallLayer::onShow() {
    TopBarScreen::onShow();
    pages_.onShow();
}

void FactionMallLayer::dispose() {
    pages_.dispose();
    TopBarScreen::dispose();
}

void FactionMallLayer::select(int index) { index == 3 ? selectGifts() : selectNormalShop(); }
void FactionMallLayer::selectNormalShop() { selectStore(0); }
void FactionMallLayer::selectGifts() { selectStore(1); }
void FactionMallLayer::selectXiyou() { selectStore(kLegend); }

void FactionMallLayer::selectStore(int store) {
    const int type = int(kStores[std::size_t(store)].type);
    // Before the first selection currentType() is empty and equals no type, so the first call goes
    // through.
    if (currentType() == type) return;
    for (std::size_t i = 0; i < kStores.size(); ++i) {
        const char* picture = int(i) == store ? kStores[i].selected : kStores[i].normal;
        tabs_[i]->setTextureNormal(picture);
        tabs_[i]->setTexturePressed(picture);
    }
    pages_.show(type, [type] { return makeLayer<mall::FactionShopPage>(type); });
    find("Image_Mall_1")->setVisible(true);
    find("Image_Mall_2")->setVisible(true);
}

void FactionMallLayer::refreshButton() {
    auto& mall = the<mall::MallManager>();
    int shown = 0;
    for (std::size_t i = 0; i < kStores.size(); ++i) {
        const bool open = mall.isStoreOpen(int(kStores[i].type));
        tabs_[i]->setVisible(open);
        if (!open) continue;
        tabs_[i]->setPositionY(firstTabY_ - float(shown) * kTabStep);
        ++shown;
    }
    // With only the first and third stores open, the third tab sits at firstTabY_ - 110, shown
    // ends at 2 and the ornament goes to 95 + (4 - 2) * 110 = 315.
    find("img_shensuo")->setPositionY(kOrnamentBase + float(kTabSlots - shown) * kTabStep);
}

}  // namespace nf::guild
