#pragma once
// The main town: the screen from which every feature is opened. It shows the player's plate and counters, three
// bars of buttons gated by level, guides, switches and the features' own states, with their red points, keeps its
// clocks and hints moving, and opens the login popups once. Heavy work is spread over frames by staged loads.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/GuideHooks.h"
#include "game/data/GameEnums.h"

namespace nf {
class QKButton;
class QKImage;
class QKLabel;
}  // namespace nf

namespace nf::engine {
class Armature;
}  // namespace nf::engine
namespace nf::model {
class CardRole;
}
namespace nf::events {
struct OnlineRewardTick;
}

namespace nf::town {

/// Order of the timed-event row's buttons after the championship button.
namespace ActivityBtn {
inline constexpr int kfFight = 1, crossGuild = 2, kingWar = 3, wuLinEnemy = 4, biaoChe = 5;
}

/// Which entries of the timed-event row show.
struct EventRowShown {
    bool championship = false, kfFight = false, crossGuild = false, kingWar = false, wuLinEnemy = false,
         biaoChe = false, guildBoss = false;
};
/// Where they stand: each slot's x (slots 1 to 5, after the championship) and the guild boss's place.
struct EventRowPlaces {
    float slotX[ActivityBtn::biaoChe] = {};
    Vec2 guildBoss{};
};
/// Each shown entry before a slot moves it 105 to the right of the championship's place.
EventRowPlaces placeEventRow(const EventRowShown& shown, Vec2 championship);
/// Where the buff icons beside the square stand, in order: 100 apart around x -40, at y 200.
std::vector<Vec2> placeBuffRow(int count);
/// How many of `n` buttons each row of the crowded town's one set of top rows holds, given how many each row's run
/// can take (none longer than the one above): each row, from the top, as many as it can while the rows below hold the
/// rest, none more than the one above and the last at least half the one above it, so that the top row runs full from
/// the plate and no button stands alone. None when the rows cannot hold them so.
std::optional<std::vector<std::size_t>> shareWideRows(const std::vector<std::size_t>& runs, std::size_t n);
/// The guild war's entry shows while its battle runs, on Friday (server zone) before 19:30.
bool guildWarEntryOpen(int activityState, double serverTime);

/// How a chat line wider than its clip scrolls: a cycle of ticks 300 ms apart holds it for three ticks, moves it 10
/// left at each of the next steps + 1 and holds it for four, then starts again from its place.
struct ChatScroll {
    static constexpr double kTickMs = 300;
    static constexpr float kStep = 10;
    int steps = 0;  // ceil(excess width / 10)
    int ticks() const { return steps + 8; }
    /// The line's x at a tick of the cycle (from 1).
    float xAt(int tick) const;
};
/// The scroll of a line `excess` wider than its clip; none when it fits.
std::optional<ChatScroll> chatScrollFor(float excess);

/// A stage that the special-drop hint may name: its chapter and place, and the place of the current stage of its
/// difficulty.
struct DropHintCandidate {
    int id = 0, mapid = 0, stageid = 0, currentStageid = 0;
};
/// Of the two difficulties' candidates: the one in the lower chapter, else the nearer to its current stage, else the
/// normal one.
std::optional<int> chooseDropHint(const std::optional<DropHintCandidate>& normal,
                                  const std::optional<DropHintCandidate>& master);

/// One stage list of a staged load: runs the stage numbered step (from 1) and gives the next step and the seconds
/// spent so far, or -1 after the last stage.
using StageFunction = std::function<std::pair<int, double>(int step, double spent)>;
/// The strategy page's address: the page, then the platform, the server and the user as query values, each
/// percent-encoded and each only when known.
std::string strategyAddress(std::string_view page, std::string_view platformId, int serverId, std::string_view userId);
/// Runs stage `step` of a list by the clock, adding its time to spent; -1 once past the list.
std::pair<int, double> runStage(const std::vector<std::function<void()>>& stages, int step, double spent);
/// The band of the given box's height that stands as high as it can, from the box's place down to the floor, clear of
/// every box by more than a point, across a window this wide: at the box's width where some height leaves that much
/// (as near the window's middle as the gap lets it), else the widest span that any height leaves, the highest of
/// equals, if it is at least `least` wide; none otherwise.
std::optional<Rect> clearBand(const Rect& band, const std::vector<Rect>& boxes, float window, float floor, float least);

class MenuLayer final : public BaseLayer, public GuideHooks {
public:
    static constexpr std::string_view kPath = "logic.home.MenuLayer";
    static constexpr std::string_view kLayout = "town/MenuLayer";
    static constexpr double kLoginPopupDelayMs = 500;
    static constexpr double kLoginQueueTickMs = 300;
    /// Each time a login popup leaves the town on top, the town takes no tap for this long: the popups come in a row
    /// and their close buttons stand over the town's top rows, so a tap meant for a close, one too many, would land on
    /// a button of the town (the ingots' top-up, an event). A double tap's second tap comes within it; a tap meant for
    /// the town comes later and reaches it (at 0.6 s the opening gift's button took a second tap).
    static constexpr double kTapGuardMs = 300;
    static constexpr double kStageBudgetSeconds = 0.03;
    static constexpr float kLeftDownStart = 40;
    static constexpr int kLeftDownPerPage = 5;
    static constexpr int kTopRowLength = 6;
    static constexpr float kTopRowStep = 80;

    MenuLayer();
    ~MenuLayer() override;

    void initLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Set by the scene; onShow and refreshUI do nothing while it is false.
    bool isShow = false;

    // --- staged loading -------------------------------------------------------------------------------------
    enum class Load { showDelayTimer_1, addLoadTimer_2 };
    /// Starts the stage list under the load's key unless one runs there; one stage a frame, and a frame left free
    /// after stages that took more than 30 ms together.
    void delayedLoad(Load key, StageFunction stages);
    bool isLoading(Load key) const;

    // --- the three bars ---------------------------------------------------------------------------------------
    void refreshBtnList();
    /// The size the top rows' buttons stand at: 1, or less when the town is too crowded for them at full size.
    float topRowScale() const { return topRowScale_; }
    /// The top rows' buttons in their order, shown or not.
    const std::vector<QKWidget*>& topRowButtons() const { return btn_list_; }
    /// Where the figure of the hero in a place of the square (1, the strongest, to 5) stands in the world.
    Rect squareHeroBox(int slot) const;
    /// The places where a hero of the main line-up stands: the first as many as it holds, at most five.
    int standingHeroes() const;
    /// Where the marker of a free or locked place of the square stands in the world: what its taps take.
    Rect squareMarkerBox(int slot) const;
    /// The places of the square that the rows leave in sight: the standing heroes', then the free places' whose
    /// marker leads to the line-up.
    int placesInSight() const;
    /// The middle of a place's sign, the plus or the lock on its marker, in the world.
    Rect squareMarkerSign(int slot) const;
    /// A place's marker whose sign a shown button of the town stands over gives way to it: it is not drawn, so that
    /// its light shines behind no button and its tap is the button's. The others are drawn.
    void showUncoveredMarkers();
    /// Whether one of the boxes (shown buttons of the town) stands over the sign of the place's marker.
    bool markerSignCovered(int slot, const std::vector<Rect>& buttons) const;
    /// Where, from the left of the window, the shown buttons of the bottom right corner begin that reach below the
    /// given height: a band across the bottom of the town ends before it. Infinity when none does.
    float bottomRightButtonsStart(float height) const;
    /// How far a band across the town, its box in the world, must go down so that it runs clear of every shown button
    /// of the town, what the button holds (its caption, its countdown) with it, and of the other boxes given: it goes
    /// down past each one it meets, row after row. 0 when it meets none.
    float bandDropBelowButtons(const Rect& band, const std::vector<Rect>& alsoClear = {}) const;
    /// Where a band across the town, its box in the world, runs clear of every shown button (with what it holds),
    /// every standing hero's figure and the bottom bar (see clearBand); none when no height leaves `least` clear.
    std::optional<Rect> bandClearOfTheSquare(const Rect& band, float least) const;
    void refreshLeftDownBtnList();
    void refreshRightMiddleBtnList();
    int getLeftDownWidgetShowNum() const;
    /// 1 plus the open bottom-left buttons before the widget; 0 when it is not in that bar.
    int getWidgetInLeftDownPageIndex(const QKWidget& widget) const;
    bool showLeftDownButtonOpenAni(QKWidget& widget);
    void _showLeftDownButtonOpenAni(QKWidget& widget);
    int showRightMiddeleButtonOpenAni(QKWidget& widget);
    /// The bottom-left bar's other page, sliding out and back in; ignored while a turn runs.
    void turnChange();
    bool isTurning() const { return ischang_; }
    void turnChangeToIndex(int page);
    /// Brings the page of the bottom-left bar that holds the widget into view (a guide points at it).
    void turnChangeTowidget(QKWidget& widget) override;
    int leftDownPage() const { return leftDownPage_; }
    bool isOpen(const QKWidget& widget) const;
    void setOpen(const QKWidget& widget, bool open);

    // --- refreshes --------------------------------------------------------------------------------------------
    void refreshUI();
    void refreshBaseUI(bool keepHeroes = false);
    void refreshTicketPoint();
    void refreshUIPayBtn();
    /// The buttons of the top-up events: the card-flip board and the super rebate.
    void refreshEventButtons();
    /// The mini-games' buttons, each while its activity runs; the prayer wheel's never.
    void refreshMiniGameButtons();
    /// The mini-games' red points, the two beasts' included.
    void miniGamePoints();
    void beastPoints();
    /// The VIP level's light on the VIP mark, for levels 16 to 18; an earlier one is removed first.
    void addVipEffect(QKWidget& image);
    void setInfo();
    void refreshBtnVisible();
    void refreshBtnVisibleWithLevel();
    void refreshLevelledBtns(int level);
    /// The timed-event row: which entries show and where.
    void refreshZhengbaBtn();
    /// The buff icons beside the square: the guild red packet's bonus while it runs, with its tip on a tap.
    void refreshBuffEffectShow();
    QKWidget* refreshRedPacketBuff();
    void openRedPacketTips();

    // --- the town square --------------------------------------------------------------------------------------
    static constexpr int kSquareSlots = 5;
    /// Places the main line-up's strongest heroes on the square (one by one when many are new), then the markers
    /// of the free and locked places.
    void InitRoleList();
    void AddRole(const model::CardRole& hero, int slot);
    void AddRoleFootEffect(QKWidget& node);
    void RemoveNoUseArmature();
    bool IsUsedArmature(int templateId);
    void AddRolePosEffect();
    /// The markers again once a level opened a place (the line-up's new size comes just before the level, with no
    /// event of its own): the place's lock gives way to the free marker, and the rows make room for it.
    void refreshPlaceMarkers();
    /// The hero standing on the square by template id, or null.
    QKWidget* squareHero(int templateId) const {
        const auto it = armatureList_.find(templateId);
        return it == armatureList_.end() ? nullptr : it->second.get();
    }
    /// The marker of a place (1 to 5) and the animation it plays (0 free, 1 locked), or null.
    QKWidget* squareMarker(int slot, int* index = nullptr) const {
        const auto it = posEffList_.find(slot);
        if (it == posEffList_.end()) return nullptr;
        if (index) *index = it->second.index;
        return it->second.node.get();
    }
    bool isPlacingHeroes() const { return showRole_.has_value(); }

    // --- clocks and hints -------------------------------------------------------------------------------------
    void onClockTick();
    void onActivityTipTick();
    /// The bubble that announces this week's most relevant timed event, when the notices allow it now.
    void refreshActivityBubbles();
    void img_qipaoClickHandle();
    /// The online-time rewards' countdown on their button; a reward ready to claim makes the button glow.
    void onOnlineRewardTick(const events::OnlineRewardTick& tick);
    void playOnlineEffect();
    /// Removes the glow; the button goes once every online-time reward is taken.
    void stopOnlineEffect();
    /// The latest chat line of a player in the public, guild or private channel, for 30 seconds, scrolling when it
    /// is too long for its bubble; other lines hide the bubble.
    void showChatBubble();
    /// The chat button's mark, when the red points allow working it out now.
    void chatRedPoint();
    /// The line of the first open daily task, with a button to where it is done.
    void refreshTaskInfo();
    void refreshStamina();
    /// The bag's time-limited item that expires first, with its time left; hidden without one.
    void showTimeLimitItem(bool noRecheck = false);
    void refreshTimeLimit(bool noRecheck = false);
    /// The bag's expiry mark while it holds a time-limited item, its ordinary point otherwise.
    void markBagExpiry();
    void refreshAnti();
    /// The super rebate's time left on its button while the button shows.
    void refreshTimeCjfl();
    /// The special-drop hint: the stage to play next for a special drop, with the drop; a player below the stage's
    /// level sees it only in the first ten seconds after login.
    void refreshReward();
    void initNightScene(bool isNight);
    /// The ground's daytime effects (once).
    void AddBgImgEffect();
    /// The two layers of effects over the ground for a time of day, the first above the second.
    using GroundEffects = std::array<std::shared_ptr<engine::Node>, 2>;
    const engine::Node* dayEffect(int layer = 0) const { return noonEffect_[layer].get(); }
    const engine::Node* nightEffect(int layer = 0) const { return nightEffect_[layer].get(); }
    /// A looping decoration on a widget, at a point from its corner: a button's effect plays its first movement,
    /// a counter's the one of its index. Nothing when the widget or the effect is missing.
    void AddButtonEffect(QKWidget* widget, std::string_view name, float x, float y);
    void AddResEffect(QKWidget* widget, std::string_view name, float x, float y, int index);
    bool isNight() const { return night_; }
    int antiState() const { return antiState_; }
    void setNextOpenShow(bool unfold);
    /// Closes every screen, then opens 1 recruiting, 2 the main hero's detail, 3 the hero list, 4 the smithy or 5 the
    /// power examination (the fight result's advice).
    void gotoLayerByType(int type);

    /// The top row's buttons that server switches and running events decide, laid out again (the town's fourth load
    /// stage and its refreshes).
    void delayedLoad_1();
    /// The publisher's strategy page for this player, opened in the system's browser.
    void openStrategyPage();

    /// The widget of that name in the layout, or a button the screen made; null when neither.
    QKWidget* widget(std::string_view name) const;

private:
    struct Entry {
        QKWidget* widget = nullptr;
        std::string name;
    };
    void buildCopies();
    /// The top rows' own layout, which refreshBtnList follows with the markers it leaves in sight.
    void layOutTopRows();
    /// Each shown button of the town, outside the nodes to pass over (and whatever they hold).
    void eachShownButton(const std::function<void(const QKButton&)>& visit,
                         const std::set<const engine::Node*>& passOver = {}) const;
    void wireButtons();
    void loginStage();
    void openLoginPopups();
    /// Opens the next login popup once the town has stood on top, uncovered by a guide or the veil, for a tick.
    void nextLoginPopup();
    std::pair<int, double> constructionStage(int step, double spent);
    std::pair<int, double> showStage(int step, double spent);
    void updateChangeBtnRedPoint();
    void changeBtnClickHandle();
    void onLevelChange(int level);
    void onServerSwitchChange(int type);
    /// Before the events centre opens: the anniversary asked for again, or its activities removed.
    void refreshAnniversaryActivities();
    /// The anniversary's button shown while one of its windows holds the clock; the top row closes up over a change.
    void refreshAnniversaryButton(bool always = false);
    void onButtonOpen(QKWidget& widget);
    void redPoint(std::string_view key, QKWidget& target, const std::function<bool()>& condition, Vec2 offset = {},
                  bool store = true);

    QKWidget* eventRowButton(std::string_view name);
    /// The world boxes of the contests' entries the row shows now.
    std::vector<Rect> shownEventRowBoxes() const;
    Vec2 championshipPos_{};
    QKWidget* CreateArmature(int templateId);
    QKWidget* CreatePosEffect(int slot, std::string_view name, int index);
    Vec2 squarePoint(Vec2 offset) const;
    /// How the square's places stand: their distances from its middle drawn in by `spread`, the whole moved right by
    /// `shift`, so that its heroes keep clear of the contests' row; the back places (4 and 5) `sink` lower.
    struct SquareFit {
        float spread = 1, shift = 0, sink = 0;
        bool operator==(const SquareFit&) const = default;
    };
    SquareFit squareFit_;
    /// The foot of a place (1 to 5) from the square's middle, the back places sunk by the fit.
    Vec2 slotFoot(int slot) const;
    /// Where a free or locked place's marker stands from the square's middle: on its place's ground.
    Vec2 slotMarker(int slot) const;
    /// The hints that stand among the heroes' feet, each with what it holds: the special drop, the expiring item, the
    /// event bubble, the next function's tip, the task line and the chat bubble.
    std::vector<Rect> squareHintBoxes() const;
    /// Finds the widest square that keeps its standing heroes clear of the contests' row, the right-hand column and
    /// the window's edges, its back heroes low enough to stand clear of the town's own buttons above them, and stands
    /// its heroes and markers there.
    void fitSquare();
    /// Whether the back places, heroes and free places' markers, stand above the bottom bar and off the hints at
    /// the heroes' feet.
    bool backPlacesOnTheGround() const;
    /// Stands the square's heroes and markers where its fit puts them.
    void placeSquare();
    /// Where the square has a free back place and the top rows cover a plus or stand smaller than full size: the
    /// back places stand lower, as far as the ground lets them, at the depth that leaves the fewest pluses under a
    /// button beside the largest rows (the least of equals); else they stay.
    void lowerBackPlusesBelowTheRows();
    /// How low the top rows last needed the back places for their pluses; the square's fit keeps them so low.
    float plusSink_ = 0;
    struct Marker {
        std::shared_ptr<QKWidget> node;
        int index = 0;
    };
    std::map<int, std::shared_ptr<QKWidget>> armatureList_;
    /// What each standing hero's figure shows about its foot, by template id, in its holder's unscaled space.
    std::map<int, Rect> figureReach_;
    /// A figure was measured since the square and the rows were last fitted round them.
    bool reachMeasured_ = false;
    void measureFigureReach(int templateId, engine::Armature& figure, const QKWidget& holder);
    void refitAroundFigures();
    std::map<int, Marker> posEffList_;
    std::optional<std::set<int>> haveLoadList_;
    std::optional<TimerId> showRole_;
    bool placedOnce_ = false;
    /// How many of the square's heroes the top rows last made room for.
    int rowsBesidePlaces_ = 0;
    GroundEffects noonEffect_, nightEffect_;
    void addResourceEffects();
    void addButtonEffects();

    std::optional<TimerId>& loadField(Load key) { return key == Load::showDelayTimer_1 ? showDelay_ : addLoad_; }

    std::vector<QKWidget*> btn_list_;
    float btn_list_pos_ = 0;
    /// The first row's upper edge, which the rows keep at every size.
    float btn_list_top_ = 0;
    float topRowScale_ = 1;
    /// The rows' layout waiting for a pressed button of theirs to be let go.
    std::optional<TimerId> rowsAfterPress_;
    std::vector<QKWidget*> leftDownBtnList_;
    int leftDownPage_ = 1;
    /// The level whose buttons the town has shown last, so a jump of several levels shows every one passed.
    std::optional<int> buttonsLevel_;
    bool ischang_ = false;
    std::vector<QKWidget*> rightMiddleBtnList_;
    float rightMiddleBtnList_pos_ = 0;
    std::map<const QKWidget*, bool> openFlags_;
    std::map<std::string, std::shared_ptr<QKWidget>, std::less<>> made_;  // buttons the screen copies
    std::optional<TimerId> showDelay_, addLoad_, timeId_, nTimerId_, activityTipTimerId_;
    std::optional<TimerId> bubbleDelayTime_, bubbleMoveTime_, dropHintTimer_;
    std::optional<int> timeLimitItem_;
    void removeBubbleTimers();
    bool isLoadRoleList_ = true;
    bool night_ = false;
    bool nightShown_ = false;
    bool posRight_ = true;
    int antiState_ = 0;
    double totalPower_ = 0;
    Vec2 opennewPos_{};
    bool loginPopupsDone_ = false;
    /// The login popups still to come, one at a time, each when the one before it has closed.
    std::deque<std::function<void()>> loginQueue_;
    std::optional<TimerId> loginQueueTimer_;
    bool loginQueueCalm_ = false;
    /// From the first login popup until the town is on top again after the last.
    bool loginRow_ = false;
    std::optional<TimerId> tapGuardTimer_;
    void guardTaps();
    Vec2 arenaPos_{};
    static constexpr int kVipTextMax = 15, kVipEffectFirst = 16, kVipEffectLast = 18, kVipEffectZ = 200;
    static constexpr float kVipEffectScale = 0.8f;
    std::string vipEffect_;
    /// The next-unlock tip: the next function that a level opens, with its picture and level.
    void showTipBox();
    void setNextTxtShow(bool visible);
    void onBtnClick(std::string_view name);
    /// The head's first tap in a login tells the server that the first-login prompt is seen.
    void requestFirstLogin();
    /// The campaign button's report on a new player's road, by the tutorial's step.
    void reportGuideStep();
    bool openBuilt(std::string_view name);
    /// A mini-game's button: its manager's opener.
    bool openMiniGame(std::string_view name);

public:
    /// How many times the login popups came (once per town screen).
    int loginPopupsOpened() const { return loginPopupsOpened_; }

private:
    int loginPopupsOpened_ = 0;
};

}  // namespace nf::town
