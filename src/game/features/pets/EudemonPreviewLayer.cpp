/*
 * Draws five fixed-width stages of one pet template in a horizontal strip and scrolls to the stage
 * of the quality given at construction. initUI sizes the strip, and the first onShow looks up the
 * template row, splits its picture list and has fillStage draw each quality from that quality's
 * row at star 0. Later shows keep what was drawn. A template without a row closes the popup
 * instead of leaving it empty.
 */
#include "game/features/pets/EudemonPreviewLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/PetViews.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::pets {

namespace {
using kit::part;
}  // namespace

EudemonPreviewLayer::EudemonPreviewLayer(int templateId, int quality)
    : BaseLayer(std::string(kLayout)), eudemonTypeId_(templateId), quality_(quality) {
    setClassName("EudemonPreviewLayer");
}

// Factors are multipliers around 1, so 1.25 and 1.1 give shares of 25 and 10 percent. A trainer
// factor of exactly 1 gives a share of 0 and picks the text that takes the line-up share alone.
std::string EudemonPreviewLayer::growthText(double lineupFactor, double trainerFactor) {
    const double a = (lineupFactor - 1) * 100, b = (trainerFactor - 1) * 100;
    const auto shares = b == 0 ? data::stringUtils::format(data::text("Eudemon_attr22"), a)
                               : data::stringUtils::format(data::text("Eudemon_attr11"), a, b);
    return data::text("Eudemon_attr3") + shares.value_or("");
}

// Stages count from 1, so quality 1 stays at 0 and quality 3 gives -(3 - 1) * 380 = -760.
float EudemonPreviewLayer::offsetX() const { return -(quality_ - 1) * kStageWidth; }

void EudemonPreviewLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* strip = find<QKScrollView>("panel_neirong");
    strip->setDirection(ScrollDirection::Horizontal);
    strip->setInnerContainerSize({kStages * kStageWidth, strip->getSize().height});
}

void EudemonPreviewLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void EudemonPreviewLayer::onShow() {
    BaseLayer::onShow();
    if (drawn_) return;
    drawn_ = true;
    const data::BattlePetRow* row = data::BattlePetData().objectByID(eudemonTypeId_);
    if (!row) {
        the<AlertManager>().closeLayer(*this);
        return;
    }
    const auto images = data::splitAll(row->pic, ",");
    for (int q = 1; q <= kStages; ++q) {
        // The picture list may be shorter than five; a missing entry becomes an empty name, and
        // fillStage then leaves the layout's picture alone.
        const std::string image = q <= int(images.size()) ? images[std::size_t(q - 1)] : "";
        fillStage(q, image, int(row->getIcon(q).value_or(0)));
    }
    find<QKScrollView>("panel_neirong")->setContentOffset({offsetX(), 0});
}

void EudemonPreviewLayer::fillStage(int quality, const std::string& image, int goodsId) {
    auto& stage = *find("Panel_lv_" + std::to_string(quality));
    const auto* step = EudemonManager::getBattlePetQualityData(quality, eudemonTypeId_, 0);
    part(stage, "img_nowlv")->setVisible(quality == quality_);
    if (!image.empty()) part<QKImage>(stage, "img_pet")->setTexture("ui_new/pet/" + image + ".png");
    if (const auto* item = data::ItemData().objectByID(goodsId)) part<QKLabel>(stage, "txt_name")->setText(item->name);
    // Marker, picture and name don't depend on the quality row, so they are set before this exit.
    if (!step) return;
    const auto [g1, g2] = step->growthFactors();
    if (!g1 || !g2) return;
    part<QKLabel>(stage, "txt_shuxing")->setText(growthText(*g1, *g2));
    const auto skills = step->skillIds();
    // An id that is no number becomes skill 0, for which openSkillInfo opens nothing.
    const auto bind = [this](QKWidget& button, const std::string& id) {
        const int skill = int(data::toNumber(id).value_or(0));
        if (const auto* base = data::db().GetSkillBaseInfo(skill))
            part<QKImage>(button, "icon_skill")->setTexture(base->GetPath());
        onClick(button, [skill] { the<EudemonManager>().openSkillInfo(skill); });
    };
    auto* first = part(stage, "btn_skill1");
    if (!skills.empty()) bind(*first, skills[0]);
    if (skills.size() == 2) {
        auto* second = part(stage, "btn_skill2");
        bind(*second, skills[1]);
        second->setVisible(true);
        // Places the first button left of the second: with the second at 300 and a width of 80, it
        // lands at 300 - 50 - 80 = 170.
        first->setPositionX(second->getPositionX() + kPairedSkillX - first->getSize().width);
    }
    int n = 0;
    for (const auto& [type, value] : EudemonManager::getEudemonTeamAttr(quality, eudemonTypeId_, 0)) {
        // Bonuses past the fifth have no line in the layout and are dropped.
        if (n == kTeamRows) break;
        auto* line = part(stage, "txt_" + std::to_string(++n));
        line->setVisible(true);
        part<QKLabel>(*line, "txt_label")->setText(data::text("Eudemon_add_attr") + data::AttributeTypeStr(type));
        part<QKLabel>(*line, "txt_number")->setText(displayValue(type, value));
    }
    for (int i = n + 1; i <= kTeamRows; ++i) part(stage, "txt_" + std::to_string(i))->setVisible(false);
}

}  // namespace nf::pets
