/*
 * Shows the aid hall's rank list and the player's own standing, both read from the hall's manager
 * at each refresh. A refresh runs when the screen is shown and again when the manager announces
 * new rank data. The rows are filled by index, and the marker at the list's lower edge is worked
 * out again after a refresh and on each scroll.
 */
#include "game/features/guild/JiShiBang.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/RoleTable.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/GuildShared.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild {
namespace {

const ScreenRegistration<JiShiBang> jiShiBangRegistration{std::string(JiShiBang::kPath)};

constexpr int kGuildPlaces = 3;  // the player popup's show type for guild places

}  // namespace

JiShiBang::JiShiBang() : BaseLayer(std::string(kLayout)) { setClassName("JiShiBang"); }

void JiShiBang::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("Panel_paiming.btn_more")->setVisible(false);
    rows_ = kit::RowList(*find("Panel_paiming"), *find("Panel_paiming.img_paimingbg"),
                         [this](QKWidget& row, int i) { setCell(row, i); });
    // The list may have no scrolling view, so the pointer is tested here and again in tableScroll.
    if (auto* view = rows_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { tableScroll(); });
}

void JiShiBang::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    listen(FactionJiShiTangManager::REFRESH_JISHIBANG_INFO, [this] { refreshUI(); });
}

void JiShiBang::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void JiShiBang::refreshUI() {
    const auto& hall = the<FactionJiShiTangManager>();
    rows_.setCount(int(hall.getFactionRankInfo().size()));
    const auto& mine = hall.getMyRankInfo();
    // A ranking of 0 or below means the player has no place: the not-ranked text takes the place
    // of the number.
    const bool ranked = mine.myRanking > 0;
    find("img_mypaiming.txt_weirubang")->setVisible(!ranked);
    auto* place = find<QKLabel>("img_mypaiming.txt_rank");
    place->setVisible(ranked);
    place->setText(std::to_string(mine.myRanking));
    find<QKLabel>("img_numberbg.txt_shuliang")->setText(std::to_string(mine.myErrantry.value_or(0)));
    // A new row count can change how far the content reaches, so the marker is set again without
    // waiting for a scroll.
    tableScroll();
}

void JiShiBang::setCell(QKWidget& row, int index) {
    // The rows count from 0 but the manager's lookup from 1: row 0 asks for entry 1. No entry
    // leaves the row as it is.
    const auto* entry = the<FactionJiShiTangManager>().getFactionRankInfoByIdx(index + 1);
    if (!entry) return;
    // The medal goes by the entry's rank, not by its row. Rank 2 shows no2.png and hides the
    // number; rank 4 hides the medal and shows "4".
    const bool medal = entry->rank >= 1 && entry->rank <= kMedals;
    auto* medalImage = kit::part<QKImage>(row, "img_mingci");
    medalImage->setVisible(medal);
    if (medal) medalImage->setTexture("ui_new/leaderboard/no" + std::to_string(entry->rank) + ".png");
    auto* place = kit::part<QKLabel>(row, "txt_paiming");
    place->setVisible(!medal);
    place->setText(std::to_string(entry->rank));
    kit::part<QKLabel>(row, "txt_playername")->setText(entry->playerName);
    kit::part<QKLabel>(row, "txt_bangpai")->setText(entry->guildName);
    kit::part<QKLabel>(row, "txt_jine")->setText(std::to_string(entry->errantry));
    auto* head = kit::part<QKImage>(row, "img_head");
    if (const auto* hero = data::RoleData().objectByID(entry->useCoin)) head->setTexture(hero->getIconPath());
    // A tap on the portrait is tied to this entry's player, so it has to be set again whenever the
    // row is filled.
    kit::addInfoListen(*head, true, kGuildPlaces, entry->playerId);
    kit::addFrameImg(*kit::part(row, "bg_touxiang"), entry->frameId);
}

void JiShiBang::tableScroll() {
    // Rows remain below the view while the content stands above its resting place.
    auto* view = rows_.view();
    find("img_fengedown")->setVisible(view && view->getContentOffset().y < 0);
}

}  // namespace nf::guild
