// The leader's order editor: the three places with their members; dragging a member onto another place sends the
// order with the two places swapped, and the places follow the team record that answers it.
#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"

namespace nf::tournaments {
namespace {
// Each draw reads the team record and caches the player id of places 1 to 3 in places_, and the
// touch handlers test that cache to tell filled places from empty ones. The first move of a touch
// clones the card, and later moves shift the clone and recompute target_ from its position. Ending
// the touch removes the clone, clears the drag state and sends the new order. The cache is not
// changed by the drag itself, so the cards move only when UpdateTeamInfoMsg triggers another draw.
ScreenRegistration<KingWarTeamEditLayer> kingWarTeamEditLayerRegistration{std::string(KingWarTeamEditLayer::kPath)};
constexpr int kDragZ = 100;

}  // namespace

KingWarTeamEditLayer::KingWarTeamEditLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarTeamEditLayer");
    setLayerName(std::string(kPath));
}

KingWarTeamEditLayer& KingWarTeamEditLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarTeamEditLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return popup;
}

// Places count from 1 here and in the widget names, while places_ is indexed from 0, hence the
// place - 1 at its uses.
QKWidget& KingWarTeamEditLayer::role(int place) const {
    return *find("panel_zhenlie" + std::to_string(place) + ".bg_role");
}

void KingWarTeamEditLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int place = 1; place <= 3; ++place) role(place).setTouchEnabled(true);
    draw();
}

void KingWarTeamEditLayer::registerEvents() {
    // A second call would add every listener again, so one drag would be handled twice;
    // removeEvents clears the flag so that the layer can register anew.
    if (registered_) return;
    registered_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_ok"));
    listen(KingOfWarManager::UpdateTeamInfoMsg, [this] { draw(); });
    for (int place = 1; place <= 3; ++place) {
        auto& card = role(place);
        card.addZQListener(QKWIDGET_TOUCHBEGAN, [this, place](QKWidget&) {
            if (places_[std::size_t(place - 1)] != 0) moving_ = false;
        });
        card.addZQListener(QKWIDGET_TOUCHMOVED, [this, place](QKWidget& w) { touchMoved(place, w); });
        card.addZQListener(QKWIDGET_TOUCHENDED, [this, place](QKWidget&) { touchEnded(place); });
        // A cancelled touch ends the drag like a release, so the clone does not stay on the
        // screen.
        card.addZQListener(QKWIDGET_TOUCHCANCELLED, [this, place](QKWidget&) { touchEnded(place); });
    }
}

void KingWarTeamEditLayer::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
}

void KingWarTeamEditLayer::draw() {
    const auto& record = contest().getTeamInfo();
    // Without a team the cards and places_ keep what the last draw gave them.
    if (!record || !record->team) return;
    const ContestTeam& team = *record->team;
    const double now = the<model::MainPlayer>().getNowtime();
    for (int place = 1; place <= 3; ++place) {
        auto* panel = find("panel_zhenlie" + std::to_string(place));
        const auto it = std::ranges::find_if(team.member, [place](const auto& m) { return m.position == place; });
        const bool filled = it != team.member.end();
        // Id 0 marks an empty place: it cannot be dragged, but a member can be dropped on it.
        places_[std::size_t(place - 1)] = filled ? it->playerId : 0;
        kit::part(*panel, "img_empty")->setVisible(!filled);
        // This also shows img_dz for every member, so the leader test at the end of the loop has
        // to come after it.
        for (const char* name : {"img_role", "img_touxiang", "txt_name", "txt_zhanli", "txt_time", "img_dz",
                                 "txt_zuijin", "img_splash", "img_hui"})
            kit::part(*panel, name)->setVisible(filled);
        if (!filled) continue;
        const auto* row = data::RoleData().objectByID(it->useIcon);
        kit::part<QKImage>(*panel, "img_role")->setTexture(row ? row->getBigImagePath() : "icon/notfound.png");
        kit::setLabelText(kit::part(*panel, "txt_time"), friends::FriendManager::formatTimeToStringWithOut(
                                                             now - static_cast<double>(it->loginTime / 1000)));
        kit::setLabelText(kit::part(*panel, "txt_name"), it->name);
        kit::setLabelText(kit::part(*panel, "txt_zhanli"),
                          data::stringUtils::format(data::text("common_CE"), it->power).value_or(""));
        kit::part(*panel, "img_dz")->setVisible(it->playerId == team.leader);
    }
}

std::optional<int> KingWarTeamEditLayer::placeAt(Vec2 world) const {
    int nearest = 0;
    float best = 0;
    Vec2 centre{}, size{};
    for (int place = 1; place <= 3; ++place) {
        auto& card = role(place);
        const auto s = card.getSize();
        const Vec2 c = card.convertToWorldSpace({s.width / 2, s.height / 2});
        const float d = (c - world).length();
        // The strict comparison gives a tie to the lower place number. Only the nearest place is
        // kept for the box test that follows.
        if (nearest == 0 || d < best) nearest = place, best = d, centre = c, size = {s.width, s.height};
    }
    // The box reaches one width to each side and one height up and down: twice the place's size.
    if (nearest == 0 || std::fabs(world.x - centre.x) >= size.x || std::fabs(world.y - centre.y) >= size.y)
        return std::nullopt;
    return nearest;
}

// Works on its own copy of the order: {11, 22, 0} from 1 to 3 gives {0, 22, 11}. A drop on the
// starting place gives none, so no request is sent.
std::optional<std::array<std::int64_t, 3>> KingWarTeamEditLayer::swapped(std::array<std::int64_t, 3> places, int from,
                                                                         int to) {
    if (from == to || from < 1 || from > 3 || to < 1 || to > 3) return std::nullopt;
    std::swap(places[std::size_t(from - 1)], places[std::size_t(to - 1)]);
    return places;
}

void KingWarTeamEditLayer::touchMoved(int place, QKWidget& card) {
    if (places_[std::size_t(place - 1)] == 0) return;
    const Vec2 at = card.getTouchMovePos();
    auto image = dragImage_.lock();
    // The clone is held weakly, its parent being the owner; if it is gone in mid-drag, a new one
    // is made at the touch.
    if (!moving_ || !image) {
        moving_ = true;
        from_ = place;
        auto copy = card.clone();
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition(convertToNodeSpace(at));
        copy->setName("drag_role");
        addChild(copy, kDragZ);
        dragImage_ = copy;
        // Starting from the current point makes the first shift below zero, so the clone does not
        // jump.
        last_ = at;
        play_press();
        image = copy;
    }
    image->setPosition(image->getPosition() + (at - last_));
    last_ = at;
    // The clone's anchor is its middle, so the target is judged by the centre of the picture.
    target_ = placeAt(image->convertToWorldSpaceAR({0, 0}));
}

void KingWarTeamEditLayer::touchEnded(int place) {
    if (places_[std::size_t(place - 1)] == 0) return;
    if (auto image = dragImage_.lock()) image->removeFromParent();
    dragImage_.reset();
    // Both values are taken and cleared before the early returns, so an abandoned drag leaves
    // nothing for the next one. A tap without a move has no target and ends here.
    const auto target = std::exchange(target_, std::nullopt);
    const auto from = std::exchange(from_, std::nullopt);
    moving_ = false;
    if (!target || !from) return;
    const auto order = swapped(places_, *from, *target);
    const auto& record = contest().getTeamInfo();
    if (!order || !record || !record->team) return;
    contest().requestChangeTeamPos(record->team->id, {order->begin(), order->end()});
}

}  // namespace nf::tournaments
