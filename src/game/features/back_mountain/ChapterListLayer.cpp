/*
 * Shows the zones of the guild's back mountain with their progress, and lets guild members above
 * the lowest post open or reset one for prosperity. loadData merges the zone table with the
 * progress held by the faction core into entries_, and fillRow draws each row and picks its
 * buttons by state. Opening and resetting go through a permission check, a confirmation in
 * confirmSpend and a request; the success event then lands in onOpened, which patches the one
 * entry in place. Other update events rebuild the whole list through loadData.
 */
#include "game/features/back_mountain/ChapterListLayer.h"

#include <any>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/OperateSure.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::back_mountain {
namespace {

ScreenRegistration<ChapterListLayer> chapterListLayerRegistration{std::string(kChapterListPath)};

// The zone states fillRow tells apart. A state outside these four shows no button at all.
constexpr int kUnderWay = 1, kOpenable = 2, kCleared = 3, kLocked = 4;

// Every post other than plain Member counts as leading.
bool leads() { return core().getPostInFaction() != guild::FactionManager::Member; }

std::string formatted(std::string_view key, auto... args) {
    // A text that cannot be formatted becomes an empty string.
    return data::stringUtils::format(data::text(std::string(key)), args...).value_or("");
}

/// Asks before spending prosperity; the post and the prosperity are checked again on confirming.
void confirmSpend(std::string_view key, int cost, std::function<void()> spend) {
    SureOptions options;
    options.title = data::text("common_tips");
    options.msg = formatted(key, cost);
    the<connection::CommonManager>().showOperateSureLayer(
        [cost, spend](const std::any&) {
            // Prosperity may have been spent, or the player's post changed, while the dialog stood
            // open.
            if (core().getFactionBoom() < cost) {
                toastMessage(data::text("NoT_Enough_Prosperity"));
                return;
            }
            if (!leads()) {
                toastMessage(data::text("No_Permissions"));
                return;
            }
            spend();
        },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

}  // namespace

ChapterListLayer::ChapterListLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ChapterListLayer");
    setLayerName(std::string(kChapterListPath));
}

void ChapterListLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Hs_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    cell_ = the<ScreenLayouts>().load(kCellLayout);
}

void ChapterListLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("bangpaihoushan"); });
    // Opening and resetting leave a zone in the same condition, so both share one handler and
    // differ only in the toast.
    listen(guild::FactionManager::OpenZoneSucess, [this](int zone) { onOpened(zone, "Zone_Open_Suceess"); });
    listen(guild::FactionManager::ResetZoneSucess, [this](int zone) { onOpened(zone, "Zone_Reset_Suceess"); });
    listen(HoushanManager::EVENT_UPDATE_HOUSHAN, [this] { loadData(); });
    listen(guild::FactionManager::guildDpsAwardSucess, [this] { loadData(); });
}

void ChapterListLayer::removeUI() {
    cell_.reset();
    TopBarScreen::removeUI();
}

void ChapterListLayer::loadData() {
    entries_.clear();
    const auto percents = core().getZonePercentList();
    const int zones = data::GuildZoneData().GetZoneMaxNum();
    for (int zone = 1; zone <= zones; ++zone) {
        const auto* row = data::GuildZoneData().GetInfoByZoneId(zone);
        // Zone numbers may have gaps. Positions in entries_ can therefore differ from zone
        // numbers, and idx is what identifies a zone.
        if (!row) continue;
        ZoneEntry e;
        e.idx = zone;
        // Progress is indexed by the zone number itself, so element 0 is not read: 4 elements
        // cover zones 1 to 3, and zone 4 would keep the defaults of ZoneEntry.
        if (zone < static_cast<int>(percents.size())) {
            e.currProgress = percents[std::size_t(zone)].percent;
            e.state = percents[std::size_t(zone)].state;
            e.resetCount = percents[std::size_t(zone)].resetCount;
        }
        e.openFr = row->open_boom, e.resetFr = row->reset_boom;
        e.titleName = formatted("chapterListLayer_titleName", data::numberToChinese(zone), row->name);
        e.iconPath = "ui_new/faction/houshan/bg_zhangjieA" + row->icon + ".png";
        entries_.push_back(std::move(e));
    }
    // The list is built on the first load only; later loads reuse it with a new count.
    if (!list_)
        list_ = kit::RowList(
            *find("Panel_Zhanjie"), [this] { return cell_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index); });
    list_.setCount(static_cast<int>(entries_.size()));
    // Progress or state can change while the number of zones stays the same, so the rows are
    // redrawn explicitly.
    list_.refresh();
    find<QKLabel>("txt_fangrong")->setText(core().getFactionBoom());
}

void ChapterListLayer::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // A copy, since the click handlers below keep it and loadData clears entries_ while they are
    // still bound.
    const ZoneEntry entry = entries_[std::size_t(index)];
    dynamic_cast<QKLabel*>(childByPath<QKWidget>(row, "txt_title"))->setText(entry.titleName);
    dynamic_cast<QKLabel*>(childByPath<QKWidget>(row, "txt_jindu"))
        ->setText(formatted("ChapterListLayer_progress", entry.currProgress, entry.totalProgress));
    auto* picture = dynamic_cast<QKImage*>(childByPath<QKWidget>(row, "bgA"));
    picture->setTexture(entry.iconPath);
    childByPath<QKWidget>(row, "txt_weikaiqi")->setVisible(false);
    // A locked zone opens once the zone before it has been cleared: its picture greyed under a lock, and that said
    // where its button would be.
    const bool locked = entry.state == kLocked;
    picture->setGrayEnabled(locked);
    childByPath<QKWidget>(row, "img_suo")->setVisible(locked);
    auto* reason = dynamic_cast<QKLabel*>(childByPath<QKWidget>(row, "txt_suoding"));
    reason->setVisible(locked);
    // Names the zone that has to be cleared first: a locked zone 3 points to zone 2.
    if (locked) reason->setText(formatted("ChapterListLayer_locked", data::numberToChinese(entry.idx - 1)));
    auto* enter = childByPath<QKWidget>(row, "btn_jinru");
    auto* openButton = childByPath<QKWidget>(row, "btn_kaiqi");
    auto* cleared = childByPath<QKWidget>(row, "btn_yitongguan");
    auto* resetButton = childByPath<QKWidget>(row, "btn_chongzhi");
    // A row is filled again whenever its zone changes, so the buttons and red points of its former
    // state are cleared before the current state switches its own on.
    for (auto* b : {enter, openButton, cleared, resetButton}) b->setVisible(false);
    setRedPoint(*enter, false, "isRedJinru");
    setRedPoint(*cleared, false, "isRedyitongguan");
    // A reward to collect is flagged on the button that leads into the zone, whether it is under
    // way or cleared.
    const bool reward = core().isCanGetRewardByZoneId(entry.idx);
    if (entry.state == kUnderWay) {
        enter->setVisible(true);
        setRedPoint(*enter, reward, "isRedJinru");
    } else if (entry.state == kOpenable) {
        openButton->setVisible(true);
    } else if (entry.state == kCleared) {
        cleared->setVisible(true);
        // Members without a leading post do not see the reset button. The open button is shown to
        // everyone, and open answers them with a toast.
        resetButton->setVisible(leads());
        setRedPoint(*cleared, reward, "isRedyitongguan");
    }
    const int zone = entry.idx;
    onClick(*enter, [zone] { the<HoushanManager>().showHoushanLayer(zone); });
    onClick(*cleared, [zone] { the<HoushanManager>().showHoushanLayer(zone); });
    onClick(*openButton, [this, entry] { open(entry); });
    onClick(*resetButton, [this, entry] { reset(entry); });
}

void ChapterListLayer::open(const ZoneEntry& entry) {
    if (!leads()) {
        toastMessage(data::text("No_Permissions"));
        return;
    }
    const int zone = entry.idx, cost = entry.openFr;
    // The same cost is shown in the dialog, compared with the prosperity on confirming, and sent
    // with the request.
    confirmSpend("Consume_Prosperity_Open", cost, [zone, cost] { core().requestOpenZone(zone, cost); });
}

void ChapterListLayer::reset(const ZoneEntry& entry) {
    if (!leads()) {
        toastMessage(data::text("No_Permissions"));
        return;
    }
    // One reset already counted is enough to refuse, before any prosperity is asked for.
    if (entry.resetCount > 0) {
        toastMessage(data::text("Everyday_Reset_One_time"));
        return;
    }
    const int zone = entry.idx, cost = entry.resetFr;
    confirmSpend("Consume_Prosperity_Reset", cost, [zone, cost] { core().requestResetZone(zone, cost); });
}

void ChapterListLayer::onOpened(int zone, std::string_view toastKey) {
    // The entry is set to what a fresh opening or reset means, without waiting for new zone data.
    // Entries are matched by idx, and a zone not in the list changes nothing.
    for (auto& e : entries_)
        if (e.idx == zone) e.currProgress = 0, e.state = kUnderWay;
    if (list_) list_.refresh();
    // The prosperity is read again, since opening and resetting are paid from it.
    find<QKLabel>("txt_fangrong")->setText(core().getFactionBoom());
    toastMessage(data::text(std::string(toastKey)));
}

}  // namespace nf::back_mountain
