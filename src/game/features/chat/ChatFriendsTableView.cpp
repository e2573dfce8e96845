/*
 * Keeps the private channel's partner list and the one partner selected in it, where 0 means
 * nobody. refreshUI rebuilds the list from the chat manager's partner ids and the friend manager's
 * records, and cellAt draws rows from it on demand. A tap travels from the row through onTap to
 * selectCell, which repaints the visible rows and passes the new partner to the chat manager.
 * onHide drops the selection again.
 */
#include "game/features/chat/ChatFriendsTableView.h"

#include <algorithm>

#include "game/common/RedPoint.h"
#include "game/features/chat/ChatManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::chat {

namespace {
constexpr int kCellTag = 1;
constexpr Vec2 kRedPointOffset{70, 30};

ChatManager& chat() { return the<ChatManager>(); }
}  // namespace

// An id appears once, at its first place. With partners 7, 9, 7 and friends 5 and 7, the first
// loop takes 7, drops 9 as no friend and the second 7 as a repeat; the second loop adds 5, giving
// 7, 5.
std::vector<friends::PlayerSimpleInfo> partnerEntries(const std::vector<std::int64_t>& partners,
                                                      const friends::FriendManager& friends) {
    std::vector<friends::PlayerSimpleInfo> out;
    const auto listed = [&](std::int64_t id) {
        return std::any_of(out.begin(), out.end(), [id](const auto& e) { return e.playerId == id; });
    };
    for (const auto id : partners)
        if (const auto* info = friends.getFriendInfoByID(id); info && !listed(id)) out.push_back(*info);
    for (const auto& f : friends.getFriendInfoList())
        if (!listed(f.info.playerId)) out.push_back(f.info);
    return out;
}

ChatFriendListCell::ChatFriendListCell() : BaseLayer(std::string(kLayout)) { setClassName("ChatFriendListCell"); }

void ChatFriendListCell::registerEvents() {
    // registerEvents may be called repeatedly, yet the button gets its handler once.
    if (bound_) return;
    bound_ = true;
    onClick("button", [this] {
        // The id is read at the time of the tap, so a recycled row reports the player it shows
        // now.
        if (onTap) onTap(info_.playerId);
    });
}

void ChatFriendListCell::setPlayerInfo(const friends::PlayerSimpleInfo& info) {
    info_ = info;
    find<QKLabel>("label")->setText(info.name);
}

void ChatFriendListCell::selected() {
    find<QKButton>("button")->setTextureNormal("ui_new/chat/btn_f2.png");
    // Choosing a partner counts as reading the news, so the mark goes together with the change of
    // picture.
    needShowRedPoint_ = false;
    setRedPoint(*find("button"), false);
}

// Leaves the red point alone, so that selectCell's repaint does not wipe the marks of partners who
// were not chosen.
void ChatFriendListCell::unselected() { find<QKButton>("button")->setTextureNormal("ui_new/chat/btn_f.png"); }

void ChatFriendListCell::showRedPoint() {
    needShowRedPoint_ = true;
    setRedPoint(*find("button"), true, {}, kRedPointOffset);
}

ChatFriendsTableView::ChatFriendsTableView() : BaseLayer(std::string(kLayout)) {
    setName("ChatFriendsTableView");
    setClassName("ChatFriendsTableView");
}

void ChatFriendsTableView::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    table_ = QKTableView::create();
    table_->setName("table_partners");
    table_->setDirection(QKTableView::QKSCROLLVERTICAL);
    table_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table_->setTableViewSize(ui->getSize());
    table_->setAnchorPoint({0, 0});
    table_->setPosition(0, 0);
    table_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                          [this](QKTableView&) { return static_cast<int>(friendList_.size()); });
    table_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{kRowHeight, kRowWidth}; });
    // Despite its name this event asks for the cell itself; the size comes from the listener
    // above, height first.
    table_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& t, int i) { return cellAt(t, i); });
    ui->addChild(table_);
}

void ChatFriendsTableView::registerEvents() {
    listen(ChatManager::PrivateChatListUpdated, [this] {
        // The refresh has to come first: selectCell looks the player up in the rebuilt list, and
        // refreshUI picks the first entry when nobody is selected yet.
        refreshUI();
        selectCell(selected_);
    });
}

void ChatFriendsTableView::removeEvents() { BaseLayer::removeEvents(); }

std::shared_ptr<QKTableViewCell> ChatFriendsTableView::cellAt(QKTableView& table, int index) {
    auto cell = table.dequeueCell();
    if (!cell) cell = QKTableViewCell::create();
    auto* row = dynamic_cast<ChatFriendListCell*>(cell->getChildByTag(kCellTag));
    // A cell gets its row layer once and keeps it through every reuse; later calls only refill it.
    if (!row) {
        auto made = makeLayer<ChatFriendListCell>();
        made->onTap = [this](std::int64_t id) { selectCell(id); };
        made->registerEvents();
        made->setTag(kCellTag);
        cell->addChild(made);
        row = made.get();
    }
    // From here on selectCell accepts a choice; before the first cell is asked for it ignores
    // them.
    anyRow_ = true;
    if (index < 0 || index >= static_cast<int>(friendList_.size())) return cell;
    const auto& entry = friendList_[static_cast<std::size_t>(index)];
    row->setPlayerInfo(entry);
    entry.playerId == selected_ ? row->selected() : row->unselected();
    return cell;
}

void ChatFriendsTableView::refreshUI() {
    auto* friends = Game::current().find<friends::FriendManager>();
    friendList_ =
        friends ? partnerEntries(chat().getPrivateChatList(), *friends) : std::vector<friends::PlayerSimpleInfo>{};
    // This sets the id alone. The chat manager learns of the partner when selectCell runs.
    if (selected_ == 0 && !friendList_.empty()) selected_ = friendList_.front().playerId;
    find("txt_empty")->setVisible(friendList_.empty());
    table_->reloadData();
    // Marks go on after the reload, since they are set on the cells the table holds at that
    // moment. The selected partner is left out, as that conversation is already open.
    for (const auto id : chat().getNewMessageList())
        for (auto* cell : table_->visibleCells())
            if (auto* row = dynamic_cast<ChatFriendListCell*>(cell->getChildByTag(kCellTag)))
                if (row->getPlayerInfo().playerId == id && id != selected_) row->showRedPoint();
}

// The pointer leads into friendList_ and is good only until refreshUI replaces the list.
const friends::PlayerSimpleInfo* ChatFriendsTableView::getFriendInfoByID(std::int64_t playerId) const {
    const auto it = std::find_if(friendList_.begin(), friendList_.end(),
                                 [playerId](const auto& e) { return e.playerId == playerId; });
    return it == friendList_.end() ? nullptr : &*it;
}

void ChatFriendsTableView::selectCell(std::int64_t playerId) {
    if (!anyRow_) return;
    const auto* entry = getFriendInfoByID(playerId);
    if (!entry) return;
    selected_ = playerId;
    // Every row the table holds, whatever its index, loses the selected look (a scrolled list holds no row 0).
    for (auto* cell : table_->visibleCells())
        if (auto* row = dynamic_cast<ChatFriendListCell*>(cell->getChildByTag(kCellTag))) {
            if (row->getPlayerInfo().playerId == playerId)
                row->selected();
            else
                row->unselected();
        }
    chat().removeNewMessageByID(playerId);
    const ChatPartner partner{entry->playerId, entry->name};
    chat().clearFriendChat();
    chat().setChatFriendInfo(partner);
    chat().swapCurrentChatPlayer(playerId);
    chat().switchFriendMessagesByID(playerId);
}

void ChatFriendsTableView::onHide() {
    // A repeated onHide finds 0 here and sends no second swap, which matters because the window
    // calls it from several places.
    if (selected_ != 0) chat().swapCurrentChatPlayer(0);
    selected_ = 0;
    anyRow_ = false;
    // News still unread when the list closes is marked again on the chat.
    if (!chat().getNewMessageList().empty()) chat().showPrivateChatRedPoint();
}

}  // namespace nf::chat
