/*
 * Draws another player's line-up from a stored OtherLineup and passes taps on. The opener's event
 * goes out before loadData fills userData, so nothing here reads the record until onShow draws the
 * name, the power and the nine cells. drawOtherMember does the cell drawing for this screen and
 * for OtherArmyVSLayer, and reports a tap through a callback with the hero's template id. That id
 * then goes to OtherPlayerManager together with the whole record.
 */
#include "game/features/lineup/OtherArmyLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::lineup {
namespace {

ScreenRegistration<OtherArmyLayer> otherArmyLayerRegistration{std::string(OtherArmyLayer::kPath)};

}  // namespace

void drawOtherMember(BaseLayer& screen, QKButton& button, QKWidget* cell, const OtherLineup::Member* member,
                     std::function<void(int)> tap) {
    auto* head = dynamic_cast<QKImage*>(Director::getChildByName(&button, "img_touxiang"));
    auto* profession = dynamic_cast<QKImage*>(Director::getChildByName(cell, "img_zhiye"));
    // A member whose template has no row in the role table is treated like an empty position:
    // button, head and class image are hidden and no texture is looked up.
    const data::RoleRow* row = member ? data::RoleData().objectByID(member->id) : nullptr;
    button.setVisible(row != nullptr);
    if (head) head->setVisible(row != nullptr);
    if (profession) profession->setVisible(row != nullptr);
    if (!row) {
        if (head) kit::addLianTiEffect(*head, 0, false);
        return;
    }
    if (head) {
        head->setTexture(row->getHeadPath());
        kit::addLianTiEffect(*head, member->forgingQuality, true);
    }
    button.setTextureNormal(data::GetColorRoadIconByQualitySmall(member->quality));
    if (profession) profession->setTexture("ui_new/fight/zhiye_" + row->outline + ".png");
    // The template id is copied into the handler because member points into the record's warside
    // list, and a later loadData would leave that pointer dangling.
    screen.onClick(button, [tap = std::move(tap), templateId = member->id] { tap(templateId); });
}

OtherArmyLayer::OtherArmyLayer() : BaseLayer(std::string(kLayout)) { setClassName("OtherArmyLayer"); }

OtherArmyLayer& OtherArmyLayer::open(OtherLineup record) {
    return openOtherLineupView<OtherArmyLayer>(kPath, std::move(record), LayerMode::BlockAndGray, LayerTween::Tween1);
}

void OtherArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    txt_rank = find("txt_paiming_word");
    txt_winRate = find("txt_shenglv_word");
}

QKButton* OtherArmyLayer::getChangeBtn() const { return find<QKButton>("btn_challenge"); }

void OtherArmyLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [this] { onArmyClickHandle(); });
}

void OtherArmyLayer::onShow() {
    BaseLayer::onShow();
    if (!isShow) return;
    if (auto* name = findOptional<QKLabel>("txt_mingcheng_word")) name->setText(userData.name);
    if (auto* power = findOptional<QKLabel>("txt_zhandouli_word")) power->setText(std::to_string(userData.power));
    for (int p = 1; p <= kGridCells; ++p) {
        const std::string n = std::to_string(p);
        // The button is dereferenced directly, so the layout must contain btn_icon1 to btn_icon9,
        // while the two labels above may be missing. A member with warIndex 4 stands at position 5
        // and is drawn on btn_icon5 and panel_item5.
        drawOtherMember(*this, *find<QKButton>("btn_icon" + n), find("panel_item" + n), userData.at(p),
                        [this](int templateId) { cellClickHandle(templateId); });
    }
}

void OtherArmyLayer::cellClickHandle(int templateId) {
    openFeature<arena::OtherPlayerManager>("arena", [&](auto& others) { others.openRoleInfo(userData, templateId); });
}

void OtherArmyLayer::onArmyClickHandle() { the<model::CardRoleManager>().openRoleList(); }

}  // namespace nf::lineup
