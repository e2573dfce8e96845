/*
 * Shows the summit's battle log, a row for each entry, with the opponent, the outcome and a
 * revenge button. The entries stay in PeakManager: refreshUI just sets the row count from the log,
 * and fillRow reads the log again for its index. Missing fields of an entry are replaced by 0 or
 * empty text, and later choices in the row build on these defaults.
 */
#include "game/features/summit/LunJianRecord.h"
#include "game/common/kit/PlayerMarks.h"

#include <cmath>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/AgeText.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/features/login/SaveManager.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"

namespace nf::summit {
namespace {

ScreenRegistration<LunJianRecord> lunJianRecordRegistration{std::string(kRecordPath)};

constexpr int kInfoShowType = 2;

// Gives 0 when there is no SaveManager; fillRow takes 0 to mean that the own server is not known.
int currentServer() {
    const auto* save = Game::current().find<login::SaveManager>();
    return save ? save->getUserInfo().currentServerId() : 0;
}

}  // namespace

LunJianRecord::LunJianRecord() : BaseLayer(std::string(kLayout)) {
    setClassName("LunJianRecord");
    setLayerName(std::string(kRecordPath));
}

// The fight's time comes in milliseconds and is brought to seconds before the comparison with now:
// 90000 becomes 90.
std::string LunJianRecord::ageText(double now, double battleTimeMs) { return kit::ageText(now, battleTimeMs / 1000); }

void LunJianRecord::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& area = *find("panel_list");
    list_ = kit::RowList(
        area, [] { return createUIByLayoutNew(kCellLayout); }, {area.getSize().width, kRowHeight},
        [this](QKWidget& row, int i) { fillRow(row, i); });
    bindScrollHints(*list_.view(), *find("img_jianbian1"), *find("img_jianbian2"));
    kit::bindScrollFun(*list_.view());
}

void LunJianRecord::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    closeWhenSummitShuts(*this);
}

void LunJianRecord::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void LunJianRecord::refreshUI() { list_.setCount(int(the<PeakManager>().getBattleLog().size())); }

void LunJianRecord::fillRow(QKWidget& row, int index) {
    const auto& log = the<PeakManager>().getBattleLog();
    // The log may have become shorter since the count was set, so a row without an entry hides
    // itself and stops before indexing.
    row.setVisible(index >= 0 && index < int(log.size()));
    if (!row.isVisible()) return;
    const auto& e = log[std::size_t(index)];
    const int kind = e.type.value_or(0);
    // Guards the two tables, which are read at kind + 1 because their first entry is empty. Kinds
    // 0 to 3 use entries 1 to 4: a lost defence, kind 3, takes the fourth. Any other kind gets
    // neither badge nor description. An entry without a type counts as kind 0.
    const bool known = kind >= 0 && kind <= kDefenceLost;

    auto* head = kit::part<QKImage>(row, "img_head");
    // If the hero table has no such icon id, the head keeps the texture it has.
    if (const auto* hero = data::RoleData().objectByID(e.useIcon.value_or(0))) head->setTexture(hero->getIconPath());
    kit::addFrameImg(*head, e.headPicFrame);
    const int server = currentServer(), theirs = e.serverId.value_or(0);
    // The opponent's server is passed on when the own server is known and differs: own 3 and
    // theirs 5 passes 5, while own 3 and theirs 3, or own 0, passes none.
    kit::addInfoListen(*head, true, kInfoShowType, e.playerId.value_or(0),
                       server != 0 && server != theirs ? std::optional<int>(theirs) : std::nullopt);

    auto* info = kit::part(row, "panel_xinxi");
    kit::setLabelText(kit::part(*info, "txt_name"), e.name.value_or(""));
    kit::setLabelText(kit::part(*info, "Label_LunJianRecordcell_1"), std::to_string(e.power.value_or(0)));
    kit::setLabelText(kit::part(*info, "txt_fwq"), fill("LunJianFeng_txt_battlelog_server", e.serverName.value_or("")));
    // A layer above 0 is named in the text; 0 or a missing layer takes the other wording, which
    // has no number.
    const int layer = e.layer.value_or(0), pos = e.pos.value_or(0);
    kit::setLabelText(kit::part(*info, "txt_zhenyan"), layer > 0 ? fill("LunJianFeng_txt_battlelog_zhenyan2", layer)
                                                                 : data::text("LunJianFeng_txt_battlelog_zhenyan1"));
    auto* badge = kit::part<QKImage>(row, "img_hukuang");
    badge->setVisible(known);
    if (known) badge->setTexture(std::string(textureTag[kind + 1]));
    // The description uses oldLayer, whereas the position text above uses layer, so one row may
    // show two different floors.
    kit::setLabelText(kit::part(row, "txt_miaoshu"), known ? fill(strMiaoshu[kind + 1], e.oldLayer.value_or(0)) : "");
    kit::setLabelText(kit::part(row, "txt_name3"),
                      ageText(the<model::MainPlayer>().getNowtime(), double(e.battleTime.value_or(0))));

    auto* revenge = kit::part<QKButton>(row, "btn_baochou");
    revenge->setVisible(kind == kDefenceLost);
    // Revenge needs a position to aim at, so both numbers must be above 0. A lost defence with
    // layer 4 and pos 0 shows the button, but gray and not touchable; for other kinds it is hidden
    // whatever the position.
    const bool holds = layer > 0 && pos > 0;
    revenge->setTouchEnabled(kind == kDefenceLost && holds);
    revenge->setGrayEnabled(!holds);
    const auto player = e.playerId.value_or(0);
    // Copies the numbers instead of keeping a reference to the entry, since the log can change
    // before the tap. The challenges left are counted at the tap, not when the row is filled, so
    // fights made in between are taken into account.
    onClick(*revenge, [layer, pos, player] {
        if (summitChallengesLeft() <= 0) {
            toastMessage(data::text("LunJianFeng_peak_error"));
            return;
        }
        the<PeakManager>().requestRevengeInfo(layer, pos, player);
    });
    kit::part(row, "btn_huifang")->setVisible(false);
}

}  // namespace nf::summit
