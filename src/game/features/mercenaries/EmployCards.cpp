/*
 * Turns mercenary records into widgets, texts and display cards, and holds the filter and sort
 * rules the screens share; it keeps no state of its own. The template table decides whether a hero
 * can be shown: without a row the fighter drawing returns false and the card builders return null.
 * Widgets inside a card or row are optional and skipped when absent, while the named buttons of a
 * whole screen are used without a test and must exist in its layout.
 */
#include "game/features/mercenaries/EmployCards.h"

#include <algorithm>
#include <string_view>

#include "framework/core/Director.h"
#include "game/common/BaseLayer.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/model/CardRole.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

// Null when the child is absent or of another type, which is what lets setImage and setLabel skip
// it.
template <class T>
T* childAs(QKWidget& parent, std::string_view name) {
    return dynamic_cast<T*>(Director::getChildByName(&parent, name));
}

void setImage(QKWidget& parent, std::string_view name, const std::string& path) {
    if (auto* image = childAs<QKImage>(parent, name)) image->setTexture(path);
}

void setLabel(QKWidget& parent, std::string_view name, const std::string& text) {
    if (auto* label = childAs<QKLabel>(parent, name)) label->setText(text);
}

}  // namespace

// A hero whose template has no row also falls back to the offer's name. With star level 3 the
// ending is " +3" or "+3"; with 0 nothing is added.
std::string offerHeroName(const EmployRoleOffer& offer, bool blank) {
    const auto* row = data::RoleData().objectByID(offer.roleId);
    std::string name = data::IsPlayerRole(offer.roleId) || !row ? offer.name : row->getDefaultName();
    if (offer.start > 0) name += (blank ? " +" : "+") + std::to_string(offer.start);
    return name;
}

std::string professionIconOf(int roleId) {
    const auto* row = data::RoleData().objectByID(roleId);
    return row ? "ui_new/fight/zhiye_" + row->outline + ".png" : std::string();
}

// With startTime 1000 and now 8500, 7500 seconds have passed: 2 hours, and (7500 - 7200) / 60 = 5
// minutes. A start later than now counts as 0 instead of going negative, and leftover seconds are
// dropped.
std::string elapsedText(std::int64_t startTime, double now) {
    const auto elapsed = std::max<std::int64_t>(0, std::int64_t(now) - startTime);
    const std::int64_t hours = elapsed / 3600, minutes = (elapsed - hours * 3600) / 60;
    if (hours > 0) return data::stringUtils::format(data::text("common_time_1"), hours, minutes).value_or("");
    return data::stringUtils::format(data::text("common_time_2"), minutes).value_or("");
}

// The row is looked up before any widget is touched, so a false result leaves the slot exactly as
// it was and the caller can hide it.
bool drawFighter(QKWidget& slot, int roleId, int quality, int level, int martialLevel) {
    const auto* row = data::RoleData().objectByID(roleId);
    if (!row) return false;
    setImage(slot, "img_quality", data::GetColorIconByQuality(quality));
    setImage(slot, "img_icon", row->getHeadPath());
    setImage(slot, "img_martialLevel", data::GetFightRoleIconByWuXueLevel(martialLevel));
    setImage(slot, "img_zhiye", professionIconOf(roleId));
    setLabel(slot, "txt_lv", std::to_string(level));
    return true;
}

bool drawOfferCard(QKWidget& card, const EmployRoleOffer& offer) {
    if (!drawFighter(card, offer.roleId, offer.quality, offer.level, offer.martial)) return false;
    setLabel(card, "txt_name", offer.name);
    return true;
}

// For current 2 the result is 0, 1, 3, 4. The bound on n matters when current is not a filter at
// all: five candidates would then remain for four places, and the loop stops after 0, 1, 2, 3.
std::array<int, 4> otherFilters(int current) {
    std::array<int, 4> out{};
    std::size_t n = 0;
    for (int f = 0; f < kProfessionFilters && n < out.size(); ++f)
        if (f != current) out[n++] = f;
    return out;
}

std::string filterPicture(int filter, bool dark) {
    static constexpr std::array<std::string_view, kProfessionFilters> names{"quanbu", "gongji", "fangyu", "zhiliao",
                                                                            "kongzhi"};
    // An unknown filter gets the picture of filter 0, which also keeps the index inside the table.
    if (filter < 0 || filter >= kProfessionFilters) filter = 0;
    return "ui_new/yongbing/btn_" + std::string(names[std::size_t(filter)]) + (dark ? "1.png" : ".png");
}

void drawFilterChoices(BaseLayer& screen, int current) {
    const auto choices = otherFilters(current);
    for (std::size_t n = 0; n < choices.size(); ++n) {
        // Choices are stored from 0 but the buttons are numbered from 1, so a click handler for
        // "btn_choice_n" must read choice n - 1.
        auto* button = screen.find<QKButton>("btn_choice_" + std::to_string(n + 1));
        button->setTextureNormal(filterPicture(choices[n], false));
        button->setTexturePressed(filterPicture(choices[n], false));
    }
    screen.find<QKImage>("img_listType")->setTexture(filterPicture(current, true));
}

// Relation 5 has bits 1 and 4: type 1 passes, type 2 (mask 2) does not, type 3 (mask 4) does.
// Types must not be negative, since the shift would be undefined.
bool passesRelation(int relation, int relationType) {
    return relationType == 0 || (relation & (1 << (relationType - 1))) != 0;
}

void drawTeamRow(QKWidget& row, const TeamOutline& team) {
    setLabel(row, "txt_name",
             data::stringUtils::format(data::text("ShowEmTeamLayer_team"), team.playerName).value_or(""));
    setLabel(row, "txt_power", std::to_string(team.power));
    for (std::size_t n = 1; n <= 5; ++n) {
        auto* slot = childAs<QKWidget>(row, "img_di" + std::to_string(n));
        auto* info = slot ? childAs<QKWidget>(*slot, "panel_info") : nullptr;
        if (!info) continue;
        // Fighters fill the slots in list order; their own position is not read. With three
        // fighters, slots 4 and 5 are hidden.
        const bool shown = n <= team.battleRole.size();
        info->setVisible(shown);
        if (!shown) continue;
        const OutlineFighter& f = team.battleRole[n - 1];
        // Set a second time, because a fighter whose template has no row cannot be drawn and its
        // panel must not show an earlier team's hero.
        info->setVisible(drawFighter(*info, f.roleId, f.quality, f.level, f.martialLevel));
    }
}

void drawTabs(BaseLayer& screen, const RelationTabs& tabs, int relationType) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto* button = screen.find<QKButton>(tabs[i].widget);
        const char* picture = int(i) == relationType ? tabs[i].selected : tabs[i].normal;
        button->setTextureNormal(picture);
        button->setTexturePressed(picture);
    }
}

std::shared_ptr<model::CardRole> offerCard(const EmployRoleOffer& offer) {
    // Checked before the card is built, so no card exists for an unknown template; callers must
    // test for null.
    if (!data::RoleData().objectByID(offer.roleId)) return nullptr;
    auto hero = std::make_shared<model::CardRole>(offer.roleId);
    hero->otherPlayerCard = true;
    hero->gmId = offer.instanceId;
    hero->level = offer.level;
    hero->quality = offer.quality;
    hero->starlevel = offer.start;
    hero->martialLevel = offer.martial;
    hero->power = offer.power;
    return hero;
}

// Fills fewer fields than offerCard: star level, martial level and power stay as the CardRole
// constructor leaves them.
std::shared_ptr<model::CardRole> hiredCard(const HiredRole& hired) {
    if (!data::RoleData().objectByID(hired.roleId)) return nullptr;
    auto hero = std::make_shared<model::CardRole>(hired.roleId);
    hero->otherPlayerCard = true;
    hero->gmId = hired.instanceId;
    hero->level = hired.level;
    hero->quality = hired.quality;
    return hero;
}

void sortOffers(QKArray<EmployRoleOffer>& offers, bool byQuality,
                const std::function<bool(const EmployRoleOffer&)>& placed) {
    const auto quality = [](int roleId) {
        const auto* row = data::RoleData().objectByID(roleId);
        return row ? row->quality : 0;
    };
    // Take hero A with template quality 3 and power 900, and B with 4 and 700: by power A leads,
    // by quality B does, but whichever alone stands in the line-up beats both rules. Equal pairs
    // compare false both ways, as a sort needs, so placed must give the same answer for a hero
    // throughout the sort.
    offers.sort([&](const EmployRoleOffer& a, const EmployRoleOffer& b) {
        if (placed(a) != placed(b)) return placed(a);
        const int qa = quality(a.roleId), qb = quality(b.roleId);
        if (byQuality) return qa != qb ? qa > qb : a.power > b.power;
        return a.power != b.power ? a.power > b.power : qa > qb;
    });
}

void drawHireTabs(BaseLayer& screen, bool mercenaries) {
    screen.find<QKButton>("btn_xiake")
        ->setTextureNormal(mercenaries ? "ui_new/yongbing/tab_8.png" : "ui_new/yongbing/tab_8h.png");
    screen.find<QKButton>("btn_yongbing")
        ->setTextureNormal(mercenaries ? "ui_new/yongbing/tab_7h.png" : "ui_new/yongbing/tab_7.png");
}

}  // namespace nf::mercenaries
