#pragma once
// What the guild wars' screens draw alike: a label's text, a picture, a guild's banner from its id, a line member's
// head with its frame and its tap to the player's information, a head across servers, a ranking's place, the hints
// over and under a list, and the clock texts of the city battle.
#include <cstdint>
#include <string>
#include <string_view>

namespace nf {
class QKWidget;
class QKTableView;
}  // namespace nf

namespace nf::guild_wars {

struct LineMember;

/// The widget at a dotted name path below a row or panel, or null.
QKWidget* inside(QKWidget& root, std::string_view path);
/// Sets a label's or button's text; a widget of another kind is left alone.
void setText(QKWidget* widget, const std::string& text);
/// Sets an image's or a button's picture.
void setPicture(QKWidget* widget, const std::string& path);
/// A banner's ground and emblem from a banner id, parsed as numbers (a bad piece reads as the default banner).
void showBanner(QKWidget* ground, QKWidget* emblem, std::string_view bannerId);
/// The own guild's banner.
void showMyBanner(QKWidget* ground, QKWidget* emblem);
/// The role icon of a profession; empty when the role table has no such row.
std::string professionIcon(int profession);
/// A member's head: the role icon, the frame and the tap to his information (kind 3). False when the role table
/// has no row for his profession (the head is then left as it was).
bool showMemberHead(QKWidget* head, const LineMember& member);
/// A player's head across servers: the icon of his hero (left as it is when the role table has no such row) and his
/// head frame.
void showHeroHead(QKWidget* head, int heroId, int frameId);
/// A ranking's place: 1 to 3 as the leaderboard's medal in the image, later places as the number in the label.
void showPlace(QKWidget* image, QKWidget* number, int place);
/// The hints over and under a list: each shows while rows lie beyond the part in view on its side.
void showScrollHints(QKTableView* view, QKWidget* above, QKWidget* below);
/// Hours, minutes and seconds as "H:MM:SS" (the hours as many as they are).
std::string clockText(std::int64_t seconds);

}  // namespace nf::guild_wars
