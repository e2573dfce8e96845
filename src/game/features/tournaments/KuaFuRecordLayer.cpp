/*
 * Shows the decided games of the champions tournament as a scrolling list, one box per side. The
 * caller gives a round and a game through setData before the layer is shown; each show then asks
 * MultiServerFightManager for the games before that point and resizes the list. The list turns a
 * row position into a game and has fillRow draw it. The records arrive oldest first, so the
 * positions are counted from the end. The list and its row template live from initUI and
 * registerEvents until removeUI.
 */
#include "game/features/tournaments/KuaFuRecordLayer.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/summit/PeakManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf::tournaments {
namespace {

ScreenRegistration<KuaFuRecordLayer> kuaFuRecordLayerRegistration{std::string(KuaFuRecordLayer::kPath)};

constexpr Size kRow{770, 160};
constexpr std::string_view kWonLeft = "ui_new/Zhenbashai/img_shengzuo.png",
                           kLostRight = "ui_new/Zhenbashai/img_fuyou.png";
constexpr std::string_view kLostLeft = "ui_new/Zhenbashai/img_fuzuo.png",
                           kWonRight = "ui_new/Zhenbashai/img_shengyou.png";

/// One side of a game as its box shows it.
struct Side {
    // A copy of one player's fields with the defaults already applied, so one drawing routine
    // serves attacker and defender alike.
    std::string name;
    int icon = 0;
    std::optional<int> frame;
    // In hundredths of a percent: 1250 is shown as 12.5%. Zero or less hides the bonus.
    int addition = 0;
};

Side attackerOf(const ChampionsWarInfo& w) {
    // An icon that is absent or 0 falls back to the profession, and that to 0, which the drawing
    // replaces by the default head if the role table has no such row.
    const int icon = w.atkIcon.value_or(0) > 0 ? *w.atkIcon : w.atkProfession.value_or(0);
    return {w.atkPlayerName.value_or(""), icon, w.atkHeadPicFrame, w.atkPeakAddition.value_or(0)};
}

Side defenderOf(const ChampionsWarInfo& w) {
    const int icon = w.defIcon.value_or(0) > 0 ? *w.defIcon : w.defProfession.value_or(0);
    return {w.defPlayerName.value_or(""), icon, w.defHeadPicFrame, w.defPeakAddition.value_or(0)};
}

/// A side's ground: a panel's background picture.
void setGround(QKWidget* widget, std::string_view path) {
    // The cast also covers a null widget and one that is not a panel; both are left as they are.
    if (auto* panel = dynamic_cast<QKPanel*>(widget)) panel->setBackGroundImage(std::string(path));
}

}  // namespace

KuaFuRecordLayer::KuaFuRecordLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KuaFuRecordLayer");
    setLayerName(std::string(kPath));
}

// Only stores the two numbers. The records are read in onShow, so a call after that has no effect
// until the next show.
void KuaFuRecordLayer::setData(int round, int game) {
    round_ = round;
    game_ = game;
}

void KuaFuRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    cell_ = createUIByLayoutNew(kCell);
}

void KuaFuRecordLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // The list survives a repeated registration. Its row factory holds its own reference to the
    // template and hands out visible copies.
    if (list_) return;
    list_ = kit::RowList(
        *find("panel_zhenba"),
        [cell = cell_] {
            WidgetPtr copy = cell->clone();
            copy->setVisible(true);
            return copy;
        },
        kRow, [this](QKWidget& row, int position) { fillRow(row, position); });
}

void KuaFuRecordLayer::onShow() {
    BaseLayer::onShow();
    // Fetched anew on each show, since further games may have been decided meanwhile. The count is
    // set before scrolling, and index 0 is the newest game.
    records_ = the<MultiServerFightManager>().getRecordList(round_, game_);
    find("txt_empty")->setVisible(records_.empty());
    if (!list_) return;
    list_.setCount(int(records_.size()));
    list_.scrollToIndex(0);
}

void KuaFuRecordLayer::removeUI() {
    // The list lets go of its rows before the base class takes down the panel that holds them.
    // Being empty again, it is also rebuilt by the next registerEvents.
    list_ = {};
    cell_.reset();
    BaseLayer::removeUI();
}

void KuaFuRecordLayer::fillRow(QKWidget& row, int position) {
    // With 5 records, position 0 gives number 5 and so records_[4], the last one; position 5 gives
    // 0 and the row is hidden.
    const int number = int(records_.size()) - position;  // counted from 1: the newest game on top
    if (number < 1 || number > int(records_.size())) return row.setVisible(false);
    const ChampionsGame& record = records_[std::size_t(number - 1)];
    const ChampionsWarInfo& w = record.war;
    row.setVisible(true);
    auto* left = kit::part(row, "bg_name1");
    auto* right = kit::part(row, "bg_name2");
    auto* watch = kit::part(row, "btn_guanzhan");
    if (auto* time = kit::part(row, "txt_battletime")) time->setVisible(false);
    if (watch) {
        watch->setVisible(true);
        // The replay id is copied, because records_ is replaced on the next show.
        onClick(*watch, [id = record.replayId] { the<MultiServerFightManager>().onBtnReportClick(id); });
    }
    for (auto* side : {left, right})
        if (side) side->setVisible(false);
    const std::int64_t winner = w.winPlayerId.value_or(0);
    // Without a winner, or without both boxes, the row stays but shows neither sides, title nor
    // replay button. Both sides were hidden just above, so a row filled before keeps nothing of
    // its old game.
    if (winner == 0 || !left || !right) {
        if (watch) watch->setVisible(false);
        kit::setLabelText(kit::part(row, "txt_battletitle"), "");
        return;
    }
    // One comparison settles both grounds: if the winner is 12 and the attacker 12, the left is
    // lit as won and the right as lost, otherwise the reverse.
    const bool attackerWon = winner == w.atkPlayerId.value_or(0);
    setGround(left, attackerWon ? kWonLeft : kLostLeft);
    setGround(right, attackerWon ? kLostRight : kWonRight);
    const auto draw = [this](QKWidget& box, const Side& side) {
        box.setVisible(true);
        kit::setLabelText(kit::part(box, "txt_name"), side.name);
        const data::RoleRow* role = data::RoleData().objectByID(side.icon);
        // An unknown icon gets the default head; if that row is missing too, the picture already
        // in the box stays.
        if (!role) role = data::RoleData().objectByID(kDefaultHead);
        auto* head = kit::part<QKImage>(box, "img_head");
        if (head && role) head->setTexture(role->getIconPath());
        if (auto* frame = kit::part(box, "img_tou")) kit::addFrameImg(*frame, side.frame);
        if (auto* panel = kit::part(box, "panel_buff")) panel->setVisible(false);
        const bool bonus = side.addition > 0;
        if (auto* button = kit::part(box, "btn_buff")) {
            button->setVisible(bonus);
            onClick(*button, [value = side.addition] { the<summit::PeakManager>().openBuffLayer0(value); });
        }
        if (auto* number = kit::part(box, "txt_num")) {
            number->setVisible(bonus);
            if (bonus) kit::setLabelText(number, fmt::format("{}%", side.addition / 100.0));
        }
    };
    draw(*left, attackerOf(w));
    // A game without an opponent shows the attacker alone, and there is no fight to watch, so the
    // replay button goes.
    if (w.defPlayerId)
        draw(*right, defenderOf(w));
    else if (watch)
        watch->setVisible(false);
    kit::setLabelText(kit::part(row, "txt_battletitle"),
                      data::textGridAt("multiFight_recordTitleFont", w.round.value_or(0), record.forshowIndex));
}

}  // namespace nf::tournaments
