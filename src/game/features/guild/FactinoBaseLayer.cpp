#include "game/features/guild/FactinoBaseLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/NotBuilt.h"
#include "game/common/RedPoint.h"
#include "game/data/GameEnums.h"
#include "game/features/guild/FactinoInfo.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKButton.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactinoBaseLayer> registration{std::string(FactinoBaseLayer::kPath)};

constexpr std::array<const char*, FactinoBaseLayer::kTabCount> kNormal{
    "ui_new/faction/tab_bpxx2.png", "ui_new/faction/tab_bpcy2.png", "ui_new/faction/tab_bpdt2.png",
    "ui_new/faction/tab_sqlb2.png"};
constexpr std::array<const char*, FactinoBaseLayer::kTabCount> kSelected{
    "ui_new/faction/tab_bpxx.png", "ui_new/faction/tab_bpcy.png", "ui_new/faction/tab_bpdt.png",
    "ui_new/faction/tab_sqlb.png"};
/// The tabs whose panels this hall does not have yet, by the feature they show.
constexpr std::array<const char*, FactinoBaseLayer::kTabCount> kLater{nullptr, "guild members", "guild records",
                                                                      "guild applications"};
const Vec2 kBadge{-115, -20};

FactionManager& guilds() { return the<FactionManager>(); }
bool isSelf() { return guilds().getCurrIdentity() == "self"; }
std::string tabButton(int tab) { return "Button_FactinoBaseLayer_" + std::to_string(tab); }

}  // namespace

FactinoBaseLayer::FactinoBaseLayer() : TopBarScreen(std::string(kLayout)) { setClassName("FactinoBaseLayer"); }

FactinoBaseLayer::~FactinoBaseLayer() = default;

void FactinoBaseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Jyt_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    info_ = std::make_unique<FactinoInfo>(*this, *find("FactinoInfo"));
}

void FactinoBaseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int tab = 1; tab <= kTabCount; ++tab) onClick(tabButton(tab), [this, tab] { selectTab(tab); });
    info_->registerEvents();
    listen(FactionManager::refreshWindow, [this] { refreshChosenTab(); });
    listen(FactionManager::refreshWindowAndClose, [this] {
        the<AlertManager>().close();
        refreshChosenTab();
    });
    listen(FactionManager::windowAllClose, [] { the<AlertManager>().closeAll(); });
}

void FactinoBaseLayer::removeEvents() {
    if (info_) info_->removeEvents();
    TopBarScreen::removeEvents();
}

void FactinoBaseLayer::onShow() {
    // The opener hands over the tab to show.
    if (const auto* tab = std::any_cast<int>(&data())) {
        const int chosen = *tab;
        setData({});
        loadData(chosen);
    }
    refreshWindow();
    TopBarScreen::onShow();
}

void FactinoBaseLayer::dispose() {
    if (info_) info_->dispose();
    info_.reset();
    TopBarScreen::dispose();
}

void FactinoBaseLayer::loadData(int tab) {
    btnChoseIdx.reset();
    selectTab(tab);
}

void FactinoBaseLayer::selectTab(int tab) {
    if (btnChoseIdx == tab) return;
    if (kLater[std::size_t(tab - 1)]) return notBuiltOpener(kLater[std::size_t(tab - 1)]);
    for (int i = 1; i <= kTabCount; ++i) find<QKButton>(tabButton(i))->setTextureNormal(kNormal[std::size_t(i - 1)]);
    info_->setVisible(true);
    find<QKButton>(tabButton(tab))->setTextureNormal(kSelected[std::size_t(tab - 1)]);
    btnChoseIdx = tab;
    if (!isSelf()) return info_->refreshWindow();
    info_->refreshWindow();
    guilds().requestFactionInfo();
}

void FactinoBaseLayer::refreshWindow() {
    auto& guild = guilds();
    const std::vector<data::HeadResType> counters{data::HeadResType::FACTION_GX, data::HeadResType::COIN,
                                                  data::HeadResType::SYCEE};
    if (isSelf()) {
        topBar().setData(data::ModuleType::Jyt_Faction, counters);
        for (int tab = 1; tab <= kTabCount; ++tab) find(tabButton(tab))->setVisible(true);
        if (guild.getPostInFaction() == FactionManager::Member) {
            find(tabButton(4))->setVisible(false);
            if (btnChoseIdx == 4) loadData(1);
        }
        setRedPoint(*find(tabButton(1)), guild.canViewRedLevelUp(), "isHaveCanZhaomu", kBadge);
        setRedPoint(*find(tabButton(2)), guild.canViewRedPointMakeFriends(), "isHaveCanZhaomu", kBadge);
        setRedPoint(*find(tabButton(4)), guild.canViewRedPointApply(), "isHaveCanZhaomu", kBadge);
    } else {
        topBar().setData(data::ModuleType::Faction, counters);
        for (int tab = 2; tab <= kTabCount; ++tab) find(tabButton(tab))->setVisible(false);
    }
}

void FactinoBaseLayer::refreshChosenTab() {
    refreshWindow();
    if (btnChoseIdx == 1) info_->refreshWindow();
}

}  // namespace nf::guild
