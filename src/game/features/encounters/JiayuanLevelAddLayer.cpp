/*
 * Shows what the current homestead level and the next one give, above a scrolling list of
 * milestone levels. initUI loads the milestone table and builds the list, and onShow reads the
 * level from QiyuManager, writes both attribute texts and sets the row count. Rows are drawn
 * through fill(), which compares level_ with the row's own level, so level_ has to be set before
 * the list is filled. updateHint() runs after opening and on scrolling to show or hide the hint
 * image.
 */
#include "game/features/encounters/JiayuanLevelAddLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/EncounterTables.h"
#include "game/data/GameLabels.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiayuanLevelAddLayer> jiayuanLevelAddLayerRegistration{"logic.qiyu.JiayuanLevelAddLayer"};

constexpr std::string_view kCellLayout = "encounters/QiheCell";

}  // namespace

JiayuanLevelAddLayer::JiayuanLevelAddLayer() : BaseLayer("encounters/FamilyLevelAdd") {
    setClassName("JiayuanLevelAddLayer");
}

// An attribute such as "3_120|4_50" is cut at "|" and then at "_", giving the name of type 3
// followed by "+ 120". A level without a row, an empty first entry or one without "_" gives an
// empty text.
std::string JiayuanLevelAddLayer::firstAttributeText(int level) {
    if (level == 0) return data::text("common_no");
    const auto* row = data::FamilyData().getItemByLevel(level);
    const auto pieces = row ? data::splitAll(row->attribute, "|") : std::vector<std::string>{};
    if (pieces.empty() || pieces.front().empty()) return {};
    const auto parts = data::splitAll(pieces.front(), "_");
    if (parts.size() < 2) return {};
    return data::AttributeTypeStr(std::atoi(parts[0].c_str())) + "+ " + parts[1];
}

std::string JiayuanLevelAddLayer::milestoneText(const std::string& breach) {
    std::string out;
    for (const auto& [type, value] : data::SumAttrByString(breach)) {
        // An empty out marks the first entry, which takes the worded format; later ones are
        // appended as " name+value". If the format yields nothing, out stays empty and the next
        // entry takes the worded form instead.
        if (out.empty())
            out = data::stringUtils::format(data::text("Jiayuan_achieve2"), data::AttributeTypeStr(type),
                                            valueText(type, value))
                      .value_or("");
        else
            out += " " + data::AttributeTypeStr(type) + "+" + valueText(type, value);
    }
    return out;
}

// With milestones at 5, 10 and 15, level 12 gives 2 and level 3 gives 1, because the count is
// raised to 1. The caller subtracts 1 to get a row index, which matches the last milestone reached
// as long as the list is in ascending order.
int JiayuanLevelAddLayer::reachedOf(const std::vector<std::pair<int, std::string>>& milestones, int level) {
    const auto reached = std::ranges::count_if(milestones, [&](const auto& m) { return m.first <= level; });
    return std::max(int(reached), 1);
}

void JiayuanLevelAddLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    stateTab_ = data::FamilyData().getAttrStateTab();
    find("bg_t1")->setVisible(false);
    find("bg_t2")->setVisible(false);
    auto* area = find("panel_huadong");
    const auto* layouts = Game::current().find<ScreenLayouts>();
    list_ = kit::RowList(
        *area, [layouts] { return layouts && layouts->load ? layouts->load(kCellLayout) : WidgetPtr{}; },
        {kCellWidth, kRowPitch}, [this](QKWidget& cell, int index) { fill(cell, index); });
}

void JiayuanLevelAddLayer::registerEvents() {
    ui()->setTouchEnabled(true);
    ADD_ALERT_CLOSE_LISTENER(*this, *ui());
    if (auto* view = list_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this] { updateHint(); });
}

void JiayuanLevelAddLayer::onShow() {
    BaseLayer::onShow();
    level_ = the<QiyuManager>().getJiayuanLevel();
    // Capped at the table's length: with 40 rows, level 40 compares with itself and both labels
    // read the same.
    const int next = std::min(level_ + 1, int(data::FamilyData().length()));
    find<QKLabel>("img_qdi.txt_shuxing1")->setText(firstAttributeText(level_));
    find<QKLabel>("img_qdi.txt_shuxing2")->setText(firstAttributeText(next));
    list_.setCount(int(stateTab_.size()));
    // The last milestone reached at the top, or the list's end when fewer rows are left than it shows.
    list_.scrollToIndex(reachedOf(stateTab_, level_) - 1);
    updateHint();
}

void JiayuanLevelAddLayer::fill(QKWidget& cell, int index) {
    const auto& [level, breach] = stateTab_.at(std::size_t(index));
    const bool reached = level_ >= level;
    // Both looks are filled and then one is shown, so a cell drawn again after a level change
    // switches correctly in either direction.
    for (const char* look : {"bg_t1", "bg_t2"}) {
        auto* part = dynamic_cast<QKWidget*>(cell.getChildByName(look));
        if (!part) continue;
        const auto label = [&](const char* name) { return dynamic_cast<QKLabel*>(part->getChildByName(name)); };
        if (auto* title = label("txt_title"))
            title->setText(data::stringUtils::format(data::text("Jiayuan_achieve1"), level).value_or(""));
        if (auto* what = label("txt_shuoming")) what->setText(milestoneText(breach));
        if (auto* progress = label("txt_jindu"))
            progress->setText(std::to_string(level_) + "/" + std::to_string(level));
        part->setVisible(std::string_view(look) == "bg_t2" ? reached : !reached);
    }
}

void JiayuanLevelAddLayer::updateHint() {
    auto* view = list_.view();
    if (!view) return;
    const float y = view->getContentOffset().y;
    // The height the panel has beyond five full rows. A panel 400 high gives 400 - 425 = -25, so
    // the hint shows at an offset of -30 but not at -10; a taller panel gives a positive limit,
    // and then y < 0 decides.
    const float limit = find("panel_huadong")->getSize().height - kRowPitch * kRowsShown;
    find("img_di")->setVisible(y < 0 && y <= limit);
}

}  // namespace nf::encounters
