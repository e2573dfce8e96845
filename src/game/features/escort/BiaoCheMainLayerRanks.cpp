// The race screen's rank drawer (carts by distance, players by kills, the guilds that attacked the own cart, and the
// own row under them) and the banner of the server's kill broadcasts.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/ActionProperty.h"
#include "game/common/kit/AgeText.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::escort {
namespace {

// Indexed by tab - 1, as are kTabNames, kTabButtons and rowTemplates_; a new tab needs an entry at
// the same place in each of them.
constexpr std::string_view kOwnRows[] = {"Panel_hdph", "Panel_jpph", "Panel_cdbp"};
constexpr std::string_view kTabNames[] = {"hdph", "jpph", "cdbp"};
/// Part images: the widget, then its intact and broken pictures.
struct PartMark {
    std::string_view widget, intact, broken;
};
// The order is the rule here: part type 1 to 4 reads entry type - 1, so moving a line would draw
// one part's state on another's picture.
constexpr PartMark kPartMarks[] = {
    {"img_hu", "ui_new/faction/biaoche/img_hu_l.png", "ui_new/faction/biaoche/img_hujia_h.png"},
    {"img_qi", "ui_new/faction/biaoche/img_qi_l.png", "ui_new/faction/biaoche/img_qi_h.png"},
    {"img_lun", "ui_new/faction/biaoche/img_lun_l.png", "ui_new/faction/biaoche/img_lun_h.png"},
    {"img_xiang", "ui_new/faction/biaoche/img_xiang_l.png", "ui_new/faction/biaoche/img_xiang_h.png"}};
constexpr float kRowWidth = 518, kRowHeight = 51, kDrawerSeconds = 0.3f;
const Vec2 kRowAt{267, 25};
// Far shorter than a frame, so the delay only moves the work out of the running callback.
constexpr double kNextFrameMs = 0.001;
constexpr int kServerModulo = 1000, kMoveTag = 0x2351, kStreakEnded = 2;

/// "S", the server's number and the name.
std::string serverTagged(int serverId, const std::string& name) {
    // Server 12034 and the name "Lin" give "S34Lin". No space stands between them, unlike in the
    // banner's text.
    return "S" + std::to_string(serverId % kServerModulo) + name;
}

/// The four part images of a row by the parts' states (1 broken).
void drawParts(QKWidget& row, const std::function<int(int type)>& stateOf) {
    for (int type = 1; type <= 4; ++type) {
        const auto& mark = kPartMarks[type - 1];
        // A row without one of the four images is passed over, so rows of different layouts can
        // share this. Any state other than 1 draws the intact picture.
        if (auto* image = kit::part<QKImage>(row, mark.widget))
            image->setTexture(std::string(stateOf(type) == 1 ? mark.broken : mark.intact));
    }
}

// Turns the list of parts into a state for each type: one entry with status 1 is enough to break
// it, and a type that the list lacks counts as intact.
void drawParts(QKWidget& row, const std::vector<PartRecord>& parts) {
    drawParts(row, [&parts](int type) {
        const bool broken =
            std::ranges::any_of(parts, [type](const PartRecord& p) { return p.type == type && p.status == 1; });
        return broken ? 1 : 0;
    });
}

// An entry without a cart gives an empty list, and drawParts then shows all four parts intact.
std::vector<PartRecord> partsOf(const std::optional<s2c::EscortCart>& cart) {
    return cart ? cartOf(*cart).partInfo : std::vector<PartRecord>{};
}

// Id 0 stands for a row without cart data and sends nothing. The flag false asks for the plain
// detail, which opens no part screen by itself.
void askDetail(std::int64_t guildId) {
    if (guildId != 0) race().requestCarDetailInfo(guildId, false);
}

}  // namespace

// Takes the three model rows out of the layout to serve as templates for fillRankRow, and puts the
// drawer and the banner queue into their starting state. It must run before the first
// showRankList.
void BiaoCheMainLayer::initRanks() {
    for (int tab = 1; tab <= kTabs; ++tab) {
        auto* model = find(std::string(kOwnRows[tab - 1]) + ".img_liebiaobg");
        // The shared pointer is taken before removeFromParent: the parent may hold the last
        // reference, and the row would be gone with it.
        rowTemplates_[std::size_t(tab - 1)] = std::static_pointer_cast<QKWidget>(model->shared());
        model->removeFromParent();
    }
    // The drawer rests beyond the right edge: the clipping keeps its hidden part out of sight and reach.
    if (auto* frame = dynamic_cast<QKPanel*>(find("panel_rank"))) frame->setClippingEnabled(true);
    // The resting place is read once, while the drawer is still closed. Both ends of its way are
    // reckoned from this value and not from where the drawer happens to be.
    drawerX_ = find("Panel_paihang")->getPositionX();
    rankState_ = 0;
    rankType_ = 1;
    pushMsgList_.clear();
    isPushing_ = false;
}

void BiaoCheMainLayer::onRankBtnClick() {
    auto* drawer = find("Panel_paihang");
    // A second click during the slide stops the first move, or two moves would pull the drawer at
    // once.
    drawer->stopActionByTag(kMoveTag);
    float to = drawerX_;
    if (rankState_ == 0) {
        // The state changes at the click, not at the end of the slide, so a race info that arrives
        // meanwhile already updates the list.
        rankState_ = 1;
        showRankList(1);
        // Opening moves the drawer left by its own width: from 1000 with a width of 500 it goes to
        // 500. As the goal is absolute, quick clicks can't add up to a wrong place.
        to = drawerX_ - drawer->getContentSize().width;
    } else {
        rankState_ = 0;
    }
    auto move = std::make_shared<engine::MoveTo>(kDrawerSeconds, Vec2{to, drawer->getPositionY()});
    move->setTag(kMoveTag);
    drawer->runAction(move);
}

void BiaoCheMainLayer::showRankList(int tab) {
    // Set first, because fillRankRow and refreshMyRankInfo below read the tab from rankType_ and
    // not from a parameter.
    rankType_ = tab;
    for (int t = 1; t <= kTabs; ++t) find(kOwnRows[t - 1])->setVisible(t == tab);
    // One list serves the three tabs and is made when the drawer first opens. Its rows start as
    // empty panels and get their content in fillRankRow.
    if (!rankList_)
        rankList_ = kit::RowList(
            *find("panel_list"), [] { return std::static_pointer_cast<QKWidget>(QKPanel::create()); },
            {kRowWidth, kRowHeight}, [this](QKWidget& row, int index) { fillRankRow(row, index); });
    rankList_.setCount(std::max(0, race().getRankListSize(tab)));
    // Two tabs can have the same number of rows, so the rows are refilled whatever the count did.
    rankList_.refresh();
    refreshMyRankInfo();
    for (int t = 1; t <= kTabs; ++t)
        find<QKButton>(kTabButtons[t - 1])
            ->setTextureNormal("ui_new/faction/biaoche/tip_" + std::string(kTabNames[t - 1]) +
                               (t == tab ? "_h" : "_y") + ".png");
}

// Fills one recycled row for the current tab. The list counts from 0 while the records are read at
// i - 1, with i counted from 1, so index 0 shows the first record.
void BiaoCheMainLayer::fillRankRow(QKWidget& row, int index) {
    // One clone of each tab's row, made on first need; the current tab's shows.
    for (int t = 1; t <= kTabs; ++t) {
        const std::string name = "rank_row" + std::to_string(t);
        // The clone is found again by its name, so a row builds its three clones once and later
        // fills only change texts and pictures.
        auto* clone = kit::part(row, name);
        if (!clone) {
            auto made = rowTemplates_[std::size_t(t - 1)]->clone();
            made->setName(name);
            made->setAnchorPoint({0.5f, 0.5f});
            made->setPosition(kRowAt);
            row.addChild(made);
            clone = made.get();
        }
        // Set at each fill, since the row may still show the clone of the tab that was open
        // before.
        clone->setVisible(t == rankType_);
    }
    auto& shown = *kit::part(row, "rank_row" + std::to_string(rankType_));
    const int i = index + 1;
    const std::int64_t target = race().getConvergeGuildId();
    if (rankType_ == BiaoCheManager::RankType_1) {
        // The count dates from the last showRankList. A race info that came with the drawer closed
        // may have shortened the ranking since, and a change of target refreshes the rows with the
        // old count.
        if (i > int(race().getCartRank().size())) return;
        const auto& e = race().getCartRank()[std::size_t(i - 1)];
        const std::int64_t guildId = e.cardInfo ? e.cardInfo->guildId.value_or(0) : 0;
        kit::setLabelText(kit::part(shown, "txt_paiming"), std::to_string(e.rank.value_or(0)));
        kit::setLabelText(kit::part(shown, "txt_bangpainame"),
                          serverTagged(e.serverId.value_or(0), e.guildName.value_or("")));
        // The distance is cut to whole units, not rounded: 1234.9 shows as 1234.
        const double score = e.cardInfo ? e.cardInfo->score.value_or(0) : 0;
        kit::setLabelText(kit::part(shown, "txt_juli"),
                          std::to_string(static_cast<long long>(score)) + data::text("Biaochemainlayer_Zhang"));
        // The test against 0 matters: a row without a cart and a player without a target both have
        // id 0 and would otherwise match and light the mark.
        kit::part(shown, "img_jihuo")->setVisible(guildId != 0 && guildId == target);
        // The id is captured by value, because the record belongs to a vector that the next race
        // info replaces.
        onClick(*kit::part(shown, "btn_xiang"), [guildId] { askDetail(guildId); });
        drawParts(shown, partsOf(e.cardInfo));
    } else if (rankType_ == BiaoCheManager::RankType_2) {
        if (i > int(race().getKillRank().size())) return;
        const auto& e = race().getKillRank()[std::size_t(i - 1)];
        kit::setLabelText(kit::part(shown, "txt_paiming"), std::to_string(e.rank.value_or(0)));
        kit::setLabelText(kit::part(shown, "txt_juli"), std::to_string(e.power.value_or(0)));
        kit::setLabelText(kit::part(shown, "txt_Killnumber"), std::to_string(e.killCount.value_or(0)));
        kit::setLabelText(kit::part(shown, "txt_bangpainame"),
                          serverTagged(e.serverId.value_or(0), e.playerName.value_or("")));
        // These rows stand for players and not for carts, so the mark of the guild's target never
        // applies.
        kit::part(shown, "img_jihuo")->setVisible(false);
    } else {
        if (i > int(race().getTargetRank().size())) return;
        const auto& e = race().getTargetRank()[std::size_t(i - 1)];
        const std::int64_t guildId = e.cardInfo ? e.cardInfo->guildId.value_or(0) : 0;
        kit::setLabelText(kit::part(shown, "txt_bangpainame"),
                          serverTagged(e.serverId.value_or(0), e.guildName.value_or("")));
        kit::part(shown, "img_jihuo")->setVisible(guildId != 0 && guildId == target);
        onClick(*kit::part(shown, "btn_xiang"), [guildId] { askDetail(guildId); });
        drawParts(shown, partsOf(e.cardInfo));
        // The age is worked out when the row is filled, so it moves on only with the next refill.
        kit::setLabelText(kit::part(shown, "txt_time"),
                          kit::ageText(the<model::MainPlayer>().getNowtime(), double(e.time.value_or(0))));
    }
}

// Fills the own row under the list for the first two tabs. The third has no rank of its own to
// show, so its panel stays as the layout made it.
void BiaoCheMainLayer::refreshMyRankInfo() {
    const MyRank& mine = race().getMyRankInfo(rankType_);
    const std::string unit = data::text("Biaochemainlayer_Zhang");
    if (rankType_ == BiaoCheManager::RankType_1) {
        const std::string row(kOwnRows[0]);
        const InfoNode& own = race().getMyInfoNode();
        // The own guild's cart in the race model decides here, not the ranking: a cart can race
        // without being ranked.
        const bool hasCart = bool(own.guildId);
        for (const auto& mark : kPartMarks) find(row + "." + std::string(mark.widget))->setVisible(hasCart);
        find(row + ".btn_xiang")->setVisible(hasCart);
        find(row + ".txt_nocheingame")->setVisible(!hasCart);
        find(row + ".txt_benbang")->setVisible(hasCart);
        // Texts are emptied as well as widgets hidden, so nothing remains from a time with a cart.
        // The early return also guards the guild id, which is read without a check below.
        if (!hasCart) {
            kit::setLabelText(find(row + ".txt_mypaiming"), "");
            kit::setLabelText(find(row + ".txt_myjuli"), "");
            find(row + ".txt_noinrank")->setVisible(false);
            return;
        }
        drawParts(*find(row), [&own](int type) { return own.getPartState(type); });
        const std::int64_t guildId = *own.guildId;
        onClick(row + ".btn_xiang", [guildId] { askDetail(guildId); });
        // Rank 0 means not ranked. The distance is then shown as 0 whatever last score came with
        // it, and the rank stays blank beside the note.
        const bool ranked = mine.rank > 0;
        find(row + ".txt_noinrank")->setVisible(!ranked);
        kit::setLabelText(find(row + ".txt_mypaiming"), ranked ? std::to_string(mine.rank) : "");
        kit::setLabelText(find(row + ".txt_myjuli"),
                          std::to_string(static_cast<long long>(ranked ? mine.lastScore : 0)) + unit);
    } else if (rankType_ == BiaoCheManager::RankType_2) {
        const std::string row(kOwnRows[1]);
        const bool ranked = mine.rank > 0;
        kit::setLabelText(find(row + ".txt_myKillnumber"),
                          std::to_string(static_cast<long long>(ranked ? mine.lastScore : 0)));
        kit::setLabelText(find(row + ".txt_mypaiming"), ranked ? std::to_string(mine.rank) : "");
        find(row + ".txt_noinrank")->setVisible(!ranked);
    }
}

// --- kill broadcasts -----------------------------------------------------------------------------------------------

void BiaoCheMainLayer::pushMsg(const chat::Notify31Record& message) {
    // The message on show has left the queue already and does not count. With 20 waiting, a new
    // one pushes out the first of them and the length stays 20.
    if (pushMsgList_.size() >= kMaxWaiting) pushMsgList_.pop_front();
    pushMsgList_.push_back(message);
    // While a banner runs, its end fetches the next message; starting another here would overwrite
    // the one on show.
    if (!isPushing_) pushNextMsg();
}

void BiaoCheMainLayer::pushNextMsg() {
    if (pushMsgList_.empty()) return;
    // A copy and not a reference, as pop_front destroys the element while the lines below still
    // read it.
    const chat::Notify31Record message = pushMsgList_.front();
    pushMsgList_.pop_front();
    isPushing_ = true;
    // Same shortening of the server's number as in the rankings: 12034 becomes "S34", here with a
    // space before the name.
    kit::setLabelText(find("img_bobaobg.txt_name"),
                      "S" + std::to_string(message.serverId % kServerModulo) + " " + message.playerName);
    if (auto* head = find<QKImage>("img_bobaobg.img_touxiang")) {
        head->setTexture(roleIcon(message.icon));
        kit::addFrameImg(*head, message.head);
    }
    // Type 2 takes the second text and every other type the first; both get the kill number.
    const char* key = message._type == kStreakEnded ? "Biaochemainlayer_pushmsg2" : "Biaochemainlayer_pushmsg1";
    kit::setLabelText(find("img_bobaobg.txt_lianji"),
                      data::stringUtils::format(data::text(key), message.killNum).value_or(""));
    // The next one shows from the next frame, through the screen's own timer: a screen already gone shows nothing
    // more, and the animation's end is not replaced while it runs.
    const bool started = kit::playLayoutAnimation(*this, "Action0", [this] {
        addTimer(kNextFrameMs, 1, [this](double) {
            // Cleared before the call: with an empty queue pushNextMsg returns at once, and the
            // flag must then be false so that the next broadcast starts the banner itself. Until
            // this timer fires, new messages only join the queue.
            isPushing_ = false;
            pushNextMsg();
        });
    });
    if (!started) find("img_bobaobg")->setVisible(true);
}

}  // namespace nf::escort
