/*
 * Turns the Content that a screen returns into the widgets of one shared layout. Showing the
 * screen and the hero and player events all lead to refresh(), which takes a fresh content(),
 * keeps it in shown_ and draws the hero, facts, goods, steps and buttons from that one snapshot.
 * The order inside refresh() matters: the facts' pane must have its final size before the goods'
 * row is placed on its foot. The free functions clip texts to a number of characters and word
 * attributes and power changes.
 */
#include "game/common/kit/HeroFrame.h"

#include <algorithm>
#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameLabels.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::kit {

namespace {

using data::stringUtils::format;
using model::CardRoleManager;

constexpr int kTopQuality = 6;
// The goods' tiles: five along the pane, their names under them at a size that reads.
constexpr Size kGoodsCell{88, 100};
constexpr float kGoodsScale = 0.75f;
// Between the goods' row and the foot of the facts' pane.
constexpr float kGoodsMargin = 6;

// A widget that is not a QKLabel is left as it is.
void setText(QKWidget& widget, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(&widget)) label->setText(text);
}

// A quality outside the range takes the nearest end: 9 gives slot_q6 and -1 gives slot_q0.
std::string slotPicture(int quality) {
    return "theme/slot_q" + std::to_string(std::clamp(quality, 0, kTopQuality)) + ".png";
}

/// Fills numbered lines: each holds one line of text, the last may wrap over the free lines below it.
void fillLines(std::string_view prefix, int slots, const std::vector<std::string>& lines,
               const std::function<QKWidget*(const std::string&)>& find) {
    for (int i = 1; i <= slots; ++i) {
        auto* line = find(std::string(prefix) + std::to_string(i));
        const auto at = static_cast<std::size_t>(i - 1);
        // Lines without text are hidden, which also clears what an earlier, longer list left
        // there.
        line->setVisible(at < lines.size());
        if (at >= lines.size()) continue;
        const std::size_t room =
            at + 1 == lines.size() ? HeroFrame::kLineChars * std::size_t(slots - i + 1) : HeroFrame::kLineChars;
        setText(*line, clipText(lines[at], room));
    }
}

}  // namespace

// Counts UTF-8 characters rather than bytes. The cut falls just before the byte that starts a
// character, so a multi-byte character is not split. With maxChars 2, "abc" becomes "ab…" while
// "ab" comes back whole; the ellipsis is added on top of maxChars.
std::string clipText(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // a continuation byte
        if (chars++ == maxChars) return text.substr(0, i) + "…";
    }
    return text;
}

std::string attributeText(int type, double value) {
    // The display value is either a ready string, used as it stands, or a double, whose fraction
    // the cast below drops: 12.9 reads as 12.
    const auto shown = data::covertToDisplayValue(type, value, false);
    std::string number;
    if (const auto* text = std::get_if<std::string>(&shown))
        number = *text;
    else
        number = std::to_string(static_cast<long long>(std::get<double>(shown)));
    // Fight attributes have their own names; the effect ids beyond them are named as effects.
    const std::string& name = data::AttributeTypeStr(type);
    return (name.empty() ? data::BeEffectExtraStr(type) : name) + " " + number;
}

// pending holds the left half of a line until the next value completes it. Zero values are skipped
// before the pairing, so they leave no gap: values 5, 0, 7 and 3 give one line with 5 and 7 and a
// second with 3 alone.
std::vector<std::string> attributeLines(const std::map<int, double>& attributes, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string pending;
    for (const auto& [type, value] : attributes) {
        if (value == 0) continue;
        const std::string piece = attributeText(type, value);
        if (pending.empty()) {
            pending = piece;
            continue;
        }
        lines.push_back(pending + "    " + piece);
        pending.clear();
        if (lines.size() == maxLines) return lines;
    }
    // An odd number of pieces leaves one over, which gets a line of its own.
    if (!pending.empty() && lines.size() < maxLines) lines.push_back(pending);
    return lines;
}

std::string powerChange(long long now, long long after) {
    const long long change = after - now;
    // A step that leaves the power where it is reads as such, not as a gain of nothing.
    if (change == 0) return format(data::text("HeroScreen_power_same"), now).value_or("");
    // to_string already writes the minus of a fall, so only a gain needs its sign added: 1200 to
    // 1350 gives +150, 1200 to 1100 gives -100.
    const std::string signedChange = (change >= 0 ? "+" : "") + std::to_string(change);
    return format(data::text("HeroScreen_power_change"), now, after, signedChange).value_or("");
}

HeroFrame::HeroFrame(std::string className) : BaseLayer(std::string(kLayout)) { setClassName(std::move(className)); }

void HeroFrame::initUI(const WidgetPtr& ui) {
    // The strip is built on a widget of the layout, so the base sets the layout up first.
    BaseLayer::initUI(ui);
    goods_ = RewardStrip(*find("panel_goods"),
                         {.cell = kGoodsCell, .scale = kGoodsScale, .look = RewardSlot::Look::IconNameNum});
}

void HeroFrame::removeUI() {
    // The strip is emptied before the base takes the UI down, so that it does not outlast the
    // panel it was built on.
    goods_ = {};
    BaseLayer::removeUI();
}

void HeroFrame::fitFacts(bool hasSteps) {
    // The facts' pane is level with the hero's at the top; it ends above the next step's pane, or with it.
    auto* facts = find("panel_facts");
    const engine::Rect next = find("panel_next")->getBoundingBox();
    const float top = find("panel_hero")->getBoundingBox().maxY();
    // If the next step's pane spans y 20 to 120 and the hero's pane tops out at 400, the facts run
    // from 128 to 400 with steps and from 20 to 400 without. The boxes are compared directly,
    // which needs the three panes to share a parent.
    const float bottom = hasSteps ? next.maxY() + kPaneGap : next.minY();
    facts->setSize({facts->getContentSize().width, top - bottom});
    // A widget's position is that of its anchor point, so the anchor's share of the new height is
    // added to the bottom edge: at anchor 0.5, a bottom of 128 and a height of 272 give y = 264.
    facts->setPositionY(bottom + facts->getAnchorPoint().y * (top - bottom));
}

void HeroFrame::registerEvents() {
    onClick(
        "Btn_close", [] { the<AlertManager>().close(); }, play_fanhui);
    redrawOnHeroChanges();
}

void HeroFrame::redrawOnHeroChanges() {
    // Takes whatever arguments an event carries and ignores them, since refresh() reads the whole
    // content again.
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(CardRoleManager::LEVEL_INFO, redraw);
    listen(CardRoleManager::EXP_CHANGED, redraw);
    listen(CardRoleManager::ROLE_PRACTICE_RESULT, redraw);
    listen(CardRoleManager::ROLE_PRACTICE_RESULT_SKILL, redraw);
    listen(CardRoleManager::ROLE_BREAKTHROUGH_RESULT, redraw);
    listen(CardRoleManager::SPELL_LEVEL_UP_NOTIFY, redraw);
    listen(CardRoleManager::SELECT_SPELL_RESULT, redraw);
    listen(CardRoleManager::UPDATE_ROLE_TRAIN_INFO, redraw);
    listen(CardRoleManager::ACUPOINT_LEVEL_UP_RESULT, redraw);
    listen(CardRoleManager::ACUPOINT_BREACH_RESULT, redraw);
    listen(CardRoleManager::QUERY_QIMEN_MSG_RESULT, redraw);
    listen(CardRoleManager::QIMEN_INJECT_SUCCESS, redraw);
    listen(CardRoleManager::QIMEN_BREACH_SUCCESS, redraw);
    listen(model::MainPlayer::CoinChange, redraw);
    listen(model::MainPlayer::ResourceUpdateNotifyBatch, redraw);
    listen(model::MainPlayer::ChallengeTimesChange, redraw);  // skill points, say
}

void HeroFrame::onShow() {
    BaseLayer::onShow();
    refresh();
}

void HeroFrame::refresh() {
    // Without a UI there are no widgets to draw on.
    if (!ui()) return;
    // The content is stored before drawing because bind() is given pointers into its lists, which
    // have to stay in place during the redraw.
    shown_ = content();
    const Content& c = shown_;
    setText(*find("txt_title"), c.title);
    drawHero(c);
    const auto widget = [this](const std::string& name) { return find(name); };
    fillLines("txt_fact", c.goods.empty() ? kFacts : kFactsAboveGoods, c.facts, widget);
    // With goods, the call above has handled only the first two lines; the rest may still show
    // text from an earlier draw.
    for (int i = kFactsAboveGoods + 1; !c.goods.empty() && i <= kFacts; ++i)
        find("txt_fact" + std::to_string(i))->setVisible(false);
    const bool hasSteps = !c.steps.empty();
    find("panel_next")->setVisible(hasSteps);
    find("txt_next")->setVisible(hasSteps);
    // Has to run before drawGoods, which reads the pane's new box.
    fitFacts(hasSteps);
    drawGoods(c.goods);
    fillLines("txt_step", kSteps, c.steps, widget);
    // Actions fill the foot from the right, the last one the main one.
    const std::size_t n = std::min<std::size_t>(c.actions.size(), kActions);
    for (int i = 1; i <= kActions; ++i) {
        // With two actions on four buttons first is 2, so buttons 1 and 2 are hidden while buttons
        // 3 and 4 take actions 0 and 1. Actions past the fourth are not shown.
        const std::size_t first = kActions - n;
        const std::size_t slot = static_cast<std::size_t>(i - 1);
        bind(*find("btn_action" + std::to_string(i)), slot >= first ? &c.actions[slot - first] : nullptr);
    }
    const std::size_t sides = std::min<std::size_t>(c.sides.size(), kSides);
    const auto* panel = find("panel_hero");
    for (int i = 1; i <= kSides; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i - 1);
        auto& button = *find("btn_side" + std::to_string(i));
        bind(button, slot < sides ? &c.sides[slot] : nullptr);
        if (slot < sides) {
            // Each button takes the middle of an equal share of the panel's width. Five sides make
            // a row of three at 1/6, 3/6 and 5/6 and a row of two at 1/4 and 3/4. Only x is set
            // here; the height of each row comes from the layout.
            const std::size_t row = slot / kSidesPerRow, inRow = slot % kSidesPerRow;
            const std::size_t perRow = std::min<std::size_t>(sides - row * kSidesPerRow, kSidesPerRow);
            button.setPositionX(panel->getPositionX() +
                                panel->getContentSize().width * float(2 * inRow + 1) / float(2 * perRow));
        }
    }
    find("btn_prev")->setVisible(bool(c.prev));
    find("btn_next")->setVisible(bool(c.next));
    if (c.prev) onClick("btn_prev", c.prev);
    if (c.next) onClick("btn_next", c.next);
}

void HeroFrame::drawGoods(const std::vector<RewardDisplay>& goods) {
    auto* area = find("panel_goods");
    area->setVisible(!goods.empty());
    if (goods.empty()) return;
    // The row stands on the facts' pane foot, wherever fitFacts has put it.
    const engine::Rect facts = find("panel_facts")->getBoundingBox();
    area->setPositionY(facts.minY() + kGoodsMargin + area->getAnchorPoint().y * area->getContentSize().height);
    goods_.show(goods);
}

// A null action hides the button. A disabled one stays visible but grey.
void HeroFrame::bind(QKWidget& button, const Action* action) {
    button.setVisible(action != nullptr);
    if (!action) return;
    if (auto* b = dynamic_cast<QKButton*>(&button)) b->setText(action->caption);
    button.setEnabled(action->enabled);
    button.setGrayEnabled(!action->enabled);
    if (action->coins <= 0) {
        onClick(button, action->run);
        return;
    }
    // The closure copies run and coins because action points into shown_, which the next refresh
    // replaces. The balance is tested at the tap, not at the draw, and nothing is deducted here.
    onClick(button, [run = action->run, coins = action->coins] {
        if (the<model::MainPlayer>().isEnoughCoin(coins, true)) run();
    });
}

void HeroFrame::drawPortrait(const Portrait& p) {
    if (auto* frame = dynamic_cast<QKPanel*>(find("img_frame"))) frame->setBackGroundImage(slotPicture(p.quality));
    auto* picture = find<QKImage>("img_hero");
    picture->setTexture(p.picture.empty() ? "icon/notfound.png" : p.picture);
    addStarImg(*picture, p.stars);
    // Runs at every refresh on the same picture widget, so a decorate function has to replace its
    // earlier marks rather than add to them.
    if (p.decorate) p.decorate(*picture);
    setText(*find("txt_name"), p.name);
    setText(*find("txt_level"), p.level);
    setText(*find("txt_star"), p.star);
    find("txt_power")->setVisible(!p.power.empty());
    setText(*find("txt_power"), p.power);
}

void HeroFrame::drawHero(const Content& c) {
    if (c.portrait) return drawPortrait(*c.portrait);
    const model::CardRole* hero = c.hero;
    // The card the player owns comes first, then the template id, then 0. Without a table row the
    // quality falls back to the card's or 0, and the picture to the placeholder.
    const int templateId = hero ? hero->id : c.heroId.value_or(0);
    const data::RoleRow* row = data::RoleData().objectByID(templateId);
    const int quality = hero ? hero->quality : (row ? row->quality : 0);
    if (auto* frame = dynamic_cast<QKPanel*>(find("img_frame"))) frame->setBackGroundImage(slotPicture(quality));
    auto* picture = find<QKImage>("img_hero");
    picture->setTexture(row ? row->getBigImagePath() : "icon/notfound.png");
    addStarImg(*picture, hero ? hero->starlevel : 0);
    std::string name = row ? row->getName() : std::string();
    // The card's own name wins over the template's unless it is empty.
    if (hero && !hero->name.empty()) name = hero->name;
    setText(*find("txt_name"), name);
    // A hero shown from its template alone reads as level 1 with no stars, and its power line is
    // hidden.
    const int level = hero ? hero->level : 1;
    setText(*find("txt_level"), format(data::text("HeroFrame_level"), level).value_or(""));
    setText(*find("txt_star"), format(data::text("HeroFrame_star"), hero ? hero->starlevel : 0).value_or(""));
    find("txt_power")->setVisible(hero != nullptr);
    if (hero) setText(*find("txt_power"), format(data::text("HeroFrame_power"), hero->getpower()).value_or(""));
}

}  // namespace nf::kit
