/*
 * Builds the mall's ten groups and runs whichever one is current. show() hooks events, makes fresh
 * panes in the shared content panel, dresses the top bar and the sub-buttons, and ends in
 * select(), which puts up a page and repaints the buttons. Sub-button indexes count from 1 while
 * buttons_ counts from 0, hence the many "- 1". The groups share one set of widgets through
 * logic_, so initUI() must come before show(), and one group must be closed before the next is
 * shown.
 */
#include "game/features/mall/MallGroups.h"

#include "game/common/FeatureCalls.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/AdventureShopPage.h"
#include "game/features/mall/GiftsShopPage.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::mall {
namespace {

using data::EnumMallType;
using data::HeadResType;
using data::ModuleType;
using data::RandomStoreType;

constexpr Vec2 kRedPointOffset{-10, -10};

// A function without an open level in the table counts as not reached, so its group stays closed.
// The bound is inclusive: with an open level of 30, a player at exactly 30 gets in.
bool levelReaches(int functionId) {
    const auto level = data::FunctionOpenConfigure().getOpenLevel(functionId);
    return level && the<model::MainPlayer>().getLevel() >= *level;
}

// Asks the manager afresh at each call, so a button's hidden() follows the store's present state
// and not the state when the groups were built.
bool storeClosed(RandomStoreType type) { return !the<MallManager>().isStoreOpen(int(type)); }

// Only the store type is captured; the page itself is made when the sub-button is first chosen.
// With hidesWhenClosed false the default hidden() stays in place and the button is shown whatever
// the store's state.
MallSubButton storeButton(std::string normal, std::string selected, RandomStoreType type, bool hidesWhenClosed) {
    MallSubButton button{std::move(normal), std::move(selected),
                         [type] { return makeLayer<NormalShopPage>(int(type)); }};
    if (hidesWhenClosed) button.hidden = [type] { return storeClosed(type); };
    return button;
}

/// A hero-soul store's sub-button: its page marks the recommended goods and those of heroes in the line-up.
MallSubButton roleStoreButton(std::string normal, std::string selected, RandomStoreType type) {
    // Leaves hidden() at its default, so these buttons stay up even when their store is closed.
    return {std::move(normal), std::move(selected), [type] { return makeLayer<RoleShopPage>(int(type)); }};
}

/// A guild store's sub-button: hidden while its store is closed.
MallSubButton guildStoreButton(std::string normal, std::string selected, RandomStoreType type) {
    MallSubButton button{std::move(normal), std::move(selected),
                         [type] { return makeLayer<FactionShopPage>(int(type)); }};
    button.hidden = [type] { return storeClosed(type); };
    return button;
}

// These strings are set up during static initialization, so makeMallGroups() must not be called
// from another source file's static initializer. Several groups share the same pictures.
const std::string kPutong1 = "ui_new/faction/btn_shop_putong1.png", kPutong2 = "ui_new/faction/btn_shop_putong2.png";
const std::string kJingpin1 = "ui_new/faction/btn_shop_jingpin1.png",
                  kJingpin2 = "ui_new/faction/btn_shop_jingpin2.png";
const std::string kChuanshuo1 = "ui_new/faction/btn_shop_chuanshuo1.png",
                  kChuanshuo2 = "ui_new/faction/btn_shop_chuanshuo2.png";

/// The normal group: time-limited packs, gift packs, and the normal, rare and treasure stores.
class NormalMallInfo final : public MallGroup {
public:
    // module_ keeps its default, Mall. The img helper builds the picture path: img("gifts", true)
    // gives "ui_new/shop/btn_gifts_selected.png".
    NormalMallInfo() {
        currencies_ = {HeadResType::COIN, HeadResType::SYCEE};
        const auto img = [](const char* name, bool selected) {
            return std::string("ui_new/shop/btn_") + name + (selected ? "_selected.png" : "_unselected.png");
        };
        // The order matters beyond the display: the entered hooks below, select() and the marks
        // array in markRedPoints() all address these buttons by position.
        buttons_ = {
            {img("normal", false), img("normal", true),
             [] { return makeLayer<GiftsShopPage>(GiftsShopPage::kTimeLimitList); },
             [] { return the<MallManager>().getFixedStoreCommodityList(GiftsShopPage::kTimeLimitList).empty(); }},
            {img("gifts", false), img("gifts", true),
             [] { return makeLayer<GiftsShopPage>(GiftsShopPage::kGiftList); }},
            storeButton(img("putong", false), img("putong", true), RandomStoreType::Normal, false),
            storeButton(img("recruit", false), img("recruit", true), RandomStoreType::Xiyou, true),
            storeButton(img("zhenbao", false), img("zhenbao", true), RandomStoreType::Zhenbao, true),
        };
        // Positions 2, 3 and 4 are sub-buttons 3, 4 and 5. The hooks run at each selection of the
        // sub-button, not just when its page is built.
        buttons_[2].entered = [] { the<MallManager>().onIntoGoodsLayer(); };
        buttons_[3].entered = [] { the<MallManager>().onIntoXiyouLayer(); };
        buttons_[4].entered = [] { the<MallManager>().onIntoZhenBaoLayer(); };
    }
    bool isOpen() const override { return levelReaches(MallManager::kMallFunction); }
    void select(int subIndex) override {
        // With no time-limited pack on sale the gift packs stand in for the first sub-button.
        if (subIndex == 1 && buttons_[0].hidden()) subIndex = 2;
        MallGroup::select(subIndex);
    }

protected:
    // marks[i - 1] belongs to sub-button i and must have an entry for each of the kSubButtons. The
    // selected sub-button gets no dot, as its goods are already in view: if only the third entry
    // is true, sub-button 3 carries the dot until it is selected. The time-limited packs have no
    // mark of their own.
    void markRedPoints() override {
        auto& mall = the<MallManager>();
        const bool marks[] = {false, mall.isHaveNewGif(), mall.isHaveNewGoods(), mall.isHaveXiyouNewGoods(),
                              mall.isHaveZhenBaoNewGoods()};
        auto& common = the<connection::CommonManager>();
        for (int i = 1; i <= MallLayer::kSubButtons; ++i)
            common.updateRedPoint(logic_->subButton(i), marks[i - 1] && i != selectedIndex_, kRedPointOffset);
    }
};

/// A group of one page per store, each sub-button a store.
class StoreGroup final : public MallGroup {
public:
    StoreGroup(ModuleType module, std::vector<HeadResType> currencies, std::vector<MallSubButton> buttons,
               std::function<bool()> open)
        : open_(std::move(open)) {
        // Assigned in the body because a derived class cannot name inherited members in its
        // initializer list.
        module_ = module;
        currencies_ = std::move(currencies);
        buttons_ = std::move(buttons);
    }
    bool isOpen() const override { return open_(); }
    void select(int subIndex) override {
        // A sub-button beyond the group's stores shows its first.
        MallGroup::select(subIndex >= 1 && subIndex <= int(buttons_.size()) ? subIndex : 1);
    }

private:
    // Evaluated at each isOpen() call, so a level gained or an event started counts the next time
    // the carousel looks for open groups.
    std::function<bool()> open_;
};

/// The book pavilion: one page for its five tabs, whose rows and top-bar currency change with the sub-button.
class AdventureMallInfo final : public MallGroup {
public:
    // The buttons serve here for their pictures and their number; the page is made in
    // selectNormalShop() instead of through makePage. The rows are sorted by tab once and kept as
    // plain pointers, so the table they come from must outlive the group.
    AdventureMallInfo() {
        module_ = ModuleType::CangShuGe;
        currencies_ = {kAdventureCurrencies[0], HeadResType::SYCEE};
        tail_ = "ui_new/youli/shop/img_weiba.png";
        for (int i = 1; i <= kAdventureTabs; ++i) {
            const std::string n = std::to_string(i);
            buttons_.push_back({"ui_new/youli/shop/btn_" + n + ".png", "ui_new/youli/shop/btn_" + n + "s.png",
                                [] { return LayerPtr(makeLayer<AdventureShopPage>()); }});
        }
        dataList_ = adventureRowsByTab();
    }
    bool isOpen() const override { return levelReaches(travel::AdventureManager::kTravelFunction); }
    // Replaces the base version without calling it. Nothing is lost by that: this group leaves the
    // entered hooks and markRedPoints() at their empty defaults. The clamp to 1..kAdventureTabs
    // also guards the two array accesses in selectNormalShop().
    void select(int subIndex) override {
        subIndex = subIndex >= 1 && subIndex <= kAdventureTabs ? subIndex : 1;
        selectedIndex_ = subIndex;
        selectNormalShop(subIndex);
        brushBtnState();
    }
    // Each call adds a listener to scope_, so it has to be paired with removeEvents(), or one
    // purchase would refresh the page several times.
    void registerEvents() override {
        the<Director>().listen(scope_, travel::AdventureManager::adventureShopBuy, [this](const auto&) {
            // The purchase may arrive when no page is up; the top bar is redrawn all the same
            // because the player's currency has changed.
            if (auto* page = currentPage()) page->refreshUI();
            logic_->topBar().refreshUI();
        });
    }
    void removeEvents() override {
        scope_.clear();
        MallGroup::removeEvents();
    }

private:
    void selectNormalShop(int subIndex) {
        // The one page serves all five tabs.
        auto* page = currentPage();
        if (!page) {
            // The key is 1 for whichever tab is chosen, so the panes hold a single page and
            // changing tabs only gives it other data.
            pages_.show(1, [] { return LayerPtr(makeLayer<AdventureShopPage>()); });
            page = currentPage();
            if (page) page->setName("shopPage");
        }
        auto& head = logic_->topBar();
        head.buyButtonEventBound = false;
        const HeadResType currency = kAdventureCurrencies[subIndex - 1];
        head.setData(module_, {currency, HeadResType::SYCEE});
        // Tab 3, for example, takes entry 2 of both the currencies and the row lists.
        if (page) page->setData(currency, dataList_[std::size_t(subIndex - 1)]);
    }
    /// The page lives with the group's panes, which go whenever the group is left.
    AdventureShopPage* currentPage() const { return dynamic_cast<AdventureShopPage*>(pages_.current()); }

    std::vector<std::vector<const data::AdventureShopRow*>> dataList_;
    Scope scope_;
};

}  // namespace

// --- the contract ---------------------------------------------------------------------------------------------------

void MallGroup::show(int subIndex) {
    // The order counts: the old panes go before new ones are made on the same panel, and select()
    // comes last because it paints buttons and fills panes that must already be set up.
    registerEvents();
    pages_.dispose();
    pages_ = kit::HostedPanes(logic_->pagePanel());
    auto& head = logic_->topBar();
    head.buyButtonEventBound = false;
    head.setData(module_, currencies_);
    auto& common = the<connection::CommonManager>();
    // Goes over all the sub-buttons and not just this group's, since the group before may have
    // used more. With one store, button 1 is dressed and the rest are hidden.
    for (int i = 1; i <= MallLayer::kSubButtons; ++i) {
        QKButton* button = logic_->subButton(i);
        const bool used = i <= int(buttons_.size());
        button->setVisible(used);
        if (!used) continue;
        button->setTextureNormal(buttons_[std::size_t(i - 1)].normal);
        button->setTexturePressed(buttons_[std::size_t(i - 1)].selected);
        // Clears a dot the previous group may have left; select() then sets this group's own.
        common.updateRedPoint(button, false);
    }
    if (auto* tail = dynamic_cast<QKImage*>(logic_->tail())) tail->setTexture(tail_);
    refreshButton();
    select(subIndex);
}

void MallGroup::close() {
    // Events go first, because removeEvents() is passed on to the panes that dispose() then drops.
    removeEvents();
    dispose();
}

// selectedIndex_ is set first because the repainting and the red points read it. The red points
// come last, so they are read after the page's entered hook has told the manager.
void MallGroup::select(int subIndex) {
    selectedIndex_ = subIndex;
    showPage(subIndex);
    brushBtnState();
    markRedPoints();
}

void MallGroup::showPage(int subIndex) {
    // An index outside the group's buttons leaves the current page standing and calls no hook.
    if (subIndex < 1 || subIndex > int(buttons_.size())) return;
    const MallSubButton& button = buttons_[std::size_t(subIndex - 1)];
    pages_.show(subIndex, button.makePage);
    button.entered();
}

void MallGroup::onShow() {
    pages_.onShow();
    // What the manager holds may have changed while the screen was covered, so the dots are worked
    // out again.
    markRedPoints();
}

void MallGroup::dispose() { pages_.dispose(); }

void MallGroup::brushBtnState() {
    for (int i = 1; i <= int(buttons_.size()); ++i) {
        const MallSubButton& b = buttons_[std::size_t(i - 1)];
        QKButton* button = logic_->subButton(i);
        button->setTextureNormal(i == selectedIndex_ ? b.selected : b.normal);
        button->setTexturePressed(b.selected);
    }
}

// Closes the gaps hidden buttons would leave, by counting only the shown ones. If the fourth of
// five is hidden, the others sit 0, 1, 2 and 3 steps below the top and the tail is placed for 4.
// Button 1 is either hidden and left alone or put back at its own height, so repeated calls start
// from the same top.
void MallGroup::refreshButton() {
    const float top = logic_->subButton(1)->getPositionY();
    int shown = 0;
    for (int i = 1; i <= int(buttons_.size()); ++i) {
        QKButton* button = logic_->subButton(i);
        const bool hidden = buttons_[std::size_t(i - 1)].hidden();
        button->setVisible(!hidden);
        if (hidden) continue;
        button->setPositionY(top - MallLayer::kButtonStep * float(shown));
        ++shown;
    }
    logic_->tail()->setPositionY(top + MallLayer::kTailOffset - MallLayer::kButtonStep * float(shown));
}

// --- the ten groups -------------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<MallGroup>> makeMallGroups() {
    using T = RandomStoreType;
    // Yields a predicate that compares the level when it is called, not while the groups are being
    // built.
    const auto level = [](int function) { return [function] { return levelReaches(function); }; };
    // The position in this vector is the group's number less one. It has to match EnumMallType and
    // the tab pictures in MallLayer.cpp, so a group inserted in the middle shifts those behind it.
    std::vector<std::unique_ptr<MallGroup>> groups;
    groups.push_back(std::make_unique<NormalMallInfo>());
    groups.push_back(std::make_unique<StoreGroup>(
        ModuleType::XiaKe, std::vector{HeadResType::XIAYI, HeadResType::COIN, HeadResType::SYCEE},
        std::vector{roleStoreButton(kPutong1, kPutong2, T::Role),
                    roleStoreButton("ui_new/shop/btn_recruit_unselected.png", "ui_new/shop/btn_recruit_selected.png",
                                    T::Role2)},
        level(2201)));
    groups.push_back(std::make_unique<StoreGroup>(
        ModuleType::JifenShop, std::vector{HeadResType::QUNHAO, HeadResType::HERO_SCORE, HeadResType::SYCEE},
        std::vector{storeButton(kPutong1, kPutong2, T::QunHao, false)}, level(301)));
    groups.push_back(std::make_unique<StoreGroup>(
        ModuleType::FactionMall, std::vector{HeadResType::FACTION_GX, HeadResType::COIN, HeadResType::SYCEE},
        std::vector{guildStoreButton(kPutong1, kPutong2, T::Gang_Normal),
                    guildStoreButton(kJingpin1, kJingpin2, T::Gang_2),
                    guildStoreButton(kChuanshuo1, kChuanshuo2, T::Gang_3)},
        [] {
            // Open only when the guild feature answers, the shop level is not 0, guild data is
            // present and the guild has reached that level. With a shop level of 3, a guild at
            // level 3 opens the group and one at level 2 does not. The stores inside still hide
            // one by one.
            return askFeature<guild::FactionManager>(false, [](auto& m) {
                const int shopLevel = m.getShopOpenLevel();
                return shopLevel != 0 && m.factionInfo && m.factionInfo->level >= shopLevel;
            });
        }));
    groups.push_back(std::make_unique<AdventureMallInfo>());
    groups.push_back(std::make_unique<StoreGroup>(
        ModuleType::Honor, std::vector{HeadResType::LOWHONOR, HeadResType::HIGHTHONOR, HeadResType::SYCEE},
        std::vector{storeButton(kPutong1, kPutong2, T::Honor, true),
                    storeButton(kJingpin1, kJingpin2, T::Honor_2, true)},
        [] {
            // Any activity state but 0 opens the group; the fallback of 0 keeps it closed when the
            // feature gives no answer.
            return askFeature<tournaments::MultiServerFightManager>(0, [](auto& m) { return m.getActivityState(); }) !=
                   0;
        }));
    groups.push_back(std::make_unique<StoreGroup>(
        ModuleType::XiLing, std::vector{HeadResType::TIANXIANG, HeadResType::TIANJI, HeadResType::SYCEE},
        std::vector{storeButton(kPutong1, kPutong2, T::Xiling1, true),
                    storeButton(kJingpin1, kJingpin2, T::Xiling2, true)},
        [] { return askFeature<tower::WestClimbManager>(false, [](auto& m) { return m.getIsOpen(); }); }));
    // The only group whose top bar goes without sycee.
    groups.push_back(
        std::make_unique<StoreGroup>(ModuleType::JinXinZhai, std::vector{HeadResType::ZHUXIN, HeadResType::HUIXIN},
                                     std::vector{storeButton(kPutong1, kPutong2, T::XinFa, true)}, level(2225)));
    groups.push_back(
        std::make_unique<StoreGroup>(ModuleType::WeiWangShop, std::vector{HeadResType::WEIWANG, HeadResType::SYCEE},
                                     std::vector{storeButton(kPutong1, kPutong2, T::WeiWang, true)}, level(2226)));
    groups.push_back(
        std::make_unique<StoreGroup>(ModuleType::JinPoShop, std::vector{HeadResType::JINGPO, HeadResType::SYCEE},
                                     std::vector{storeButton(kPutong1, kPutong2, T::JINGPO, true)}, level(2227)));
    return groups;
}

}  // namespace nf::mall
