#pragma once
// What the guild war's screens draw alike: a label's text, a picture, a guild's banner from its id, and a line
// member's head with its frame and its tap to the player's information.
#include <cstdint>
#include <string>
#include <string_view>

namespace nf {
class QKWidget;
}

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

}  // namespace nf::guild_wars
