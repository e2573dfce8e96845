/*
 * Asks RankManager for pages of a guild board and shows the replies in a list that may end in a
 * "more" cell. setEnterFirst selects the tab, marks the next reply as a first page and sends the
 * request; the reply comes back as an event to getRankDataMap, which replaces the rows and lets
 * RankingPages work out the cell count. currIdx_ ties the parts together: it picks the board to
 * ask for, the lit button and whether a row shows level or power.
 */
#include "game/features/guild/RankingList.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/rankings/RankManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RankingList> rankingListRegistration{std::string(RankingList::kPath)};

// Ties a tab's button to its two pictures and the board it asks for. Tabs count from 1, so tab 1
// is kTabs[0].
struct Tab {
    const char* button;
    const char* normal;
    const char* selected;
    data::RankListType type;
};
constexpr Tab kTabs[] = {
    {"btn_dengji", "ui_new/faction/tab_dengji2.png", "ui_new/faction/tab_dengji1.png",
     data::RankListType::Rank_List_FactionLevel},
    {"btn_zhanli", "ui_new/faction/tab_zhanli2.png", "ui_new/faction/tab_zhanli1.png",
     data::RankListType::Rank_List_FactionPower},
};

// A value other than 2 falls back to the level board, the same rule setEnterFirst uses for
// currIdx_.
int typeOf(int tab) { return rankings::rankType(kTabs[tab == 2 ? 1 : 0].type); }

}  // namespace

RankingList::RankingList() : TopBarScreen(std::string(kLayout)) { setClassName("RankingList"); }

void RankingList::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Rank_Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    // Cells come from a layout of their own, loaded for each call, and not from a template inside
    // this screen.
    const auto make = [] { return the<ScreenLayouts>().load(kCellLayout); };
    rows_ = kit::RowList(*find("Panel_List"), make, {kCellWidth, kCellHeight},
                         [this](QKWidget& cell, int i) { cellInfoSet(cell, i); });
}

void RankingList::registerEvents() {
    TopBarScreen::registerEvents();
    for (int tab = 1; tab <= 2; ++tab) onClick(kTabs[tab - 1].button, [this, tab] { setEnterFirst(tab); });
    // Every page of every board: the loading veil keeps the player from changing tabs before its reply.
    listen(rankings::RankManager::GETRANKDATADONE, [this](const rankings::RankBoard& b) { getRankDataMap(b); });
}

void RankingList::onShow() {
    TopBarScreen::onShow();
    // The opener names the tab to start on; showing the screen again later asks nothing.
    if (const int* tab = std::any_cast<int>(&data())) {
        // Copied out first, because setData replaces the value the pointer refers to.
        const int first = *tab;
        setData({});
        setEnterFirst(first);
    }
}

void RankingList::setEnterFirst(int tab) {
    // Raised before the request goes out, so that its reply is taken as a first page and the list
    // returns to the top.
    pages_.firstPage = true;
    currIdx_ = tab == 2 ? 2 : 1;
    the<rankings::RankManager>().RequestDataFromServer(typeOf(currIdx_), 0, RankingPages::kPage);
    refreshButton();
}

void RankingList::refreshButton() {
    for (int tab = 1; tab <= 2; ++tab) {
        auto* button = find<QKButton>(kTabs[tab - 1].button);
        const char* picture = tab == currIdx_ ? kTabs[tab - 1].selected : kTabs[tab - 1].normal;
        // Both states get the same picture, so a press does not flash the other tab's look.
        button->setTextureNormal(picture);
        button->setTexturePressed(picture);
    }
    find<QKLabel>("txt_3")->setText(data::textAt("rankingList_text", currIdx_));
}

void RankingList::getRankDataMap(const rankings::RankBoard& board) {
    // The rows are replaced and not appended, so a further page relies on the board holding the
    // earlier ones too.
    cellDataMap_ = board.rows();
    find("txt_none")->setVisible(cellDataMap_.empty());
    // Both values are read before take() gets the new row count, since the scroll below needs the
    // state from before this reply.
    const bool first = pages_.firstPage;
    const int before = first ? 0 : pages_.cellMax;
    pages_.take(int(cellDataMap_.size()));
    rows_.setCount(pages_.cellMax);
    if (cellDataMap_.empty()) return;
    // A first page starts at the top; a further one keeps the rows seen before in view with the new ones below.
    rows_.scrollToIndex(first ? 0 : std::max(0, before - 1));
}

void RankingList::cellInfoSet(QKWidget& cell, int index) {
    const int place = index + 1;
    // Settled first, with a return of its own, because the "more" cell has no guild behind it.
    const bool more = pages_.isMoreCell(place);
    kit::part(cell, "on")->setVisible(!more);
    kit::part(cell, "more")->setVisible(more);
    if (more) {
        auto* button = kit::part<QKButton>(cell, "more");
        button->addZQListener(QKWIDGET_CLICK, [this] {
            play_press();
            onBtnMoreClickHandl();
        });
        return;
    }
    // The list's count comes from pages_.cellMax and not from the number of rows, so the index is
    // checked against the data itself.
    if (index < 0 || std::size_t(index) >= cellDataMap_.size()) return;
    const auto& row = cellDataMap_[std::size_t(index)];
    auto* medal = kit::part<QKImage>(cell, "Img_paiming");
    auto* number = kit::part<QKLabel>(cell, "txt_paiming");
    // A place shows either a medal or a number: up to kMedals the picture named after the place,
    // such as no1.png, and beyond it the figure.
    medal->setVisible(place <= kMedals);
    number->setVisible(place > kMedals);
    if (place <= kMedals) medal->setTexture("ui_new/leaderboard/no" + std::to_string(place) + ".png");
    number->setText(std::to_string(place));
    kit::part<QKLabel>(cell, "txt_2")->setText(std::to_string(row.guildId));
    kit::part<QKLabel>(cell, "txt_3")
        ->setText(currIdx_ == 1 ? data::stringUtils::format(data::text("common_LV"), row.level).value_or("")
                                : std::to_string(row.power));
    kit::part<QKLabel>(cell, "txt_4")->setText(row.name);
    // Members now, then the most a guild of that level may have.
    kit::part<QKLabel>(cell, "txt_5")
        ->setText(std::to_string(row.memberCount) + "/" +
                  std::to_string(FactionManager::getFactionMaxMember(row.level)));
    kit::part<QKLabel>(cell, "txt_6")->setText(row.presidentName);
}

void RankingList::onBtnMoreClickHandl() {
    // The last argument grows by a page each time: with 10 cells and a page of 10 it passes 20,
    // beside the same 0 as the first request. firstPage is not raised here, so this tap does not
    // itself ask for a jump to the top.
    the<rankings::RankManager>().RequestDataFromServerByMore(typeOf(currIdx_), 0, pages_.cellMax + RankingPages::kPage);
}

}  // namespace nf::guild
