/*
 * Fills two popups from lists that MiningManager holds: the robberies, and the single fights of
 * one of them. The popups keep no records themselves: they give the RowList a count, and its
 * callback leads to fillRow, which reads the manager's list again at the row's index. The first
 * popup sends its request in initUI and sets its count when the result event arrives; the second
 * counts a list that must be there before it opens. The free functions turn a report into name,
 * age, outcome and sentence, and drawNode draws one player for the rows of both.
 */
#include "game/features/mines/MiningFightReportLayer.h"

#include <cmath>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mines/MiningItem.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningProtectRecordLayer.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

// Static objects, so both paths are tied to their layer types during static initialisation; the
// constructors below set the same paths as layer names.
ScreenRegistration<MiningFightReportLayer> miningFightReportLayerRegistration{std::string(kFightReportPath)};
ScreenRegistration<MiningFightReportMoreLayer> moreRegistration{std::string(kFightReportMorePath)};

// Goods ids from the second field of a resource entry. They are compared only once the first field
// has proved to be GOODS.
constexpr int kRefinedStone = 30021, kGemFirst = 40039, kGemSecond = 40040;
// Each value counts the next smaller unit (60 seconds, 60 minutes, 24 hours, 7 days), so agoText
// divides step by step and compares each result with the next limit.
constexpr double kMinute = 60, kHour = 60, kDay = 24, kWeek = 7;

template <class... A>
std::string say(std::string_view key, const A&... args) {
    // A format without a result becomes an empty string; reportText relies on that to leave out a
    // phrase together with its comma.
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

/// A player node of a row: head, name and, in the fights' rows, the replay; an absent player hides it.
void drawNode(BaseLayer& screen, QKWidget* node, const s2c::MineReportPlayer* player, bool fights,
              std::int64_t fightReportId) {
    if (!node) return;
    auto* head = kit::namedChild(*node, "img_head");
    auto* replay = kit::namedChild(*node, "btn_huifang");
    auto* mark = kit::namedChild(*node, "img_hu");
    const bool shown = player != nullptr;
    // Visibility is set both ways on every call, so a node hidden for an absent player comes back
    // when it is next drawn for a present one.
    for (auto* part : {head, replay, mark, kit::namedChild(*node, "txt_name")})
        if (part) part->setVisible(shown);
    if (!shown) return;
    kit::setLabelText(kit::namedChild(*node, "txt_name"), reportName(*player));
    if (head) {
        // A player without a head of his own shows his profession's hero.
        const int icon = player->icon.value_or(0) > 0 ? *player->icon : player->profession.value_or(0);
        // The face of an earlier drawing goes first, or every redraw would stack another one on
        // the head.
        head->removeAllChildren();
        auto face = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(icon), .frameId = player->headPicFrame});
        // Fits the face by width alone: a slot 90 wide and a face 120 wide give a scale of 0.75.
        face->setScale(head->getSize().width / face->getSize().width);
        head->addChild(face);
        const auto id = player->playerId.value_or(0);
        // Only in the fights' rows is the player's own head treated differently; in the robberies'
        // rows it gets the same listener as the others.
        const bool self = id == the<model::MainPlayer>().getPlayerId();
        if (fights && self)
            kit::addInfoListen(*head, false);
        else
            kit::addInfoListen(*head, true, 5, id, player->serverId.value_or(0));
    }
    // The mark and the replay button exclude each other: the mark belongs to the robberies' rows,
    // the button to the fights'.
    if (mark) mark->setVisible(!fights);
    if (replay) {
        replay->setVisible(fights);
        // The handler runs long after this call, so it holds a copy of the report id and nothing
        // of the player record.
        if (fights)
            screen.onClick(*replay, [fightReportId] { the<MiningManager>().requestBattleVideo(fightReportId); });
    }
}

}  // namespace

std::string reportName(const s2c::MineReportPlayer& player) {
    // Server 12005 and the name Ann give "S5Ann"; an absent server counts as 0 and an absent name
    // as empty.
    return "S" + std::to_string(player.serverId.value_or(0) % 1000) + player.name.value_or("");
}

// Takes the largest unit that fits and rounds down: 90000 seconds are 1500 minutes, then 25 hours,
// then 1.04 days, so the text says 1 day.
std::string agoText(double e) {
    const double m = e / kMinute;
    // 20 seconds round down to 0 minutes and are raised to 1; so is a negative age, when the
    // report's time lies ahead of the clock.
    if (m < kHour) return say("common_min_befor", std::max(1LL, (long long)std::floor(m)));
    const double h = m / kHour;
    if (h < kDay) return say("common_hour_befor", (long long)std::floor(h));
    const double d = h / kDay;
    if (d < kWeek) return say("common_day_befor", (long long)std::floor(d));
    // 13 days are 1.86 weeks and give 1; 14 days give 2, and so does everything older.
    return say("common_week_befor", d / kWeek < 2 ? 1 : 2);
}

// The robber is the first player of the report. If the list is empty or someone else comes first,
// the viewer counts as the robbed side.
int reportOutcome(const s2c::MineBattleReport& report, std::int64_t self) {
    const auto& players = report.infos.value_or(std::vector<s2c::MineReportPlayer>{});
    const bool robber = !players.empty() && players.front().playerId.value_or(0) == self;
    const bool success = report.sucess.value_or(false);
    // Success is the robber's, so the same flag reads the other way round for the owner: true
    // gives 1 to the robber but 4 to the owner.
    if (robber) return success ? 1 : 2;
    return success ? 4 : 3;
}

std::string reportText(const s2c::MineBattleReport& report, int outcome) {
    const auto players = report.infos.value_or(std::vector<s2c::MineReportPlayer>{});
    const auto name = [&players](std::size_t i) { return i < players.size() ? reportName(players[i]) : std::string(); };
    // A third player is the guard. Without one the sentence still gets its fourth argument, as an
    // empty string.
    const std::string guardPart =
        players.size() >= 3 ? say("Mining_UI3", name(2), report.challengeGuardCount.value_or(0)) : std::string();
    std::string text = say(report.sucess.value_or(false) ? "Mining_UI3_win" : "Mining_UI3_lost", name(0), name(1),
                           report.challengePlayerCount.value_or(0), guardPart);
    // A robbery fought off ends here, so any resource in the report is not mentioned to the owner.
    if (outcome == 3) return text;
    for (const auto& e : resourceEntries(report.robResource.value_or(""))) {
        const int kind = std::atoi(e[0].c_str()), goods = std::atoi(e[1].c_str());
        const long long amount = std::atoll(e[2].c_str());
        // Stays empty for a kind or goods id not handled below, and that entry then adds nothing
        // to the sentence.
        std::string phrase;
        if (kind == int(data::EnumDropType::COIN))
            phrase = say("Mining_Rob_Success", amount);
        else if (kind == int(data::EnumDropType::SYCEE))
            phrase = say("Mining_Rob_Acer", amount);
        else if (kind == int(data::EnumDropType::GOODS) && goods == kRefinedStone)
            phrase = say("Mining_Rob_Refined_stone", amount);
        else if (kind == int(data::EnumDropType::GOODS) && (goods == kGemFirst || goods == kGemSecond)) {
            // The first level name for the first gem, the second for the other, as their icons differ.
            const auto levels = data::textList("MiningFightReLayer_baoshidengji");
            const std::size_t at = goods == kGemFirst ? 0 : 1;
            phrase = say("Mining_Rob_Gemstone", amount, at < levels.size() ? levels[at] : std::string());
        }
        if (!phrase.empty()) text += "," + phrase;
    }
    return text;
}

// --- the popups -------------------------------------------------------------------------------------------------

MiningReportPopup::MiningReportPopup(std::string_view layout, std::string_view path, std::string_view listArea,
                                     std::string_view rowTemplate)
    : BaseLayer(std::string(layout)), listArea_(listArea), rowTemplate_(rowTemplate) {
    // The widget names were copied into strings above because initUI needs them later, when the
    // views passed in may be gone.
    setLayerName(std::string(path));
}

void MiningReportPopup::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Needs the base's initUI first, since both widgets are looked up in the built layout and
    // dereferenced unchecked. The callback reaches the derived class's fillRow.
    rows_ = kit::RowList(*find(listArea_), *find(rowTemplate_), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.empty = "common_not_record"});
}

void MiningReportPopup::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

MiningFightReportLayer::MiningFightReportLayer()
    : MiningReportPopup("mines/minimgBattleRecords", kFightReportPath, "panel_list", "panel_hukuang") {
    setClassName("MiningFightReportLayer");
}

void MiningFightReportLayer::initUI(const WidgetPtr& ui) {
    MiningReportPopup::initUI(ui);
    // Only asks; the rows appear when the event handled in registerEvents reports the result.
    the<MiningManager>().requestReplayList();
}

void MiningFightReportLayer::registerEvents() {
    MiningReportPopup::registerEvents();
    listen(MiningManager::EVENT_GET_REPLAY_RESULT, [this] {
        const auto& reports = the<MiningManager>().getMineReplayResult();
        // No list at all is told by a toast; a list that is present but empty just sets a count of
        // 0.
        if (!reports) {
            toastMessage(data::text("common_not_record"));
            rows_.setCount(0);  // no row changes: the empty list says so
            return;
        }
        rows_.setCount(int(reports->size()));
        rows_.scrollToIndex(0);
    });
}

void MiningFightReportLayer::fillRow(QKWidget& row, int index) {
    const auto& reports = the<MiningManager>().getMineReplayResult();
    // The manager's list may have changed since the count was set, so the index is checked against
    // the list as it is now.
    if (!reports || index < 0 || index >= int(reports->size())) return;
    const auto& r = (*reports)[std::size_t(index)];
    const auto players = r.infos.value_or(std::vector<s2c::MineReportPlayer>{});
    // All three nodes are drawn even for fewer players, because the null pointer is what hides the
    // unused ones.
    for (std::size_t i = 0; i < 3; ++i)
        drawNode(*this, kit::namedChild(row, "img_tou" + std::to_string(i + 1)),
                 i < players.size() ? &players[i] : nullptr, false, 0);
    const int outcome = reportOutcome(r, the<model::MainPlayer>().getPlayerId());
    // Ordered by outcome, 1 to 4, and read at outcome - 1: outcome 3 takes "img_hkcg". A new
    // outcome needs a stamp here.
    static constexpr std::string_view kStamps[] = {"img_jkcg", "img_jksb", "img_hkcg", "img_hksb"};
    if (auto* stamp = dynamic_cast<QKImage*>(kit::namedChild(row, "img_hukuang")))
        stamp->setTexture("ui_new/mining/" + std::string(kStamps[outcome - 1]) + ".png");
    kit::setLabelText(kit::namedChild(row, "txt_miaoshu"), reportText(r, outcome));
    // The report's time is in milliseconds and is rounded up to seconds, the unit agoText takes:
    // 1500 becomes 2.
    const double happened = std::ceil(double(r.time.value_or(0)) / 1000);
    kit::setLabelText(kit::namedChild(row, "txt_battletime"),
                      agoText(the<model::MainPlayer>().getNowtime() - happened));
    kit::setLabelText(kit::namedChild(row, "txt_date"), serverDateText(happened));
    if (auto* expand = kit::namedChild(row, "btn_zhankai")) {
        const auto id = r.id.value_or(0);
        onClick(*expand, [id] { the<MiningManager>().requestReplayDetail(id); });
    }
}

// --- the fights of one robbery ------------------------------------------------------------------------------------

MiningFightReportMoreLayer::MiningFightReportMoreLayer()
    : MiningReportPopup("mines/minimgBattleRecordDiag", kFightReportMorePath, "panel_list", "bg_zhankai2") {
    setClassName("MiningFightReportMoreLayer");
}

void MiningFightReportMoreLayer::initUI(const WidgetPtr& ui) {
    MiningReportPopup::initUI(ui);
    // Nothing is requested here and no event is awaited, so without a list the popup stays at 0
    // rows.
    const auto& fights = the<MiningManager>().getReportList();
    rows_.setCount(fights ? int(fights->size()) : 0);
    rows_.scrollToIndex(0);
}

void MiningFightReportMoreLayer::fillRow(QKWidget& row, int index) {
    const auto& fights = the<MiningManager>().getReportList();
    if (!fights || index < 0 || index >= int(fights->size())) return;
    const auto& f = (*fights)[std::size_t(index)];
    const auto id = f.reportId.value_or(0);
    drawNode(*this, kit::namedChild(row, "img_tou1"), f.fromRole ? &*f.fromRole : nullptr, true, id);
    drawNode(*this, kit::namedChild(row, "img_tou2"), f.targetRole ? &*f.targetRole : nullptr, true, id);
    // Fights are numbered from 1 in the order of the list, so index 0 reads as fight 1.
    kit::setLabelText(kit::namedChild(row, "txt_times"), say("MiningFightReLayer_dajie", index + 1));
    const std::string from = f.fromRole ? reportName(*f.fromRole) : "",
                      to = f.targetRole ? reportName(*f.targetRole) : "";
    kit::setLabelText(kit::namedChild(row, "txt_miaoshu"),
                      say(f.win.value_or(false) ? "Mining_UI4_win" : "Mining_UI4_lost", from, to));
}

}  // namespace nf::mines
