// Where a hero or an item comes from: the list of its drop sources, and the jump from a source to the feature that
// produces it, each behind its own gate.
#include "game/features/codex/IllustrationOutPutLayer.h"

#include <algorithm>
#include <cstdlib>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/EncounterTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameLabels.h"
#include "game/data/StageTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/mall/MallManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::codex {
namespace {

ScreenRegistration<IllustrationOutPutLayer> illustrationOutPutLayerRegistration{
    std::string(IllustrationManager::kOutPutLayer)};

constexpr float kRowHeight = 50, kRowWidth = 420;
constexpr int kCellTag = 100;
constexpr int kNormalStage = 1, kMasterStage = 2;
constexpr int kTravelShopLevel = 56;  // the travel shop's open level when the table has no row for it

using kit::part;

/// A decimal number, or absent for an empty text or one that is no number.
std::optional<int> numberOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    const long value = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<int>(value);
}

int playerLevel() {
    auto* player = Game::current().find<model::MainPlayer>();
    // Without a player the level counts as 0, which keeps shut each function whose open level is
    // above 0.
    return player ? player->getLevel() : 0;
}

/// The open level of a function; a function without a row has none.
int openLevel(int function, int fallback = 0) {
    // The fallback stands in only when the table has no row. With the default of 0, a function
    // without a row is open to everyone.
    return data::FunctionOpenConfigure().getOpenLevel(function).value_or(fallback);
}

// The open level itself is enough: a function that opens at 30 is open to a player of level 30 and
// closed at 29.
bool isOpen(int function, int fallback = 0) { return openLevel(function, fallback) <= playerLevel(); }

void toastWithLevel(std::string_view key, int level) {
    // A text that can't be formatted becomes an empty toast text instead of reading an absent
    // value.
    toastMessage(data::stringUtils::format(data::text(key), level).value_or(""));
}

void toastTip(int kind) { toastMessage(data::label("IllustrationManager_tips", kind)); }

}  // namespace

// The part before the first "_" is the kind and the next one the id: "1_205" gives kind 1 with id
// 205, and "7" gives kind 7 without an id. A kind that is no number becomes 0, for which
// gotoProductSystem has no jump. Parts after the second are ignored.
OutputSource outputSourceOf(std::string_view entry) {
    const auto parts = data::splitAll(entry, "_");
    OutputSource source;
    source.kind = numberOf(parts[0]).value_or(0);
    if (parts.size() > 1) source.id = numberOf(parts[1]);
    return source;
}

// Kinds 1, 22 and 23 look their id up in the feature's own data; the others are named by kind
// alone. A failed lookup still returns a row, with its name left empty, so the list keeps one row
// for each entry.
OutputRowText outputRowText(const OutputSource& source) {
    OutputRowText out;
    switch (source.kind) {
        case 1: {
            const auto& missions = the<campaign::MissionManager>();
            // The chapter is reached through the stage, so without an id or with an unknown stage
            // both are null and the name stays empty. A stage whose chapter is missing shows its
            // own name alone.
            const data::StageRow* stage = source.id ? missions.getMissionById(*source.id) : nullptr;
            const data::StageMapRow* chapter = stage ? missions.getMapById(stage->mapid) : nullptr;
            if (stage) out.desc = (chapter ? chapter->name + " " : std::string()) + stage->stagename;
            // Difficulties other than these two leave the second word empty, though its label is
            // still shown.
            out.open = stage && stage->difficulty == kNormalStage   ? data::text("IllOutputLayer_base")
                       : stage && stage->difficulty == kMasterStage ? data::text("IllOutputLayer_big")
                                                                    : std::string();
            out.showOpen = true;
            return out;
        }
        case 22: {
            const auto* missions = Game::current().find<travel::AdventureMissionManager>();
            // The mission is non-null only if the manager was found, which is why the manager can
            // be used below without another check.
            const travel::AdventureMission* mission =
                missions && source.id ? missions->getMissionById(*source.id) : nullptr;
            if (mission) {
                const data::AdventureMapInfoRow* map = missions->getMapById(mission->map_id);
                out.desc = (map ? map->name + " " : std::string()) + mission->name;
            }
            out.open = data::text("IllOutputLayer_tianshu");
            out.showOpen = true;
            return out;
        }
        case 23: {
            const auto* trial = Game::current().find<trials::ChuangzhenManager>();
            // The text is the same for all zones; the id only decides whether it appears, and
            // showOpen stays false.
            if (trial && source.id && trial->getZoneInfo(*source.id)) out.desc = data::text("StrategyCard_path");
            return out;
        }
        default:
            out.desc = data::EnumItemOutPutType(source.kind);
            return out;
    }
}

// The text is copied into the layer, so the caller's view need not outlive this call.
void IllustrationManager::showOutputList(std::string_view output) {
    auto layer = makeLayer<IllustrationOutPutLayer>(std::string(output));
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

// Carries out the jump for one row. Each kind checks its own condition first; when that fails the
// player gets a toast and stays where he is. The kinds must match those named in outputRowText,
// since a row passes its parsed source here unchanged.
void IllustrationManager::gotoProductSystem(int kind, std::optional<int> id) {
    // Tells the player the level that is needed. The toast reads the same open level as the check,
    // so the two can't disagree.
    const auto gate = [](int function, std::string_view lockedKey) {
        if (isOpen(function)) return true;
        toastWithLevel(lockedKey, openLevel(function));
        return false;
    };
    // Same check as gate, but the message is the tip text of the drop-source kind and names no
    // level from the table.
    const auto tipGate = [](int function, int kind) {
        if (isOpen(function)) return true;
        toastTip(kind);
        return false;
    };
    const auto mall = [](auto open) { openFeature<mall::MallManager>("mall", open); };
    const auto hub = [](int entry) { the<hubs::ActivityManager>().showLayer(entry); };
    switch (kind) {
        case 1: {
            auto* missions = Game::current().find<campaign::MissionManager>();
            // The order guards each step: the id is read only once it is known to exist, and
            // openness is asked only of a known mission. All four failures share one tip.
            if (!missions || !id || !missions->getMissionById(*id) || !missions->getMissionIsOpen(*id))
                return toastTip(1);
            return missions->showHomeToMissionLayer(*id);
        }
        case 2:
            if (tipGate(301, 2)) hub(hubs::ActivityManager::TAP_Arena);
            return;
        case 3:
            if (tipGate(401, 3)) hub(hubs::ActivityManager::TAP_Climb);
            return;
        case 4:
            if (tipGate(601, 4)) hub(hubs::ActivityManager::TAP_Carbon);
            return;
        case 5:
        case 6:
        case 15:
            // These three kinds share one destination; neither the kind nor the id is passed on.
            return the<encounters::QiyuManager>().OpenHomeLayer();
        case 7:
            return mall([](auto& m) { m.openMallLayer(1); });
        case 13:
            return mall([](auto& m) { m.openMallLayer(2); });
        case 8:
            return mall([](auto& m) { m.openRecruitLayer(); });
        case 12:
            return the<top_up::PayManager>().showVipLayer();
        case 14:
            return the<events::OperationActivitiesManager>().openHomeLayer();
        case 16:
            return openFeature<tasks::TaskManager>("tasks", [](auto& t) { t.ShowTaskLayer(1); });
        case 17:
            if (tipGate(1001, 17)) openFeature<tasks::TaskManager>("tasks", [](auto& t) { t.ShowTaskLayer(0); });
            return;
        case 18:
            if (tipGate(501, 18)) hub(hubs::ActivityManager::TAP_EverQuest);
            return;
        case 20:
            if (isOpen(2202)) return the<recruit::QiYuanManager>().OpenQiYuanLayer();
            toastMessage(data::text("IllustrationManager_not_open"));
            return;
        case 21:
            // The fallback goes into both the check and the toast. Without a table row, a level 40
            // player fails against 56 and is told 56; leaving it out of the toast would announce
            // level 0.
            if (!isOpen(2203, kTravelShopLevel))
                return toastWithLevel("IllustrationManager_not_open1", openLevel(2203, kTravelShopLevel));
            return mall([](auto& m) { m.openMallLayerByType(data::EnumMallType::AdventureMall, 1); });
        case 22: {
            // A mission unknown or without an id counts as not passed.
            auto* missions = Game::current().find<travel::AdventureMissionManager>();
            const travel::AdventureMission* mission = missions && id ? missions->getMissionById(*id) : nullptr;
            // A mission that is known but still at STARLEVEL0 is turned away with the same text as
            // an unknown one.
            if (!mission || mission->starLevel == campaign::MissionManager::STARLEVEL0) {
                toastMessage(data::text("Tianshu_hecheng_text4"));
                return;
            }
            // Reading the id is valid here because a mission was found with it. The screen may
            // come back null, in which case there is nothing to show the mission on.
            if (auto* screen = the<travel::AdventureManager>().openMissLayer()) screen->showMissionById(*id);
            return;
        }
        case 23:
            if (gate(2214, "common_level_unlock"))
                openFeature<trials::ChuangzhenManager>("trials", [](auto& t) { t.openMainLayer(true); });
            return;
        case 24:
            if (gate(2222, "common_function_openlevel")) the<pets::EudemonManager>().openEudemonListLayer();
            return;
        case 25:
            if (gate(2225, "common_function_openlevel")) hub(hubs::ActivityManager::TAP_ShiXinTai);
            return;
        case 26:
            return mall([](auto& m) { m.openMallLayerByType(data::EnumMallType::JingXinMall, 1); });
        default:
            return;  // 9, 10, 11, 19 and unknown kinds lead nowhere
    }
}

IllustrationOutPutLayer::IllustrationOutPutLayer(std::string output)
    : BaseLayer(std::string(kLayout)), output_(std::move(output)) {
    setClassName("IllustrationOutPutLayer");
}

// Splits the text once and builds the table over the result. The rows are parsed again from
// entries_ whenever they are drawn, so entries_ must be filled before the table loads.
void IllustrationOutPutLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // An empty text is handled apart so that it means no rows, whatever the split would make of
    // it.
    entries_ = output_.empty() ? std::vector<std::string>{} : data::splitAll(output_, "|");
    find("txt_empty")->setVisible(entries_.empty());
    // With no sources only the empty notice is shown and no table is created.
    if (entries_.empty()) return;
    auto* area = find("panel_list");
    auto table = QKTableView::create();
    table->setName("list_output");
    table->setDirection(QKTableView::QKSCROLLVERTICAL);
    table->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table->setTableViewSize(area->getSize());
    table->setAnchorPoint({0, 0});
    table->setPosition(0, 0);
    table->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                         [this](QKTableView&) { return static_cast<int>(entries_.size()); });
    // All rows have one size, given as height first, then width.
    table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{kRowHeight, kRowWidth}; });
    table->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& view, int index) {
        // A cell that scrolled out of view may be handed back with its old content; drawRow
        // therefore sets everything that differs between rows.
        auto cell = view.dequeueCell();
        if (!cell) cell = QKTableViewCell::create();
        drawRow(*cell, index);
        return cell;
    });
    // Loading comes after the listeners are set, since the table learns its row count, sizes and
    // cells from them.
    table->reloadData();
    area->addChild(table);
}

void IllustrationOutPutLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

// Works for new and reused cells alike: the row's widget is found by its tag, or made once and
// kept in the cell, and then filled for this index.
void IllustrationOutPutLayer::drawRow(QKTableViewCell& cell, int index) {
    auto* node = dynamic_cast<QKWidget*>(cell.getChildByTag(kCellTag));
    if (!node) {
        auto made = createUIByLayoutNew("codex/HandbookOutPutCell");
        made->setAnchorPoint({0, 0});
        made->setPosition(0, 0);
        made->setTag(kCellTag);
        cell.addChild(made);
        // The raw pointer stays usable after made goes out of scope because the cell holds its
        // child.
        node = made.get();
    }
    // Names count from 1 while the index counts from 0, so the first row is output_item1.
    node->setName("output_item" + std::to_string(index + 1));
    const OutputSource source = outputSourceOf(entries_[static_cast<std::size_t>(index)]);
    const OutputRowText text = outputRowText(source);
    auto* desc = part<QKLabel>(*node, "txt_leveldesc");
    desc->setText(text.desc);
    auto* open = part<QKLabel>(*node, "txt_levelopen");
    open->setVisible(text.showOpen);
    open->setText(text.open);
    // The underline runs under the whole source name, so it reads as a link.
    auto* line = part(*node, "img_line");
    line->setVisible(true);
    line->setScaleX(desc->getAutoSize().width / std::max(1.f, line->getSize().width));
    line->setScaleY(2);
    // Bound at each draw because a reused cell may now stand for another source. The source is
    // captured by value, as the local one ends with this call.
    onClick(*part(*node, "panel_card"),
            [source] { the<IllustrationManager>().gotoProductSystem(source.kind, source.id); });
}

}  // namespace nf::codex
