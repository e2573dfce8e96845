// The chat window's guild side and its partner list on their real layouts: a guild line that stands for a red packet
// draws its buttons by the packet's state (a packet the model does not know reads as a plain line), the first drawing
// of the guild channel puts the oldest packet still to grab at the top, and choosing partners in a scrolled list
// leaves one row with the chosen look; a line's VIP mark is drawn in the VIP font, as the friend cells draw it.
#include <gtest/gtest.h>

#include <algorithm>

#include "../town/TownFixture.h"
#include "framework/net/NetClient.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/chat/ChatFriendsTableView.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKTableView.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {

// Fixture for chat tests without a server: the constructor puts the managers on top of
// TownFixture, runs the game and sets up a player. Each test then hands server messages straight
// to the Protocol, or calls the managers, and reads the result from the guild list, a lone cell or
// the open window.
struct ChatWindowTest : TownFixture {
    ChatWindowTest() {
        game.emplace<net::NetClient>(net::MessageTables::load((contentDir() / "messages.json").string()),
                                     the<net::Protocol>());
        game.emplace<friends::FriendManager>();
        game.emplace<guild::FactionManager>();
        chat = &game.emplace<chat::ChatManager>();
        packets = &game.emplace<guild::RedPacketManager>();
        run();
        playerInfo(30);
        the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{});  // the login's batch: marks count from here
    }
    /// A member's packet sent so many seconds ago, with so many of its shares grabbed.
    s2c::RedPacketInfo packet(std::int64_t id, int grabbed, double ageSeconds) const {
        // Five shares in all, so the state follows from grabbed alone: packet(1, 0, 60) has 10
        // sycee left and no receivers, while packet(2, 5, 30) has 0 left and five receivers.
        s2c::RedPacketInfo p;
        p.id = id, p.redPacketId = 2, p.type = 0, p.personNum = 5, p.surplusSycee = grabbed < 5 ? 10 : 0;
        // The age is taken off in seconds before the change to whole milliseconds, so half seconds
        // survive; an age of 598.5 falls between lines aged 599 and 598.
        p.startTime = static_cast<std::int64_t>((kEpoch + clock->now() - ageSeconds) * 1000);
        p.desc = "恭喜发财";
        p.sendPlayer = s2c::RedPacketSender{9, "甲", 1, 30, 0, 3, std::nullopt};
        // The receiver list is made even when nobody has grabbed, so an untouched packet carries
        // an empty list and not an absent one.
        p.receiver.emplace();
        for (int i = 0; i < grabbed; ++i) p.receiver->push_back({100 + i, "乙", 5, 0, 0});
        return p;
    }
    s2c::ChatMessage guildLine(double ageSeconds) const {
        s2c::ChatMessage m;
        m.chatType = 2, m.playerId = 9, m.roleId = 1, m.icon = 1, m.name = "甲", m.content = "诸位好";
        m.timestamp = static_cast<std::int64_t>((kEpoch + clock->now() - ageSeconds) * 1000);
        return m;
    }
    // Runs a frame before looking the layer up by its module name; call it only after the chat
    // window has been opened.
    chat::ChatMainLayer& window() {
        frame();
        auto* layer = dynamic_cast<chat::ChatMainLayer*>(alerts->getLayerByName(chat::ChatMainLayer::kModule));
        EXPECT_TRUE(layer);
        return *layer;
    }
    // The name must be that of a widget in the layer, since the found pointer is used straight
    // away.
    static bool shown(BaseLayer& layer, std::string_view name) { return layer.find(name)->isVisible(); }

    // Borrowed pointers to managers that game holds; they are set in the constructor before any
    // test body runs.
    chat::ChatManager* chat = nullptr;
    guild::RedPacketManager* packets = nullptr;
};

TEST_F(ChatWindowTest, AGuildLineOfARedPacketOffersGrabOrSendOneByItsStateAndAnUnknownOneReadsAsText) {
    the<net::Protocol>().dispatch(s2c::RED_PACKET_REPONSE{std::vector{packet(1, 0, 60), packet(2, 5, 30)}});
    // The packet sent 60 seconds ago is expected at index 0 and the one sent 30 seconds ago at
    // index 1, older first.
    const auto& gang = chat->getGangList();
    ASSERT_EQ(gang.size(), 2u);
    auto cell = makeLayer<chat::PublicMessageCell>();
    cell->registerEvents();

    cell->setMessage(gang[0]);
    EXPECT_TRUE(shown(*cell, "btn_chakan"));
    EXPECT_TRUE(shown(*cell, "btn_lingqu")) << "shares left: grab";
    EXPECT_FALSE(shown(*cell, "btn_wolaiyige"));
    EXPECT_TRUE(shown(*cell, "img_hbbg"));

    cell->setMessage(gang[1]);
    EXPECT_FALSE(shown(*cell, "btn_lingqu"));
    EXPECT_TRUE(shown(*cell, "btn_wolaiyige")) << "all grabbed: send one instead";

    // A copy is changed, so the manager's list keeps its real id. The same cell is drawn again,
    // which also proves that the controls shown for the previous packet are put away.
    auto unknown = gang[1];
    unknown.redPacketGmId = 99;
    cell->setMessage(unknown);
    for (const char* control : {"btn_chakan", "btn_lingqu", "btn_wolaiyige", "img_hbbg"})
        EXPECT_FALSE(shown(*cell, control)) << control;

    EXPECT_EQ(chat::redPacketPicture(2), "ui_new/chat/img_5000hb.png");
    EXPECT_EQ(chat::redPacketPicture(4), "ui_new/chat/img_bphb.png") << "an unknown kind takes the first picture";
    EXPECT_NE(chat::redPacketText(3, "恭喜").find("<img src=\"ui_new/chat/img_1whb.png\"></img>"), std::string::npos);
}

TEST_F(ChatWindowTest, APlayersLineShowsItsVipLevelInTheVipFontAndASystemLineNone) {
    auto cell = makeLayer<chat::PublicMessageCell>();
    auto line = chat::ChatMessage{};
    line.chatType = 1, line.playerId = 9, line.icon = 1, line.name = "甲", line.content = "诸位好";
    line.level = 40, line.vipLevel = 3;
    cell->setMessage(line);
    // "o" is the font's VIP mark: as plain text it would read "o3".
    auto* vip = cell->find<QKLabelBMFont>("txt_vip");
    ASSERT_NE(vip, nullptr) << "the VIP mark is the VIP font's digits";
    EXPECT_TRUE(vip->isVisible());
    EXPECT_EQ(vip->getText(), "o3");
    // The cell is reused on purpose: the mark shown for the player's line must be hidden again,
    // not merely never shown.
    cell->setMessage(chat::ChatMessage::system(1, "江湖告示", "系统公告"));
    EXPECT_FALSE(vip->isVisible());
}

TEST_F(ChatWindowTest, AStarHerosLadderMedalStandsClearOfTheStarHeroBadgesWords) {
    game.emplace<arena::StarHeroManager>();
    // Both features are switched on before the line is drawn, one message for each switch.
    for (auto type : {data::ServerSwitchType::StarHero, data::ServerSwitchType::CrossZhengBa}) {
        s2c::SwitchRecord on;
        on.switchType = int(type), on.open = true;
        the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{on});
    }
    auto cell = makeLayer<chat::PublicMessageCell>();
    auto line = chat::ChatMessage{};
    line.chatType = 1, line.playerId = 9, line.icon = 1, line.name = "甲", line.content = "诸位好";
    line.level = 40, line.starHeroRanking = 3, line.ladderGrade = 2;
    cell->setMessage(line);
    // The badges are the name row's two children above the rest: the star-hero's first, the ladder's after it.
    engine::Node *starBadge = nullptr, *ladderBadge = nullptr;
    // The first child at order 100 fills starBadge and a later one goes to ladderBadge, so the
    // roles rest on the order of the children. If only one badge is drawn, ladderBadge stays null
    // and the assertion below stops the test.
    for (const auto& child : cell->find("panel_msg")->getChildren())
        if (child->getLocalZOrder() == 100) (starBadge ? ladderBadge : starBadge) = child.get();
    ASSERT_TRUE(starBadge && ladderBadge) << "both badges are drawn";
    const Rect starBox = starBadge->getBoundingBox(), ladderBox = ladderBadge->getBoundingBox();
    // Touching edges pass; only an overlap fails.
    EXPECT_GE(ladderBox.minX(), starBox.maxX()) << "the medal covered the star-hero badge's words";
    EXPECT_FLOAT_EQ(ladderBox.minY() + ladderBox.size.height / 2, starBox.minY() + starBox.size.height / 2)
        << "both on the name's line";
}

TEST_F(ChatWindowTest, WhatIsTypedShowsInInkOnTheInputsLightGround) {
    chat->showChatLayer();
    auto* input = window().find<QKTextField>("txt_input");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->getFontFillColor(), (Color3{43, 36, 32}));
}

TEST_F(ChatWindowTest, TheGuildChannelsFirstDrawingPutsTheOldestPacketStillToGrabAtTheTop) {
    std::vector<s2c::ChatMessage> lines;
    // Ages run from 600 down to 589 seconds, oldest first. By age, the used-up packet (598.5)
    // belongs at index 2 and the open one (596.5) at index 5, after the lines aged 600, 599, 598
    // and 597 and the first packet.
    for (int i = 0; i < 12; ++i) lines.push_back(guildLine(600 - i));
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{lines});
    // A used-up packet, then one still to grab, among the older lines.
    the<net::Protocol>().dispatch(s2c::RED_PACKET_REPONSE{std::vector{packet(1, 5, 598.5), packet(2, 0, 596.5)}});
    const auto& gang = chat->getGangList();
    const auto open = std::find_if(gang.begin(), gang.end(), [](const auto& e) { return e.redPacketGmId == 2; });
    ASSERT_NE(open, gang.end());
    const auto above = static_cast<float>(open - gang.begin());
    // An index above 2 puts the open packet beyond the used-up one, so stopping at the first
    // packet of any state would not pass.
    ASSERT_GT(above, 2);

    chat->showChatLayer();
    auto& chatWindow = window();
    chatWindow.changeGroupChoice(chat::ChatManager::kSideGang);
    frame();
    auto* table = dynamic_cast<QKTableView*>(chatWindow.findDescendant("table_chat"));
    ASSERT_TRUE(table);
    const float view = table->getViewSize().height, content = table->getContentSize().height;
    // The rows must overflow the view, or there would be no scrolling to measure.
    ASSERT_GT(content, view);
    // Offset 0 is the foot of the list and view - content its top. With a view of 400 and 14 rows
    // of 100, the top is -1000, and five rows above the packet give -500.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, above * chat::PublicMessageCell::kHeight + view - content)
        << "the grabbable packet's row at the top of the view";

    // Later drawings scroll to the newest as before.
    chat->addGang(chat::ChatMessage::fromWire(guildLine(0)));
    frame();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
}

TEST_F(ChatWindowTest, ChoosingPartnersInAScrolledListLeavesOneRowWithTheChosenLook) {
    s2c::FRIEND_INFO_LIST list;
    std::vector<s2c::FriendEntry> friends;
    // Makes players 901 to 920, enough rows for the list to scroll.
    for (int i = 1; i <= 20; ++i) {
        s2c::FriendEntry e;
        e.info = s2c::PlayerSimpleInfo{};
        e.info->playerId = 900 + i, e.info->name = "侠" + std::to_string(i), e.info->level = 30, e.info->icon = 1;
        friends.push_back(e);
    }
    list.friends = friends;
    the<net::Protocol>().dispatch(list);
    the<net::Protocol>().dispatch(s2c::PRIVATE_CHAT_LIST{});
    chat->openMainLayer(chat::ChatManager::kSidePrivate);
    auto& partners = window().friendTableView();
    auto* table = dynamic_cast<QKTableView*>(partners.findDescendant("table_partners"));
    ASSERT_TRUE(table);
    table->setContentOffset({0, 0});  // scrolled to the foot: the first rows are no longer held
    frame();
    ASSERT_FALSE(table->cellAtIndex(0));

    // Gathers the player ids of the visible rows whose button wears the chosen picture. Rows
    // scrolled out of view are not looked at, so the partners chosen below must be near the foot.
    const auto chosenRows = [&] {
        std::vector<std::int64_t> out;
        for (auto* cell : table->visibleCells())
            for (const auto& child : cell->getChildren())
                if (auto* row = dynamic_cast<chat::ChatFriendListCell*>(child.get()))
                    if (row->find<QKButton>("button")->getTextureNormal() == "ui_new/chat/btn_f2.png")
                        out.push_back(row->getPlayerInfo().playerId);
        return out;
    };
    // selectCell takes a player id, not a row index. No frame runs before the check, so the look
    // has to change within the call itself.
    partners.selectCell(918);
    EXPECT_EQ(chosenRows(), std::vector<std::int64_t>{918});
    partners.selectCell(919);
    EXPECT_EQ(chosenRows(), std::vector<std::int64_t>{919}) << "the row chosen before loses its look";
    // The manager's current partner must follow the list's choice, not just the picture on the
    // row.
    EXPECT_EQ(chat->getChatFriendInfo()->playerId, 919);
}

}  // namespace
}  // namespace nf::test
