#pragma once
// The main town: the screen from which every feature is opened. It shows the player's plate and counters, three
// bars of buttons gated by level, guides, switches and the features' own states, with their red points, keeps its
// clocks and hints moving, and opens the login popups once. Heavy work is spread over frames by staged loads.
#include <functional>
#include <map>
#include <optional>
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

namespace nf::town {

/// Order of the timed-event row's buttons after the championship button.
namespace ActivityBtn {
inline constexpr int kfFight = 1, crossGuild = 2, kingWar = 3, wuLinEnemy = 4, biaoChe = 5;
}

/// One stage list of a staged load: runs the stage numbered step (from 1) and gives the next step and the seconds
/// spent so far, or -1 after the last stage.
using StageFunction = std::function<std::pair<int, double>(int step, double spent)>;
/// Runs stage `step` of a list by the clock, adding its time to spent; -1 once past the list.
std::pair<int, double> runStage(const std::vector<std::function<void()>>& stages, int step, double spent);

class MenuLayer final : public BaseLayer, public GuideHooks {
public:
    static constexpr std::string_view kPath = "logic.home.MenuLayer";
    static constexpr std::string_view kLayout = "town/MenuLayer";
    static constexpr double kLoginPopupDelayMs = 500;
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
    void refreshLeftDownBtnList();
    void refreshRightMiddleBtnList();
    int getLeftDownWidgetShowNum() const;
    /// 1 plus the open bottom-left buttons before the widget; 0 when it is not in that bar.
    int getWidgetInLeftDownPageIndex(const QKWidget& widget) const;
    bool showLeftDownButtonOpenAni(QKWidget& widget);
    void _showLeftDownButtonOpenAni(QKWidget& widget);
    int showRightMiddeleButtonOpenAni(QKWidget& widget);
    void turnChangeToIndex(int page);
    /// Brings the page of the bottom-left bar that holds the widget into view (a guide points at it).
    void turnChangeTowidget(QKWidget& widget) override;
    int leftDownPage() const { return leftDownPage_; }
    bool isOpen(const QKWidget& widget) const;
    void setOpen(const QKWidget& widget, bool open);

    // --- refreshes --------------------------------------------------------------------------------------------
    void refreshUI();
    void refreshBaseUI(bool keepHeroes = false);
    void refreshUIPayBtn();
    /// The VIP level's light on the VIP mark, for levels 16 to 18; an earlier one is removed first.
    void addVipEffect(QKWidget& image);
    void setInfo();
    void refreshBtnVisible();
    void refreshBtnVisibleWithLevel();

    // --- clocks and hints -------------------------------------------------------------------------------------
    void onClockTick();
    void onActivityTipTick();
    void refreshStamina();
    void refreshAnti();
    void initNightScene(bool isNight);
    bool isNight() const { return night_; }
    int antiState() const { return antiState_; }
    void setNextOpenShow(bool unfold);
    /// Closes every screen, then opens 1 recruiting, 2 the main hero's detail, 3 the hero list, 4 the smithy or 5 the
    /// power examination (the fight result's advice).
    void gotoLayerByType(int type);

    /// The widget of that name in the layout, or a button the screen made; null when neither.
    QKWidget* widget(std::string_view name) const;

private:
    struct Entry {
        QKWidget* widget = nullptr;
        std::string name;
    };
    void buildCopies();
    void wireButtons();
    void loginStage();
    void openLoginPopups();
    std::pair<int, double> constructionStage(int step, double spent);
    std::pair<int, double> showStage(int step, double spent);
    void updateChangeBtnRedPoint();
    void changeBtnClickHandle();
    void onLevelChange(int level);
    void onServerSwitchChange(int type);
    void onButtonOpen(QKWidget& widget);
    void redPoint(std::string_view key, QKWidget& target, const std::function<bool()>& condition, Vec2 offset = {},
                  bool store = true);
    bool hasMenuRowOpen(std::string_view name) const;

    std::optional<TimerId>& loadField(Load key) { return key == Load::showDelayTimer_1 ? showDelay_ : addLoad_; }

    std::vector<QKWidget*> btn_list_;
    float btn_list_pos_ = 0;
    std::vector<QKWidget*> leftDownBtnList_;
    int leftDownPage_ = 1;
    std::vector<QKWidget*> rightMiddleBtnList_;
    float rightMiddleBtnList_pos_ = 0;
    std::map<const QKWidget*, bool> openFlags_;
    std::map<std::string, std::shared_ptr<QKWidget>, std::less<>> made_;  // buttons the screen copies
    std::optional<TimerId> showDelay_, addLoad_, timeId_, nTimerId_, activityTipTimerId_;
    bool isLoadRoleList_ = true;
    bool night_ = false;
    bool nightShown_ = false;
    bool posRight_ = true;
    int antiState_ = 0;
    double totalPower_ = 0;
    Vec2 opennewPos_{};
    bool loginPopupsDone_ = false;
    Vec2 arenaPos_{};
    int tipLevel_ = -1;
    static constexpr int kVipTextMax = 15, kVipEffectFirst = 16, kVipEffectLast = 18, kVipEffectZ = 200;
    static constexpr float kVipEffectScale = 0.8f;
    std::string vipEffect_;
    void showTipBox();
    void onBtnClick(std::string_view name);
    bool openBuilt(std::string_view name);

public:
    /// How many times the login popups came (once per town screen).
    int loginPopupsOpened() const { return loginPopupsOpened_; }

private:
    int loginPopupsOpened_ = 0;
};

}  // namespace nf::town
