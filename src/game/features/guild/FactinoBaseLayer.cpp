/*
 * Runs the hall's four tab panels, building them once and showing one at a time. An opener's tab
 * number comes in as layer data, goes through loadData() to selectTab(), and there the panel is
 * drawn and, for the own guild, fresh data requested. The guild model's events then redraw the
 * buttons and the chosen panel. The same screen serves the own guild and others, so what depends
 * on that is set again at each refresh. Panels exist only between initUI() and dispose(), and the
 * tab accessors must not be used outside that span.
 */
#include "game/features/guild/FactinoBaseLayer.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/data/GameEnums.h"
#include "game/features/guild/FactinApply.h"
#include "game/features/guild/FactinoAccount.h"
#include "game/features/guild/FactinoInfo.h"
#include "game/features/guild/FactinoMembers.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "widgets/QKButton.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactinoBaseLayer> factinoBaseLayerRegistration{std::string(FactinoBaseLayer::kPath)};

// Indexed by tab number minus one. Here the names ending in 2 are the pictures of tabs not chosen.
constexpr std::array<const char*, FactinoBaseLayer::kTabCount> kNormal{
    "ui_new/faction/tab_bpxx2.png", "ui_new/faction/tab_bpcy2.png", "ui_new/faction/tab_bpdt2.png",
    "ui_new/faction/tab_sqlb2.png"};
constexpr std::array<const char*, FactinoBaseLayer::kTabCount> kSelected{
    "ui_new/faction/tab_bpxx.png", "ui_new/faction/tab_bpcy.png", "ui_new/faction/tab_bpdt.png",
    "ui_new/faction/tab_sqlb.png"};
// On each tab's top right corner, clear of the caption its picture draws and short of the next tab (further left
// it stood on the caption's last character, further still on the gap before the tab, as the neighbour's mark).
const Vec2 kBadge{4, 6};

std::string tabButton(int tab) { return "Button_FactinoBaseLayer_" + std::to_string(tab); }

/// A tab panel of its own layout, put into the hall's content area.
QKWidget& addPanel(QKWidget& content, std::string_view layout, std::string name) {
    auto panel = createUIByLayoutNew(layout);
    panel->setName(std::move(name));
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    panel->setVisible(false);
    content.addChild(panel);
    return *panel;
}

}  // namespace

FactinoBaseLayer::FactinoBaseLayer() : TopBarScreen(std::string(kLayout)) { setClassName("FactinoBaseLayer"); }

FactinoBaseLayer::~FactinoBaseLayer() = default;

// These casts are unchecked and rely on the order in which initUI() fills layerTable. Moving a
// panel there means changing its number here, in the switch of selectTab() and in the picture
// tables.
FactinoInfo& FactinoBaseLayer::info() const { return static_cast<FactinoInfo&>(tab(1)); }
FactinoMembers& FactinoBaseLayer::members() const { return static_cast<FactinoMembers&>(tab(2)); }
FactinoAccount& FactinoBaseLayer::records() const { return static_cast<FactinoAccount&>(tab(3)); }
FactinApply& FactinoBaseLayer::applications() const { return static_cast<FactinApply&>(tab(4)); }

void FactinoBaseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Jyt_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    auto& content = *find("panel_content");
    // The first panel is already part of the hall's layout. The other three come from their own
    // layouts and start hidden until selectTab() shows one.
    layerTable[0] = std::make_unique<FactinoInfo>(*this, *find("FactinoInfo"));
    layerTable[1] =
        std::make_unique<FactinoMembers>(*this, addPanel(content, FactinoMembers::kLayout, "FactinoMembers"));
    layerTable[2] =
        std::make_unique<FactinoAccount>(*this, addPanel(content, FactinoAccount::kLayout, "FactinoAccount"));
    layerTable[3] = std::make_unique<FactinApply>(*this, addPanel(content, FactinApply::kLayout, "FactinApply"));
}

void FactinoBaseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int t = 1; t <= kTabCount; ++t) onClick(tabButton(t), [this, t] { selectTab(t); });
    for (auto& panel : layerTable) panel->registerEvents();
    listen(FactionManager::refreshWindow, [this] { refreshChosenTab(); });
    listen(FactionManager::refreshWindowAndClose, [this] {
        // The popup whose request was answered is on top; the hall itself never closes here.
        if (the<AlertManager>().getTopLayer() != this) the<AlertManager>().close();
        refreshChosenTab();
    });
    listen(FactionManager::windowAllClose, [] { the<AlertManager>().closeAll(); });
}

void FactinoBaseLayer::removeEvents() {
    // The null test lets this run even after dispose() has emptied the table. registerEvents() has
    // no such test and needs initUI() first.
    for (auto& panel : layerTable)
        if (panel) panel->removeEvents();
    TopBarScreen::removeEvents();
}

void FactinoBaseLayer::onShow() {
    // The opener hands over the tab to show; the hall serves the own guild and others, so each opening starts over.
    if (const auto* chosen = std::any_cast<int>(&data())) {
        // The number is copied before setData({}), because chosen points into the data being
        // cleared. Clearing also means that a later onShow() without new data, such as after a
        // popup closes, keeps the current tab.
        const int t = *chosen;
        setData({});
        info().decideLeaderTools();
        loadData(t);
    }
    refreshWindow();
    TopBarScreen::onShow();
}

void FactinoBaseLayer::dispose() {
    // All panels are disposed before any is destroyed, and both passes come before the base class,
    // whose widgets the panels refer to.
    for (auto& panel : layerTable)
        if (panel) panel->dispose();
    for (auto& panel : layerTable) panel.reset();
    TopBarScreen::dispose();
}

void FactinoBaseLayer::loadData(int t) {
    // Without this, selectTab() would return early when the tab asked for is the one already
    // chosen, and the screen would keep its earlier content.
    btnChoseIdx.reset();
    selectTab(t);
}

void FactinoBaseLayer::selectTab(int t) {
    // Tabs 0 and 5 are ignored and leave the choice as it is. An empty btnChoseIdx equals no
    // number, so the first choice always passes.
    if (t < 1 || t > kTabCount || btnChoseIdx == t) return;
    for (int i = 1; i <= kTabCount; ++i) {
        find<QKButton>(tabButton(i))->setTextureNormal(kNormal[std::size_t(i - 1)]);
        tab(i).setVisible(false);
    }
    tab(t).setVisible(true);
    find<QKButton>(tabButton(t))->setTextureNormal(kSelected[std::size_t(t - 1)]);
    // Stored before the requests go out, so an answer's event refreshes this tab and not the one
    // just left.
    btnChoseIdx = t;
    // For another guild the panel is only drawn; the requests below are for the player's own.
    if (!isSelf()) return tab(t).refreshWindow();
    // Each panel first draws what the model holds and then asks for newer data, so the player does
    // not look at an empty page. The records tab sends its request from its own refresh.
    switch (t) {
        case 1:
            info().refreshWindow();
            return guilds().requestFactionInfo();
        case 2:
            members().refreshWindow();
            return guilds().requestMemberInfo();
        case 3:
            return records().refreshWindow();
        default:
            applications().refreshWindow();
            return guilds().requestOtherMemberList();
    }
}

void FactinoBaseLayer::refreshWindow() {
    auto& guild = guilds();
    const std::vector<data::HeadResType> counters{data::HeadResType::FACTION_GX, data::HeadResType::COIN,
                                                  data::HeadResType::SYCEE};
    if (isSelf()) {
        topBar().setData(data::ModuleType::Jyt_Faction, counters);
        for (int t = 1; t <= kTabCount; ++t) find(tabButton(t))->setVisible(true);
        // Plain members have no applications tab. If the player loses the post while it is open,
        // the choice moves to tab 1 so that no panel without a button stays on screen.
        if (guild.getPostInFaction() == FactionManager::Member) {
            find(tabButton(4))->setVisible(false);
            if (btnChoseIdx == 4) loadData(1);
        }
        setRedPoint(*find(tabButton(1)), guild.canViewRedLevelUp(), "isHaveCanZhaomu", kBadge);
        setRedPoint(*find(tabButton(2)), guild.canViewRedPointMakeFriends(), "isHaveCanZhaomu", kBadge);
        setRedPoint(*find(tabButton(4)), guild.canViewRedPointApply(), "isHaveCanZhaomu", kBadge);
    } else {
        topBar().setData(data::ModuleType::Faction, counters);
        // Only the first button remains. The branch above turns all four on again when the screen
        // next serves the own guild.
        for (int t = 2; t <= kTabCount; ++t) find(tabButton(t))->setVisible(false);
    }
}

void FactinoBaseLayer::refreshChosenTab() {
    // Has to come first, as it may move the choice from tab 4 to tab 1; the line below then
    // refreshes the tab that is really shown.
    refreshWindow();
    if (btnChoseIdx) tab(*btnChoseIdx).refreshWindow();
}

}  // namespace nf::guild
