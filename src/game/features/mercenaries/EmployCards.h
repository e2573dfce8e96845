#pragma once
// What the mercenary screens draw alike: an offered hero's card and a team's fighter, the elapsed time of a
// dispatch, and a display card of another player's hero for the line-up editors.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/QKArray.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf
namespace nf::model {
class CardRole;
}

namespace nf::mercenaries {

struct EmployRoleOffer;

/// The hero's display name: the offer's name for a leading role, else the template's; then the star level when
/// above 0, after " +" (or "+" without the blank).
std::string offerHeroName(const EmployRoleOffer& offer, bool blank);
/// "ui_new/fight/zhiye_<outline>.png" of a template; empty without a row.
std::string professionIconOf(int roleId);
/// The time since a dispatch: common_time_1 with hours and minutes, or common_time_2 with minutes.
std::string elapsedText(std::int64_t startTime, double now);

/// Draws the common part of an offered hero's card: "img_quality" frame, "img_icon", "img_martialLevel",
/// "img_zhiye", "txt_lv", "txt_name" (the offer's name); false (nothing drawn) when the template has no row.
bool drawOfferCard(QKWidget& card, const EmployRoleOffer& offer);
/// A fighter of a team outline or a hired team: the same widgets from its template, quality and levels.
bool drawFighter(QKWidget& slot, int roleId, int quality, int level, int martialLevel);

struct TeamOutline;

/// The profession filters: 0 every hero, 1 attack, 2 defence, 3 cure, 4 control.
inline constexpr int kProfessionFilters = 5;
/// The four filters other than the current one, in filter order: what the choice buttons stand for.
std::array<int, 4> otherFilters(int current);
/// A filter's picture: light on a choice button, dark for the filter in force.
std::string filterPicture(int filter, bool dark);
/// Sets the choice buttons "btn_choice_1".."4" and "img_listType" of a screen for the filter in force.
void drawFilterChoices(BaseLayer& screen, int current);

/// The relation filter: 0 every offer, else the offers whose relation has bit 2^(type - 1).
bool passesRelation(int relation, int relationType);
/// A team's row: "txt_name", "txt_power" and its first five fighters in "img_di1".."img_di5" (each "panel_info").
void drawTeamRow(QKWidget& row, const TeamOutline& team);
/// The three relation tabs of a screen, each with its pictures not selected and selected.
struct TabPictures {
    const char* widget;
    const char* normal;
    const char* selected;
};
using RelationTabs = std::array<TabPictures, 3>;
/// Tab i (from 0) gets its selected picture when the relation filter is i.
void drawTabs(BaseLayer& screen, const RelationTabs& tabs, int relationType);

/// A hero of another player as the line-up editors draw and carry one.
std::shared_ptr<model::CardRole> offerCard(const EmployRoleOffer& offer);
struct HiredRole;
/// The same for a hero hired for a mode; null when the template has no row.
std::shared_ptr<model::CardRole> hiredCard(const HiredRole& hired);

/// Sorts a mercenary tab's offers with the shared array sort: those standing in the line-up first, then by power
/// (the template's quality breaking ties) or, by quality, by the template's quality (power breaking ties).
void sortOffers(QKArray<EmployRoleOffer>& offers, bool byQuality,
                const std::function<bool(const EmployRoleOffer&)>& placed);
/// The two tabs of a hire line-up screen, "btn_xiake" (own heroes) and "btn_yongbing" (mercenaries), for the one
/// selected.
void drawHireTabs(BaseLayer& screen, bool mercenaries);

}  // namespace nf::mercenaries
