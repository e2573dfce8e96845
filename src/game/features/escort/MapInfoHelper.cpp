/*
 * Keeps one node per guild cart and derives speed and distance from it on request, so a replaced
 * node takes effect at the next query. The own cart is held twice, in the guild map and as a
 * separate copy, and a change to one does not reach the other. The time of the last race info is
 * kept apart from the nodes, and clearing them leaves it alone.
 */
#include "game/features/escort/MapInfoHelper.h"

#include <algorithm>

#include "game/data/ConstantTable.h"

namespace nf::escort {
namespace {

constexpr double kPercent = 0.01;

}  // namespace

const PartRecord* InfoNode::getPart(int type) const {
    const auto it = part.find(type);
    return it == part.end() ? nullptr : &it->second;
}

int InfoNode::getPartState(int type) const {
    const auto* p = getPart(type);
    return p ? p->status : MapInfoHelper::CarState_1;
}

bool InfoNode::isDestroyed() const { return getPartState(MapInfoHelper::CarPart_4) == MapInfoHelper::CarState_2; }

bool InfoNode::isSpeedDown() const { return getPartState(MapInfoHelper::CarPart_3) == MapInfoHelper::CarState_2; }

double InfoNode::getSpeed(double speedDown) const {
    if (isDestroyed()) return 0;
    if (quality < 1 || quality > int(MapInfoHelper::CarSpeed.size())) return 0;
    const double base = MapInfoHelper::CarSpeed[std::size_t(quality - 1)];
    // Quality 2 with a factor of 0.5 gives 13 * 0.5 = 6.5.
    return isSpeedDown() ? base * speedDown : base;
}

// The table holds a percentage: 60 would become the factor 0.6.
MapInfoHelper::MapInfoHelper() : speedDown_(kPercent * data::ConstantData().getValue("EscortAgencyWheel")) {
    restart();
}

void MapInfoHelper::restart() {
    nodes_.clear();
    lastBrushTime_ = 0;
    brushTime_ = kBrushTime;
    myNode_.reset();
}

void MapInfoHelper::pushInfoNodeByData(const CartRecord& cart, std::int64_t ownGuildId) {
    InfoNode node{.guildId = cart.guildId, .score = cart.score, .quality = cart.quality, .part = {}};
    for (const auto& p : cart.partInfo)
        if (p.type != 0) node.part[p.type] = p;  // a part without its type is no part
    // Copied before the move below empties the node. Guild 0 means no guild, so a cart without an
    // id is not mistaken for the own one.
    if (ownGuildId != 0 && cart.guildId == ownGuildId) myNode_ = node;
    pushInfoNode(std::move(node));
}

void MapInfoHelper::pushInfoNode(InfoNode node) {
    const std::int64_t id = node.guildId.value_or(0);
    nodes_.insert_or_assign(id, std::move(node));
}

void MapInfoHelper::popInfoNode(std::int64_t guildId) { nodes_.erase(guildId); }

void MapInfoHelper::clearInfoNode() {
    nodes_.clear();
    myNode_.reset();
}

const InfoNode* MapInfoHelper::getInfoNode(std::int64_t guildId) const {
    const auto it = nodes_.find(guildId);
    return it == nodes_.end() ? nullptr : &it->second;
}

double MapInfoHelper::getInfoNodeSpeed(std::int64_t guildId) const {
    const auto* node = getInfoNode(guildId);
    // -1 keeps a missing node apart from a cart that stands still at 0.
    return node ? speedOf(*node) : -1;
}

const InfoNode& MapInfoHelper::getMyInfoNode() const {
    // Static, so the returned reference stays valid after the call.
    static const InfoNode none;
    return myNode_ ? *myNode_ : none;
}

std::int64_t MapInfoHelper::updateTempTime(std::int64_t now) {
    // With the last info at 100, a clock of 130 gives 20 and one of 97 gives -3.
    tempTime_ = std::min(now - lastBrushTime_, brushTime_);
    return *tempTime_;
}

}  // namespace nf::escort
