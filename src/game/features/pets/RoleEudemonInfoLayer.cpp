/*
 * Lets the player choose which pet serves a line-up type: a grid of candidates and a pane that
 * acts on the chosen one. setData has to run before onShow, because it builds the candidate list
 * and clears the choice that onShow draws from. Filling the grid settles a default pet, select
 * moves the choice, and openEudemonDetail hands the pet and the line-up type to the pane. The pane
 * compares that pet with the one serving to pick its panel and buttons, sends the player's action
 * through EudemonManager and then tells the list to leave.
 */
#include "game/features/pets/RoleEudemonInfoLayer.h"

#include <algorithm>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/pets/PetViews.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::pets {

namespace {
const ScreenRegistration<RoleEudemonInfoLayer> roleEudemonInfoLayerRegistration{
    std::string(RoleEudemonInfoLayer::kPath)};
constexpr int kDouble1 = static_cast<int>(data::EnumFightStrategyType::StrategyType_DOUBLE_1);
constexpr int kDouble2 = static_cast<int>(data::EnumFightStrategyType::StrategyType_DOUBLE_2);
constexpr const char* kWarningName = "sprite_eudemon";
constexpr const char* kWarningPicture = "ui_new/SkillStrategy/img_gantanhao.png";

using kit::part;

/// The exclamation over a button when the pet's trainer stands in this line-up (made once).
void warnTrainer(QKWidget& button, bool on, Vec2 at) {
    // The mark is found again by the name it is given below. A call with `on` false never makes
    // one, and `at` counts only at creation: later calls change the visibility and leave the
    // position alone.
    auto* mark = part(button, kWarningName);
    if (!mark && on) {
        auto image = QKImage::create(kWarningPicture);
        image->setName(kWarningName);
        image->setAnchorPoint({1, 1});
        image->setPosition(at);
        button.addChild(image, 99);
        mark = image.get();
    }
    if (mark) mark->setVisible(on);
}

bool trainerInLineup(CardEudemon& pet, int lineupType) {
    return EudemonManager::isEudemonRoleIdFight(pet.getTrainingRoleId(), lineupType);
}
}  // namespace

RoleEudemonInfoLayer::RoleEudemonInfoLayer() : BaseLayer(std::string(kLayout)) { setClassName("RoleEudemonInfoLayer"); }

void RoleEudemonInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("btn_close")->setVisible(true);
    find("btn_xiala")->setVisible(false);
    find<QKLabel>("txt_wenben_word2")->setText(data::text("Eudemon_tips_2"));
    list_ = kit::RowList(
        *find("panel_zhuangbeihuadong"), [] { return createUIByLayoutNew("pets/PetCell"); },
        {kCellStep, LIST_ITEM_HEIGHT}, [this](QKWidget& cell, int index) { fill(cell, index); }, {.perRow = kPerRow});
}

void RoleEudemonInfoLayer::registerEvents() {
    onClick("btn_close", [this] { leave(); });
    listen(EudemonManager::EquipTeamEudemon, [this](int) {
        if (pane_) pane_->onShow();
    });
}

void RoleEudemonInfoLayer::onShow() {
    BaseLayer::onShow();
    // A cached popup opens again with its close usable.
    find("btn_close")->setTouchEnabled(true);
    // A close cut short (the popup was taken off with others meanwhile) shows it whole again.
    if (!shown_ || leaving_) kit::playLayoutAnimation(*this, "Action0");
    leaving_ = false;
    shown_ = true;
    // This has to come before openEudemonDetail: filling the cells sets selected_ when nothing is
    // chosen yet, and the next line reads it. Without any pet it stays empty and the pane gets a
    // null pet.
    list_.setCount(rows() * kPerRow);
    openEudemonDetail(selected_ ? the<EudemonManager>().getEudemonById(*selected_) : nullptr);
}

// Rounds the pets up to whole rows, adds a spare row and keeps at least kMinRows. 13 pets give (13
// + 2) / 3 + 1 = 6 rows; none give 0 + 1 = 1, raised to 5, so 15 cells are laid out.
int RoleEudemonInfoLayer::rows() const {
    return std::max((eudemonList_.length() + kPerRow - 1) / kPerRow + 1, kMinRows);
}

void RoleEudemonInfoLayer::setData(int lineupType) {
    fightType_ = lineupType;
    auto& pets = the<EudemonManager>();
    fightEudemonId_ = pets.getEudemonByFightId(lineupType);
    // Each opening chooses afresh: a choice of the last one may not be offered now.
    selected_.reset();
    // The other half of a double line-up, kDouble2 for kDouble1 and the reverse. 0 means there is
    // no other half, and then the loop leaves out no pet on that ground.
    const int paired = lineupType == kDouble1 ? kDouble2 : lineupType == kDouble2 ? kDouble1 : 0;
    eudemonList_.clear();
    // The serving pet goes in first and the loop skips its id, so it is not listed twice. The test
    // against the paired line-up applies to the other pets only.
    if (const PetPtr serving = pets.getEudemonById(fightEudemonId_)) eudemonList_.push(serving);
    for (const PetPtr& pet : pets.getEudemonList())
        if (pet->getId() != fightEudemonId_ && !(paired != 0 && pet->isHelpFight(paired))) eudemonList_.push(pet);
}

void RoleEudemonInfoLayer::fill(QKWidget& cell, int index) {
    // objectAt counts from 1 while cell indexes start at 0. Cells past the last pet get a null pet
    // and the id 0.
    const PetPtr* at = eudemonList_.objectAt(index + 1);
    const PetPtr pet = at ? *at : nullptr;
    const std::int64_t id = pet ? pet->getId() : 0;
    fillPetCell(cell, pet, [this, id] { select(id); });
    auto& common = the<connection::CommonManager>();
    auto* node = part(cell, "btn_node");
    // Red point, frame and warning are cleared before the early return, because a refilled cell
    // may still show those of the pet it held before.
    common.setRedPoint(node, false, "isTraining", {0, 0});
    auto* frame = part(cell, "img_xuanzhong");
    frame->setVisible(false);
    warnTrainer(*node, false, {});
    if (!pet) return;
    auto* mark = part<QKImage>(cell, "img_equiped");
    mark->setVisible(id == fightEudemonId_);
    if (id == fightEudemonId_) mark->setTexture("ui_new/pet/icon_yishangzhen.png");
    // While nothing is chosen, the first cell filled with a pet takes the selection; in index
    // order that is the serving pet when there is one.
    if (!selected_) selected_ = id;
    if (*selected_ != id) return;
    frame->setVisible(true);
    common.setRedPoint(node, the<EudemonManager>().isShowRedPointOpenTraining(fightType_), "isTraining", {0, 0});
    const Size size = node->getSize();
    warnTrainer(*node, trainerInLineup(*pet, fightType_), {size.width / 2, size.height / 2});
}

void RoleEudemonInfoLayer::select(std::int64_t id) {
    const PetPtr pet = the<EudemonManager>().getEudemonById(id);
    if (!pet || (selected_ && *selected_ == id)) return;
    // selected_ has to change before the refresh, since fill compares each cell's id with it to
    // place the frame.
    selected_ = id;
    list_.refresh();
    openEudemonDetail(pet);
}

void RoleEudemonInfoLayer::openEudemonDetail(const PetPtr& pet) {
    // The pane is made on first need and kept for later choices. setData goes before onShow, which
    // draws from what it stores.
    if (!pane_) {
        pane_ = makeLayer<EudemonPetdressLayer>();
        find("panel_pane")->addChild(pane_);
    }
    pane_->setData(pet, fightType_);
    pane_->onShow();
}

void RoleEudemonInfoLayer::leave() {
    if (leaving_) return;  // one close, however often it is tapped
    leaving_ = true;
    find("btn_close")->setTouchEnabled(false);
    if (pane_) pane_->moveOut();
    // The closing animation plays first; the popup closes when it ends.
    kit::playLayoutAnimation(*this, "Action1", [this] {
        // onShow clears leaving_, so if the popup was shown again while this animation ran, its
        // end must not close it.
        if (!leaving_) return;
        leaving_ = false;
        the<AlertManager>().closeLayer(*this);
    });
}

// ---- the pane ------------------------------------------------------------------------------------------------------

EudemonPetdressLayer::EudemonPetdressLayer() : BaseLayer(std::string(kLayout)) { setClassName("EudemonPetdressLayer"); }

void EudemonPetdressLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("bg_cell")->setVisible(false);
}

// Stores the pet and picks the animation prefix that moveIn and moveOut complete: "tujing" without
// a pet, "dress" when the line-up is free or this pet already serves it, "change" when another one
// does. Replacing a pet thus plays "change_in" and "change_out".
void EudemonPetdressLayer::setData(const PetPtr& pet, int lineupType) {
    currEudemonInfo_ = pet;
    fightType_ = lineupType;
    if (!pet) {
        actStr_ = "tujing";
        return;
    }
    const PetPtr serving = the<EudemonManager>().getEudemonInfoByFightId(lineupType);
    actStr_ = !serving || serving == pet ? "dress" : "change";
}

void EudemonPetdressLayer::moveIn() { kit::playLayoutAnimation(*this, actStr_ + "_in"); }
void EudemonPetdressLayer::moveOut() { kit::playLayoutAnimation(*this, actStr_ + "_out"); }

void EudemonPetdressLayer::onShow() {
    BaseLayer::onShow();
    // The entry animation plays once in the pane's life, although onShow runs again for each
    // choice and each EquipTeamEudemon event.
    if (isFirst_) moveIn();
    isFirst_ = false;
    for (const char* name : {"panel_petdress", "panel_petchange", "panel_huodetujing"}) find(name)->setVisible(false);
    // A chosen pet no longer owned shows the ways to get one.
    if (currEudemonInfo_ && !the<EudemonManager>().getEudemonById(currEudemonInfo_->getId())) currEudemonInfo_.reset();
    if (!currEudemonInfo_) return showWays();
    const PetPtr serving = the<EudemonManager>().getEudemonInfoByFightId(fightType_);
    if (!serving || serving == currEudemonInfo_) {
        showType_ = serving ? 2 : 1;
        find("panel_petdress")->setVisible(true);
        drawNode(*find("panel_petdress"), *currEudemonInfo_, false);
    } else {
        showType_ = 3;
        find("panel_petchange")->setVisible(true);
        drawNode(*find("panel_chuandaizhuangbei"), *currEudemonInfo_, true);
        drawNode(*find("panel_dangqianzhuangbei"), *serving, true);
        // drawNode treats both nodes alike when showType_ is 3, so they are told apart afterwards.
        // btn_set acts on currEudemonInfo_ whichever node holds it; left visible on the serving
        // pet's node it would assign the chosen pet instead.
        part(*find("panel_dangqianzhuangbei"), "btn_set")->setVisible(false);
        part(*find("panel_dangqianzhuangbei"), "img_mubiao")->setVisible(false);
        part(*find("panel_dangqianzhuangbei"), "img_dangqian")->setVisible(true);
        part(*find("panel_chuandaizhuangbei"), "img_dangqian")->setVisible(false);
    }
}

void EudemonPetdressLayer::drawNode(QKWidget& node, CardEudemon& pet, bool) {
    if (auto* clip = part(node, "panel_clip")) {
        // At most kAttrLabels attributes are shown, and the labels left over are hidden because
        // they may hold the values of the pet drawn before. With three attributes, labels 0 to 2
        // are filled and 3 and 4 hidden.
        int k = 0;
        for (const auto& [type, value] : pet.getTeamAttribute().getAttribute()) {
            if (k == kAttrLabels) break;
            auto* label = part<QKLabel>(*clip, "txt_extraattr_" + std::to_string(k));
            auto* number = part<QKLabel>(*clip, "txt_extraattr_num_" + std::to_string(k));
            label->setText(data::AttributeTypeStr(type));
            number->setText("+" + displayValue(type, value));
            label->setVisible(true);
            number->setVisible(true);
            ++k;
        }
        for (; k < kAttrLabels; ++k) {
            part(*clip, "txt_extraattr_" + std::to_string(k))->setVisible(false);
            part(*clip, "txt_extraattr_num_" + std::to_string(k))->setVisible(false);
        }
    }
    auto* frame = part<QKButton>(node, "btn_equip");
    frame->setTextureNormal(data::GetColorIconByQuality(pet.getQuality()));
    the<EudemonManager>().BindEffectOnEquip(frame, pet.getId());
    part<QKImage>(node, "img_skill_icon")->setTexture(pet.getIconPath());
    showStars(node, "img_star_", pet.getStarLevel());
    part<QKLabel>(node, "txt_zhuangbeiming")->setText(pet.getName());
    auto& common = the<connection::CommonManager>();
    // What depends on showType_ is hidden first, and the branches below bring back their own
    // parts. That is why showType_ must be set before this method runs.
    for (const char* name :
         {"img_jiantousheng", "img_mubiao", "img_dangqian", "btn_zhuangbei", "btn_set", "btn_qianghua", "btn_quit"})
        if (auto* w = part(node, name)) w->setVisible(false);
    auto* develop = part(node, "btn_qianghua");
    common.setRedPoint(develop, false, "btn_qianghua", {0, 0});
    const auto bind = [this](QKWidget* button, int action) {
        if (!button) return;
        button->setVisible(true);
        onClick(*button, [this, action] { assign(action); });
    };
    auto* mark = part<QKImage>(node, "img_mubiao");
    if (showType_ == 3) {
        part(node, "img_dangqian")->setVisible(true);
        bind(part(node, "btn_set"), EudemonManager::kAssign);
    } else if (showType_ == 1) {
        bind(part(node, "btn_zhuangbei"), EudemonManager::kAssign);
        mark->setVisible(true);
        mark->setTexture("ui_new/roleequip/js_mubiao.png");
    } else {
        develop->setVisible(true);
        common.setRedPoint(develop, the<EudemonManager>().isShowRedPointOpenTraining(fightType_), "btn_qianghua",
                           {0, 0});
        onClick(*develop,
                [id = pet.getId(), type = fightType_] { the<EudemonManager>().OpemEudemonMainLayer(id, type); });
        mark->setVisible(true);
        mark->setTexture("ui_new/roleequip/js_dangqian.png");
        const Size size = develop->getSize();
        warnTrainer(*develop, trainerInLineup(pet, fightType_), {size.width / 2 - 20, size.height / 2});
        bind(part(node, "btn_quit"), EudemonManager::kWithdraw);
    }
}

// Sends the current pet with the given action for fightType_, then has the pet list leave if it is
// the top layer. With another layer on top the list stays open.
void EudemonPetdressLayer::assign(int action) {
    if (!currEudemonInfo_) return;
    the<EudemonManager>().sendEudemonEquipBattle(currEudemonInfo_->getId(), fightType_, action);
    // The pet list closes at once; the answer comes later.
    if (auto* list = dynamic_cast<RoleEudemonInfoLayer*>(the<AlertManager>().getTopLayer())) list->leave();
}

void EudemonPetdressLayer::showWays() {
    find("panel_huodetujing")->setVisible(true);
    if (ways_) return;  // built once: the ways do not change
    // The ways are taken from the item of the first pet in the table; if a lookup on the way there
    // fails, source stays empty.
    std::string source;
    if (const auto* first = data::BattlePetData().front())
        if (const auto goods = first->getIcon(1))
            if (const auto* item = data::ItemData().objectByID(int(*goods))) source = item->show_way;
    showWay_ = data::splitAll(source, "|");
    ways_ = kit::RowList(*find("panel_outlist"), *find("bg_cell"), [this](QKWidget& cell, int index) {
        cell.setVisible(true);
        const std::string& entry = showWay_.at(std::size_t(index));
        // An entry is a kind with an optional argument after an underscore: "3_20" gives kind 3
        // and argument 20, "3" gives no argument. If the first part is not a number, the label is
        // empty and a tap does nothing.
        const auto parts = data::splitAll(entry, "_");
        const auto kind = data::toNumber(parts[0]);
        part<QKLabel>(cell, "txt_leveldesc")->setText(kind ? data::textAt("EnumItemOutPutType", int(*kind)) : "");
        cell.setTouchEnabled(true);
        std::optional<int> arg;
        if (parts.size() > 1)
            if (const auto n = data::toNumber(parts[1])) arg = int(*n);
        onClick(cell, [kind, arg] {
            if (kind) the<codex::IllustrationManager>().gotoProductSystem(int(*kind), arg);
        });
    });
    ways_.setCount(int(showWay_.size()));
}

}  // namespace nf::pets
