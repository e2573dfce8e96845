// The player information popup: the buttons of each form and their slots, a popup reused from the cache starting
// again from the layout's buttons, the VIP mark by level, and the cross-server form in which only view (and the
// opponent's challenge) reacts.
#include <gtest/gtest.h>

#include "../town/TownFixture.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendManager.h"
#include "messages/friends.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::test {
namespace {

using friends::FriendInfoLayer;

// Player 21 is the one friend here and player 22 a stranger, so the id a test passes decides
// whether delete or add can show.
struct FriendInfoLayerTest : TownFixture {
    FriendInfoLayerTest() {
        game.emplace<friends::FriendManager>();
        game.emplace<arena::OtherPlayerManager>();
        run();
        playerInfo(30);
        // The list goes in through the protocol, as a server message would, because the popup asks
        // the friend model and not the player's data who is a friend.
        s2c::FRIEND_INFO_LIST list;
        list.friends = std::vector<s2c::FriendEntry>{{player(21), false, false}};
        the<net::Protocol>().dispatch(list);
    }
    // The default VIP level lies in the range drawn as text, so tests that are not about the mark
    // get the plain one.
    static s2c::PlayerSimpleInfo player(std::int64_t id, int vip = 3) {
        s2c::PlayerSimpleInfo p;
        p.playerId = id;
        p.name = "侠" + std::to_string(id);
        p.level = 30;
        p.vip = vip;
        p.icon = 77;
        return p;
    }
    // Call it after opening a popup: it runs a frame first and then looks the layer up by its
    // path. The reference is meant for use before the popup is closed.
    FriendInfoLayer& popup() {
        frame();
        auto* layer = dynamic_cast<FriendInfoLayer*>(alerts->getLayerByName(FriendInfoLayer::kPath));
        EXPECT_TRUE(layer);
        return *layer;
    }
    // The visible action buttons, each with the slot mark it stands on ("" when on none).
    std::map<std::string, std::string> shown(FriendInfoLayer& layer) {
        std::map<std::string, std::string> out;
        for (const auto* button : {"Button_chat", "Button_pk", "Button_view", "Button_del", "Button_add",
                                   "Button_report", "Button_invite"}) {
            auto* b = layer.find(button);
            // Hidden buttons stay out of the map, so comparing whole maps also proves that none of
            // the other listed buttons shows.
            if (!b->isVisible()) continue;
            std::string at;
            // The slots are marks in the layout itself. Comparing positions with them keeps
            // coordinates out of the tests, so moving a slot in the layout breaks nothing here as
            // long as the button follows it.
            for (const auto* slot : {"slot_ul", "slot_ur", "slot_ll", "slot_lr", "slot_corner"})
                if (layer.find(slot)->getPosition() == b->getPosition()) at = slot;
            out[button] = at;
        }
        return out;
    }
};

TEST_F(FriendInfoLayerTest, EachShowTypeShowsItsButtonsOnTheirSlotsAndChoosesDeleteOrAddByFriendship) {
    using M = std::map<std::string, std::string>;
    // Types 3 and 4 are given a friend and a stranger, and delete or add lands on the same slot,
    // slot_lr. Type 2 puts add on slot_ur instead, as it has no challenge button there. Type 9
    // shows no button at all.
    const struct {
        int showType;
        std::int64_t id;
        M buttons;
    } cases[] = {
        {1, 21,
         M{{"Button_pk", "slot_ur"},
           {"Button_view", "slot_ll"},
           {"Button_del", "slot_lr"},
           {"Button_invite", "slot_ul"}}},
        {2, 22, M{{"Button_add", "slot_ur"}, {"Button_invite", "slot_ul"}}},
        {3, 21,
         M{{"Button_chat", "slot_ul"},
           {"Button_pk", "slot_ur"},
           {"Button_view", "slot_ll"},
           {"Button_del", "slot_lr"}}},
        {4, 22,
         M{{"Button_pk", "slot_ur"},
           {"Button_view", "slot_ll"},
           {"Button_add", "slot_lr"},
           {"Button_report", "slot_corner"},
           {"Button_invite", "slot_ul"}}},
        {5, 22, M{{"Button_pk", "slot_ur"}, {"Button_view", "slot_ul"}, {"Button_report", "slot_corner"}}},
        {6, 22, M{{"Button_view", "slot_ul"}}},
        {9, 22, M{}},
    };
    for (const auto& c : cases) {
        FriendInfoLayer::openByType(friends::fromMessage(player(c.id)), c.showType);
        EXPECT_EQ(shown(popup()), c.buttons) << "show type " << c.showType;
        // Closing and running a frame ends this case's popup before the next one opens, so the
        // next lookup cannot find the old form.
        alerts->close();
        frame();
    }
}

TEST_F(FriendInfoLayerTest, APopupFromTheCacheStartsAgainFromTheLayoutsButtons) {
    // Type 6 leaves the most to undo: it hides everything but view and moves view to slot_ul.
    FriendInfoLayer::openByType(friends::fromMessage(player(22)), 6);
    // The result is a copy of names and slots, so it can still be checked after the popup has
    // closed and its layer has been reused.
    const auto first = shown(popup());
    alerts->close();
    frame();
    // The plain form afterwards: the layout's chat, challenge, view and report, and add for a stranger.
    FriendInfoLayer::open(friends::fromMessage(player(22)));
    auto& layer = popup();
    EXPECT_EQ(first.size(), 1u);
    const auto plain = shown(layer);
    for (const auto* name : {"Button_chat", "Button_pk", "Button_view", "Button_report", "Button_add"})
        EXPECT_TRUE(plain.contains(name)) << name;
    EXPECT_FALSE(plain.contains("Button_del"));
    EXPECT_FALSE(plain.contains("Button_invite"));  // no post in a guild
    // Type 6 had view on slot_ul. Finding it on slot_ll shows that positions are restored, not
    // just visibility.
    EXPECT_EQ(layer.find("Button_view")->getPosition(), layer.find("slot_ll")->getPosition());
}

TEST_F(FriendInfoLayerTest, TheVipMarkIsTextUpTo15AndFrom19ABadgeFrom16To18AndNothingWhenHidden) {
    // The levels sit on both sides of each change, 15 to 16 and 18 to 19. Level 127 stands for a
    // hidden VIP and must show neither form.
    const struct {
        int vip;
        bool text, image;
    } cases[] = {{15, true, false}, {16, false, true}, {18, false, true}, {19, true, false}, {127, false, false}};
    for (const auto& c : cases) {
        FriendInfoLayer::open(friends::fromMessage(player(22, c.vip)));
        auto& layer = popup();
        auto* text = layer.find<QKLabelBMFont>("bg_name.txt_vip");
        EXPECT_EQ(text->isVisible(), c.text) << c.vip;
        EXPECT_EQ(layer.find("bg_name.img_vip")->isVisible(), c.image) << c.vip;
        // The label's text is the letter o followed by the level, such as o15. It is compared only
        // where the label shows.
        if (c.text) {
            EXPECT_EQ(text->getText(), "o" + std::to_string(c.vip));
        }
        alerts->close();
        frame();
    }
}

TEST_F(FriendInfoLayerTest, TheCrossServerFormLetsOnlyViewReactAndChallengeForAnOpponent) {
    lineup::OtherLineup details{"远客", 1200, {{77, 0, 3, 0}}};
    details.playerId = 6 * 131072 + 3;
    details.vipLevel = 2;
    // Both types use the same details, so the challenge button's reaction is the one difference
    // expected between the two passes.
    for (const int showType : {5, 8}) {
        FriendInfoLayer::openByServerType(details, 77, showType);
        auto& layer = popup();
        EXPECT_FALSE(layer.find("Button_chat")->isVisible());
        EXPECT_FALSE(layer.find("Button_del")->isVisible());
        EXPECT_FALSE(layer.find("txt_dl")->isVisible());
        EXPECT_TRUE(layer.find("Button_view")->isTouchEnabled());
        // These buttons are disabled in two separate ways, touch off and grey on, and both have to
        // be set: grey alone is not taken as proof that a button ignores a tap.
        for (const auto* name : {"Button_add", "Button_report", "Button_invite"}) {
            EXPECT_FALSE(layer.find(name)->isTouchEnabled()) << name;
            EXPECT_TRUE(layer.find(name)->isGrayEnabled()) << name;
        }
        EXPECT_EQ(layer.find("Button_pk")->isTouchEnabled(), showType == 8);
        alerts->close();
        frame();
    }
}

}  // namespace
}  // namespace nf::test
