/*
 * Shows the star-hero ranking as a popup: the player's own place, the thumbs he has left, the
 * reward button and one row per ranked player. All data is read from StarHeroManager and
 * MainPlayer at each refresh, and the layer keeps no copy. Clicks only send requests; the screen
 * changes when the manager announces new ranking information or a received reward. The row list is
 * set up in initUI and must exist before the first refresh, which onShow makes.
 */
#include "game/features/arena/StarHeroLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/FittedText.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::arena {
namespace {

ScreenRegistration<StarHeroLayer> starHeroLayerRegistration{std::string(StarHeroLayer::kPath)};

// Names are fitted to a width of 200, starting at size 22 and going no smaller than 16.
constexpr kit::FitRoom kNameRoom{.width = 200, .size = 22, .smallest = 16};
constexpr float kHeadScale = 0.7f;

// Fills a text template and falls back to the unfilled template when formatting fails, so a label
// is not left blank.
template <class... A>
std::string fill(std::string_view key, const A&... args) {
    const auto& tmpl = data::text(key);
    return data::stringUtils::format(tmpl, args...).value_or(tmpl);
}

}  // namespace

StarHeroLayer::StarHeroLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("StarHeroLayer");
    setLayerName(std::string(kPath));
}

void StarHeroLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row widget from the layout serves the list as its pattern, and fillRow is called back
    // with a row and its index from 0.
    rows_ = kit::RowList(*find("panel_list"), *find("row_star"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void StarHeroLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_reward", [] { the<StarHeroManager>().requestGetReward(); });
    listen(StarHeroManager::RECEIVE_RANKING_INFO, [this] { refreshUI(); });
    // The event's value is not needed, because the refresh reads the reward state from the manager
    // again.
    listen(StarHeroManager::RECEIVE_GET_REWARD, [this](const std::optional<int>&) { refreshUI(); });
}

void StarHeroLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void StarHeroLayer::refreshUI() {
    const auto& stars = the<StarHeroManager>();
    const int mine = stars.getMyRank();
    // Places count from 1, so a rank of 0 or below means the player is not on the list and gets
    // the plain text instead.
    kit::setLabelText(find("txt_myrank"), mine > 0 ? fill("star_hero_place", mine) : data::text("common_no"));
    const auto* thumbs = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::STAR_HERO_THUMB);
    // No record of the thumb resource counts as no thumbs left.
    kit::setLabelText(find("txt_thumbs"), std::to_string(thumbs ? thumbs->getLeftChallengeTimes() : 0));
    if (auto* reward = find<QKButton>("btn_reward")) reward->setEnabled(stars.IsCanGetReward());
    rows_.setCount(stars.getRankSize());
}

// Fills one row from the ranking entry one above its index: row 0 shows place 1. Without an entry
// for that place the row is left as it is.
void StarHeroLayer::fillRow(QKWidget& row, int index) {
    auto& stars = the<StarHeroManager>();
    const int place = index + 1;
    const auto info = stars.getRankInfo(place);
    if (!info) return;
    kit::setLabelText(kit::namedChild(&row, "txt_place"), std::to_string(place));
    kit::setLabelText(kit::namedChild(&row, "txt_server"), info->serverName);
    if (auto* name = kit::namedChild<QKLabel>(&row, "txt_name")) kit::fitText(*name, info->name, kNameRoom);
    kit::setLabelText(kit::namedChild(&row, "txt_power"), std::to_string(info->power));
    kit::setLabelText(kit::namedChild(&row, "txt_praise"), std::to_string(info->praise));
    if (auto* slot = kit::namedChild(&row, "panel_head")) {
        // A row can be filled more than once, so the old head goes first; otherwise heads would
        // pile up in the slot.
        slot->removeAllChildren();
        // An absent icon and one of 0 or less both lead to the default head, and the icon is read
        // only after it has proved to be above 0.
        const int hero = info->useIcon.value_or(0) > 0 ? *info->useIcon : kDefaultHead;
        auto head = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(hero)});
        head->setScale(kHeadScale);
        slot->addChild(head);
    }
    if (auto* thumb = kit::namedChild<QKButton>(&row, "btn_thumb")) {
        thumb->setEnabled(stars.isCanThumb(info->playerId));
        const std::int64_t id = info->playerId;
        // Place and player id are captured by value, since the entry read above is gone by the
        // time of the click.
        onClick(*thumb, [place, id] { the<StarHeroManager>().requestThumb(place, id); });
    }
}

}  // namespace nf::arena
