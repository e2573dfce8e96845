/*
 * Shows the guild board as a growing list and lets the player apply to the chosen guild.
 * initDataList asks for the first page; the board's reply reaches takePage, which stores the
 * guilds, works out the row count with GuildListRows::after and has fillRow paint the rows.
 * Tapping the last row while more are expected asks for a longer list, and tapping a guild makes
 * it the choice that showSelected describes and applyOrCancel acts on. waiting_ ties replies to
 * this screen's own requests, so it is set before each request and cleared by the first reply.
 */
#include "game/features/guild/ApplyLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::guild {

namespace {
ScreenRegistration<ApplyLayer> applyLayerRegistration{std::string(ApplyLayer::kPath)};

constexpr int kGuildBoard = rankings::rankType(data::RankListType::Rank_List_FactionLevel);
constexpr const char* kApplyPicture = "ui_new/faction/btn_sqjr.png";
constexpr const char* kCancelPicture = "ui_new/faction/btn_qxsq.png";

rankings::RankManager& ranks() { return the<rankings::RankManager>(); }
}  // namespace

// One row beyond the guilds is reserved for the more-row. On the first page 10 guilds give 11
// rows, the last being the more-row, while 9 guilds give 9 rows and no more-row.
GuildListRows GuildListRows::after(int guilds, bool first, int before) {
    GuildListRows r;
    r.more = true;
    if (first) {
        r.rows = kFirstRows;
        if (guilds < kFirstRows - 1) r.rows = guilds, r.more = false;
        return r;
    }
    // The old count already includes the more-row, so adding a page keeps one spare: 11 becomes
    // 21. With 20 guilds the 21 rows stand; with 15 they shrink to 15 and the more-row goes.
    r.rows = before + kPageRows;
    if (guilds < r.rows - 1) r.rows = guilds, r.more = false;
    // The cap ends the paging: from 41 rows the next page gives 51, which becomes 50 plain rows
    // when there are 50 guilds or more.
    if (r.rows >= kMostRows) r.rows = std::min(guilds, kMostRows), r.more = false;
    return r;
}

ApplyLayer::ApplyLayer() : TopBarScreen(std::string(kLayout)) { setClassName("ApplyLayer"); }

void ApplyLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    // fillRow runs for each row the list paints, so it must work from the members alone and cope
    // with any index below the row count.
    list_ = kit::RowList(*find("Panel_List"), *find("panel_cell"), [this](QKWidget& row, int i) { fillRow(row, i); });
    input_ = find<QKTextField>("playernameInput");
    input_->setPlaceHolder(data::text("applyLayer_input"));
    input_->setMaxLengthEnabled(true);
    input_->setMaxLength(kNameCharacters);
    kit::liftWithKeyboard(*input_, *find("panel_main"), kKeyboardLift);
    find("txt_none")->setVisible(false);
    // Nothing is chosen yet, so this blanks the declaration and power and puts the apply picture
    // on the button until the first page arrives.
    showSelected();
    initDataList();
}

void ApplyLayer::initDataList() {
    first_ = true;
    waiting_ = true;
    // Dropping the row count and setting first_ makes the next reply start the list over. The old
    // guilds and choice stay until that reply replaces them.
    rows_ = {};
    ranks().setDelayTimeZero(kGuildBoard);
    ranks().RequestDataFromServer(kGuildBoard, 0, GuildListRows::kPageRows);
}

void ApplyLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // Paired with deleteLayerInFaction in removeEvents; the two calls have to stay balanced.
    guilds().addLayerInFaction();
    onClick("btn_sqjr", [this] { applyOrCancel(); });
    onClick("btn_yjsq", [this] { oneKey(); });
    onClick("btn_create", [] {
        if (!guilds().checkCanJoinFaction()) return toastKey("applyLayer_exit_tips");
        guilds().openCreateFaction();
    });
    onClick("btn_rank", [] { guilds().openFactionRankLayer(); });
    onClick("btn_chazhao", [this] { lookUp(); });
    listen(rankings::RankManager::GetFactionList, [this](const rankings::RankBoard& board) {
        if (!waiting_) return;  // another screen's page of the same board
        waiting_ = false;
        takePage(board);
    });
    listen(FactionManager::requestJoinFactionMsg, [this](const std::vector<std::int64_t>&) {
        // The guilds are read again from the board so that their apply flags are current. The row
        // count and the choice are kept, so the player's place in the list is not lost.
        if (const auto* board = ranks().getDataMapByType(kGuildBoard); board && board->rankInfo)
            guilds_ = *board->rankInfo;
        showSelected();
        reload();
    });
    listen(FactionManager::lookupOtherInfo, [] { guilds().lookupOtherFactinoInfo(); });
}

void ApplyLayer::removeEvents() {
    TopBarScreen::removeEvents();
    // Looked up with a null check instead of through guilds(), so that closing the screen also
    // works when there is no FactionManager.
    if (auto* g = Game::current().find<FactionManager>()) g->deleteLayerInFaction();
}

void ApplyLayer::onShow() { TopBarScreen::onShow(); }

void ApplyLayer::dispose() {
    // The list's callback captures this screen, so the list is let go before the base class
    // disposes of the rest.
    list_ = {};
    TopBarScreen::dispose();
}

void ApplyLayer::takePage(const rankings::RankBoard& board) {
    find("txt_none")->setVisible(false);
    // A board without a list and one with an empty list are treated alike: everything is reset,
    // including the more flag, and the empty notice appears.
    if (!board.rankInfo || board.rankInfo->empty()) {
        guilds_.clear();
        rows_ = {};
        chosen_ = -1;
        list_.setCount(0);
        find("txt_none")->setVisible(true);
        showSelected();
        return;
    }
    // The reply replaces the list rather than extending it, which fits requests that ask for all
    // rows from 0 each time.
    guilds_ = *board.rankInfo;
    // Kept aside because the scroll position below needs the old count after rows_ has been
    // overwritten.
    const int before = rows_.rows;
    rows_ = GuildListRows::after(static_cast<int>(guilds_.size()), first_, before);
    if (first_) {
        first_ = false;
        // The first page selects the first guild; later pages leave the choice where it was.
        chosen_ = 0;
        reload();
        list_.scrollToIndex(0);
    } else {
        reload();
        // Going from 11 to 21 rows scrolls to index 10, where the more-row was and the first new
        // guild now stands.
        list_.scrollToIndex(std::max(0, before - 1));  // the rows seen before stay in view
    }
    showSelected();
}

void ApplyLayer::reload() { list_.setCount(rows_.rows); }

void ApplyLayer::fillRow(QKWidget& row, int index) {
    // With 11 rows and more set, index 10 is the more-row; its index can also be a valid guild
    // index, so this test comes before any use of guilds_.
    const bool moreRow = rows_.more && index == rows_.rows - 1;
    auto* normal = row.getChildByName("bg_list1");
    auto* chosen = row.getChildByName("bg_list2");
    auto* more = row.getChildByName("bg_more");
    more->setVisible(moreRow);
    // Exactly one of the three looks is visible: the more-row, the plain row or the chosen row.
    normal->setVisible(!moreRow && index != chosen_);
    chosen->setVisible(!moreRow && index == chosen_);
    // Bound before the early return so that the more-row answers taps too, and bound on each fill
    // so that the handler carries the index now shown.
    onClick(row, [this, index] { tapRow(index); });
    if (moreRow || index >= static_cast<int>(guilds_.size())) return;
    const auto& g = guilds_[static_cast<std::size_t>(index)];
    // Both looks get the same texts, so either is right whichever one is visible.
    for (QKWidget* look : {normal, chosen}) {
        look->getChildByName("Image_shenqing")->setVisible(g.apply);
        kit::setLabelText(look->getChildByName("txt_1"), std::to_string(g.guildId));
        kit::setLabelText(look->getChildByName("txt_2"),
                          data::stringUtils::format(data::text("common_LV"), g.level).value_or(""));
        kit::setLabelText(look->getChildByName("txt3"), g.name);
        kit::setLabelText(
            look->getChildByName("txt4"),
            std::to_string(g.memberCount) + "/" + std::to_string(FactionManager::getFactionMaxMember(g.level)));
        kit::setLabelText(look->getChildByName("txt5"), g.presidentName);
    }
}

void ApplyLayer::tapRow(int index) {
    if (rows_.more && index == rows_.rows - 1) {
        waiting_ = true;
        // Asks for a total and not for the next ten: with 11 rows on screen the request is for 21,
        // counted from 0.
        ranks().RequestDataFromServerByMore(kGuildBoard, 0, rows_.rows + GuildListRows::kPageRows);
        return;
    }
    if (index == chosen_ || index >= static_cast<int>(guilds_.size())) return;
    // Set before the refresh, because fillRow compares against it to move the highlight.
    chosen_ = index;
    list_.refresh();
    showSelected();
}

void ApplyLayer::showSelected() {
    // False for no choice (-1) and also for an index past the end of a list that has become
    // shorter; the texts are then blank.
    const bool any = chosen_ >= 0 && chosen_ < static_cast<int>(guilds_.size());
    // A guild that has written no declaration says so, rather than leaving its box blank.
    std::string declaration = any ? guilds_[static_cast<std::size_t>(chosen_)].declaration : "";
    if (any && declaration.empty()) declaration = data::text("applyLayer_no_declaration");
    kit::setLabelText(find("txt_xuanyan"), declaration);
    kit::setLabelText(find("txt_zdl"), any ? data::stringUtils::format(data::text("common_faction_CE"),
                                                                       guilds_[static_cast<std::size_t>(chosen_)].power)
                                                 .value_or("")
                                           : "");
    const bool applied = any && guilds_[static_cast<std::size_t>(chosen_)].apply;
    // One button serves both actions; its picture follows the same apply flag that applyOrCancel
    // branches on.
    find<QKButton>("btn_sqjr")->setTextureNormal(applied ? kCancelPicture : kApplyPicture);
}

void ApplyLayer::applyOrCancel() {
    if (chosen_ < 0 || chosen_ >= static_cast<int>(guilds_.size())) return;
    const auto& g = guilds_[static_cast<std::size_t>(chosen_)];
    // Cancelling comes before the two checks below, so it works even when the player may not join
    // or has no applications left.
    if (g.apply) return guilds().requestCancelJoinFaction(g.guildId);
    if (!guilds().checkCanJoinFaction()) return toastKey("applyLayer_exit_tips");
    // The one-key count limits single applications as well.
    if (guilds().getRequestOneKeyTimes() <= 0) return toastKey("applyLayer_text1");
    guilds().requestJoinFaction(g.guildId);
}

void ApplyLayer::oneKey() {
    if (!guilds().checkCanJoinFaction()) return toastKey("applyLayer_exit_tips");
    if (guilds().getRequestOneKeyTimes() <= 0) return toastKey("applyLayer_text1");
    // Does not look at the chosen guild, so it works with nothing selected.
    guilds().requestJoinFactionOneKey({0});
}

void ApplyLayer::lookUp() {
    const std::string text = input_->getText();
    // An empty text is answered with a toast and no request is sent.
    if (text.empty()) return toastKey("applyLayer_text2");
    guilds().requestOtherFactinoInfo(text);
}

}  // namespace nf::guild
