/*
 * Shows one VIP line followed by the attribute lines that fillAttributes shares with the attribute
 * detail screen.
 */
#include "game/features/heroes/MainPlayerRoleShuxing.h"

#include "game/common/AlertManager.h"
#include "game/features/heroes/RoleAttributeDetail.h"
#include "game/model/CardRole.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {
ScreenRegistration<MainPlayerRoleShuxing> mainPlayerRoleShuxingRegistration{std::string(MainPlayerRoleShuxing::kPath)};
}

kit::HeroFrame::Content MainPlayerRoleShuxing::content() {
    Content c{.title = data::text("MainAttribute_title")};
    model::HeroPtr h = hero();
    // setCardRole stores 0 for a null hero. When the stored id finds no hero, the player's
    // profession serves as the template id to look one up.
    if (!h) h = the<model::CardRoleManager>().getRoleById(the<model::MainPlayer>().getProfession());
    if (!h) return c;
    c.hero = h.get();
    // Pushed before fillAttributes, which counts facts already present: the attribute lines then
    // move on to the steps panel one line sooner.
    c.facts.push_back(phrase(data::text("MainAttribute_vip"), the<model::MainPlayer>().getVipLevel(),
                             static_cast<long long>(model::heroSources().vipBonus())));
    fillAttributes(c, *h);
    return c;
}

}  // namespace nf::heroes
