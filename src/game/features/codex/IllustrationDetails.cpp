/*
 * Fills the codex detail popups from the static tables. Each open function builds a layer for an
 * item id and hands it to the shared AlertManager; the layer's initUI then looks up the rows by
 * that id and writes them into widgets found by name, while registerEvents wires the close and
 * drop-source buttons. Where a figure comes from the game's own calculation, as for a sky book, a
 * formation card or an equipment's power, a temporary model object is made and asked for it. The
 * layers keep the item id rather than table rows, and a missing row mostly ends in blank text, a
 * zero or a hidden widget.
 */
#include "game/features/codex/IllustrationDetails.h"

#include <algorithm>
#include <variant>

#include "game/common/AlertManager.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/BonusTables.h"
#include "game/data/EquipTables.h"
#include "game/data/GameLabels.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardStrategy.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameAttributeData.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"

namespace nf::codex {
namespace {

constexpr double kGrowthUnit = 100;  // growth_factor is in hundredths

void showPopup(const LayerPtr& layer) {
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGrayClose, LayerTween::None);
    the<AlertManager>().show();
}

/// The names of a popup's face: name, description, icon, quality frame and the drop-source button.
struct FaceNames {
    // The defaults fit the equipment, sky book, heart method and secret key layouts. The formation
    // layout overrides all but the name.
    std::string_view name = "txt_name", details = "txt_des", icon = "img_touxiang", frame = "img_pinzhiditu",
                     output = "btn_huodetujin";
};

// Without an item row the texts and the icon are cleared and the frame falls back to quality 1.
// The widgets are used as soon as they are found, so a layout must hold all five names.
void drawFace(BaseLayer& layer, int itemId, const FaceNames& names = {}) {
    const data::ItemRow* item = data::ItemData().objectByID(itemId);
    layer.find<QKLabel>(names.name)->setText(item ? item->name : "");
    layer.find<QKLabel>(names.details)->setText(item ? item->details : "");
    layer.find<QKImage>(names.icon)->setTexture(item ? item->GetPath() : "");
    layer.find<QKImage>(names.frame)->setTexture(data::GetColorIconByQuality(item ? item->quality : 1));
    // An item that lists no sources gets no button, so the click handler set by bindButtons cannot
    // open an empty list.
    layer.find(names.output)->setVisible(item && !item->show_way.empty());
}

/// Close, and the drop-source list of the item's `show_way`.
void bindButtons(BaseLayer& layer, int itemId, std::string_view output = FaceNames{}.output) {
    layer.onClick("btn_close", [] { the<AlertManager>().close(); });
    // Only the id is captured and the row is looked up again at the click, so the handler holds no
    // pointer to the layer or the table.
    layer.onClick(output, [itemId] {
        if (const data::ItemRow* item = data::ItemData().objectByID(itemId))
            the<IllustrationManager>().showOutputList(item->show_way);
    });
}

std::string plusValue(int type, double value) { return "+ " + displayValue(type, value); }

}  // namespace

// The conversion gives either finished text, which is passed on untouched, or a double, which is
// shortened here. The string case must be tested first, because std::get throws when the variant
// holds the other type.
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

void openXinFaDetail(int itemId) { showPopup(makeLayer<IllustrationXinFaDetailLayer>(itemId)); }
void openZhenfaDetail(int itemId) { showPopup(makeLayer<IllustrationZhenfaDetailLayer>(itemId)); }
void openMiYaoDetail(int itemId) { showPopup(makeLayer<IllustrationMiYaoDetailLayer>(itemId)); }

// The suit flag picks the layout before any widget exists and cannot change later. The
// panel_taozhuang widgets are looked up only when it is set.
IllustrationEquipDetailLayer::IllustrationEquipDetailLayer(int itemId, bool suit)
    : BaseLayer(std::string(suit ? kSuitLayout : kLayout)), itemId_(itemId), suit_(suit) {
    setClassName(suit ? "IllustrationTaoZhuangLayer" : "IllustrationEquipDetailLayer");
}

void IllustrationEquipDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    drawFace(*this, itemId_);
    if (suit_) {
        // All lines start hidden because drawSuit only turns lines on, and then reads their
        // visibility to decide which ones to stack.
        for (int k = 1; k <= kSuitLines; ++k) find("panel_taozhuang.txt_" + std::to_string(k))->setVisible(false);
        const auto* row = data::EquipmentTemplateData().objectByID(itemId_);
        drawSuit(row ? row->suit_id : 0);
    }
    drawAttributes();
}

void IllustrationEquipDetailLayer::registerEvents() { bindButtons(*this, itemId_); }

void IllustrationEquipDetailLayer::drawSuit(int suitId) {
    find<QKLabel>("panel_taozhuang.txt_name")->setText(data::textAt("SuitName", suitId) + data::text("Suit"));
    const int pieces = data::SuitsData().getSuitMixnum(suitId);
    // The second bound keeps a suit of more than five pieces from asking for a line the layout
    // lacks.
    for (int k = 1; k < pieces && k <= kSuitLines; ++k) {
        const auto desc = data::SuitsData().getSuitDescInfo(suitId, k + 1);
        if (!desc || desc->empty()) continue;
        // Only the first entry of the description is told, split at the full-width comma into at
        // most two labels; a third part is not shown.
        const auto parts = data::splitAll(desc->front(), "，");
        auto* line = find("panel_taozhuang.txt_" + std::to_string(k));
        line->setVisible(true);
        dynamic_cast<QKLabel*>(line->findDescendant("txt_sx1"))->setText(parts[0]);
        auto* second = dynamic_cast<QKLabel*>(line->findDescendant("txt_sx2"));
        second->setVisible(parts.size() > 1);
        if (parts.size() > 1) second->setText(parts[1]);
    }
    // A piece count without a bonus keeps its line hidden, and the lines told close up under the first, one step
    // apart, so that no blank row stands between 2件套 and 4件套.
    auto* first = find("panel_taozhuang.txt_1");
    const float step = first->getPositionY() - find("panel_taozhuang.txt_2")->getPositionY();
    float y = first->getPositionY();
    for (int k = 1; k <= kSuitLines; ++k) {
        auto* line = find("panel_taozhuang.txt_" + std::to_string(k));
        if (!line->isVisible()) continue;
        line->setPositionY(y);
        y -= step;
    }
}

// Writes the attributes in map order and treats the last one written as the main one, whose name
// and value also feed the growth and base panels. With no template row nothing is filled and the
// main figure is 0.
void IllustrationEquipDetailLayer::drawAttributes() {
    const auto* row = data::EquipmentTemplateData().objectByID(itemId_);
    // Every line as a fresh piece of the template has it: its base grown by the template's factor.
    const data::AttrMap grown = row ? row->getNewPieceAttribute().first : data::AttrMap{};
    int filled = 0;
    std::string mainName;
    double mainValue = 0;
    for (int k = 1; k <= kLines; ++k) find("txt_num" + std::to_string(k))->setVisible(false);
    for (const auto& [type, value] : grown) {
        // Attributes beyond the fourth are dropped, and the fourth then counts as the main one.
        if (filled == kLines) break;
        ++filled;
        auto* name = find<QKLabel>("txt_quality" + std::to_string(filled));
        auto* number = find<QKLabel>("txt_num" + std::to_string(filled));
        name->setText(data::AttributeTypeStr(type));
        number->setText(plusValue(type, value));
        name->setVisible(true);
        number->setVisible(true);
        // Overwritten on each pass, so after the loop both variables belong to the last line
        // filled.
        mainName = data::AttributeTypeStr(type);
        mainValue = value;
    }
    // The unit is a double, so the fraction survives: a factor of 250 gives 2.5.
    const double growth = (row ? row->growth_factor : 0) / kGrowthUnit;
    find<QKLabel>("panel_grow.txt_grow")
        ->setText(data::stringUtils::format(data::text("IllEquDetaLayer_growup"), mainName).value_or(""));
    find<QKLabel>("panel_grow.txt_num")->setText(data::shortNumber(growth));
    // The cast cuts the fraction off rather than rounding, so 12.9 reads 12. This figure skips
    // displayValue and therefore never takes the percentage form.
    const std::string mainFigure = std::to_string(static_cast<long long>(mainValue));
    find<QKLabel>("panel_base.txt_basepowerdes")
        ->setText(data::stringUtils::format(data::text("IllEquDetaLayer_base"), mainName).value_or(""));
    find<QKLabel>("panel_base.txt_num")->setText(mainFigure);
    // Power is the one the game gives every piece, of the piece the template makes, not its main figure.
    find<QKLabel>("txt_power")->setText(std::to_string(model::EquipmentManager::templatePiece(itemId_)->getpower()));
    // The main attribute, the last line filled, shows its figure bare.
    if (filled > 0) find<QKLabel>("txt_num" + std::to_string(filled))->setText(mainFigure);
    const int quality = data::ItemData().objectByID(itemId_) ? data::ItemData().objectByID(itemId_)->quality : 0;
    // The quality marks follow the item's quality; a line that holds an attribute keeps its name whatever the
    // quality, or a plain piece's second attribute would show as a bare figure.
    for (int t = 2; t <= kLines; ++t) {
        find("img_dian" + std::to_string(t))->setVisible(t <= quality);
        find("txt_quality" + std::to_string(t))->setVisible(t <= quality || t <= filled);
    }
}

// The groups come off the low end and are read back in reverse: 30214 yields 14, 2, 3 and is told
// as types 3, 2, 14. The top group may have a single digit. Zero or a negative number gives an
// empty string.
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
    drawFace(*this, itemId_);
    const data::ItemRow* item = data::ItemData().objectByID(itemId_);
    // A copy of its own, never the player's: level 1, no breakthrough.
    model::CardSkyBook book(itemId_);
    // The level and breakthrough are set before the growth factor and the attributes are read, so
    // that both are told for this state.
    book.setLevel(1);
    book.setTupoLevel(0);
    find<QKLabel>("txt_basepowerdes")->setText(data::text("Tianshu_Main_Attr"));
    // The item's usable number packs several attribute types here, so it goes through getAttrName;
    // 0 leaves the label blank.
    find<QKLabel>("panel_base.txt_num")->setText(getAttrName(item ? item->usable : 0));
    find<QKLabel>("txt_grow")->setText(data::text("Tianshu_Attr_Grow"));
    // A book may have no breakthrough configuration, in which case the growth reads 0.
    find<QKLabel>("txt_grow_num")->setText(data::shortNumber(book.breachConfig ? book.breachConfig->factor : 0));
    int line = 0;
    for (const auto& [type, value] : book.getTotalAttr()) {
        if (value == 0 || line >= kLines) continue;
        ++line;
        QKWidget* entry = find("txt_quality" + std::to_string(line));
        entry->setVisible(true);
        // The inner labels have the same names in each line, so they are searched for under their
        // own entry and not from the layer.
        dynamic_cast<QKLabel*>(entry->findDescendant("txt_attr"))->setText(data::textAt("AttributeTypeStr", type));
        dynamic_cast<QKLabel*>(entry->findDescendant("txt_num1"))->setText(plusValue(type, value));
    }
    for (int k = line + 1; k <= kLines; ++k) find("txt_quality" + std::to_string(k))->setVisible(false);
}

void IllustrationSkyBookDetailLayer::registerEvents() { bindButtons(*this, itemId_); }

IllustrationXinFaDetailLayer::IllustrationXinFaDetailLayer(int itemId)
    : BaseLayer(std::string(kLayout)), itemId_(itemId) {
    setClassName("IllustrationXinFaDetailLayer");
}

void IllustrationXinFaDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    refreshUI();
}

void IllustrationXinFaDetailLayer::registerEvents() { bindButtons(*this, itemId_); }

// Each step sets an absolute value, the mirrored scale included, so calling this again redraws the
// same popup instead of flipping the face back.
void IllustrationXinFaDetailLayer::refreshUI() {
    const data::KongfuComRow* method = data::KongfuComData().objectByKongfuId(itemId_);
    const data::ItemRow* item = data::ItemData().objectByID(itemId_);
    drawFace(*this, itemId_);
    find("img_touxiang")->setScaleX(-1);  // the method's face looks the other way
    const std::string secret = method ? method->desc2 : "";
    // Here usable is a single attribute type, not packed groups as for a sky book. When it is 0 or
    // the item is missing, the secret words stand in for the attribute name.
    find<QKLabel>("txt_zsx.txt_num")
        ->setText(item && item->usable != 0 ? data::textAt("AttributeTypeStr", item->usable) : secret);
    find<QKLabel>("txt_ts.txt_num")->setText(method ? method->desc1 : "");
    find<QKLabel>("txt_attr_miyao")->setText(secret);
}

// Scans the whole star table, so the order of the rows does not matter. If a card has 1 position
// at star 0, 2 at stars 2 and 3, and 3 at star 5, then most is 3 and lowestStar maps 1 to 0, 2 to
// 2 and 3 to 5.
ActivityLevel getActivityLevel(int itemId) {
    ActivityLevel level;
    for (const data::BattleArrayStarRow& row : data::BattleArrayStarData()) {
        if (row.item != itemId) continue;
        int positions = 0;
        // Only the number of non-empty position texts counts, not which of the five they are.
        // Pointers spare copying the strings.
        for (const std::string* p :
             {&row.position_1, &row.position_2, &row.position_3, &row.position_4, &row.position_5})
            positions += p->empty() ? 0 : 1;
        level.most = std::max(level.most, positions);
        // The first row with this count inserts its star; later rows with the same count can only
        // lower it.
        const auto [it, fresh] = level.lowestStar.try_emplace(positions, row.star);
        if (!fresh) it->second = std::min(it->second, row.star);
    }
    return level;
}

IllustrationZhenfaDetailLayer::IllustrationZhenfaDetailLayer(int itemId)
    : BaseLayer(std::string(kLayout)), itemId_(itemId) {
    setClassName("IllustrationZhenfaDetailLayer");
}

void IllustrationZhenfaDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    draw();
}

// The source button has another name in this layout, and it must be the same one that draw passes
// to drawFace.
void IllustrationZhenfaDetailLayer::registerEvents() { bindButtons(*this, itemId_, "btn_huoqu"); }

// The activity computed first steers the rest: it gives the star of the temporary card, the choice
// of grid marks and the number of position blocks shown.
void IllustrationZhenfaDetailLayer::draw() {
    drawFace(*this, itemId_,
             {.details = "txt_info", .icon = "img_icon", .frame = "img_quality", .output = "btn_huoqu"});
    const ActivityLevel activity = getActivityLevel(itemId_);
    const auto most = activity.lowestStar.find(activity.most);
    // The lookup fails only for a card without star rows, as most is otherwise always a key of the
    // map. Star 0 is used then.
    const int star = most == activity.lowestStar.end() ? 0 : most->second;
    // A copy of its own, never the player's: level 0 at the star where the card has its most positions.
    model::CardStrategy card(itemId_);
    card.setLevel(0, 0);
    card.setStarLevel(star);
    card.setFreeNum(0);
    card.setGmId(0);

    int line = 0;
    for (const auto& [type, value] : card.getTotalAttr()) {
        // Attributes past the fifth are left out, and the loop below hides the lines that stay
        // unused.
        if (line == kTeamLines) break;
        ++line;
        const std::string k = std::to_string(line);
        find("panel_move.txt_attr" + k)->setVisible(true);
        find("panel_move.txt_attr" + k + "_num")->setVisible(true);
        find<QKLabel>("panel_move.txt_attr" + k)
            ->setText(data::text("ZhenfaZhihuanLayer_quandui") + data::textAt("AttributeTypeStr", type));
        find<QKLabel>("panel_move.txt_attr" + k + "_num")->setText(plusValue(type, value));
    }
    for (int k = line + 1; k <= kTeamLines; ++k) {
        find("panel_move.txt_attr" + std::to_string(k))->setVisible(false);
        find("panel_move.txt_attr" + std::to_string(k) + "_num")->setVisible(false);
    }

    const data::BattleArrayRow* row = data::BattleArrayData().objectByID(itemId_);
    find<QKLabel>("txt_zsx")->setText(row ? row->describ : "");
    // This text comes from the star 0 row, whatever star the temporary card stands at.
    const data::BattleArrayStarRow* first = data::BattleArrayStarData().getItemInfo(itemId_, 0);
    find<QKLabel>("txt_zhenwei.txt_num")->setText(first ? first->desc2 : "");

    const auto cell = [this](int c) { return find<QKImage>("img_di.img_zy" + std::to_string(c)); };
    const auto mark = [](int m) { return "ui_new/zhenfa/img_" + std::to_string(m) + ".png"; };
    // All nine cells are cleared, though only the first three can be turned on again below.
    for (int c = 1; c <= kCells; ++c) cell(c)->setVisible(false);
    // The list is indexed by cell, and 0 means the cell stays hidden. Three positions put marks 3,
    // 2, 1 on cells 1, 2, 3; any other count leaves cell 1 empty and puts marks 2 and 1 on cells 2
    // and 3.
    const std::vector<int> marks = activity.most == 3 ? std::vector<int>{3, 2, 1} : std::vector<int>{0, 2, 1};
    for (int c = 1; c <= 3; ++c) {
        if (marks[c - 1] == 0) continue;
        cell(c)->setVisible(true);
        cell(c)->setTexture(mark(marks[c - 1]));
    }

    for (int i = 1; i <= kBlocks; ++i) {
        const std::string block = "panel_zhenwei.panel_zhenwei" + std::to_string(i);
        find(block)->setVisible(i <= activity.most);
        // The contents of a hidden block are left alone, as hiding the block hides its children
        // too.
        if (i > activity.most) continue;
        auto* tip = find<QKLabel>(block + ".txt_jihuotips");
        tip->setVisible(false);
        // Names the container of line j. The labels inside it repeat the name, as in
        // txt_attr1.txt_attr1 and txt_attr1.txt_attr1_num.
        const auto line = [&](int j) { return block + ".txt_attr" + std::to_string(j); };
        int filled = 0;
        // A position without attributes gives null; filled then stays 0 and both lines of the
        // block are hidden.
        if (const model::GameAttributeData* attrs = card.getStarAttributeByStarPos(i)) {
            for (const auto& [type, value] : attrs->getAttribute()) {
                if (filled == kBlockLines) break;
                ++filled;
                const std::string j = std::to_string(filled);
                find(line(filled))->setVisible(true);
                find<QKLabel>(line(filled) + ".txt_attr" + j)->setText(data::textAt("AttributeTypeStr", type));
                find<QKLabel>(line(filled) + ".txt_attr" + j + "_num")->setText(plusValue(type, value));
            }
        }
        const float lastY = find(line(std::max(filled, 1)))->getPositionY();
        for (int j = filled + 1; j <= kBlockLines; ++j) find(line(j))->setVisible(false);
        const auto lowest = activity.lowestStar.find(i);
        // A position count reached at star 0 needs no tip. A count the card never has exactly,
        // such as 2 when its stars go from 1 position straight to 3, has no entry and gets no tip
        // either.
        if (lowest != activity.lowestStar.end() && lowest->second != 0) {
            tip->setVisible(true);
            tip->setText(data::stringUtils::format(data::text("StrategyCard_activity_level"),
                                                   data::numberToChinese(lowest->second))
                             .value_or(""));
            // With the last line at 60 and a gap of 26, the tip lands at 34.
            tip->setPositionY(lastY - kTipGap);
        }
    }
}

IllustrationMiYaoDetailLayer::IllustrationMiYaoDetailLayer(int itemId)
    : BaseLayer(std::string(kLayout)), itemId_(itemId) {
    setClassName("IllustrationMiYaoDetailLayer");
}

void IllustrationMiYaoDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    drawFace(*this, itemId_);
    find("txt_name")->setScale(kTitleScale);
    find("Panel_quality2")->setVisible(false);
    QKWidget* box = find("txt_attr_miyao");
    if (auto* label = dynamic_cast<QKLabel*>(box)) label->setText("");
    // The label stays only as a frame: its own text and children are cleared so that nothing shows
    // behind the rich text, which takes over its size.
    box->removeAllChildren();
    auto rich = QKRichText::create(box->getSize());
    rich->setName("txt_rich");
    rich->setAnchorPoint({0, 1});
    rich->setPosition({0, box->getSize().height});  // its top-left corner on the box's
    box->addChild(rich);
    // The text is reached in steps, from the key's level 0 row to its skill and then to the
    // skill's level 0 record. A break at any step leaves description_ empty and the box blank.
    const data::BibleKeyQualityRow* key = data::BibleKeyQualityData().GetKeyInfoById(itemId_, 0);
    const data::SkillRow* skill = key ? data::SkillBaseData().objectByID(key->spell_id) : nullptr;
    if (const data::SkillLevelRecord* level = skill ? skill->GetLevelItem(0) : nullptr)
        description_ = skill->getTichTextDes(*level, skill->skill_add);
    rich->setText(description_);
}

void IllustrationMiYaoDetailLayer::registerEvents() { bindButtons(*this, itemId_); }

}  // namespace nf::codex
