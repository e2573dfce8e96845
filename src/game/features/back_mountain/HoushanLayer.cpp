/*
 * Draws one page per zone and turns a checkpoint tap into a request for that zone's lock. loadData
 * resets the pages, the page view calls addPage to build each page with its nodes, and
 * showInfoForPage fills the texts and buttons around it. selectIndex_ is the shared state: the
 * buttons, the chest glow and the tap handling read it. A tap is merely noted by nodeTapped; the
 * next refreshNodes of the selected zone consumes it and may send the lock request. Nodes live in
 * bosslist_ by zone, so their events are switched on and off together with the layer's.
 */
#include "game/features/back_mountain/HoushanLayer.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/back_mountain/HoushanBoss.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanRules.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/TPageView.h"

namespace nf::back_mountain {
namespace {

ScreenRegistration<HoushanLayer> houshanLayerRegistration{std::string(kHoushanLayerPath)};

// The first z-order is used in the list panel, the second inside a page so that nodes lie above
// the map picture, the third for the top bar.
constexpr int kPageZ = 0, kNodeZ = 2, kTopBarZ = 10;
constexpr float kDesignWidth = 960;
constexpr std::string_view kGlow = "effect/ui/northClimbBox.xml", kGlowName = "northClimbBox_anim";

std::int64_t playerId() { return the<model::MainPlayer>().getPlayerId(); }

}  // namespace

HoushanLayer::HoushanLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("HoushanLayer");
    setLayerName(std::string(kHoushanLayerPath));
}

void HoushanLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Hs_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE}, kTopBarZ);
    // Counts distinct zones among the checkpoint rows, not the rows of the zone table, so code
    // that reads a zone row by number checks the range first.
    chapterNum_ = model().getHoushanChapterNum();
    pageTemplate_ = the<ScreenLayouts>().load(kPageLayout);
    pageView_ = TPageView::createIn(*find("panel_list"), kPageZ);
    pageView_->setAddFunc([this](int zone) { return addPage(zone); });
    // Runs when the page view reports a change, which moves selectIndex_ along with the visible
    // page.
    pageView_->setChangeFunc([this] { showInfoForPage(pageView_->_getCurPageIndex()); });
}

void HoushanLayer::registerEvents() {
    TopBarScreen::registerEvents();
    const char* buttons[] = {"btn_pageleft", "btn_pageright", "btn_baoxiang", "btn_zjph", "btn_shph"};
    // Tags follow the array order, so btn_pageleft gets 1 and btn_shph gets 5; reordering the
    // array changes them.
    for (int tag = 1; tag <= 5; ++tag) find(buttons[tag - 1])->setTag(tag);
    onClick("btn_pageleft", [this] { scrollBy(-1); });
    onClick("btn_pageright", [this] { scrollBy(1); });
    onClick("btn_baoxiang", [this] { the<guild::FactionManager>().openHoushanRewardLayer(selectIndex_); });
    onClick("btn_zjph", [this] { the<guild::FactionManager>().openZonePassRank(selectIndex_); });
    onClick("btn_shph", [this] { the<guild::FactionManager>().openCheckPointRank(selectIndex_); });
    listen(HoushanManager::EVENT_UPDATE_HOUSHAN, [this] {
        refreshNodes(selectIndex_);
        showInfoForPage(selectIndex_);
    });
    listen(HoushanManager::EVENT_UPDATE_HOUSHANREWARDEFFECT, [this] { showRewardGlow(); });
    // A refused refresh forgets the tap: a zone message minutes later must not take the lock by itself.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(
            c2s::GAIN_GUILD_ZONE_INFO::code, scope(),
            [this](std::uint16_t, int) {
                // The return value false leaves the refusal unclaimed, so this listener clears the
                // tap without swallowing the error.
                IsClickItem_ = false;
                return false;
            },
            "HoushanLayer");
    // Covers nodes built before the events were registered; nodes built while the layer is shown
    // are registered in addPage.
    for (auto& [zone, nodes] : bosslist_)
        for (auto& node : nodes) node->registerEvents();
}

void HoushanLayer::removeEvents() {
    for (auto& [zone, nodes] : bosslist_)
        for (auto& node : nodes) node->removeEvents();
    // Code, scope and name must match those given in registerEvents for the listener to be found
    // again.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->removeProtocolListener(c2s::GAIN_GUILD_ZONE_INFO::code, &scope(), "HoushanLayer");
    TopBarScreen::removeEvents();
}

void HoushanLayer::removeUI() {
    bosslist_.clear();
    pageTemplate_.reset();
    TopBarScreen::removeUI();
}

// The old nodes and pages go first, then the length and the index are set. The zone is clamped to
// the existing pages: with 6 zones, 9 becomes 6 and 0 becomes 1. The inner max keeps the upper
// bound at 1 when there are no zones, since std::clamp needs its low bound not above its high one.
void HoushanLayer::loadData(int zone) {
    bosslist_.clear();
    pageView_->_removeAllPages();
    pageView_->setMaxLength(chapterNum_);
    selectIndex_ = std::clamp(zone, 1, std::max(1, chapterNum_));
    showInfoForPage(selectIndex_);
    pageView_->InitIndex(selectIndex_);
}

// Null means the zone's page has not been built. The pointer leads into bosslist_, so it must not
// be kept across loadData or removeUI, which clear the map.
const std::vector<std::shared_ptr<HoushanBoss>>* HoushanLayer::nodesOf(int zone) const {
    const auto it = bosslist_.find(zone);
    return it == bosslist_.end() ? nullptr : &it->second;
}

std::shared_ptr<QKWidget> HoushanLayer::addPage(int zone) {
    auto page = QKPanel::create();
    page->setSize(find("panel_list")->getSize());
    page->setClippingEnabled(true);
    const auto zones = model().getGuildZone();
    // A zone without a table row, or a call after the template was released, still yields a page,
    // just an empty one, so the page view gets a widget in either case.
    if (zone < 1 || zone > static_cast<int>(zones.size()) || !pageTemplate_) return page;
    const auto* row = zones[std::size_t(zone - 1)];
    auto map = pageTemplate_->clone();
    map->setSize(page->getSize());
    page->addChild(map);
    auto* image = dynamic_cast<QKImage*>(map->getChildByName("img_map"));
    if (image) {
        image->setTexture("bg_jpg/" + row->map_img + ".jpg");
        image->setPosition(page->getSize().width / 2, page->getSize().height / 2);
        auto trail = QKImage::create();
        trail->setTexture("bg_jpg/houshanpoint/" + row->hspoint_imp + ".png");
        trail->setPosition(image->getSize().width / 2, image->getSize().height / 2);
        image->addChild(trail);
    }
    auto& nodes = bosslist_[zone];
    // A page built again for the same zone replaces its nodes; otherwise refreshNodes would count
    // the old ones too.
    nodes.clear();
    // On a page 1136 wide the inset is (1136 - 960) / 2 = 88, so a point at x 100 lands at 188.
    // The vertical position is subtracted from the page height: 200 on a page 640 high gives 440.
    const float inset = (page->getSize().width - kDesignWidth) / 2;
    for (const auto* point : model().getHoushanListByZoneId(zone)) {
        auto node = makeLayer<HoushanBoss>();
        node->ui()->setAnchorPoint({0.5, 0.5});
        // Node positions are on the 960-wide design page, centred on the wider map.
        node->setPosition(inset + point->missonPosX, page->getSize().height - point->missonPosY);
        page->addChild(node, kNodeZ);
        // While the layer is not shown this is left to registerEvents, which walks the whole of
        // bosslist_.
        if (isShow) node->registerEvents();
        nodes.push_back(node);
    }
    refreshNodes(zone);
    return page;
}

// Repaints the zone's nodes if its page exists, then handles a pending tap. The second half does
// not depend on the first, so a tap is answered even when no nodes are stored for the zone.
void HoushanLayer::refreshNodes(int zone) {
    const auto it = bosslist_.find(zone);
    if (it != bosslist_.end()) {
        const auto* record = model().getGuildZoneInfoByZoneId(zone);
        // States are computed for the whole zone at once and matched by position: states[0]
        // belongs to checkpoint 1.
        const auto states = nodeStates(zone, static_cast<int>(it->second.size()), record, playerId(), now());
        for (std::size_t n = 0; n < it->second.size(); ++n)
            it->second[n]->setData(zone, static_cast<int>(n) + 1, states[n], record, *this);
    }
    // A refresh of another zone leaves the tap pending.
    if (!IsClickItem_ || zone != selectIndex_) return;
    // Cleared before the checks below, so one tap leads to at most one lock request, whichever
    // check ends it.
    IsClickItem_ = false;
    const auto* row = model().checkpointRow(zone, clickBoss_);
    if (!row) return;
    // State 2 is the one value that lets the tap go on to the lock; other states end here without
    // a message.
    if (the<guild::FactionManager>().getZoneCheckPointState(zone, row->checkpoint_id) != 2) return;
    if (model().challengesLeft(zone) == 0) {
        toastMessage(data::text("common_no_fight_times"));
        return;
    }
    model().lockedZone(zone);
}

// Sends nothing itself. A second tap before the refresh replaces the first.
void HoushanLayer::nodeTapped(int checkpoint) {
    IsClickItem_ = true;
    clickBoss_ = checkpoint;
}

// Works on zero-based page positions: with 4 pages, a step of 1 from position 3 gives 4 and is
// dropped.
void HoushanLayer::scrollBy(int pages) {
    const int target = pageView_->getCurPageIndex() + pages;
    if (target < 0 || target >= pageView_->getPageCount()) return;
    pageView_->scrollToPage(target);
}

// Numbers below 1 are ignored. selectIndex_ has to be set before showRewardGlow at the end, which
// reads it for the chest.
void HoushanLayer::showInfoForPage(int zone) {
    if (zone < 1) return;
    find("btn_pageleft")->setVisible(zone > 1);
    find("btn_pageright")->setVisible(zone < chapterNum_);
    selectIndex_ = zone;
    const auto zones = model().getGuildZone();
    const std::string name = zone <= static_cast<int>(zones.size()) ? zones[std::size_t(zone - 1)]->name : "";
    find<QKLabel>("txt_chapter")
        ->setText(data::stringUtils::format(data::text("houshanLayer_chapter"), data::numberToChinese(zone), name)
                      .value_or(""));
    const auto awards = model().getGuildZoneDpsAwardByZoneId(zone);
    // The last award row serves as the full scale, which relies on the table listing the highest
    // damage last. Without rows the scale is 0.
    const std::int64_t top = awards.empty() ? 0 : awards.back()->hurt;
    const auto* own = model().getZonePersonalInfoByZoneId(zone);
    // Adds up the player's own damage over the zone's checkpoints: 300 and 200 against a top award
    // of 2000 show as 500/2000. No record counts as 0.
    std::int64_t damage = 0;
    if (own)
        for (const auto& c : own->checkpoints) damage += c.hurt;
    find<QKLoadingBar>("bar_exp1")->setPercent(barPercent(damage, top));
    find<QKLabel>("txt_jindu")->setText(std::to_string(damage) + "/" + std::to_string(top));
    const auto* record = model().getGuildZoneInfoByZoneId(zone);
    // A record with zoneId 0 counts as not open, just like no record.
    const bool open = record && record->zoneId != 0;
    auto* count = find<QKLabel>("LabelBMFont_HoushanLayer_1");
    // The test of open comes first because record may be null; the same holds for the text choice
    // below.
    count->setVisible(open && !record->pass);
    count->setText(model().challengesLeft(zone));
    find<QKLabel>("txt_jr")->setText(data::text(!open          ? "commom_no_open2"
                                                : record->pass ? "common_tonguan"
                                                               : "houshanLayer_times"));
    for (const char* name : {"btn_baoxiang", "btn_zjph", "btn_shph"}) {
        find(name)->setTouchEnabled(open);
        find(name)->setGrayEnabled(!open);
    }
    showRewardGlow();
}

// The effect is created the first time a reward can be claimed and afterwards found by its name
// and shown or hidden, so repeated refreshes do not stack several on the chest.
void HoushanLayer::showRewardGlow() {
    auto* chest = find("btn_baoxiang");
    const bool glow = the<guild::FactionManager>().isCanGetRewardByZoneId(selectIndex_);
    auto* existing = dynamic_cast<QKWidget*>(chest->getChildByName(std::string(kGlowName)));
    if (!existing && glow)
        existing = kit::EffectPlayer::play(*chest, kGlow,
                                           {.at = {chest->getSize().width / 2, chest->getSize().height / 2},
                                            .behindPicture = true,
                                            .loop = true,
                                            .name = std::string(kGlowName)});
    if (existing) existing->setVisible(glow);
}

}  // namespace nf::back_mountain
