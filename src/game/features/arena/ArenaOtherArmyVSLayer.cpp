/*
 * Sets the player's own line-up beside a chosen opponent's before an arena fight. initUI builds
 * the editor for the left half and finds the four rank and win-rate labels, which are left for the
 * opener to write. onShow redraws both halves, the left from the live line-up and the right from
 * the stored record, while a change of line-up position redraws the left alone. The challenge
 * button gets no handler here: getChangeBtn hands it to the opener.
 */
#include "game/features/arena/ArenaOtherArmyVSLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::arena {
namespace {

ScreenRegistration<ArenaOtherArmyVSLayer> arenaOtherArmyVSLayerRegistration{std::string(ArenaOtherArmyVSLayer::kPath)};

constexpr float kCursorScale = 1;
constexpr int kInfoShowType = 2;

}  // namespace

ArenaOtherArmyVSLayer::ArenaOtherArmyVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaOtherArmyVSLayer");
}

ArenaOtherArmyVSLayer& ArenaOtherArmyVSLayer::open(lineup::OtherLineup record) {
    return lineup::openOtherLineupView<ArenaOtherArmyVSLayer>(kPath, std::move(record), LayerMode::Block);
}

void ArenaOtherArmyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    editor_ = lineup::mainLineupVersusEditor(*this, {.root = "Panel_1", .cursorScale = kCursorScale});
    txt_rank_self = find("Panel_1.txt_paiming");
    txt_winRate_self = find("Panel_1.txt_tzsl");
    txt_rank_other = find("Panel_2.txt_paiming");
    txt_winRate_other = find("Panel_2.txt_tzsl");
}

QKButton* ArenaOtherArmyVSLayer::getChangeBtn() const { return find<QKButton>("btn_challenge"); }

void ArenaOtherArmyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(); });
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { drawLeftArea(); });
}

// The editor is reset while the widgets still stand, since removeUI takes them down separately.
// Setting firstShow again lets the next show after a new registration play the opening animation.
void ArenaOtherArmyVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
    firstShow = true;
}

// The editor is replaced by an empty one before the base removes the widgets it was built on; from
// then on drawLeftArea stops at its first check.
void ArenaOtherArmyVSLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void ArenaOtherArmyVSLayer::onShow() {
    BaseLayer::onShow();
    drawLeftArea();
    drawRightArea();
    // onShow can run more than once while the screen is open; the flag keeps the opening animation
    // to the first run, while both halves are redrawn each time.
    if (firstShow) {
        kit::playLayoutAnimation(*this, "Action0");
        firstShow = false;
    }
    kit::addZhenFaIconForArmy(*find("Panel_1"), int(data::EnumFightStrategyType::StrategyType_PVE));
}

void ArenaOtherArmyVSLayer::drawLeftArea() {
    if (!editor_) return;
    lineup::drawOwnVersusSide(*this, editor_, "Panel_1", the<lineup::StrategyManager>().getPower());
}

void ArenaOtherArmyVSLayer::drawRightArea() {
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const std::string n = std::to_string(p);
        lineup::drawOtherMember(*this, *find<QKButton>("Panel_2.btn_icon" + n), find("Panel_2.panel_item" + n),
                                userData.at(p), [](int templateId) {
                                    // Hero templates carry no level of their own: the tip shows the template.
                                    ShowItemTipLayer(templateId, int(data::EnumDropType::ROLE), 1);
                                });
    }
    kit::setLabelText(find("Panel_2.txt_name"), userData.name);
    kit::setLabelText(find("Panel_2.txt_zhanli"), std::to_string(userData.power));
    // No head of his own: the lead hero's, kept in the record.
    if (userData.icon <= 0) userData.icon = userData.profession;
    // The icon is by now his own or the lead hero's. An id without a role row falls back to
    // kDefaultHead, and if that has no row either, the image keeps the texture it had.
    const data::RoleRow* row = data::RoleData().objectByID(userData.icon);
    if (!row) row = data::RoleData().objectByID(kDefaultHead);
    auto* head = find<QKImage>("Panel_2.img_role");
    if (row) head->setTexture(row->getIconPath());
    kit::addFrameImg(*head, userData.headPicFrame);
    kit::addInfoListen(*head, userData.playerId <= kLastLocalPlayer, kInfoShowType, userData.playerId);
}

}  // namespace nf::arena
