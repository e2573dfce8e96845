/*
 * Runs the chat window: one table showing the messages of the chosen side, an input line with
 * emoticons, and the private partner list. The chosen side and the state of the private panel live
 * in ChatManager, and the channel is derived from the side at each use. A tap goes through
 * clickSide to selectSideButton, which may refuse it or end on another side, then to refreshUI and
 * refreshTableView, which fetch the rows and reload the table. Events from the managers enter
 * through registerEvents, which relies on the widgets built by initUI.
 */
#include "game/features/chat/ChatMainLayer.h"

#include <algorithm>

#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatFriendsTableView.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/features/chat/SmileTable.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPageView.h"
#include "widgets/QKTableView.h"
#include "widgets/QKTextField.h"
#include "widgets/ZQEvent.h"

namespace nf::chat {

namespace {
ScreenRegistration<ChatMainLayer> chatMainLayerRegistration{ChatMainLayer::kModule};
using data::EnumChatType;
// Tags by which rowAt finds the two layers again inside a reused cell.
constexpr int kMessageTag = 1, kSpiltTag = 2;
constexpr Vec2 kSideRedPoint{0, -10};
constexpr int kSides[] = {1, 2, 3, 4, 5};

std::string sidePicture(int side, bool pressed) {
    // The team side alone takes picture 6, so when pressed it shows channel_6_pressed.png; other
    // sides use their own number.
    const int n = side == ChatManager::kSideTeam ? 6 : side;
    return "ui_new/chat/channel_" + std::to_string(n) + (pressed ? "_pressed.png" : "_normal.png");
}

model::MainPlayer& player() { return the<model::MainPlayer>(); }

// Either the level or the VIP level is enough to pass. If the gates were level 20 and VIP 2, a
// level 15 player with VIP 2 may speak, and one with VIP 1 may not.
bool belowGate(const char* levelKey, const char* vipKey) {
    const auto& c = data::ConstantData();
    return player().getLevel() < c.getValue(levelKey) && player().getVipLevel() < c.getValue(vipKey);
}

// The second number is optional and selects the two-argument form. If formatting fails, the
// unformatted text is shown rather than nothing.
std::string formatted(std::string_view key, double a, std::optional<double> b = std::nullopt) {
    const auto& t = data::text(key);
    return (b ? data::stringUtils::format(t, a, *b) : data::stringUtils::format(t, a)).value_or(t);
}
}  // namespace

// A side without a case of its own counts as public. buttonOfSide falls back the same way, so
// button and channel stay in step.
int ChatMainLayer::channelOfSide(int side) {
    switch (side) {
        case ChatManager::kSideGang:
            return static_cast<int>(EnumChatType::Gang);
        case ChatManager::kSideServer:
            return static_cast<int>(EnumChatType::Server);
        case ChatManager::kSidePrivate:
            return static_cast<int>(EnumChatType::PrivateChat);
        case ChatManager::kSideTeam:
            return static_cast<int>(EnumChatType::Team);
        default:
            return static_cast<int>(EnumChatType::Public);
    }
}

const char* ChatMainLayer::buttonOfSide(int side) {
    switch (side) {
        case ChatManager::kSideGang:
            return "btn_gang";
        case ChatManager::kSideServer:
            return "btn_server";
        case ChatManager::kSidePrivate:
            return "btn_private";
        case ChatManager::kSideTeam:
            return "btn_team";
        default:
            return "btn_public";
    }
}

ChatMainLayer::ChatMainLayer() : BaseLayer(std::string(kLayout)) {
    setName("ChatMainLayer");
    setClassName("ChatMainLayer");
    setLayerName("ChatMainLayer");
}

// The game or its chat manager may already be gone when the window is destroyed, so both are
// checked first. After a normal dispose this is a second windowClosed for the same window.
ChatMainLayer::~ChatMainLayer() {
    if (Game::exists())
        if (auto* c = Game::current().find<ChatManager>()) c->windowClosed(this);
}

ChatManager& ChatMainLayer::chat() const { return the<ChatManager>(); }

void ChatMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    home_ = ui->getPosition();
    find("btn_up")->setRotation(180);  // the one arrow picture, pointing up
    input_ = find<QKTextField>("txt_input");
    input_->setMaxLengthEnabled(true);
    input_->setMaxLength(kMaxInput);
    input_->setCursorEnabled(true);
    input_->setPlaceHolder(data::text("chatMainLayer_input"));
    // Emoticons: hidden until asked for, a page view over their area.
    auto* smileBg = find("img_smile_bg");
    // smile_bg only lends its size, anchor and position to the page view, and is then hidden.
    auto* area = find("smile_bg");
    smileBg->setVisible(false);
    smilePages_ = QKPageView::create();
    smilePages_->setSize(area->getSize());
    smilePages_->setAnchorPoint(area->getAnchorPoint());
    smilePages_->setPosition(area->getPosition());
    smileBg->addChild(smilePages_);
    area->setVisible(false);
    smilePages_->addZQListener(QKPAGEVIEW_CHANGED, [this](QKWidget&) {
        // Two dots tell the first page from the rest; an index below 0 also counts as the first
        // page.
        const bool first = smilePages_->getCurPageIndex() <= 0;
        find<QKImage>("img_point_smile_1")->setTexture(first ? "ui_new/chat/dian2.png" : "ui_new/chat/dian1.png");
        find<QKImage>("img_point_smile_2")->setTexture(first ? "ui_new/chat/dian1.png" : "ui_new/chat/dian2.png");
    });
    // The messages.
    auto* panel = find("panel_table");
    table_ = QKTableView::create();
    table_->setName("table_chat");
    table_->setDirection(QKTableView::QKSCROLLVERTICAL);
    table_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table_->setTableViewSize(panel->getSize());
    table_->setAnchorPoint({0, 0});
    table_->setPosition(0, 0);
    panel->addChild(table_);
    // The side buttons: a window always starts on the public side with the private panel closed.
    chat().windowSide = ChatManager::kSidePublic;
    // Left true from an earlier window, this flag would make the first tap on private count as
    // closing the panel.
    chat().privatePanelOut = false;
    selectSideButton(ChatManager::kSidePublic);
    chat().onIntoChatLayer(1);
    setRedPoint(*find("btn_public"), false);
    find("btn_server")->setVisible(false);  // reached only through changeGroupChoice(3)
    showTeamSide();
    // Comes after the side is selected, because the channel passed here is derived from it.
    chat().windowOpened(getSelectedChannelIndex(), this);
    find("bg_niantie")->setVisible(false);
    friendTableView_ = makeLayer<ChatFriendsTableView>();
    find("panel_friend_list")->addChild(friendTableView_);
    find("panel_friend_list")->setVisible(false);
    // Stays true until the guild channel is drawn for the first time; markSides and
    // refreshTableView both read it.
    firstLoad_ = true;
}

void ChatMainLayer::registerEvents() {
    for (const int side : kSides) onClick(buttonOfSide(side), [this, side] { clickSide(side, false); });
    onClick("btn_send", [this] { send(); });
    onClick("btn_smile", [this] { showSmilePanel(!find("img_smile_bg")->isVisible()); });
    onClick("btn_up", [this] { table_->scrollToTop(0.3f); });
    onClick("btn_down", [this] { table_->scrollToBottom(0.3f); });
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
    onClick(
        "btn_close",
        [this] {
            // The team news counts as read if that side is on show while the window closes.
            if (getSelectedChannelIndex() == static_cast<int>(EnumChatType::Team)) ChatManager::clearTeamRedStates();
            chat().privatePanelOut = false;
            the<AlertManager>().close(LayerTween::Tween1);
        },
        play_fanhui);
    onClick("bg_niantie", [this] {
        find("bg_niantie")->setVisible(false);
        // The button is already hidden, so its pending timer is dropped and the handle emptied,
        // which lets the next rise start a new one.
        if (pasteTimer_) the<Director>().removeTimer(*pasteTimer_), pasteTimer_.reset();
        auto* device = Game::current().find<QKDeviceInfo>();
        // Clipboard text replaces the whole input. Without a device object or any text, the input
        // stays as it was.
        if (const auto text = device ? device->getClipBoardText() : std::nullopt) input_->setText(*text);
        input_->setTextAreaSize({kTextAreaWidth, input_->getSize().height});
    });
    // While typing the window stands 400 higher, the emoticons put away, and the paste button shows for a moment.
    kit::liftWithKeyboard(
        *input_, *ui(), kKeyboardLift,
        [this] {
            input_->setTextAreaSize({kTextAreaWidth, input_->getSize().height});
            // Only the first call after raised_ was cleared puts the emoticons away and offers the
            // paste button; further calls just set the text area again.
            if (!raised_) {
                raised_ = true;
                find("img_smile_bg")->setVisible(false);
                find("bg_niantie")->setVisible(true);
                if (!pasteTimer_)
                    pasteTimer_ = addTimer(kPasteShownMs, 1, [this](double) {
                        // The handle is emptied first, so that later code does not try to remove a
                        // timer that has already fired.
                        pasteTimer_.reset();
                        find("bg_niantie")->setVisible(false);
                    });
            }
        },
        [this] { raised_ = false; });
    // Enter sends on a desktop's keyboard, which leaves the field the keyboard for the next line.
    input_->addZQListener(QKTEXTFIELD_RETURN, [this] { send(); });
    table_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                          [this](QKTableView&) { return messageList_ ? static_cast<int>(messageList_->size()) : 0; });
    table_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [this](QKTableView&, int i) {
        // Separators and messages have different heights. heightAboveFirstOpenPacket adds up the
        // same two values, so a change here has to be made there as well.
        const bool spilt = messageList_ && i >= 0 && i < static_cast<int>(messageList_->size()) &&
                           (*messageList_)[static_cast<std::size_t>(i)].spilt;
        return CellSize{spilt ? TimeSpilt::kHeight : PublicMessageCell::kHeight, PublicMessageCell::kWidth};
    });
    // This event asks for the cell itself, not for a size.
    table_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& t, int i) { return rowAt(t, i); });
    listen(ChatManager::NewMessage, [this] { refreshUI(); });
    listen(ChatManager::PrivateChatRedPoint, [this] {
        setRedPoint(*find("btn_private"), chat().isHaveNewChatForIndex(ChatManager::kPrivateMark), {}, kSideRedPoint);
    });
    listen(ChatManager::GangChatRedPoint, [this] {
        setRedPoint(*find("btn_gang"), chat().isHaveNewChatForIndex(ChatManager::kGangMark), {}, kSideRedPoint);
    });
    listen(ChatManager::PublicChatRedPoint,
           [this] { setRedPoint(*find("btn_public"), chat().isHaveNewChatForIndex(1), {}, kSideRedPoint); });
    // The two team features' news: the team side shows, marked unless it is on show, where the news is read.
    const auto teamNews = [this] {
        showTeamSide();
        if (getSelectedChannelIndex() != static_cast<int>(EnumChatType::Team))
            return setRedPoint(*find("btn_team"), true, {}, kSideRedPoint);
        ChatManager::clearTeamRedStates();
        refreshUI();
    };
    listen(tournaments::KingOfWarManager::UpdateNewChatMsg, teamNews);
    listen(tournaments::KingOfWarManager::UpdateInvitationMsg, teamNews);
    listen(trials::ShiXinTaiManager::UpdateInvitationMsg, teamNews);
    listen(tournaments::KingOfWarManager::UpdateTeamInfoMsg, [this] { refreshUI(); });
    // A grabbed packet changes its line's buttons: the rows in view stay in view.
    listen(guild::RedPacketManager::RECEIVE_ONE_RED_PACKET, [this] { refreshTableView(0); });
    // The partner list's events are switched on and off by hand, here and in removeEvents.
    friendTableView_->registerEvents();
    // Runs after the table listeners are in place, because the reload asks them for the count,
    // sizes and cells.
    refreshUI();
    buildSmiles();
}

void ChatMainLayer::removeEvents() {
    // The members are tested because this can be reached before initUI has made them.
    if (input_) input_->closeIME();
    if (pasteTimer_) the<Director>().removeTimer(*pasteTimer_), pasteTimer_.reset();
    // The timer that would have hidden the paste button was just removed, so it is hidden here.
    if (auto* paste = findOptional("bg_niantie")) paste->setVisible(false);
    if (friendTableView_) friendTableView_->removeEvents();
    BaseLayer::removeEvents();
}

void ChatMainLayer::dispose() {
    // A closed window leaves no conversation open on the server, and is gone for the model at once: the next
    // private line arrives as news and marks the chat.
    if (friendTableView_) friendTableView_->onHide();
    chat().windowClosed(this);
    BaseLayer::dispose();
}

void ChatMainLayer::onShow() {
    BaseLayer::onShow();
    markSides();
    if (!chat().getNewMessageList().empty()) chat().showPrivateChatRedPoint();
    // Mode 0 keeps the reading position instead of jumping to the newest line, provided the list
    // is taller than the view.
    refreshUI(0);
}

void ChatMainLayer::onHide() {
    BaseLayer::onHide();
    if (friendTableView_) friendTableView_->onHide();
}

void ChatMainLayer::markSides() {
    setRedPoint(*find("btn_public"), chat().isHaveNewChatForIndex(1), {}, kSideRedPoint);
    // Before the guild channel was first drawn its button also tells of a red packet waiting to be grabbed.
    const bool gangNews =
        chat().isHaveNewChatForIndex(ChatManager::kGangMark) ||
        (firstLoad_ && askFeature<guild::RedPacketManager>(false, [](auto& r) { return r.checkRedPoint(); }));
    setRedPoint(*find("btn_gang"), gangNews, {}, kSideRedPoint);
    setRedPoint(*find("btn_private"), chat().isHaveNewChatForIndex(ChatManager::kPrivateMark), {}, kSideRedPoint);
    setRedPoint(*find("btn_team"),
                askFeature<tournaments::KingOfWarManager>(false, [](auto& k) { return k.getTeamChatRedState(); }), {},
                kSideRedPoint);
}

void ChatMainLayer::showTeamSide() { find("btn_team")->setVisible(ChatManager::teamSideNeeded()); }

int ChatMainLayer::getSelectedChannelIndex() const { return channelOfSide(chat().windowSide); }

// Returns false only when a level gate refuses, with nothing changed. A true result does not mean
// the requested side is on show: private, chosen while its panel is out, closes the panel and ends
// on public. Callers therefore read windowSide afterwards.
bool ChatMainLayer::selectSideButton(int side) {
    const auto gate = [](int function) {
        const auto level = data::FunctionOpenConfigure().getOpenLevel(function);
        // A function without an open level is open to everyone, and reaching the level exactly is
        // enough: with an open level of 30, a player at 29 gets the message and one at 30 passes.
        if (!level || player().getLevel() >= *level) return true;
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), *level).value_or(""));
        return false;
    };
    // Both gates stand before windowSide is written, so a refused tap leaves the present side
    // selected.
    if (side == ChatManager::kSidePrivate && !gate(kFriendsFunction)) return false;
    if (side == ChatManager::kSideGang && !gate(kGuildFunction)) return false;
    chat().windowSide = side;
    if (side == ChatManager::kSidePrivate) {
        if (chat().privatePanelOut) {
            // The window may be gone by the time the animation ends; the weak handle keeps the
            // callback from touching it then.
            kit::playLayoutAnimation(*this, "Action1", [this, alive = scope().weak()] {
                if (!alive.expired()) showTeamSide();
            });
            chat().privatePanelOut = false;
            // The nested call replaces the private side stored above with public, and its loop
            // gives the side buttons their pictures and touch back.
            return selectSideButton(ChatManager::kSidePublic);
        }
        find<QKButton>("btn_private")->setTextureNormal(sidePicture(side, true));
        kit::playLayoutAnimation(*this, "Action0");
        // btn_private is not in this list, since a second tap on it is what closes the panel.
        for (const char* b : {"btn_public", "btn_gang", "btn_server"}) find(b)->setTouchEnabled(false);
        chat().privatePanelOut = true;
        chat().setSelectedChannel(getSelectedChannelIndex());
        return true;
    }
    for (const int s : kSides) {
        auto* button = find<QKButton>(buttonOfSide(s));
        button->setTextureNormal(sidePicture(s, s == side));
        // The chosen side's own button ignores taps, so it cannot be selected twice in a row.
        // Private returns before this loop and remains tappable.
        button->setTouchEnabled(s != side);
    }
    if (side == ChatManager::kSideTeam) showTeamSide();
    chat().setSelectedChannel(getSelectedChannelIndex());
    return true;
}

void ChatMainLayer::clickSide(int side, bool fromOutside) {
    if (!selectSideButton(side)) return;
    refreshUI();
    // From here on the side actually reached counts, not the argument. If private is tapped while
    // its panel is out, windowSide is now public: the public mark is cleared and the code below
    // puts the partner list away.
    const int channel = getSelectedChannelIndex();
    chat().onIntoChatLayer(channel);
    setRedPoint(*find(buttonOfSide(chat().windowSide)), false);
    if (channel == static_cast<int>(EnumChatType::Team)) ChatManager::clearTeamRedStates();
    auto* sendButton = find("btn_send");
    const auto enableSend = [sendButton](bool on) {
        sendButton->setTouchEnabled(on);
        sendButton->setGrayEnabled(!on);
    };
    auto* friends = Game::current().find<friends::FriendManager>();
    if (channel == static_cast<int>(EnumChatType::PrivateChat)) {
        chat().hidePrivateChatRedPoint();
        setRedPoint(*find("btn_private"), false);
        chat().clearFriendChat();
        find("panel_friend_list")->setVisible(true);
        chat().requestPrivateChatList();
        // A missing friend manager counts the same as an empty friend list: there is nobody to
        // write to.
        const bool none = !friends || friends->getFriendInfoList().empty();
        if (none) enableSend(false);
        // For a call from changeGroupChoice with friends present, the send button keeps the state
        // it had.
        if (!none && !fromOutside) enableSend(true);
        return;
    }
    find("panel_friend_list")->setVisible(false);
    // Leaving the private side ends the open conversation; if none was selected, no swap is sent.
    friendTableView_->onHide();
    const bool inGuild = askFeature<guild::FactionManager>(false, [](auto& g) { return g.isJoinFaction(); });
    // Only the guild channel needs membership; on the other sides reached here sending is enabled.
    enableSend(channel != static_cast<int>(EnumChatType::Gang) || inGuild);
}

void ChatMainLayer::changeGroupChoice(int side) {
    // Asking for the side already on show does nothing. For private this also protects the panel:
    // passing the request on while the panel is out would close it, because clickSide treats a
    // repeat as a toggle. Private is let through only when its panel is not out.
    if (chat().windowSide == side && !(side == ChatManager::kSidePrivate && !chat().privatePanelOut)) return;
    clickSide(side, true);
}

// scrollMode is merely handed on to refreshTableView; the rest redraws the speaker count, the
// guild button and the input hint.
void ChatMainLayer::refreshUI(int scrollMode) {
    const int channel = getSelectedChannelIndex();
    auto* speaker = find<QKImage>("img_speaker");
    auto* count = find<QKLabel>("txt_speaker_num");
    const bool publicSide = channel == static_cast<int>(EnumChatType::Public);
    const bool serverSide = channel == static_cast<int>(EnumChatType::Server);
    speaker->setVisible(publicSide || serverSide);
    count->setVisible(publicSide || serverSide);
    if (publicSide)
        speaker->setTexture("icon/item/30002.png"), count->setText(std::to_string(chat().getSpeakerNumber()));
    if (serverSide)
        speaker->setTexture("icon/item/30103.png"), count->setText(std::to_string(chat().getServerSpeakerNumber()));
    refreshTableView(scrollMode);
    find("btn_gang")->setTouchEnabled(true);
    find("btn_gang")->setGrayEnabled(false);
    // send() tests this stored number, not the player's current one, so it is as fresh as the last
    // refresh.
    vipChatTimes_ = player().getChatFreeTimes();
    std::string hint = data::text("chatMainLayer_input");
    if (publicSide || serverSide) {
        const char* levelKey = publicSide ? "Chat.Public.Level" : "Chat.Server.Level";
        const char* vipKey = publicSide ? "Chat.Public.VipLevel" : "Chat.Server.VipLevel";
        const int free = publicSide ? vipChatTimes_ : player().getServerChatFreeTimes();
        // The gate comes before the free messages: a player who may not speak yet reads the level
        // needed, even with free messages left. With the gate passed and 3 free messages the hint
        // names 3; with 0 the plain hint stays.
        if (belowGate(levelKey, vipKey))
            hint = formatted("chatMainLayer_open_speak", data::ConstantData().getValue(levelKey));
        else if (free > 0)
            hint = formatted("chatMainLayer_left_time", free);
    }
    input_->setPlaceHolder(hint);
}

// Mode 0 keeps the rows in view where they are when the list is taller than the view; in other
// cases the table goes to its end. The first drawing of the guild channel can override both.
void ChatMainLayer::refreshTableView(int scrollMode) {
    if (getSelectedChannelIndex() == static_cast<int>(EnumChatType::Team)) {
        // messageList_ is only a pointer, so the team rows are kept in a member for it to point
        // at. The other channels point at a list obtained from the manager, which may be null.
        teamRows_ = chat().teamRows();
        messageList_ = &teamRows_;
    } else {
        messageList_ = chat().getMessageListByType(getSelectedChannelIndex());
    }
    // Offset and height have to be read before the reload, which changes the content they
    // describe.
    const float oldOffset = table_->getContentOffset().y;
    const float oldHeight = table_->getContentSize().height;
    table_->reloadData();
    const float viewHeight = table_->getViewSize().height;
    const float newHeight = table_->getContentSize().height;
    if (firstLoad_ && getSelectedChannelIndex() == static_cast<int>(EnumChatType::Gang)) {
        // Used up by this drawing even if no packet is waiting; the normal scrolling below then
        // applies.
        firstLoad_ = false;
        // The guild channel's first drawing puts the oldest red packet still to grab at the top of the view.
        if (const auto above = heightAboveFirstOpenPacket()) {
            // With a view of 400, content of 1000 and 250 above the packet, the offset is -350:
            // the content's top lies at 650, and the packet 250 lower, at 400, the top of the
            // view. With 800 above it, the sum would be 200 and is cut to 0, the lower end of the
            // list.
            float offset = *above + viewHeight - newHeight;
            if (newHeight >= viewHeight && offset > 0) offset = 0;
            table_->setContentOffset({0, offset});
            return;
        }
    }
    if (scrollMode == 0 && viewHeight < newHeight) {
        // Keeps the distance from the top of the content. With offset -200 and height 600 before,
        // and 700 after the reload, the new offset is -300: both add up to 400, so lines added
        // below do not move those being read.
        table_->setContentOffset({0, oldOffset + oldHeight - newHeight});
        return;
    }
    table_->setScrollToEnd(false);
}

// Adds up the rows before the first packet that can still be grabbed. 0 is a real answer, meaning
// the packet is the first row; having no such packet, no list or no packet manager gives an empty
// result.
std::optional<float> ChatMainLayer::heightAboveFirstOpenPacket() const {
    auto* packets = Game::current().find<guild::RedPacketManager>();
    if (!packets || !messageList_) return std::nullopt;
    float sum = 0;
    for (const auto& entry : *messageList_) {
        if (entry.redPacketGmId.value_or(0) > 0 && packets->isRedPacketCanReceive(entry.redPacketGmId).value_or(false))
            return sum;
        sum += entry.spilt ? TimeSpilt::kHeight : PublicMessageCell::kHeight;
    }
    return std::nullopt;
}

std::shared_ptr<QKTableViewCell> ChatMainLayer::rowAt(QKTableView& table, int index) {
    auto cell = table.dequeueCell();
    if (!cell) cell = QKTableViewCell::create();
    auto* message = dynamic_cast<PublicMessageCell*>(cell->getChildByTag(kMessageTag));
    auto* spilt = dynamic_cast<TimeSpilt*>(cell->getChildByTag(kSpiltTag));
    // Each cell carries both a message and a separator, made together, so a recycled cell can
    // change from one kind to the other by visibility alone.
    if (!message) {
        auto made = makeLayer<PublicMessageCell>();
        made->setLogic(this);
        made->registerEvents();
        made->setTag(kMessageTag);
        cell->addChild(made);
        message = made.get();
        auto sep = makeLayer<TimeSpilt>();
        sep->setTag(kSpiltTag);
        cell->addChild(sep);
        spilt = sep.get();
    }
    const bool inList = messageList_ && index >= 0 && index < static_cast<int>(messageList_->size());
    const ChatMessage* entry = inList ? &(*messageList_)[static_cast<std::size_t>(index)] : nullptr;
    // An index outside the list leaves entry null and hides both layers, so the cell shows no old
    // content.
    message->setVisible(entry && !entry->spilt);
    spilt->setVisible(entry && entry->spilt);
    if (entry && entry->spilt) spilt->setMessage(*entry);
    if (entry && !entry->spilt) message->setMessage(*entry);
    return cell;
}

void ChatMainLayer::showSmilePanel(bool show) {
    // The emoticons open inside the window, over the messages: the window need not rise for them.
    find("img_smile_bg")->setVisible(show);
}

void ChatMainLayer::buildSmiles() {
    // registerEvents may run more than once; without this guard every emoticon would be added
    // again.
    if (smilesBuilt_) return;
    smilesBuilt_ = true;
    int n = 0;
    for (const auto& row : SmileData()) {
        // A row without a picture gets no button and uses up no number, so the places on the pages
        // have no gaps.
        if (row.buttonPath.empty()) continue;
        // With n equal to kSmilesPerPage, page is 1 and k is 0: the first place on the second
        // page.
        const int page = n / kSmilesPerPage, k = n % kSmilesPerPage;
        // Pages are added as the count reaches them, so the table's length decides how many there
        // are.
        while (smilePages_->getPageCount() <= page) {
            auto panel = QKPanel::create();
            panel->setSize(smilePages_->getSize());
            smilePages_->addPage(panel);
        }
        auto button = QKButton::create();
        button->setTextureNormal(row.buttonPath);
        button->setAnchorPoint({0, 0});
        // Positions are measured from the bottom left. The first kSmileColumns buttons stand two
        // steps up, the next ones one step up and the third row at 0, so the page fills from the
        // top down.
        button->setPosition({static_cast<float>(k % kSmileColumns) * kSmileStepX,
                             static_cast<float>(2 - k / kSmileColumns) * kSmileStepY});
        button->setName("smile_" + std::to_string(n));
        smilePages_->getPage(page)->addChild(button);
        onClick(*button, [this, code = row.name] {
            // The emoticon's code is added at the end of the text.
            input_->setText(input_->getText() + code);
            input_->setTextAreaSize({kTextAreaWidth, input_->getSize().height});
        });
        ++n;
    }
}

// The public and team channels are checked here first; the others go straight to sendChatMessage,
// whose answer decides whether the input is emptied.
void ChatMainLayer::send() {
    if (QKTextField::keyboardOnScreen()) input_->closeIME();
    showSmilePanel(false);
    const int channel = getSelectedChannelIndex();
    if (channel == static_cast<int>(EnumChatType::Public)) {
        // The message takes the VIP level first and the player level second, the reverse of the
        // order in belowGate.
        if (belowGate("Chat.Public.Level", "Chat.Public.VipLevel"))
            return (void)toastMessage(formatted("chatMainLayer_condition",
                                                data::ConstantData().getValue("Chat.Public.VipLevel"),
                                                data::ConstantData().getValue("Chat.Public.Level")));
        // One speaker or one free message is enough; the refusal needs both to be used up.
        if (chat().getSpeakerNumber() < 1 && vipChatTimes_ < 1)
            return (void)toastMessage(data::text("chatMainLayer_no_time"));
    }
    if (channel == static_cast<int>(EnumChatType::Team) && !ChatManager::inAnyTeam())
        return (void)toastMessage(data::text("chatNoTeam"));
    const auto text = kit::stripEmoji(input_->getText());
    // The input is emptied only on success, so a refused line stays in the field for another try.
    if (chat().sendChatMessage(channel, text)) {
        input_->setText("");
        input_->setTextAreaSize({kTextAreaWidth, input_->getSize().height});
    }
}

}  // namespace nf::chat
