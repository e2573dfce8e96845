/*
 * Draws a row for each configured hire slot and starts what a tap on it asks for. refreshUI sets
 * the row count, and fillCell picks a row's state by comparing its slot with openSlots_ and with
 * the length of the manager's list of heroes out. Dispatch and recall both go to the manager's
 * EmployRoleOperation and change nothing on screen themselves; the rows are drawn again when
 * MyEmployInfoMessage arrives.
 */
#include "game/features/mercenaries/EmployRoleLayer.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/DialogHost.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/AssistTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRoleSelect.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

constexpr std::string_view kRule = "yongbingshuoming";

void setImage(QKWidget* widget, const std::string& path) {
    // The cast gives null for a missing widget as well as for one that is no image, and both are
    // passed over.
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}

}  // namespace

EmployRoleLayer::EmployRoleLayer() : BaseLayer(std::string(kLayout)) { setClassName("EmployRoleLayer"); }

void EmployRoleLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Read before the rows are made, because fillCell needs it to tell locked slots from open
    // ones.
    openSlots_ = employ().getRoleHoleNum();
    rows_ = kit::RowList(*find("panel_Account"), *find("panel_cell1"),
                         [this](QKWidget& cell, int index) { fillCell(cell, index); });
}

void EmployRoleLayer::registerEvents() {
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer(std::string(kRule)); });
    listen(EmployManager::MyEmployInfoMessage, [this] { refreshUI(); });
}

void EmployRoleLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void EmployRoleLayer::removeUI() {
    // The rows were built on this layout's widgets, so they are emptied before the base takes it
    // down. refreshUI tests rows_ for that reason.
    rows_ = {};
    BaseLayer::removeUI();
}

void EmployRoleLayer::refreshUI() {
    // Locked slots count as well: with 2 heroes out and 6 slots configured, the label reads 2/6
    // and six rows are drawn.
    const int slots = data::MercenaryConfig().getEmployRoleConfigNum();
    kit::setLabelText(find("txt_num"),
                      std::to_string(employ().getMyEmployRoleList().size()) + "/" + std::to_string(slots));
    if (rows_) rows_.setCount(slots);
}

void EmployRoleLayer::fillCell(QKWidget& cell, int index) {
    const int slot = index + 1;
    const auto& list = employ().getMyEmployRoleList();
    auto* lock = kit::namedChild(cell, "bg_lock");
    auto* empty = kit::namedChild(cell, "bg_empty");
    auto* full = kit::namedChild(cell, "bg_full");
    // Slots count from 1. With openSlots_ at 3 and two heroes out, slots 1 and 2 are full, slot 3
    // is free and slot 4 onward is locked. Exactly one of the three panels is shown.
    const bool locked = slot > openSlots_, free = !locked && slot > list.size();
    lock->setVisible(locked);
    empty->setVisible(free);
    full->setVisible(!locked && !free);
    if (locked) {
        if (const auto* row = data::MercenaryConfig().getEmployRoleConfigByIndex(slot))
            kit::setLabelText(
                kit::namedChild(*lock, "txt_paichu"),
                data::stringUtils::format(data::text("assistFightLayer_vip_unlock"), row->vip_level).value_or(""));
        lock->setTouchEnabled(true);
        onClick(*lock, [this, slot] { askVip(slot); });
        return;
    }
    if (free) {
        empty->setTouchEnabled(true);
        // Both the empty panel and the plus button inside it open the picker, so it does not
        // matter which of them takes the touch.
        onClick(
            *empty, [this] { pickHero(); }, play_buzhenluoxia);
        onClick(
            *kit::namedChild(*empty, "btn_jiahao"), [this] { pickHero(); }, play_buzhenluoxia);
        return;
    }
    // The cell shows the record at its place in the list, and stands for that record's slot.
    const MyEmployRole& record = *list.objectAt(slot);
    // The number is copied for the click handler instead of the record, whose place in the
    // manager's list may change before the tap. recall looks the record up again.
    const int indexId = record.indexId;
    onClick(
        *kit::namedChild(*full, "btn_guidui"), [this, indexId] { recall(indexId); }, play_lingqu);
    // The hero may not be found among the player's cards. The recall button is bound before this,
    // so it works all the same, while the details are hidden.
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(record.roleId);
    for (const char* part : {"img_quality", "txt_lv", "txt_shouru", "txt_time", "txt_cishu"})
        if (auto* widget = kit::namedChild(*full, part)) widget->setVisible(hero != nullptr);
    if (!hero) return;
    setImage(kit::namedChild(*full, "img_quality"), data::GetColorIconByQuality(hero->GetQuality()));
    setImage(kit::namedChild(*full, "img_icon"), hero->getHeadPath());
    setImage(kit::namedChild(*full, "img_martialLevel"), data::GetFightRoleIconByWuXueLevel(hero->martialLevel));
    // The outline text completes the file name, so outline "1" loads zhiye_1.png.
    setImage(kit::namedChild(*full, "img_zhiye"), "ui_new/fight/zhiye_" + hero->outline + ".png");
    kit::setLabelText(kit::namedChild(*full, "txt_lv"), std::to_string(hero->level));
    kit::setLabelText(kit::namedChild(*kit::namedChild(*full, "txt_shouru"), "txt_num"), std::to_string(record.coin));
    kit::setLabelText(kit::namedChild(*kit::namedChild(*full, "txt_time"), "txt_num"),
                      elapsedText(record.startTime, the<model::MainPlayer>().getNowtime()));
    kit::setLabelText(kit::namedChild(*kit::namedChild(*full, "txt_cishu"), "txt_num"), std::to_string(record.count));
}

void EmployRoleLayer::pickHero() {
    auto& picker = EmployRoleSelect::open();
    // Heroes in getFilterList(1) are not offered. The callback captures nothing and works through
    // the shared managers, so it does not depend on this pane; it closes a layer first and then
    // sends the dispatch.
    picker.initDateByFilter(the<model::CardRoleManager>().cardRoleList, employ().getFilterList(1),
                            [](const model::CardRole& hero) {
                                the<AlertManager>().close();
                                the<EmployManager>().EmployRoleOperation(hero.gmId, EmployManager::AddEmployRole);
                            });
}

void EmployRoleLayer::recall(int slot) {
    // Looked up at the tap, so a record that has gone since the row was drawn ends the recall
    // quietly.
    const MyEmployRole* record = employ().getEmployRoleByIndex(slot);
    if (!record) return;
    // Judged by the player's clock before anything is sent; a recall that comes too early ends in
    // a toast.
    if (!canRecall(record->startTime, the<model::MainPlayer>().getNowtime()))
        return void(toastMessage(data::text("Mercenary_Mercenary_back_limit")));
    employ().EmployRoleOperation(record->roleId, EmployManager::RemoveEmployRole);
}

void EmployRoleLayer::askVip(int slot) {
    const auto* row = data::MercenaryConfig().getEmployRoleConfigByIndex(slot);
    if (!row) return;
    // Confirming opens the top-up; the null stands where a second handler could go. The message is
    // given the VIP level first and the slot second, so its text must use them in that order.
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
        {.uiconfig = "common/NeedTpPayLayer",
         .title = data::text("common_vip_up"),
         .msg = data::stringUtils::format(data::text("vip_employ_not_enough"), row->vip_level, slot)});
}

}  // namespace nf::mercenaries
