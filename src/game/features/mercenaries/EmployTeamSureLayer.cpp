/*
 * Draws another player's team in two popups that share drawTeam(): EmployTeamInfo displays it, and
 * EmployTeamSureLayer also lets the player rearrange it before hiring. Drags swap positions inside
 * teamInfo, and the confirm button passes the owner's id and the use type to the opener's
 * callback. The rest follows by notice: a successful hire sends the arranged positions, and their
 * acceptance updates the stored hired team and closes the screens. initTeamInfo() has to run
 * before the popup is shown, because onShow() draws from teamInfo.
 */
#include "game/features/mercenaries/EmployTeamSureLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistFightManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployTeamInfo> infoRegistration{std::string(EmployTeamInfo::kPath)};
ScreenRegistration<EmployTeamSureLayer> sureRegistration{std::string(EmployTeamSureLayer::kPath)};

constexpr int kCells = 9, kAssists = EmployManager::kTeamAssistSlots;
constexpr int kCursorZ = 100;

// Stations are numbered 1 to 9, while a fighter's position runs from 0 to 8, so callers convert by
// one.
std::string station(int p) { return "btn_icon" + std::to_string(p); }

/// Draws a fighter on a station; false (the station hidden) without a template row.
bool drawStation(BaseLayer& screen, int p, int roleId, int quality, bool forging, int forgingQuality) {
    auto* button = screen.find<QKButton>(station(p));
    const auto* row = data::RoleData().objectByID(roleId);
    button->setVisible(row != nullptr);
    if (!row) return false;
    auto* head = screen.find<QKImage>(station(p) + ".img_touxiang");
    head->setTexture(row->getHeadPath());
    screen.find<QKImage>(station(p) + ".img_zhiye")->setTexture("ui_new/fight/zhiye_" + row->outline + ".png");
    // A quality of 0 means none was given, and the template's own is used: 0 with a template
    // quality of 4 gives the frame for 4.
    button->setTextureNormal(data::GetColorRoadIconByQuality(quality != 0 ? quality : row->quality));
    // Without forging the head is left as it is. With it, the effect call is made even for a
    // forgingQuality of 0, with its last argument false.
    if (forging) kit::addLianTiEffect(*head, forgingQuality, forgingQuality > 0);
    return true;
}

/// The team's grid, assists and power.
void drawTeam(BaseLayer& screen, const TeamOutline& team, bool forging) {
    // Hiding all the stations first matters because the loop below touches just those with a
    // fighter; a station vacated since the last drawing would otherwise keep its old picture.
    for (int p = 1; p <= kCells; ++p) screen.find(station(p))->setVisible(false);
    for (const OutlineFighter& f : team.battleRole)
        if (f.position >= 0 && f.position < kCells)
            drawStation(screen, f.position + 1, f.roleId, f.quality, forging, f.forgingQuality);
    for (int s = 1; s <= kAssists; ++s) screen.find("rolebg" + std::to_string(s))->setVisible(false);
    for (const OutlineAssist& a : team.assistant.value_or(std::vector<OutlineAssist>{})) {
        const auto* row = data::RoleData().objectByID(a.roleId);
        // An assist without a template row or with a position outside 0 to kAssists - 1 is skipped
        // before its frame name is built, so its frame stays hidden.
        if (!row || a.position < 0 || a.position >= kAssists) continue;
        const std::string frame = "rolebg" + std::to_string(a.position + 1);
        auto* button = screen.find<QKButton>(frame);
        button->setVisible(true);
        button->setTextureNormal(data::GetColorRoadIconByQuality(a.quality));
        screen.find<QKImage>(frame + ".img_role")->setTexture(row->getHeadPath());
    }
    screen.find<QKLabel>("txt_zhanlizhi_word")->setText(std::to_string(team.power));
}

}  // namespace

// --- the detail popup ------------------------------------------------------------------------------------------

EmployTeamInfo::EmployTeamInfo() : BaseLayer(std::string(kLayout)) { setClassName("EmployTeamInfo"); }

void EmployManager::openEmployTeamInfo(const TeamOutline& team) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerByFile<EmployTeamInfo>(EmployTeamInfo::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween0);
    popup.showInfo(team);
    alerts.show();
}

void EmployTeamInfo::showInfo(const TeamOutline& team) {
    drawTeam(*this, team, true);
    // The locks follow the viewing player's own assist slots, not the owner's.
    const auto* assists = Game::current().find<assist::AssistFightManager>();
    // Lock s stands for grid entry s - 1, so icon_suo1 reads entry 0. Without the assist manager
    // nothing counts as open and all these locks show.
    for (int s = 1; s < kAssists; ++s) {
        const bool open = assists && assists->getGridList()[std::size_t(s - 1)];
        find("icon_suo" + std::to_string(s))->setVisible(!open);
    }
    find("btn_fazhen")->setVisible(false);
}

void EmployTeamInfo::onShow() {
    BaseLayer::onShow();
    kit::addZhenFaIconForArmy(*find("panel_buzhen"), 0, false);
}

void EmployTeamInfo::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

// --- the hire's confirmation -------------------------------------------------------------------------------------

EmployTeamSureLayer::EmployTeamSureLayer(int useType) : BaseLayer(std::string(kLayout)), useType(useType) {
    setClassName("EmployTeamSureLayer");
}

void EmployManager::EmployTeamSureLayer(const TeamOutline& team, int useType,
                                        std::function<void(const TeamHire&)> onHired) {
    auto& alerts = the<AlertManager>();
    // The opener is taken before the new popup is added; afterwards the popup itself could be the
    // top layer.
    BaseLayer* opener = alerts.getTopLayer();
    // The namespace is spelled out because inside EmployManager the bare name means this member
    // function, not the class.
    auto screen = makeLayer<mercenaries::EmployTeamSureLayer>(useType);
    alerts.addLayer(screen, LayerMode::BlockAndGray);
    screen->setHireBtnClick(std::move(onHired));
    screen->initTeamInfo(team);
    screen->setOpener(opener);
    alerts.show();
}

void EmployTeamSureLayer::setOpener(BaseLayer* opener) {
    // Stores a handle, not a raw pointer, so a list that has gone by the time the hire succeeds
    // shows up as an empty lock(). A null opener gives an empty handle.
    opener_ = opener ? engine::NodeRef(opener->shared()) : engine::NodeRef();
}

void EmployTeamSureLayer::onShow() {
    BaseLayer::onShow();
    showInfo();
}

void EmployTeamSureLayer::showInfo() {
    // Draws from teamInfo with its current positions, so being shown again keeps what the player
    // has rearranged.
    drawTeam(*this, teamInfo, false);
    for (int s = 1; s < kAssists; ++s) find("icon_suo" + std::to_string(s))->setVisible(false);
    const auto text = [this](const char* key) {
        return data::stringUtils::format(data::text(key), teamInfo.playerName).value_or("");
    };
    find<QKLabel>("txt_miaoshu")->setText(text("EmTeamSureLayer_text1"));
    find<QKLabel>("txt_miaoshu2")->setText(text("EmTeamSureLayer_text2"));
    // The fee is derived from the team's power by hireFee(), the same function the single-hero
    // confirmation uses.
    find<QKLabel>("txt_shouru.txt_num")->setText(std::to_string(hireFee(teamInfo.power)));
}

void EmployTeamSureLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_queding", [this] {
        // The popup stays open after this click. It closes once the formation has been accepted,
        // so teamInfo is still there for the notices below.
        if (clickCallBack) clickCallBack({teamInfo.playerId, useType});
    });
    for (int p = 1; p <= kCells; ++p) bindStation(p);
    // The hire itself carries just the owner and use type, so the arrangement follows in a second
    // request once the hire has succeeded. It lists each fighter's instance id with its 0-based
    // position.
    listen(EmployManager::EmployTeamSuccessNotice, [this](std::int64_t) {
        std::vector<EmployPlace> list;
        for (const OutlineFighter& f : teamInfo.battleRole) list.push_back({f.instanceId, f.position});
        the<EmployManager>().modifyEmployTeamFormation(teamInfo.playerId, useType, list);
    });
    listen(EmployManager::EmployTeamFormationSuccessNotice, [this] {
        // Copies the accepted positions into the manager's record of the hired team, matching
        // fighters by instance id, not by list order. An entry without a match keeps its position,
        // and without a hired team of this type the copying is skipped.
        if (HiredTeam* hired = the<EmployManager>().getMyHireTeamDetailsByType(useType))
            for (EmployPlace& entry : hired->roleDetails)
                for (const OutlineFighter& f : teamInfo.battleRole)
                    if (f.instanceId == entry.instanceId) entry.position = f.position;
        // Both screens close by handle: the confirmation and the list it was opened from.
        auto& alerts = the<AlertManager>();
        // The opener is locked before this popup closes, since opener_ is a member and must not be
        // read once the popup may be gone.
        auto opener = opener_.lock<BaseLayer>();
        alerts.closeLayer(*this);
        if (opener) alerts.closeLayer(*opener);
    });
}

void EmployTeamSureLayer::removeEvents() {
    // Events can be removed in the middle of a drag, so the picture following the finger is taken
    // down here as well.
    if (auto image = cursor_.lock()) image->removeFromParent();
    cursor_.reset();
    BaseLayer::removeEvents();
}

// Takes a station number from 1 to 9 and returns null for an empty one. The pointer leads into
// teamInfo.battleRole, so it must not be kept across a change to that list.
const OutlineFighter* EmployTeamSureLayer::getRoleInfoByPos(int position) const {
    for (const OutlineFighter& f : teamInfo.battleRole)
        if (f.position + 1 == position) return &f;
    return nullptr;
}

void EmployTeamSureLayer::setBtnIconInfo(int position) {
    const OutlineFighter* f = getRoleInfoByPos(position);
    if (!f) return find(station(position))->setVisible(false);
    drawStation(*this, position, f->roleId, f->quality, false, 0);
}

// Moves the fighter on station a to b and sends whoever stands on b back to a. For a = 2 and b =
// 5, position 1 becomes 4 and position 4 becomes 1. With b empty, a ends up empty and
// setBtnIconInfo hides it. Both fighters are found before either position is written; otherwise
// the moved one could be mistaken for the one already on b.
void EmployTeamSureLayer::changePos(int a, int b) {
    OutlineFighter* moved = nullptr;
    OutlineFighter* there = nullptr;
    for (OutlineFighter& f : teamInfo.battleRole) {
        if (f.position + 1 == a && !moved)
            moved = &f;
        else if (f.position + 1 == b && !there)
            there = &f;
    }
    if (!moved) return;
    moved->position = b - 1;
    if (there) there->position = a - 1;
    setBtnIconInfo(a);
    setBtnIconInfo(b);
}

int EmployTeamSureLayer::stationAt(Vec2 world) const {
    // An empty station is hidden but still a place to move to: its box decides.
    for (int p = 1; p <= kCells; ++p) {
        auto* button = find(station(p));
        // The point is converted into each button's own space, where its box runs from 0 to its
        // size with the edges included. If boxes overlap the lowest station wins, and 0 means the
        // point hit none.
        const Vec2 local = button->convertToNodeSpace(world);
        const Size size = button->getSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return p;
    }
    return 0;
}

void EmployTeamSureLayer::bindStation(int p) {
    auto* button = find(station(p));
    // from_ remembers the station a drag may start from. Touching an empty one sets 0, so the move
    // and end handlers below ignore that touch.
    button->addZQListener(QKWIDGET_TOUCHBEGAN, [this, p](QKWidget&) { from_ = getRoleInfoByPos(p) ? p : 0; });
    button->addZQListener(QKWIDGET_TOUCHMOVED, [this, p](QKWidget& widget) {
        if (from_ != p) return;
        const Vec2 at = widget.getTouchMovePos(), d = at - widget.getTouchStartPos();
        // Once the picture exists it moves by the finger's step since the last event, not to the
        // finger itself, which keeps the offset it was created with.
        if (auto image = cursor_.lock()) {
            image->setPosition(image->getPosition() + (at - lastPoint_));
            lastPoint_ = at;
            return;
        }
        // The drag starts when the finger has gone at least kDragDistance along one axis; a
        // shorter wobble remains a tap and creates no picture.
        if (std::fabs(d.x) < kDragDistance && std::fabs(d.y) < kDragDistance) return;
        const OutlineFighter* f = getRoleInfoByPos(p);
        const auto* row = f ? data::RoleData().objectByID(f->roleId) : nullptr;
        if (!row) return;
        play_press();
        auto image = QKImage::create(row->getHeadPath());
        image->setScaleX(-1);
        image->setPosition(convertToNodeSpace(at) + kCursorOffset);
        // The picture becomes a child of this popup, drawn above the stations by kCursorZ, while
        // cursor_ is just the handle by which the later handlers find it.
        addChild(image, kCursorZ);
        cursor_ = image;
        lastPoint_ = at;
    });
    button->addZQListener(QKWIDGET_TOUCHENDED, [this, p](QKWidget& widget) {
        // Whether a drag took place is known from the picture's existence, so this must be read
        // before dropCursor() removes it.
        const bool dragged = cursor_.lock() != nullptr;
        dropCursor();
        if (from_ != p || !dragged) return;
        const int target = stationAt(widget.getTouchEndPos());
        from_ = 0;
        // A release outside the nine boxes leaves the team as it was. A release on the fighter's
        // own station goes on to changePos(), which then writes back the same position.
        if (target == 0) return;
        changePos(p, target);
        play_buzhenyidong();
    });
    // A cancelled touch clears the picture and the start station without swapping anyone.
    button->addZQListener(QKWIDGET_TOUCHCANCELLED, [this](QKWidget&) {
        dropCursor();
        from_ = 0;
    });
}

void EmployTeamSureLayer::dropCursor() {
    // Safe to call with no drag under way: an empty handle locks to null and reset() then changes
    // nothing.
    if (auto image = cursor_.lock()) image->removeFromParent();
    cursor_.reset();
}

}  // namespace nf::mercenaries
