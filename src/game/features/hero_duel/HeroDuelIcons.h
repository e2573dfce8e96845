#pragma once
// What several duel screens draw alike: a reward in a slot by its kind (goods, prestige, coins, ingots, jade), a
// guild banner "background_colour_emblem_colour" on its two images, and a text or picture set on a widget that
// may be missing.
#include <string>
#include <string_view>

namespace nf {
class QKWidget;
}

namespace nf::hero_duel {

/// The reward's icon and frame on the slot and its count on the label; a goods id without a row, or another kind,
/// leaves the slot as it was drawn. False then.
bool refreshIcon(QKWidget& slot, QKWidget* icon, QKWidget* count, int kind, int id, long long number);
void drawBanner(QKWidget* background, QKWidget* emblem, const std::string& banner);
void setPicture(QKWidget* widget, std::string_view path);

}  // namespace nf::hero_duel
