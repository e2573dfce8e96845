// The hero pickers in the tour: the practice ground's five to a row and its single variant over three heroes, and
// the receiving hero's picker as a player meets it, slid in over hero conversion after a tap on its second slot; the
// guild shop in its own frame and in the mall's guild group, its goods priced in contribution.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionMallLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/PracticeRoleSelect.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/features/mall/MallManager.h"
#include "game/features/recruit/XiaKeZhuanHuanLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/mall.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void heroes() {
    s2c::HeroRecord a, b, c;
    a.id = 5, a.userid = 900001, a.level = 40, a.quality = 6, a.starlevel = 7;
    b.id = 8, b.userid = 900002, b.level = 12, b.quality = 5, b.starlevel = 3;
    c.id = 11, c.userid = 900003, c.level = 25, c.quality = 4;
    for (const auto& r : {a, b, c}) the<net::Protocol>().dispatch(s2c::OBTAIN_PARTNER{r});
}

template <class Picker>
void show(std::shared_ptr<Picker> picker, const std::string& hint) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    picker->initDateByFilter(the<model::CardRoleManager>().cardRoleList, {}, hint, nullptr);
    alerts.show();
}

/// The three guild stores stocked with their own goods, priced in contribution, and a member holding 380 of it, in
/// a guild whose shop opens all three.
void stockGuildStores() {
    auto& guild = the<guild::FactionManager>();
    guild.initPersonalInfo(10001, 3);
    guild.factionInfo.emplace();
    guild.factionInfo->guildId = 10001;
    guild.factionInfo->level = 6;
    the<model::MainPlayer>().updateDedication(380);
    std::vector<s2c::RandomStoreRecord> stores;
    for (int type : {6, 7, 8}) {
        s2c::RandomStoreRecord r;
        r.type = type, r.nextAutoRefreshTime = 5400000, r.nextRefreshCost = 20, r.manualRefreshCount = 1;
        r.commodity.emplace();
        for (int i = 1; i <= 6; ++i) r.commodity->push_back({type * 100 + i, i == 3 ? 0 : 2, true});
        stores.push_back(r);
    }
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{stores});
}

}  // namespace

TOUR_ENTRY("logic.factionPractice.PracticeRoleSelect") {
    heroes();
    show(makeLayer<guild_practice::PracticeRoleSelect>(), data::text("practiceChooseLayer_check_hero"));
    player.wait(1);
}

TOUR_ENTRY("logic.factionPractice.PracticeRoleSelect#single") {
    heroes();
    show(makeLayer<guild_practice::PracticeRoleSelect>(1), data::text("practiceChooseLayer_check_hero"));
    player.wait(1);
}

TOUR_ENTRY("logic.factionPractice.PracticeRoleSelect2#receiver") {
    heroes();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(recruit::XiaKeZhuanHuanLayer::kPath);
    alerts.show();
    if (player.waitFor("XiaKeZhuanHuanLayer")) player.tap("img_rolehei2.btn_jiahao");
    player.wait(1);  // the pane has slid in
}

TOUR_ENTRY("logic.factionMall.FactionMallLayer") {
    stockGuildStores();
    the<AlertManager>().addLayerByFile(guild::FactionMallLayer::kPath, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

// The guild shop as the home map opens it: the mall's guild group.
TOUR_ENTRY("logic.mall.MallLayer#guild") {
    stockGuildStores();
    the<mall::MallManager>().openFactionMallLayer();
    player.frames(3);
}

}  // namespace nf::test
