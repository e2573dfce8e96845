// The ladder's popups: the missions, the sweep's result, the grade popup, the rank list and the reward table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/common/kit/StandingFigure.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/CrossZhengBaScreens.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::tournaments {

namespace {

// Each of these objects is built at start-up from the kPath of its popup class. Nothing else here
// refers to them by name; they exist only for what their constructors do.
ScreenRegistration<CrossZhengBaMissionLayer> crossZhengBaMissionLayerRegistration{
    std::string(CrossZhengBaMissionLayer::kPath)};
ScreenRegistration<CrossZhengBaSweepResult> crossZhengBaSweepResultRegistration{
    std::string(CrossZhengBaSweepResult::kPath)};
ScreenRegistration<CrossZhengBaDWLayer> crossZhengBaDWLayerRegistration{std::string(CrossZhengBaDWLayer::kPath)};
ScreenRegistration<CrossZhengBaRankLayer> crossZhengBaRankLayerRegistration{std::string(CrossZhengBaRankLayer::kPath)};
ScreenRegistration<CrossZhengBaRewardLayer> crossZhengBaRewardLayerRegistration{
    std::string(CrossZhengBaRewardLayer::kPath)};

constexpr std::string_view kImageFolder = "ui_new/crosszhenba/";
constexpr int kRankListType = 18;
// Both the podium and the rows below it pass this value to addInfoListen, so a change here affects
// every place in the rank list.
constexpr int kRankInfoShowType = 11;
constexpr float kLadderRankRowHeight = 48;
constexpr int kPopupFigureZ = 10;

// A null widget, or one that is not a QKImage, is skipped without a message, because the cast then
// gives null. Callers can therefore pass the result of find or child unchecked.
void setPopupImage(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}
// Gives null when the name is not found or the node is not a QKWidget. Callers that use the result
// directly depend on the layout having that name, so renaming a node in the layout means changing
// it here too.
QKWidget* child(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}
// A text that cannot be formatted becomes an empty string, so the label is blanked instead of
// showing a raw pattern.
std::string popupText(std::string_view key, auto... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}
// A grade without a row in the table gives an empty name, so the labels and tips built from it
// still work.
std::string gradeName(int grade) {
    const auto* row = CrossZhengBaManager::getData(grade);
    return row ? row->name : "";
}

/// Lets the skeletons of roles go that no own hero of the main line-up and no challenger still shows.
void releaseRoles(const std::set<int>& roles) {
    // Collects the roles that must stay. If roles is {5, 9} and the line-up holds 5 while no
    // challenger shows 9, only 9 is removed.
    std::set<int> used;
    for (const auto& hero : the<model::CardRoleManager>().getUsedCardList())
        if (hero) used.insert(hero->GetId());
    // A challenger without an icon counts as role 0, which only keeps a role 0 from being removed.
    for (const auto& c : ladder().getChallengeInfo()) used.insert(c.useIcon.value_or(0));
    bool dropped = false;
    for (const int id : roles)
        if (!used.contains(id)) {
            the<fight::GameResourceManager>().removeRole(id);
            dropped = true;
        }
    // The sweep over the armature data runs once after the loop, and only if at least one role was
    // removed.
    if (dropped) fight::GameResourceManager::removeUnusedArmatureData();
}

}  // namespace

// Grades are compared before stars, because a star count only means something within one grade.
// Going from grade 3 with 5 stars to grade 4 with 0 stars is a Rise, not a StarLost. Rise and Fall
// are returned only when an old grade exists, and setGrade relies on that when it dereferences it.
GradeShow gradePresentation(int newGrade, int newStar, std::optional<int> oldGrade, std::optional<int> oldStar) {
    if (!oldGrade) return GradeShow::Plain;
    if (*oldGrade < newGrade) return GradeShow::Rise;
    if (newGrade < *oldGrade) return GradeShow::Fall;
    // An unknown old star count is taken as equal to the new one, so the same grade then ends in
    // None.
    const int before = oldStar.value_or(newStar);
    if (before < newStar) return GradeShow::StarGained;
    if (newStar < before) return GradeShow::StarLost;
    return GradeShow::None;
}

// --- missions --------------------------------------------------------------------------------------------------

CrossZhengBaMissionLayer::CrossZhengBaMissionLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossZhengBaMissionLayer");
}

void CrossZhengBaMissionLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row list counts from 0 and the mission groups from 1, hence the + 1; rowAt does the
    // reverse.
    rows_ = kit::RowList(*find("Panel_Reward"), *find("bg_1"), [this](QKWidget& row, int i) { fillRow(row, i + 1); });
    // The mark below shows while the list is not scrolled to its end.
    addTimer(200, Timers::kForever, nullptr, [this](double) {
        if (auto* view = rows_.view()) find("img_guodu")->setVisible(view->getContentOffset().y < 0);
    });
}

void CrossZhengBaMissionLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // New main info redraws the existing rows only. The number of rows is set in onShow.
    listen(CrossZhengBaManager::RECEIVE_MAIN_INFO, [this](bool) { rows_.refresh(); });
}

void CrossZhengBaMissionLayer::onShow() {
    BaseLayer::onShow();
    rows_.setCount(std::max(0, ladder().getMissionSize()));
    // Sets the mark at once, so that it is right before the timer's first tick.
    if (auto* view = rows_.view()) find("img_guodu")->setVisible(view->getContentOffset().y < 0);
}

// Goes from the group to its current mission and from there to the mission's table row. If either
// is missing the row is hidden, and since rows are filled again on refresh, the visibility is set
// in both directions on each call.
void CrossZhengBaMissionLayer::fillRow(QKWidget& row, int group) {
    const auto* mission = ladder().getMissionByCase(group);
    const auto* data = mission ? CrossZhengBaManager::getMissionData(mission->currMission) : nullptr;
    row.setVisible(data != nullptr);
    if (!data) return;
    kit::setLabelText(child(row, "txt1"), data->desc);
    auto* icons = child(row, "panel_Icon");
    // A refilled row still holds the icons of its last fill; without this the new ones would be
    // added on top of them.
    icons->removeAllChildren();
    // The progress first: the reward icons bring labels of the same name.
    kit::setLabelText(child(row, "txt_num"), std::to_string(mission->currNum) + "/" + std::to_string(mission->maxNum));
    if (const auto rewards = data::RewardConfigureData().GetRewardItemListById(data->award)) {
        // Icons are placed from left to right at x 8, 88, 168 and so on. A mission whose award has
        // no reward list keeps an empty panel.
        float x = 8;
        for (const auto& reward : *rewards) {
            auto node = kit::createIconNumNode(reward);
            node->setScale(0.7f);
            node->setPosition({x, -3});
            icons->addChild(node);
            x += 80;
        }
    }
    // A mission whose target is 0 shows a full bar.
    const float percent = mission->maxNum > 0 ? 100.f * float(mission->currNum) / float(mission->maxNum) : 100.f;
    // Progress can exceed the target: 7 of 5 gives 140, which is capped at 100 for the bar, while
    // the label still reads 7/5.
    if (auto* bar = dynamic_cast<QKLoadingBar*>(child(row, "load_di"))) bar->setPercent(std::min(100.f, percent));
    auto* get = child(row, "btn_get");
    // The button shows in this one state only; in any other the mission has nothing to collect
    // from here.
    get->setVisible(mission->state == CrossZhengBaManager::MissionState_1);
    // The click comes later, when the mission pointer may no longer hold, so the handler keeps a
    // copy of the id instead.
    const int id = mission->currMission;
    onClick(*get, [id] { ladder().requestGetMissionReward(id); });
}

// --- the sweep's result ------------------------------------------------------------------------------------------

CrossZhengBaSweepResult::CrossZhengBaSweepResult() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossZhengBaSweepResult");
}

// The widget "bg" serves as the template: it is cloned once per sweep entry and then hidden
// itself. All rows are built and placed here but stay invisible, and reveal then shows them one
// after another.
void CrossZhengBaSweepResult::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* host = find("panel_huadong");
    auto* model = find("bg");
    auto view = QKScrollView::create();
    view->setDirection(ScrollDirection::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    view->setSize(host->getSize());
    host->addChild(view);
    const auto& entries = ladder().getSweepData();
    const int n = static_cast<int>(entries.size());
    view->setInnerContainerSize({host->getSize().width, std::max(host->getSize().height, n * LIST_ITEM_HEIGHT)});
    // The first entry on top, also when the rows do not fill the list.
    const float top = std::max(host->getSize().height, float(n) * LIST_ITEM_HEIGHT);
    for (int k = 1; k <= n; ++k) {
        const auto& entry = entries[std::size_t(k - 1)];
        auto row = model->clone();
        row->setAnchorPoint({0, 0});
        // Rows are laid downwards from top, as y grows upwards. With a host 400 high, 5 entries
        // need 600, so the first sits at 480 and the last at 0; 2 entries leave top at 400 and sit
        // at 280 and 160.
        row->setPosition(10, top - float(k) * LIST_ITEM_HEIGHT);
        row->setVisible(false);
        setPopupImage(child(*row, "img_win"),
                      entry.isWin ? "ui_new/spectrum/img_sheng.png" : "ui_new/spectrum/img_fu.png");
        kit::setLabelText(child(*row, "txt_name"), entry.name);
        kit::setLabelText(child(*row, "txt_zhandouli"), std::to_string(entry.power));
        auto* goods = child(*row, "panel_wupin");
        // Goods need both a win and at least one item, which also makes the front() below valid.
        // Only the first item of an entry is shown.
        const bool rewarded = entry.isWin && !entry.items.empty();
        goods->setVisible(rewarded);
        child(*row, "img_light")->setVisible(entry.isWin);
        auto* starCount = dynamic_cast<QKWidget*>(Director::getChildByName(row.get(), "txt_num"));
        starCount->setVisible(entry.isWin);
        kit::setLabelText(starCount, "1");
        if (rewarded) {
            const auto& drop = entry.items.front();
            const auto reward = data::getReward({drop.type, drop.itemId, drop.number});
            if (reward) {
                setPopupImage(child(*goods, "bg_icon"), data::GetColorIconByQuality(reward->quality.value_or(1)));
                setPopupImage(child(*goods, "img_icon"), reward->path.value_or("icon/notfound.png"));
                // The lookup starts at the goods panel because the row has a txt_num of its own,
                // the star count set above.
                kit::setLabelText(child(*goods, "txt_num"), std::to_string(reward->number.value_or(0)));
                kit::addPieceImg(*child(*goods, "img_icon"), kit::MarkedGoods(*reward));
            }
        }
        // Stays set once any entry is a win, however many losses follow; removeUI reads it to
        // decide whether to open the grade popup.
        if (entry.isWin) isWin = true;
        // rows_ holds plain pointers in entry order. The scroll view's inner container takes the
        // row on the next line and keeps it alive.
        rows_.push_back(row.get());
        view->getInnerContainer()->addChild(row);
    }
    model->setVisible(false);
    // reveal indexes rows_ straight away, so an empty sweep must stop here.
    if (rows_.empty()) return;
    reveal();
}

// Shows the row at shown_, scrolls to it and schedules itself for the next one, so shown_ must be
// below the row count on entry. Three rows appear at about 0, 750 and 1500 ms, and the last call
// sets no timer.
void CrossZhengBaSweepResult::reveal() {
    auto* row = rows_[std::size_t(shown_)];
    row->setVisible(true);
    // The row's parent is the inner container and the container's parent is the scroll view. If
    // that chain does not fit, the row still appears and only the scrolling is left out.
    if (auto* view = dynamic_cast<QKScrollView*>(row->getParent() ? row->getParent()->getParent() : nullptr)) {
        // Works out the offset that brings the row near the middle of the view. A row at y 480 in
        // a view 400 high gives 480 + 60 - 30 - 200 = 310, so the offset is -310. The first row is
        // jumped to at once, later ones glide there in 0.2 s.
        const float centre = row->getPositionY() + LIST_ITEM_HEIGHT / 2 - 30 - view->getSize().height / 2;
        view->setContentOffset({0, -centre}, shown_ == 0 ? 0.f : 0.2f);
    }
    if (++shown_ < static_cast<int>(rows_.size())) addTimer(kRevealMs, 1, [this](double) { reveal(); });
}

void CrossZhengBaSweepResult::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void CrossZhengBaSweepResult::removeUI() {
    const bool won = isWin;
    // The pointers are dropped before the base class takes down the widgets they refer to.
    rows_.clear();
    BaseLayer::removeUI();
    if (!won) return;
    // The grade popup opens once this popup has gone, on the next frame.
    ladder().openOwnGradeLater();
}

// --- the grade popup ---------------------------------------------------------------------------------------------

CrossZhengBaDWLayer::CrossZhengBaDWLayer() : BaseLayer(std::string(kLayout)) { setClassName("CrossZhengBaDWLayer"); }

// Sets badge, title and stars together and replaces lightStar and darkStar with those of this
// drawing. Code that changes either star must therefore run after the call. An unknown grade falls
// back to fixed pictures.
void CrossZhengBaDWLayer::showStars(int grade, int stars) {
    const auto* row = CrossZhengBaManager::getData(grade);
    setPopupImage(find("img_dw"), std::string(kImageFolder) + (row ? row->icon : "img_dw1") + ".png");
    setPopupImage(find("img_dj"), std::string(kImageFolder) + (row ? row->pic : "img_dw1_1") + ".png");
    const auto drawn = drawStars(*this, "", grade, stars, true);
    lightStar = drawn.light;
    darkStar = drawn.dark;
}

void CrossZhengBaDWLayer::glow() {
    kit::EffectPlayer::play(*find("panel_effect_back"), "effect/crosszhengba_upgrade_2.xml",
                            {.at = {260, 140}, .name = "glow"});
}

// Grows the badge from 0 to 1.1 in 0.2 s, then settles it at 1.0 in another 0.1 s, so then runs
// 0.3 s after the start. The optional glow begins at the peak. An empty then is allowed.
void CrossZhengBaDWLayer::pop(QKWidget& badge, bool withGlow, std::function<void()> then) {
    badge.setScale(0);
    badge.runAction(engine::Sequence::create(
        std::make_shared<engine::ScaleTo>(0.2, 1.1f), std::make_shared<engine::CallFunc>([this, withGlow] {
            if (withGlow) glow();
        }),
        std::make_shared<engine::ScaleTo>(0.1, 1.0f), std::make_shared<engine::CallFunc>([then] {
            if (then) then();
        })));
}

// The 1.0 s delay equals the wait before the badge pops in the Plain, StarGained and StarLost
// cases, so title and badge appear together. Change both if you change one.
void CrossZhengBaDWLayer::fadeTitle() {
    auto* title = find("img_dj");
    title->setAlpha(0);
    title->runAction(
        engine::Sequence::create(std::make_shared<engine::DelayTime>(1.0), std::make_shared<engine::FadeTo>(0.2, 255)));
}

// Does nothing when the last drawing had no lit star. The fade only shows if the caller made the
// star transparent beforehand; the burst on the star's parent plays either way.
void CrossZhengBaDWLayer::showStarLightEffect(bool fadeIn) {
    if (!lightStar) return;
    if (fadeIn) lightStar->runAction(std::make_shared<engine::FadeTo>(0.2, 255));
    if (auto* parent = dynamic_cast<QKWidget*>(lightStar->getParent()))
        kit::EffectPlayer::play(*parent, "effect/crosszhengba_star_effect.xml", {.at = {25, 23.5f}, .loop = false});
}

// Picks the presentation and then draws its starting picture: the old grade for Rise and Fall, the
// new one otherwise. The rest is a chain of timed callbacks that change the picture later.
void CrossZhengBaDWLayer::setGrade(int newGrade, int newStar, std::optional<int> oldGrade, std::optional<int> oldStar) {
    show_ = gradePresentation(newGrade, newStar, oldGrade, oldStar);
    auto* badge = find("img_dw");
    auto* tips = find("txt_tips");
    const auto* newRow = CrossZhengBaManager::getData(newGrade);
    // A table maximum of 0 marks a grade that shows its stars as a number beside one light, not as
    // a row of lights.
    const bool counted = newRow && newRow->max_star == 0;
    // Runs a step after a delay. The nested callbacks capture this helper by value, because the
    // local is gone by the time they fire.
    auto wait = [this](double seconds, std::function<void()> then) {
        ui()->runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(seconds),
                                                 std::make_shared<engine::CallFunc>(std::move(then))));
    };
    switch (show_) {
        case GradeShow::Plain:
            showStars(newGrade, newStar);
            // Keeps the badge unseen during the second of waiting; pop starts from 0 as well.
            badge->setScale(0);
            wait(1.0, [this, badge] { pop(*badge, true, {}); });
            fadeTitle();
            kit::setLabelText(tips, popupText("CrossZhengBa_DW_Layer_tip1", gradeName(newGrade)));
            break;
        case GradeShow::Rise:
            showStars(*oldGrade, oldStar.value_or(0));
            // From the start, the old badge has popped at 0.3 s and the burst begins. The new
            // grade is swapped in at 0.6 s, glows at 0.8 s and is at full size at 0.9 s, and its
            // star lights up at 1.4 s.
            pop(*badge, false, [this, badge, newGrade, newStar, wait] {
                kit::EffectPlayer::play(*find("panel_effect_back"), "effect/crosszhengba_upgrade_1.xml",
                                        {.at = {260, 140}, .loop = false});
                wait(0.3, [this, badge, newGrade, newStar, wait] {
                    // The swap happens while the badge is tiny, so the change of picture is hardly
                    // seen.
                    badge->setScale(0.08f);
                    showStars(newGrade, newStar);
                    // This must follow the second showStars, since before it lightStar still
                    // belongs to the old grade.
                    if (lightStar) lightStar->setAlpha(0);
                    badge->runAction(engine::Sequence::create(
                        std::make_shared<engine::ScaleTo>(0.2, 1.1f),
                        std::make_shared<engine::CallFunc>([this] { glow(); }),
                        std::make_shared<engine::ScaleTo>(0.1, 1.0f), std::make_shared<engine::DelayTime>(0.5),
                        std::make_shared<engine::CallFunc>([this] { showStarLightEffect(true); })));
                });
            });
            kit::setLabelText(tips, popupText("CrossZhengBa_DW_Layer_tip2", gradeName(*oldGrade), gradeName(newGrade)));
            break;
        case GradeShow::Fall:
            showStars(*oldGrade, oldStar.value_or(0));
            // The old grade stands for 1 s, then the effect starts on the front panel, and the new
            // picture replaces the old 0.2 s into it.
            wait(1.0, [this, newGrade, newStar, wait] {
                auto* front = find("panel_effect_front");
                kit::EffectPlayer::play(*front, "effect/crosszhengba_downgrade.xml", {.at = {260, 140}, .loop = false});
                wait(0.2, [this, newGrade, newStar] { showStars(newGrade, newStar); });
            });
            kit::setLabelText(tips, popupText("CrossZhengBa_DW_Layer_tip3", gradeName(*oldGrade), gradeName(newGrade)));
            break;
        case GradeShow::StarGained: {
            showStars(newGrade, newStar);
            // On a counted grade going from 1 star to 2 the single light is already on and only
            // the number grows, so it does not fade in. The first star there, or any star on
            // another grade, is a newly lit light and does.
            const bool fade = !(counted && newStar > 1);
            if (fade && lightStar) lightStar->setAlpha(0);
            badge->setScale(0);
            wait(1.0, [this, badge, fade, wait] {
                pop(*badge, true, [this, fade, wait] { wait(0.3, [this, fade] { showStarLightEffect(fade); }); });
            });
            fadeTitle();
            kit::setLabelText(tips, data::text("CrossZhengBa_DW_Layer_tip4"));
            break;
        }
        case GradeShow::StarLost: {
            showStars(newGrade, newStar);
            // The star just lost is the first unlit one of the new drawing. A counted grade going
            // from 3 to 2 keeps its light, so there is nothing to fade; going from 1 to 0 it does
            // lose it.
            QKWidget* lost = counted && newStar > 0 ? nullptr : darkStar;
            if (lost) {
                lost->setVisible(true);
                lost->setAlpha(1);
            }
            badge->setScale(0);
            wait(1.0, [this, badge, lost] {
                pop(*badge, false, [lost] {
                    if (lost) lost->runAction(std::make_shared<engine::FadeTo>(0.5, 0));
                });
            });
            fadeTitle();
            kit::setLabelText(tips, data::text("CrossZhengBa_DW_Layer_tip5"));
            break;
        }
        // Nothing changed, so badge, stars and tip stay as they are.
        case GradeShow::None:
            break;
    }
}

// --- the rank list -----------------------------------------------------------------------------------------------

CrossZhengBaRankLayer::CrossZhengBaRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossZhengBaRankLayer");
}

// Draws the player's own line and prepares the list once. The podium and the row count are filled
// in onShow.
void CrossZhengBaRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& own = ladder().getMyChallengeInfo();
    const int grade = own.grade.value_or(CrossZhengBaManager::kFirstGrade);
    const auto tag = CrossZhengBaManager::getGradeLevelTag(grade);
    auto* level = find("bg_wddw.img_level");
    level->setVisible(tag.has_value());
    if (tag) setPopupImage(level, *tag);
    kit::setLabelText(find("bg_wddw.txt_star"), "X" + std::to_string(own.star.value_or(0)));
    setPopupImage(find("bg_wddw.img_dw"), CrossZhengBaManager::getSmallGradeImg(grade));
    kit::setLabelText(find("bg_wddw.txt_cishu"), gradeName(grade));
    // Without a rank above 0 the label keeps the text the layout gave it.
    if (const auto& mine = ladder().getMyRankInfo(); mine && mine->rank > 0)
        kit::setLabelText(find("bg_wddw.txt_num"), std::to_string(mine->rank));
    kit::EffectPlayer::play(*find("img_bg"), "effect/crosszhengba_rank_effect.xml", {.at = {568, 320}, .z = 100});
    rows_ =
        kit::RowList(*find("panel_paihang"), *find("img_heidi1"), [this](QKWidget& row, int k) { fillRow(row, k); });
}

void CrossZhengBaRankLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui")); }

void CrossZhengBaRankLayer::onShow() {
    BaseLayer::onShow();
    showPodium();
    // The first three places stand on the podium, so 10 entries give 7 rows, and 3 or fewer give
    // none.
    rows_.setCount(std::max(0, ladder().getRankInfoSize() - 3));
}

void CrossZhengBaRankLayer::showPodium() {
    // These tables are indexed by place minus 1. Second place has a negative x scale, which
    // mirrors its figure.
    constexpr float kDrop[] = {90, 80, 80};
    constexpr float kScaleX[] = {1, -0.9f, 0.9f}, kScaleY[] = {1, 0.9f, 0.9f};
    for (int i = 1; i <= 3; ++i) {
        const std::string root = "panel_role" + std::to_string(i);
        auto* place = find(root);
        const auto* entry = ladder().getRankInfo(i);
        if (!entry) {
            place->setVisible(false);
            continue;
        }
        place->setVisible(true);
        auto& list = const_cast<std::vector<LadderRankEntry>&>(ladder().rankEntries());
        auto& held = list[std::size_t(i - 1)];
        // An absent or 0 icon is replaced in the ladder's own entry, so the dereference below has
        // a value and later readers see the same icon.
        if (held.useIcon.value_or(0) == 0) held.useIcon = CrossZhengBaManager::kDefaultIcon;
        const int roleId = *held.useIcon;
        auto& figure = figures_[i];
        auto* area = find(root + ".panel_role");
        auto* mark = find(root + ".img_role");
        // A figure is kept between shows and rebuilt only when another role takes the place.
        if (!figure.node || figure.roleId != roleId) {
            if (figure.node) figure.node->removeFromParent();
            figure = {roleId, kit::slotFigure(roleId, {.facesRight = true, .scale = 1, .footEffects = true})};
            if (figure.node) {
                figure.node->setName("armature");
                // The sign of the figure's own x scale is dropped, so the table alone decides
                // which way it faces.
                figure.node->setScaleX(kScaleX[i - 1] * std::abs(figure.node->getScaleX()));
                figure.node->setScaleY(kScaleY[i - 1] * figure.node->getScaleY());
                figure.node->setPosition({mark->getPositionX(), mark->getPositionY() - kDrop[i - 1]});
                area->addChild(figure.node, kPopupFigureZ);
            }
        }
        // The placeholder picture stands in when no figure could be made.
        mark->setVisible(!figure.node);
        area->setTouchEnabled(true);
        const std::int64_t id = held.playerId;
        kit::addInfoListen(*area, ladder().getRankServerSwitchStatue(), kRankInfoShowType, id,
                           static_cast<int>(serverNumberOf(id)));
        kit::setLabelText(find(root + ".txt_name"), serverLabelOf(id) + held.name);
        kit::setLabelText(find(root + ".txt_power"), std::to_string(held.power));
        kit::setLabelText(find(root + ".txt_dj"), popupText("common_LV", held.level));
        setPopupImage(find(root + ".img_dw"), CrossZhengBaManager::getSmallGradeImg(held.grade));
        kit::setLabelText(find(root + ".txt_no"), "X" + std::to_string(held.star));
        const auto tag = CrossZhengBaManager::getGradeLevelTag(held.grade);
        if (tag) setPopupImage(find(root + ".img_level"), *tag);
        find(root + ".img_level")->setVisible(tag.has_value());
        find(root + ".img_heidi")->setVisible(tag.has_value());
    }
}

// Row 0 is fourth place, as the podium holds the first three.
void CrossZhengBaRankLayer::fillRow(QKWidget& row, int k) {
    const int place = k + 4;
    const auto* entry = ladder().getRankInfo(place);
    auto* stars = child(row, "img_star");
    auto* starText = child(row, "txt_star");
    if (!entry) {
        // Rows are reused, so one without an entry must lose its info tap, texts, badge and star
        // left from an earlier fill. The normal path below turns each of them on again.
        kit::addInfoListen(row, false);
        for (const char* name : {"txt_name", "txt_bangpai", "txt_zhanli", "txt_shunxu", "txt_dw", "txt_star"})
            kit::setLabelText(child(row, name), "");
        child(row, "img_dw")->setVisible(false);
        stars->setVisible(false);
        return;
    }
    kit::setLabelText(child(row, "txt_name"), entry->name);
    kit::setLabelText(child(row, "txt_bangpai"), entry->serverName);
    kit::setLabelText(child(row, "txt_zhanli"), std::to_string(entry->power));
    kit::setLabelText(child(row, "txt_shunxu"), std::to_string(place));
    auto* name = child(row, "txt_dw");
    kit::setLabelText(name, gradeName(entry->grade));
    const auto* grade = CrossZhengBaManager::getData(entry->grade);
    auto* badge = child(row, "img_dw");
    badge->setVisible(true);
    setPopupImage(badge, std::string(kImageFolder) + (grade ? grade->icon : "img_dw1") + ".png");
    stars->setVisible(entry->star > 0);
    starText->setVisible(entry->star > 0);
    if (entry->star > 0) {
        kit::setLabelText(starText, "x" + std::to_string(entry->star));
        // The star follows the grade name, so this needs the name's text set first. With the name
        // at x 100 and 60 wide, and a star 40 wide at scale 0.5, the star goes to 180 and its
        // number to 190.
        stars->setPositionX(name->getPositionX() + name->getContentSize().width + stars->getContentSize().width / 2);
        starText->setPositionX(stars->getPositionX() + stars->getContentSize().width * stars->getScaleX() / 2);
    }
    kit::addInfoListen(row, ladder().getRankServerSwitchStatue(), kRankInfoShowType, entry->playerId,
                       static_cast<int>(serverNumberOf(entry->playerId)));
}

// Figures leave the tree and their pointers are dropped before releaseRoles runs, so no podium
// figure still uses a skeleton when it is removed. A role that held two places is collected once.
void CrossZhengBaRankLayer::removeUI() {
    std::set<int> roles;
    for (auto& [place, figure] : figures_) {
        if (figure.node) figure.node->removeFromParent();
        roles.insert(figure.roleId);
    }
    figures_.clear();
    releaseRoles(roles);
    BaseLayer::removeUI();
}

// --- the reward table --------------------------------------------------------------------------------------------

CrossZhengBaRewardLayer::CrossZhengBaRewardLayer()
    : PlaceRewardsLayer(std::string(kLayout), kRankListType, [](int row) {
          // Gives the picture for a row's place; row 2 becomes ui_new/crosszhenba/img_rank_2.png.
          // A place shown this way needs a picture of that name.
          return std::string(kImageFolder) + "img_rank_" + std::to_string(row) + ".png";
      }) {
    setClassName("CrossZhengBaRewardLayer");
}

}  // namespace nf::tournaments
