// The recruiting screens in the tour: the hall with its free draws and the next score reward, the three draw results,
// the score ladder, hero conversion with two heroes in place, the prayer with its offers, and the hero picker.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/features/mall/MallManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/recruit/XiaKeZhuanHuanLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/recruit.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void states() {
    s2c::GET_CARD_ROLE reply;
    reply.stateList = std::vector<s2c::CardState>{{1, 0, 5}, {2, 3600, 0}, {3, 0, 0}};
    reply.rewardList = std::vector<s2c::ScoreStep>{{1, 50, 50, 2, "1,30041,1"},
                                                   {2, 200, 200, 1, "2,8,1"},
                                                   {3, 500, 400, 1, "1,30079,6"},
                                                   {4, 1000, 800, 1, "2,5,1"}};
    reply.recruitPrivilegeInfo = s2c::RecruitPrivilege{260, "1_1"};
    the<net::Protocol>().dispatch(reply);
}

void drawn(int kind, std::vector<s2c::DrawnElement> elements) {
    the<net::Protocol>().dispatch(s2c::GET_CARD_ROLE_RESULT{s2c::CardState{kind, 0, 4}, std::move(elements), 0});
}

/// Two heroes of the highest quality, for the conversion and the picker.
void twoHeroes() {
    s2c::HeroRecord a, b;
    a.id = 5, a.userid = 900001, a.level = 40, a.quality = 6, a.starlevel = 7;
    b.id = 8, b.userid = 900002, b.level = 12, b.quality = 5, b.starlevel = 3;
    the<net::Protocol>().dispatch(s2c::OBTAIN_PARTNER{a});
    the<net::Protocol>().dispatch(s2c::OBTAIN_PARTNER{b});
}

void openPath(std::string_view path, std::optional<LayerMode> mode = std::nullopt) {
    the<AlertManager>().addLayerByFile(path, mode);
    the<AlertManager>().show();
}

}  // namespace

TOUR_ENTRY("logic.mall.RecruitLayer") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<mall::MallManager>().openRecruitLayer();
    player.frames(2);
    states();
    player.wait(1);
}

// The first standing hero speaks over his card, between its name and its picture.
TOUR_ENTRY("logic.mall.RecruitLayer#talk") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<mall::MallManager>().openRecruitLayer();
    player.frames(2);
    states();
    the<net::Protocol>().dispatch(s2c::RECRUIT_INFO{std::vector<s2c::TalkRole>{
        {6, 181, 80, 150, false, std::vector<s2c::TalkEntry>{{1, "江湖路远，少侠可愿与我同行？"}}}}});
    player.wait(9);  // the first hero speaks after eight seconds
}

TOUR_ENTRY("logic.shop.GetRoleResultLayer") {
    states();
    drawn(2, {{2, 5, 1}});
    player.wait(3);
}

// The results as a player meets them: over the tavern.
TOUR_ENTRY("logic.shop.GetRoleResultLayer#over") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<mall::MallManager>().openRecruitLayer();
    player.frames(2);
    states();
    drawn(2, {{2, 5, 1}});
    player.wait(3);
}

// Drawn in the hall, over which it stands.
TOUR_ENTRY("logic.shop.GetItemResultLayer") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<mall::MallManager>().openRecruitLayer();
    player.frames(2);
    states();
    drawn(1, {{1, 30041, 2}});
    player.wait(3);
}

TOUR_ENTRY("logic.shop.GetTenRoleResultLayer") {
    states();
    drawn(3, {{2, 5, 1},
              {2, 8, 1},
              {1, 4011, 10},
              {2, 12, 1},
              {2, 14, 1},
              {2, 1, 1},
              {2, 16, 1},
              {1, 4003, 10},
              {2, 9, 1},
              {2, 17, 1}});
    player.wait(3);
}

TOUR_ENTRY("logic.mall.PubRecruitScoreLayer") {
    states();
    openPath("logic.mall.PubRecruitScoreLayer", LayerMode::BlockAndGray);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.XiaKeZhuanHuanLayer") {
    twoHeroes();
    openPath("logic.mall.XiaKeZhuanHuanLayer");
    player.frames(2);
    if (auto* screen = dynamic_cast<recruit::XiaKeZhuanHuanLayer*>(player.top())) {
        screen->setSlot(1, 900001);
        screen->setSlot(2, 900002);
    }
    player.frames(3);
}

TOUR_ENTRY("logic.shop.QiYuanLayer") {
    the<model::MainPlayer>().setLevel(30, 0);
    auto& prayer = the<recruit::QiYuanManager>();
    prayer.check();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(
        s2c::INVOCATORY{now - 120, 1, std::vector<s2c::PrayerOffer>{{12, 0, 1}, {7, 100, 0}, {4, 300, 0}}, 4, 3});
    prayer.OpenQiYuanLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.factionPractice.PracticeRoleSelect2") {
    // The picker is a side pane: it is seen as a player sees it, beside the hero swap whose slot was tapped.
    twoHeroes();
    openPath("logic.mall.XiaKeZhuanHuanLayer");
    if (player.waitFor("XiaKeZhuanHuanLayer")) player.tap("img_rolehei1.btn_jiahao");
    player.wait(1);  // the pane has slid in
}

}  // namespace nf::test
