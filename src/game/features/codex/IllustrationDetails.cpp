#include "game/features/codex/IllustrationDetails.h"

#include <cmath>
#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/BonusTables.h"
#include "game/data/EquipTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/GameAttributeData.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::codex {
namespace {

constexpr double kGrowthUnit = 100;  // growth_factor is in hundredths

void showPopup(const LayerPtr& layer) {
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGrayClose, LayerTween::None);
    the<AlertManager>().show();
}

}  // namespace

std::string displayValue(int type, double value) {
    const auto shown = data::covertToDisplayValue(type, value, false);
    if (const auto* text = std::get_if<std::string>(&shown)) return *text;
    return data::shortNumber(std::get<double>(shown));
}

void openEquipDetail(int itemId) {
    const auto* row = data::EquipmentTemplateData().objectByID(itemId);
    // A piece without a template row has no suit to tell: it shows as a single piece.
    showPopup(makeLayer<IllustrationEquipDetailLayer>(itemId, row && row->suit_id != 0));
}

void openItemDetail(int itemId) {
    // Sky books, heart methods, formation cards and secret keys show their common tip until their own details exist.
    the<AlertManager>()
        .addLayerByFile<ItemTipLayer>(ItemTipLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::None)
        .loadData(itemId, static_cast<int>(data::EnumDropType::GOODS));
    the<AlertManager>().show();
}

IllustrationEquipDetailLayer::IllustrationEquipDetailLayer(int itemId, bool suit)
    : BaseLayer(std::string(suit ? kSuitLayout : kLayout)), itemId_(itemId), suit_(suit) {
    setClassName(suit ? "IllustrationTaoZhuangLayer" : "IllustrationEquipDetailLayer");
}

void IllustrationEquipDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const data::ItemRow* item = data::ItemData().objectByID(itemId_);
    find<QKLabel>("txt_name")->setText(item ? item->name : "");
    find<QKLabel>("txt_des")->setText(item ? item->details : "");
    find<QKImage>("img_touxiang")->setTexture(item ? item->GetPath() : "");
    find<QKImage>("img_pinzhiditu")->setTexture(data::GetColorIconByQuality(item ? item->quality : 1));
    if (suit_) {
        for (int k = 1; k <= kSuitLines; ++k) find("panel_taozhuang.txt_" + std::to_string(k))->setVisible(false);
        const auto* row = data::EquipmentTemplateData().objectByID(itemId_);
        drawSuit(row ? row->suit_id : 0);
    }
    drawAttributes();
    find("btn_huodetujin")->setVisible(item && !item->show_way.empty());
}

void IllustrationEquipDetailLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_huodetujin", [this] {
        if (const data::ItemRow* item = data::ItemData().objectByID(itemId_))
            the<IllustrationManager>().showOutputList(item->show_way);
    });
}

void IllustrationEquipDetailLayer::drawSuit(int suitId) {
    find<QKLabel>("panel_taozhuang.txt_name")->setText(data::textAt("SuitName", suitId) + data::text("Suit"));
    const int pieces = data::SuitsData().getSuitMixnum(suitId);
    for (int k = 1; k < pieces && k <= kSuitLines; ++k) {
        const auto desc = data::SuitsData().getSuitDescInfo(suitId, k + 1);
        if (!desc || desc->empty()) continue;
        const auto parts = data::splitAll(desc->front(), "，");
        auto* line = find("panel_taozhuang.txt_" + std::to_string(k));
        line->setVisible(true);
        dynamic_cast<QKLabel*>(line->findDescendant("txt_sx1"))->setText(parts[0]);
        auto* second = dynamic_cast<QKLabel*>(line->findDescendant("txt_sx2"));
        second->setVisible(parts.size() > 1);
        if (parts.size() > 1) second->setText(parts[1]);
    }
}

void IllustrationEquipDetailLayer::drawAttributes() {
    const auto* row = data::EquipmentTemplateData().objectByID(itemId_);
    model::GameAttributeData base;
    base.init(row ? row->base_attribute : "");
    int filled = 0;
    std::string mainName;
    double mainValue = 0;
    for (int k = 1; k <= kLines; ++k) find("txt_num" + std::to_string(k))->setVisible(false);
    for (const auto& [type, value] : base.getAttribute()) {
        if (filled == kLines) break;
        ++filled;
        auto* name = find<QKLabel>("txt_quality" + std::to_string(filled));
        auto* number = find<QKLabel>("txt_num" + std::to_string(filled));
        name->setText(data::AttributeTypeStr(type));
        number->setText("+ " + displayValue(type, value));
        name->setVisible(true);
        number->setVisible(true);
        mainName = data::AttributeTypeStr(type);
        mainValue = value;
    }
    const double growth = (row ? row->growth_factor : 0) / kGrowthUnit;
    find<QKLabel>("panel_grow.txt_grow")
        ->setText(data::stringUtils::format(data::text("IllEquDetaLayer_growup"), mainName).value_or(""));
    find<QKLabel>("panel_grow.txt_num")->setText(data::shortNumber(growth));
    const auto grown = static_cast<long long>(std::floor(mainValue * growth));
    find<QKLabel>("panel_base.txt_basepowerdes")
        ->setText(data::stringUtils::format(data::text("IllEquDetaLayer_base"), mainName).value_or(""));
    find<QKLabel>("panel_base.txt_num")->setText(std::to_string(grown));
    find<QKLabel>("txt_power")->setText(std::to_string(grown));
    // The grown number belongs to the main attribute, which is the last line filled.
    if (filled > 0) find<QKLabel>("txt_num" + std::to_string(filled))->setText(std::to_string(grown));
    const int quality = data::ItemData().objectByID(itemId_) ? data::ItemData().objectByID(itemId_)->quality : 0;
    for (int t = 2; t <= kLines; ++t) {
        find("img_dian" + std::to_string(t))->setVisible(t <= quality);
        find("txt_quality" + std::to_string(t))->setVisible(t <= quality);
    }
}

std::string getAttrName(long long usable) {
    std::vector<int> groups;
    for (long long n = usable; n > 0; n /= 100) groups.push_back(static_cast<int>(n % 100));
    std::string names;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (!names.empty()) names += "、";
        names += data::textAt("AttributeTypeStr", *it);
    }
    return names;
}

void openSkyBookDetail(int itemId) { showPopup(makeLayer<IllustrationSkyBookDetailLayer>(itemId)); }

IllustrationSkyBookDetailLayer::IllustrationSkyBookDetailLayer(int itemId)
    : BaseLayer(std::string(kLayout)), itemId_(itemId) {
    setClassName("IllustrationSkyBookDetailLayer");
}

void IllustrationSkyBookDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const data::ItemRow* item = data::ItemData().objectByID(itemId_);
    find<QKLabel>("txt_name")->setText(item ? item->name : "");
    find<QKLabel>("txt_des")->setText(item ? item->details : "");
    find<QKImage>("img_touxiang")->setTexture(item ? item->GetPath() : "");
    find<QKImage>("img_pinzhiditu")->setTexture(data::GetColorIconByQuality(item ? item->quality : 1));
    // A copy of its own, never the player's: level 1, no breakthrough.
    model::CardSkyBook book(itemId_);
    book.setLevel(1);
    book.setTupoLevel(0);
    find<QKLabel>("txt_basepowerdes")->setText(data::text("Tianshu_Main_Attr"));
    find<QKLabel>("panel_base.txt_num")->setText(getAttrName(item ? item->usable : 0));
    find<QKLabel>("txt_grow")->setText(data::text("Tianshu_Attr_Grow"));
    find<QKLabel>("txt_grow_num")->setText(data::shortNumber(book.breachConfig ? book.breachConfig->factor : 0));
    int line = 0;
    for (const auto& [type, value] : book.getTotalAttr()) {
        if (value == 0 || line >= kLines) continue;
        ++line;
        QKWidget* entry = find("txt_quality" + std::to_string(line));
        entry->setVisible(true);
        dynamic_cast<QKLabel*>(entry->findDescendant("txt_attr"))->setText(data::textAt("AttributeTypeStr", type));
        dynamic_cast<QKLabel*>(entry->findDescendant("txt_num1"))->setText("+ " + displayValue(type, value));
    }
    for (int k = line + 1; k <= kLines; ++k) find("txt_quality" + std::to_string(k))->setVisible(false);
    find("btn_huodetujin")->setVisible(item && !item->show_way.empty());
}

void IllustrationSkyBookDetailLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_huodetujin", [this] {
        if (const data::ItemRow* item = data::ItemData().objectByID(itemId_))
            the<IllustrationManager>().showOutputList(item->show_way);
    });
}

}  // namespace nf::codex
