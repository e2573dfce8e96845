/*
 * Shows one pet's five holes and asks the server to raise the selected one by a level.
 * setEudemonData has to run before the screen is shown, because it fetches the pet that each draw
 * step works on. A tap on a hole changes selected_ and redraws the parts that depend on it. The
 * taming button checks level and stock, sets isUpHole_ and sends the request; the EudemonHole
 * event then redraws from the held pet and plays the success effects if the flag is still set.
 * glow_ remembers the quality last drawn on each hole, so running effects aren't restarted by a
 * redraw.
 */
#include "game/features/pets/EudemonXunhuaLayer.h"

#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/pets/PetViews.h"
#include "game/model/BagManager.h"
#include "messages/pets.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::pets {

namespace {
// Attribute types a hole can give: the flat ones carry the hole's own number, the percentage ones
// that number plus 17. Hole 3 thus owns types 3 and 20.
constexpr int kFlatFrom = 1, kFlatTo = 5, kPercentFrom = 18, kPercentTo = 22;
// Effects are started under a name so that a later stop on the same widget finds the earlier one.
constexpr const char* kGlowName = "holeGlow";
// Height of the level plate's lower edge above the lower edge of its hole's button.
constexpr float kLevelRim = 2;
constexpr const char* kResultName = "tameResult";
constexpr const char* kSuccessName = "tameSuccess";

using kit::part;
}  // namespace

EudemonXunhuaLayer::EudemonXunhuaLayer() : BaseLayer(std::string(kLayout)) { setClassName("EudemonXunhuaLayer"); }

// The table's number counts only if the row's value text is filled in; a missing row or an empty
// value gives kDefaultMaxLevel, 100.
int EudemonXunhuaLayer::maxLevel() {
    const auto* row = data::ConstantData().objectByID(std::string("PetTrainingMaxLevel"));
    return row && !row->value.empty() ? static_cast<int>(row->number) : kDefaultMaxLevel;
}

// Hides the widgets that the draw steps turn on later, so the layout's own placeholder pictures
// and texts don't show before a pet is drawn.
void EudemonXunhuaLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* name : {"img_pet", "img_zhan", "txt_eudemonName", "txt_lv", "img_icon", "txt_3", "txt_4"})
        find(name)->setVisible(false);
    for (int i = 1; i <= EudemonManager::MAX_STAR_LEVEL; ++i)
        find("img_leftbg.img_starbg" + std::to_string(i) + ".img_star")->setVisible(false);
    // The pet's own bonus lines are numbered from 2 in the layout: four lines are txt_attri_2 to
    // txt_attri_5. drawHole uses the same shift.
    for (int k = 2; k <= kOwnLines + 1; ++k) find("txt_attri_" + std::to_string(k) + "-Copy1")->setVisible(false);
    // Only the first two of these come back, in drawHole, one for the flat and one for the
    // percentage bonus; 3 and 4 stay hidden.
    for (int k = 1; k <= 4; ++k) find("txt_jiacheng" + std::to_string(k))->setVisible(false);
    for (int i = 1; i <= kHoles; ++i) find("img_" + std::to_string(i))->setVisible(false);
    for (int k = 1; k <= kCostSlots; ++k) find("btn_tool" + std::to_string(k))->setVisible(false);
    // The line-up lines start named after the holes' attributes, in hole order: a line that no raised hole fills
    // keeps its name beside its zero, where it read a bare "+0".
    for (int k = 1; k <= kLineupLines; ++k)
        part<QKLabel>(*find("panel_lineup.txt_attri_" + std::to_string(k)), "txt_label")
            ->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(k));
    // Hole 1 matches the initial value of selected_.
    placeLevelBox(1);
}

void EudemonXunhuaLayer::registerEvents() {
    onClick("btn_bangzu", [] { the<connection::CommonManager>().showRuleLyaer("pettraining"); });
    // i is captured by value, so each button keeps its own hole number after the loop has moved
    // on.
    for (int i = 1; i <= kHoles; ++i)
        onClick("btn_" + std::string(kHoleNames[std::size_t(i - 1)]), [this, i] { onHoleClickHandle(i); });
    onClick("btn_xunhua", [this] { onUpHoleClickHandle(); });
    listen(EudemonManager::EudemonHole, [this] { onResult(); });
    // A refused taming is no success to play with the next result; the refusal is still shown.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(c2s::BATTLE_PET_UP_HOLE_REQUEST::code, scope(), [this](std::uint16_t, int) {
            isUpHole_ = false;
            return false;
        });
}

void EudemonXunhuaLayer::removeEvents() { BaseLayer::removeEvents(); }

// Redraws on each show from the pet pointer already held; the pet isn't looked up again here.
void EudemonXunhuaLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Stores and looks up, but draws nothing: on a screen already showing, refreshUI must follow. The
// selected hole is kept when the pet changes.
void EudemonXunhuaLayer::setEudemonData(std::int64_t eudemonId, int fightType) {
    eudemonId_ = eudemonId;
    fightType_ = fightType;
    eudemonInfo_ = the<EudemonManager>().getEudemonById(eudemonId);
}

void EudemonXunhuaLayer::refreshUI() {
    if (!eudemonInfo_) {
        logError("pet taming: no pet " + std::to_string(eudemonId_));
        return;
    }
    drawLeft(*eudemonInfo_);
    drawLineup(*eudemonInfo_);
    drawCost(*eudemonInfo_);
    drawHole(*eudemonInfo_, selected_);
}

// The plate picture is chosen by the pet's quality number, so quality 3 loads bg-n3.png.
void EudemonXunhuaLayer::drawLeft(CardEudemon& pet) {
    drawDevelopmentPet(*ui(), pet, fightType_);
    find<QKImage>("img_levelbg")->setTexture("ui_new/role/bg-n" + std::to_string(pet.getQuality()) + ".png");
}

// Sets all five numbers back to "+0" first, so a value from an earlier pet or level can't linger,
// then writes the nonzero bonuses from the first line downwards.
void EudemonXunhuaLayer::drawLineup(CardEudemon& pet) {
    for (int k = 1; k <= kLineupLines; ++k)
        part<QKLabel>(*find("panel_lineup.txt_attri_" + std::to_string(k)), "txt_number")->setText("+0");
    int k = 0;
    const auto taming = pet.getXunYanAttribute();
    for (const auto& [type, value] : taming.getAttribute()) {
        if (value == 0) continue;
        // Tested before k is raised, so a sixth nonzero bonus ends the loop instead of looking up
        // a sixth line. Zero values have been skipped above and use up no line.
        if (k == kLineupLines) {
            logInfo("pet taming: more than five line-up bonus lines; the first five are shown");
            break;
        }
        auto* line = find("panel_lineup.txt_attri_" + std::to_string(++k));
        line->setVisible(true);
        part<QKLabel>(*line, "txt_label")->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(type));
        part<QKLabel>(*line, "txt_number")->setText("+" + displayValue(type, value));
    }
}

void EudemonXunhuaLayer::placeLevelBox(int hole) {
    // The level plate rests on the lower rim of its own hole: the holes stand too close for it to fit between them.
    auto* box = find("img_bg2");
    // The button's and the plate's boxes are combined directly, which holds only while both are
    // given in the same coordinate space.
    const Rect button = find("btn_" + std::string(kHoleNames[std::size_t(hole - 1)]))->getBoundingBox();
    const Rect now = box->getBoundingBox();
    // Distance from the plate's lower left corner to its position point; adding it back makes the
    // result independent of the anchor. With a plate 60 wide, its position at 100 and its left
    // edge at 70, the offset is 30. A button from 200 to 280 has its centre at 240, so the plate's
    // left edge goes to 210 and its position to 240.
    const Vec2 offset{box->getPositionX() - now.minX(), box->getPositionY() - now.minY()};
    box->setPosition(
        {(button.minX() + button.maxX()) / 2 - now.size.width / 2 + offset.x, button.minY() + kLevelRim + offset.y});
}

// Updates the glows of all five holes, then the mark, level and bonuses of the given one. It draws
// the hole passed in and doesn't change selected_, so callers keep the two in step.
void EudemonXunhuaLayer::drawHole(CardEudemon& pet, int hole) {
    for (int i = 1; i <= kHoles; ++i) find("img_" + std::to_string(i))->setVisible(false);
    // Each hole glows by its quality; a glow of another quality is replaced, a matching one keeps running.
    for (int i = 1; i <= kHoles; ++i) {
        auto* button = find("btn_" + std::string(kHoleNames[std::size_t(i - 1)]));
        const auto record = pet.getHoleLevelValue(i);
        const int quality = record ? record->quality : 0;
        // 0 stands for no glow and is the starting value, so the first draw starts effects only on
        // holes that have a quality. The memory belongs to the buttons, not to a pet: after a
        // change of pet, a hole of equal quality keeps its running effect.
        if (glow_[std::size_t(i - 1)] == quality) continue;
        kit::EffectPlayer::stop(*button, kGlowName);
        glow_[std::size_t(i - 1)] = quality;
        if (quality > 0) {
            const Size size = button->getSize();
            kit::EffectPlayer::play(*button, "effect/lianti" + std::to_string(quality) + ".xml",
                                    {.at = {size.width / 2, size.height / 2}, .name = kGlowName});
        }
    }
    auto* mark = find("img_" + std::to_string(hole));
    mark->setVisible(true);
    placeLevelBox(hole);
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture("ui_new/rolerisingstar/btn_" + std::string(kHoleNames[std::size_t(hole - 1)]) + "_u.png");
    icon->setVisible(true);
    const auto record = pet.getHoleLevelValue(hole);
    if (!record) return;
    const std::string level = "Lv" + std::to_string(record->level);
    // The quality number picks a word from the list to stand before the level. A hole at level 7
    // with quality 0 shows the bare "Lv7".
    find<QKLabel>("txt_lv")->setText(
        record->quality > 0 ? data::textListAt("EudemonHoleTypeList", record->quality) + level : level);
    find("txt_lv")->setVisible(true);
    for (int k = 1; k <= 2; ++k) {
        auto* label = find<QKLabel>("txt_jiacheng" + std::to_string(k));
        label->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(hole + (k == 2 ? 17 : 0)));
        label->setVisible(true);
    }
    // Reset first, because the loop below writes only nonzero bonuses and the previous hole's
    // numbers would otherwise stay.
    find<QKLabel>("txt_1")->setText("+0");
    find<QKLabel>("txt_2")->setText("+0%");
    const auto holeAttributes = pet.getXunYanSingleAttributeByIndex(hole);
    for (const auto& [type, value] : holeAttributes.getAttribute()) {
        if (value == 0) continue;
        const int k = type >= kFlatFrom && type <= kFlatTo ? 1 : type >= kPercentFrom && type <= kPercentTo ? 2 : 0;
        if (k == 0) continue;
        find<QKLabel>("txt_jiacheng" + std::to_string(k))
            ->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(type));
        find<QKLabel>("txt_" + std::to_string(k))->setText("+" + displayValue(type, value));
    }
    // The pet's own bonus: might and inner force at nought until its holes win more.
    for (int k = 1; k <= 2; ++k) {
        auto* line = find("txt_attri_" + std::to_string(k + 1) + "-Copy1");
        line->setVisible(true);
        part<QKLabel>(*line, "txt_label")
            ->setText(data::text("Eudemon_add_pet") + data::AttributeTypeStr(k == 1 ? 2 : 4));
        part<QKLabel>(*line, "txt_number")->setText("+0%");
    }
    // Counting restarts at the first own line, so real bonuses overwrite the defaults just
    // written. Unlike the line-up loop, this one shows zero values too.
    int k = 0;
    for (const auto& [type, value] : pet.getPetAttribute().getAttribute()) {
        if (k == kOwnLines) {
            logInfo("pet taming: more than four own bonus lines; the first four are shown");
            break;
        }
        auto* line = find("txt_attri_" + std::to_string(++k + 1) + "-Copy1");
        line->setVisible(true);
        part<QKLabel>(*line, "txt_label")->setText(data::text("Eudemon_add_pet") + data::AttributeTypeStr(type));
        part<QKLabel>(*line, "txt_number")->setText("+" + displayValue(type, value));
    }
}

// Starts from hidden slots and a grey, dead button, so the early return for a missing record or a
// hole at the maximum level leaves exactly that state.
void EudemonXunhuaLayer::drawCost(CardEudemon& pet) {
    for (int k = 1; k <= kCostSlots; ++k) find("btn_tool" + std::to_string(k))->setVisible(false);
    auto* button = find<QKButton>("btn_xunhua");
    button->setGrayEnabled(true);
    button->setTouchEnabled(false);
    const auto record = pet.getHoleLevelValue(selected_);
    if (!record || record->level >= maxLevel()) return;
    // The price belongs to the level to be reached: a hole at level 9 asks for the cost of level
    // 10. Where there is no price the list is empty, so no slot appears but the button still
    // works.
    const auto entries = pet.getXunhuaConsume(selected_, record->level + 1).value_or(std::vector<std::string>{});
    button->setGrayEnabled(false);
    button->setTouchEnabled(true);
    int k = 0;
    for (const auto& entry : entries) {
        const auto parsed = data::parseDropRecords(entry);
        // Only the first record of an entry is used. An entry that yields none, or one with
        // neither type nor id, is passed over without using up a slot.
        if (parsed.empty() || (!parsed[0].type && !parsed[0].itemId)) continue;
        if (++k > kCostSlots) break;
        const data::DropRecord& cost = parsed[0];
        auto* slot = find<QKButton>("btn_tool" + std::to_string(k));
        slot->setVisible(true);
        fillCostSlot(*this, *slot, cost);
    }
}

// selected_ is set before drawing because drawCost reads it rather than taking the hole as an
// argument. It is set even without a pet, so a later refresh starts at that hole.
void EudemonXunhuaLayer::onHoleClickHandle(int hole) {
    selected_ = hole;
    if (!eudemonInfo_) return;
    drawHole(*eudemonInfo_, hole);
    drawCost(*eudemonInfo_);
    drawLineup(*eudemonInfo_);
}

// Checks level and stock locally and sends nothing if either fails. The level is checked here as
// well as in drawCost, so the rule doesn't rest on the button's state alone.
void EudemonXunhuaLayer::onUpHoleClickHandle() {
    if (!eudemonInfo_) return;
    const auto record = eudemonInfo_->getHoleLevelValue(selected_);
    if (!record) return;
    if (record->level >= maxLevel()) {
        toastMessage(data::text("Eudemon_maxLevel"));
        return;
    }
    for (const auto& entry :
         eudemonInfo_->getXunhuaConsume(selected_, record->level + 1).value_or(std::vector<std::string>{})) {
        const auto parsed = data::parseDropRecords(entry);
        if (parsed.empty()) continue;
        const int id = parsed[0].itemId.value_or(0);
        // An id missing from the item table can't be counted in the bag. It ends the local check,
        // so later entries aren't compared, and the request still goes out.
        if (!data::ItemData().objectByID(id)) {
            logDebug("pet taming: cost " + std::to_string(id) + " is no goods; the server decides");
            break;
        }
        // Holding exactly the needed number is enough; an entry without a number counts as needing
        // 0 and passes.
        if (the<model::BagManager>().getItemNumById(id) < parsed[0].number.value_or(0)) {
            toastMessage(data::text("Eudemon_item"));
            return;
        }
    }
    // Set before the send, so that a result handled during the call would already find it.
    isUpHole_ = true;
    the<EudemonManager>().sendEudemonUpHole(eudemonInfo_->getId(), selected_);
}

void EudemonXunhuaLayer::onResult() {
    if (!eudemonInfo_) return;
    drawLeft(*eudemonInfo_);
    drawLineup(*eudemonInfo_);
    drawHole(*eudemonInfo_, selected_);
    drawCost(*eudemonInfo_);
    // The event redraws the screen whatever caused it; the effects play only for a request sent
    // from here. Clearing the flag at once keeps the next event from playing them again.
    if (!isUpHole_) return;
    isUpHole_ = false;
    auto* leftPane = find("img_leftbg");
    // Stopping by name first keeps two quick results from stacking their effects on the pane.
    kit::EffectPlayer::stop(*leftPane, kResultName);
    if (auto* effect = kit::EffectPlayer::play(*leftPane, "equipment_refining",
                                               {.at = {135, 150}, .z = 100, .loop = false, .name = kResultName}))
        effect->setScaleX(0.8f);
    auto* button = find("btn_" + std::string(kHoleNames[std::size_t(selected_ - 1)]));
    kit::EffectPlayer::stop(*button, kSuccessName);
    kit::EffectPlayer::play(*button, "effect/role_train.xml", {.z = 100, .loop = false, .name = kSuccessName});
}

}  // namespace nf::pets
