#include "game/features/heroes/RoleStarUpPreviewLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleStarUpPreviewLayer> registration{std::string(RoleStarUpPreviewLayer::kPath)};

using data::text;

constexpr int kCoinDrop = 3;

/// The coins of a star step's price ("1_4001_10|3_0_5000"), 0 when it asks none.
long long coinsOf(const data::RoleTalentRow& row) {
    long long coins = 0;
    for (const std::string& part : data::split(row.consume, "|")) {
        const auto fields = data::stringToNumberTable(part, "_");
        if (fields.size() >= 3 && fields[0] && *fields[0] == kCoinDrop && fields[2])
            coins += static_cast<long long>(*fields[2]);
    }
    return coins;
}

}  // namespace

kit::HeroFrame::Content RoleStarUpPreviewLayer::content() {
    Content c{.title = text("RoleStarUp_title")};
    const HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    c.facts.push_back(phrase(text("RoleStarUp_star"), h->starlevel, h->maxStar));
    const auto rows = data::RoleTalentData().GetRoleStarInfoByRoleId(h->id);
    const auto* next = rows.objectAt(h->starlevel + 1);
    if (!next || h->starlevel >= h->maxStar) {
        c.facts.push_back(text("RoleInfo_star_top"));
        return c;
    }
    const data::ItemRow* soul = data::ItemData().objectByID(h->soul_card_id);
    c.facts.push_back(phrase(text("RoleStarUp_souls"), soul ? soul->name : std::string(), h->getHaveSoulNum(),
                             h->getUpstarNeedSoulNum()));
    if (const long long coins = coinsOf(**next); coins > 0)
        c.facts.push_back(phrase(text("RoleStarUp_coins"), coins, the<model::MainPlayer>().getCoin()));
    if ((*next)->role_level > 0) c.facts.push_back(phrase(text("RoleStarUp_level"), (*next)->role_level));
    if ((*next)->type == data::RoleTalentRow::kAttributeStep)
        for (const std::string& line : attributeLines(data::GetAttrByString((*next)->expression()), 2))
            c.steps.push_back(phrase(text("RoleStarUp_gain"), line));
    c.steps.push_back(powerChange(h->getpower(), powerAfterStar(*h)));
    const HeroGmId id = h->gmId;
    c.actions = {{text("RoleStarUp_go"), [id] { the<CardRoleManager>().roleStarUp(id); },
                  the<CardRoleManager>().checkRoleCanStarUp(h.get())}};
    return c;
}

}  // namespace nf::heroes
