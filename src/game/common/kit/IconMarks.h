#pragma once
// Marks that screens put on icons and heads: the fragment mark of pieces and souls, head frames, stars, the glow of
// body forging, high VIP levels and buttons, the count on a button's corner, the select mark of formation cards,
// ranking badges, and the tap that opens another player's information. Each can be set again on a reused widget,
// and set off.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/data/DropRecord.h"
#include "game/data/RewardDisplay.h"
#include "widgets/WidgetTypes.h"

namespace nf {
class QKWidget;
}

namespace nf::kit {

/// The goods an icon shows, as far as its marks care: the drop kind and the id.
struct MarkedGoods {
    std::optional<int> type;
    std::optional<int> itemid;
    MarkedGoods() = default;
    MarkedGoods(std::optional<int> type_, std::optional<int> itemid_) : type(type_), itemid(itemid_) {}
    MarkedGoods(const data::RewardDisplay& reward) : type(reward.type), itemid(reward.itemid) {}
    MarkedGoods(const data::DropRecord& record) : type(record.type), itemid(record.itemId) {}
};

/// True when the reward is a fragment: goods whose row is a soul (but an experience soul), piece, head-frame,
/// formation or item piece.
bool isPiece(const MarkedGoods& goods);
/// The fragment mark on an icon. No flag: shown when the goods are a fragment, removed otherwise; true: shown; false:
/// removed (with or without goods).
void addPieceImg(QKWidget& icon, const std::optional<MarkedGoods>& goods, std::optional<bool> shown = std::nullopt,
                 float scale = 1);

/// The red point of a dropped reward that the player's martial arts make worth having (key "dropRewardRedPoint", at
/// the icon's upper right), set again on a reused icon.
void markDropReward(QKWidget& icon, const data::RewardDisplay& reward);
/// The head frame of that id around a head image; no id with on false removes it. The offsets move the frame.
void addFrameImg(QKWidget& head, std::optional<int> frameId, bool on = true, float dx = 0, float dy = 0);
/// The picture of a head frame.
std::string headFramePath(int frameId);
/// That many stars along the icon's foot; 0 removes them. The small look (formation cards in the bag) is closer.
void addStarImg(QKWidget& icon, int stars, bool small = false);
/// The glow of a hero's body-forging quality on a line-up icon; off removes it.
void addLianTiEffect(QKWidget& icon, int quality, bool on);
/// The glow of a recast or practice quality on an equipment or sky-book icon (the recast table's effect of that
/// quality), in place of the one it wore; none when the table has no row for the quality. It sits at an image's centre
/// and at any other widget's origin, unless centred says where.
void addRecastEffect(QKWidget& icon, int quality, std::optional<bool> centred = std::nullopt);
/// The animated badge of high VIP levels on a VIP image.
void addVipEffect(QKWidget& vipImage, int vipLevel, float scale);
/// The select mark of a formation-card button.
void addSelectIconForStrategyCard(QKWidget& button, bool on);
/// The icon of the formation card equipped for a line-up on a node of a line-up screen; none removes it. The flag
/// (false on hired teams' screens) leaves the node without a card.
void addZhenFaIconForArmy(QKWidget& node, int lineupType, bool shown = true);
/// The count on a button's corner (how many times a tap acts): its disc (the layout's `count_badge`, named
/// "CountBadge") and the number on it read the count. Nothing to count (0 or below) or a button that cannot act yet
/// (`shown` false) shows neither: a zero badge tells nothing the button's look does not.
void setCountBadge(QKWidget& button, QKWidget& number, int count, bool shown = true);
/// The looping highlight on a button, glowing around it from behind; off removes it. Returns the effect, null when
/// off or missing.
QKWidget* addBtnWaterEffect(QKWidget& button, bool on, float scale = 1);
/// A new badge for players on the star-hero ranking; the caller places it.
std::shared_ptr<QKWidget> getStarHeroEffect();
/// A new badge of a cross-server ladder grade, absent for a grade without one.
std::shared_ptr<QKWidget> getCrossZhengBaEffect(int grade);
/// On: a tap on the widget opens that player's information in the show type's variant; off: the tap is removed.
void addInfoListen(QKWidget& widget, bool on, int showType = 0, std::int64_t playerId = 0,
                   std::optional<int> serverId = std::nullopt);
/// Suits a hero wears: suit id -> pieces of it worn.
using SuitsWorn = std::map<int, int>;
/// The light of the best suit worn under a hero model: the suit with the most pieces shows the glow of its tier (two,
/// four, or five pieces and more); fewer than two pieces of every suit show none. A second call replaces the first.
/// at: the feet of the model (its origin by default).
void OtherPlayEffectOnRole(QKWidget& model, const SuitsWorn& suits, std::optional<Vec2> at = std::nullopt);
/// The same for one of the player's heroes, whose model hands its suits worn. kind 2: the small look of line-ups.
void PlayEffectOnRole(const SuitsWorn& suits, QKWidget& model, std::optional<Vec2> pos = std::nullopt, int kind = 1);
/// The same for one of the player's heroes by instance id (or template id): the suits of the pieces it wears.
void PlayEffectOnRole(std::int64_t heroId, QKWidget& model, std::optional<Vec2> pos = std::nullopt, int kind = 1);
/// Suit id -> pieces worn, over the pieces a hero of the player wears; empty for nobody.
SuitsWorn suitsWornBy(std::int64_t heroId);
/// The tier whose light a number of pieces of one suit shows: 0 (none), 2, 4 or 5.
int suitEffectTier(int pieces);

/// The shared scrolling of lists: bouncing, and inertia.
void bindScrollFun(QKWidget& view);
/// Replaces a label's content by rich text of the given markup (the label's text when none), in its place and size.
QKWidget* createRichtextHB(QKWidget& label, std::optional<std::string> markup = std::nullopt);

}  // namespace nf::kit
