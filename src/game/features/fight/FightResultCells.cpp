/*
 * Fills reward cells for a fight's result and runs the effects around them. A cell function sets
 * the frame on the cell itself, the picture and tip on its "itemIcon" child, and adds the count as
 * a new label. playItemHighlight walks the finished cells by starting itself again from each
 * effect's end. ResultButtons remembers where its widgets stand when it receives them, and reveal
 * later moves them back there from an offset, so they must be handed over in their final
 * positions.
 */
#include "game/features/fight/FightResultCells.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/AudioPlayer.h"
#include "game/common/BaseLayer.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/fight/FightManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::fight {

namespace {

constexpr float kCurrencyIconScale = 1.2f, kCountScale = 0.7f, kCountBelow = 50;
constexpr std::string_view kCountFont = "font/new/num_lv.fnt";
constexpr std::string_view kRedPointKey = "dropRewardRedPoint";
constexpr engine::Vec2 kRedPointOffset{10, 10};
constexpr double kRiseSeconds = 0.3;
constexpr float kRiseBy = 80, kSlideBy = 160;
constexpr std::uint8_t kStartOpacity = 50;
// The drop kinds shown from their display record although they are no goods.
constexpr int kRecordKinds[] = {25, 26, 31, 33, 35};

QKImage* iconOf(QKWidget& cell) { return childByPath<QKImage>(cell, "itemIcon"); }

// A goods or hero icon as large as its frame (what the scale of 0.7 gave the larger icons it was meant for): one on a
// tile of its own then covers the frame with its one edge instead of showing a second ring inside it.
void fillFrame(QKImage& icon, const QKWidget& cell) {
    const float width = icon.getAutoSize().width;
    // A cell 90 wide with an icon 120 wide gives a scale of 0.75. An icon without a width keeps
    // its scale, which also avoids dividing by zero.
    if (width > 0) icon.setScale(cell.getSize().width / width);
}

void setFrame(QKWidget& cell, const std::string& picture) {
    // The cell doubles as its own frame picture; a cell that is no image is left as it is.
    if (auto* frame = dynamic_cast<QKImage*>(&cell)) frame->setTexture(picture);
}

// Adds a new label on each call and replaces none, so a cell is meant to be filled once.
void addCount(QKWidget& cell, const std::string& text) {
    auto label = QKLabelBMFont::create();
    label->setFntFile(std::string(kCountFont));
    label->setText(text);
    label->setScale(kCountScale);
    label->setName("txt_count");
    const auto size = cell.getSize();
    // Measured from the middle of the cell: in one 100 high, the count sits at y 0, on the lower
    // edge.
    label->setPosition({size.width / 2, size.height / 2 - kCountBelow});
    cell.addChild(label, 2);
}

std::string countText(int num) { return "X" + std::to_string(num); }

void bindTip(BaseLayer& screen, QKWidget& widget, const FightDropInfo& drop, bool withAmount) {
    // The click comes long after this call, so the handler keeps its own copy and not the caller's
    // reference.
    const FightDropInfo d = drop;
    screen.onClick(widget, [d, withAmount] {
        ShowItemTipLayer(d.itemid, d.type, withAmount ? std::optional<long long>(d.num) : std::nullopt);
    });
}

void markRedPoint(QKWidget& icon, const FightDropInfo& drop, const FightModeQueries& modes) {
    // The query is optional: while it is unset, no reward gets a red point.
    if (modes.rewardRedPoint && modes.rewardRedPoint(drop)) setRedPoint(icon, true, kRedPointKey, kRedPointOffset);
}

}  // namespace

void showCurrencyCell(BaseLayer& screen, QKWidget& cell, const FightDropInfo& drop, const FightModeQueries& modes) {
    cell.setVisible(true);
    setFrame(cell, data::GetResourceQualityBG82(data::EnumDropType(drop.type)));
    if (QKImage* icon = iconOf(cell)) {
        icon->setTexture(data::GetResourceIcon(drop.type));
        icon->setScale(kCurrencyIconScale);
        bindTip(screen, *icon, drop, true);
        markRedPoint(*icon, drop, modes);
    }
    // Outside the icon check, so the count shows even in a cell without an "itemIcon".
    addCount(cell, countText(drop.num));
}

// Frame, icon, tip and count all hang on the table row or record being found; an unknown id leaves
// the cell visible with its layout look. The type picks the source: 1 reads the item table, 2 the
// role table, and the kinds in kRecordKinds a display record.
void showItemCell(BaseLayer& screen, QKWidget& cell, const FightDropInfo& drop, const FightModeQueries& modes) {
    cell.setVisible(true);
    QKImage* icon = iconOf(cell);
    if (drop.type == 1) {
        if (const data::ItemRow* row = data::ItemData().objectByID(drop.itemid)) {
            setFrame(cell, data::GetColorIconByQuality_82(row->quality));
            if (icon) {
                icon->setTexture(row->GetPath());
                fillFrame(*icon, cell);
                bindTip(screen, *icon, drop, false);
                kit::addPieceImg(*icon, kit::MarkedGoods(data::DropRecord{drop.type, drop.itemid, drop.num}));
            }
            addCount(cell, countText(drop.num));
        }
    } else if (drop.type == 2) {
        if (const data::RoleRow* row = data::RoleData().objectByID(drop.itemid)) {
            setFrame(cell, data::GetColorIconByQuality_82(row->quality));
            if (icon) {
                icon->setTexture(row->getIconPath());
                fillFrame(*icon, cell);
                bindTip(screen, *icon, drop, false);
            }
            addCount(cell, countText(drop.num));
        }
    } else if (std::find(std::begin(kRecordKinds), std::end(kRecordKinds), drop.type) != std::end(kRecordKinds)) {
        if (const auto record = data::getReward(data::DropRecord{drop.type, drop.itemid, drop.num})) {
            // Quality and path are optional in the record; where one is absent, the layout's frame
            // or picture stays.
            if (record->quality) setFrame(cell, data::GetColorIconByQuality_82(*record->quality));
            if (icon && record->path) {
                icon->setTexture(*record->path);
                fillFrame(*icon, cell);
            }
            // Both the frame and the icon open the tip for these kinds, so it can be reached even
            // when the cell has no icon.
            bindTip(screen, cell, drop, false);
            if (icon) bindTip(screen, *icon, drop, false);
            // A loss shows its own sign: -5 reads "-5", while 5 reads "X5".
            addCount(cell, drop.num < 0 ? std::to_string(drop.num) : countText(drop.num));
        }
    }
    // Asked for every kind, also for one that matched no branch above.
    if (icon) markRedPoint(*icon, drop, modes);
}

void playResultSound(bool victory) {
    if (auto* audio = engine::AudioPlayer::current())
        audio->playEffect(victory ? "sound/effect/fight_win.mp3" : "sound/effect/fight_fail.mp3");
}

void playItemHighlight(std::vector<QKWidget*> cells, std::size_t from) {
    // A null or hidden cell ends the run here; the cells after it are not tried.
    if (from >= cells.size() || !cells[from] || !cells[from]->isVisible()) return;
    QKWidget& cell = *cells[from];
    // The list holds plain pointers that own nothing. If this cell is gone when its effect ends,
    // the run stops before any of them is used again.
    std::weak_ptr<engine::Node> alive = cell.shared_from_this();
    kit::EffectPlayer::play(cell, "effect/fightitem",
                            {.at = {48, 48}, .z = 100, .loop = false, .onEnd = [cells, from, alive] {
                                 if (!alive.expired()) playItemHighlight(cells, from + 1);
                             }});
}

ResultButtons::ResultButtons(QKWidget* replay, QKWidget* leave, QKWidget* damagePanel)
    : widgets_{replay, leave, damagePanel} {
    // Homes are read once, before any move. A missing widget keeps its null entry and an unused
    // home, and hide and reveal check for it.
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (widgets_[i]) homes_[i] = widgets_[i]->getPosition();
}

// Each entry must be a real widget, as none is checked for null. Its present position becomes its
// home, and a later call adds to the list instead of replacing it.
void ResultButtons::addWays(const std::vector<QKWidget*>& ways) {
    for (QKWidget* way : ways) {
        way->setVisible(false);
        ways_.emplace_back(way, way->getPosition());
    }
}

void ResultButtons::hide() {
    for (QKWidget* w : widgets_)
        if (w) w->setVisible(false);
    for (const auto& [way, home] : ways_) way->setVisible(false);
}

namespace {
void riseInto(QKWidget& widget, engine::Vec2 home, engine::Vec2 from) {
    // A movement still running would pull the widget away from the start position set below.
    widget.stopAllActions();
    widget.setVisible(true);
    widget.setOpacity(kStartOpacity);
    widget.setPosition(from);
    // Taps are refused while the widget travels and accepted again by the sequence's last step,
    // once the move and the fade, which run together for the same 0.3 seconds, are over.
    widget.setTouchEnabled(false);
    widget.runAction(
        engine::Sequence::create(engine::FiniteActionPtr(engine::Spawn::create(
                                     engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kRiseSeconds, home)),
                                     engine::FiniteActionPtr(std::make_shared<engine::FadeTo>(kRiseSeconds, 255)))),
                                 engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([](engine::Node& node) {
                                     // Works on the node the action runs on, so the callback needs
                                     // no captured reference to the widget.
                                     if (auto* w = dynamic_cast<QKWidget*>(&node)) w->setTouchEnabled(true);
                                 }))));
}
}  // namespace

void ResultButtons::reveal(bool withDamagePanel) {
    QKWidget *replay = widgets_[0], *leave = widgets_[1], *damage = widgets_[2];
    // The leave button's visibility stands for the whole group: once it shows, a further call does
    // not restart replay, leave or the ways. With a home at y 100 they start at y 20.
    if (leave && !leave->isVisible()) {
        if (replay) riseInto(*replay, homes_[0], {homes_[0].x, homes_[0].y - kRiseBy});
        riseInto(*leave, homes_[1], {homes_[1].x, homes_[1].y - kRiseBy});
        for (const auto& [way, home] : ways_) riseInto(*way, home, {home.x, home.y - kRiseBy});
    }
    // Checked apart from the buttons, so a call that left the panel out can be followed by one
    // that brings it in. With a home at x 200 it starts at x 40.
    if (damage && !damage->isVisible() && withDamagePanel)
        riseInto(*damage, homes_[2], {homes_[2].x - kSlideBy, homes_[2].y});
}

}  // namespace nf::fight
