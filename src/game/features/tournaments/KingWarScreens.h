#pragma once
// The team contest's screens: the container that shows one pane per stage (KingWarMainLayer), the pane after the
// contest with the last champion team (KingWarCrossArenaResult) and the list of every edition's champions
// (KingWarCrossArenaList), the team creation popup (KingWarCreateTeamLayer), the bet popup of the final
// (KingWarBetsLayer), the report feeds (KingWarBattlefieldLayer, its rows ZhenbashaiCell) and the red packet that
// opens over the town (KingWarRedPackLayer).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/NamePopup.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/tournaments/KingOfWarManager.h"

namespace nf::tournaments {

/// A stage's pane of the container: built without arguments, its events registered at most once until removed.
class KingWarPane : public kit::TopBarScreen {
public:
    /// Sign-up: 1 with a team, 0 without.
    virtual void setLayerType(int /*type*/) {}
    /// Score and final: draws the stage again.
    virtual void setDataAgain() {}

protected:
    using kit::TopBarScreen::TopBarScreen;
};

class KingWarMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kMainPath;
    static constexpr std::string_view kLayout = "tournaments/crossarena/KingWarMain";
    /// The panes by entry: sign-up, score, the final's three stages, and the end.
    static constexpr std::array<std::string_view, 4> kPanes{
        "logic.kingofwar.KingWarSignUpLayer", "logic.kingofwar.KingWarScoreFightLayer",
        "logic.kingofwar.KingWarFinalFightLayer", "logic.kingofwar.KingWarCrossArenaResult"};

    KingWarMainLayer();
    /// The pane's entry (0-3) of a stage; none in state 0 and outside 0-6.
    static std::optional<int> paneOf(int state);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;
    void switchLayer();
    KingWarPane* currentPane() const;
    std::optional<int> currentEntry() const { return current_; }
    /// How many times a pane was built (a pane is built once per container).
    int panesBuilt() const { return built_; }

private:
    void showBar(bool on);

    std::array<std::shared_ptr<KingWarPane>, kPanes.size()> panes_{};
    std::optional<int> current_;
    bool registered_ = false;
    int built_ = 0;
};

/// The pane after the contest: the last champion team, the next opening, the champion list, the final's records,
/// the rewards and the player's team or its creation.
class KingWarCrossArenaResult final : public KingWarPane {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarCrossArenaResult";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaResult";

    KingWarCrossArenaResult();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

private:
    void drawChampion();
    void releaseFigures();

    bool lastTeamState_ = false;
    bool registered_ = false;
    std::vector<int> figures_;
};

class KingWarCrossArenaList final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarCrossArenaList";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaList";
    static constexpr float kRowHeight = 161;

    KingWarCrossArenaList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    /// The champion teams as shown, the newest edition at the bottom's first row; each team's leader first.
    const std::vector<ContestChampion>& teams() const { return allTeamInfoList_; }

private:
    void onAnswer();
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
    std::vector<ContestChampion> allTeamInfoList_;
    bool registered_ = false;
};

class KingWarCreateTeamLayer final : public kit::NamePopup {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarCreateTeamLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CreateTeam";
    static constexpr int kNameLength = 10;
    static constexpr int kDefaultFee = 400;

    KingWarCreateTeamLayer();
    static KingWarCreateTeamLayer& open();
    /// The sycee a team costs: the constant, else the default price.
    static int fee();
    void initUI(const WidgetPtr& ui) override;
    int needSycee() const { return needSycee_; }

protected:
    void submitName(const std::string& name) override;

private:
    int needSycee_ = kDefaultFee;
};

class KingWarBetsLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarBetsLayer";
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuBets";
    /// From this ratio on a right guess pays the plain reward; below it half as much again.
    static constexpr int kFullRatio = 4000;

    KingWarBetsLayer();
    static KingWarBetsLayer& open(int side, std::optional<int> betRate);
    void setData(int side, std::optional<int> betRate);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    /// A ratio in hundredths of a percent as a percentage: 2550 "25.5%", 2500 "25%".
    static std::string ratioText(int ratio);
    /// The stake of an offer (1 coins, 2 sycee) is taken when the player has it; false with the toast otherwise.
    bool bet(int offer);

protected:
    /// The constants of the two stakes: the coin and sycee prices and what each pays.
    struct Stakes {
        const char* coins;
        const char* gold;
        const char* reward;
        const char* bigReward;
    };
    KingWarBetsLayer(std::string_view className, std::string_view path, Stakes stakes);
    /// Places the bet of an offer the player can pay.
    virtual void placeBet(int offer);
    std::optional<int> BetRate_;

private:
    Stakes stakes_;
    int playerId_ = 0;
    bool iconsMade_ = false;
    bool registered_ = false;
};

/// A report line of a feed (a row 630 wide and 30 high with "txt_message", "txt_score" and "img_effect"): its
/// words, its points, its colour and a highlight.
class ZhenbashaiCell {
public:
    static void setData(QKWidget& cell, const ContestGrandEntry& entry);
};

class KingWarBattlefieldLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarBattlefieldLayer";
    static constexpr std::string_view kLayout = "tournaments/zhenbashai/ZhenbashaiBattlefield";

    KingWarBattlefieldLayer();
    static KingWarBattlefieldLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void changeGroupChoice(int index);
    void selectSideButton(int index);
    int getSelectedChannelIndex() const { return selectedIndex_; }
    /// The list shown: a copy of the feed taken when its tab was chosen.
    const std::vector<ContestGrandEntry>& shown() const { return personGrandList_; }
    const kit::RowList& list(int index) const { return lists_[static_cast<std::size_t>(index - 1)]; }

protected:
    /// A feed of another tournament: its reports by list kind (1 own, 2 public) and its words, text keys: the title,
    /// the two tabs and the line over the own reports (none: no line).
    using Feed = std::function<const std::vector<GrandEntry>&(int kind)>;
    struct Words {
        std::string title, ownTab, publicTab, ownLine;
    };
    KingWarBattlefieldLayer(std::string_view className, std::string_view path, Feed feed, Words words);

private:
    Feed feed_;
    Words words_;
    int selectedIndex_ = 0;
    std::vector<ContestGrandEntry> personGrandList_;
    std::array<kit::RowList, 2> lists_;
};

class KingWarRedPackLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kRedPackPath;
    static constexpr std::string_view kLayout = "tournaments/crossarena/KingWarRedPack";

    KingWarRedPackLayer();
    /// Opens the packet's popup, blocking and without a tween.
    static KingWarRedPackLayer& open(const ContestRedPacket& packet);
    void setPacket(ContestRedPacket packet);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    /// Taps claim once the opening motion has played.
    bool tapsEnabled() const { return tapsEnabled_; }
    const ContestRedPacket& packet() const { return packet_; }

private:
    void claim();

    ContestRedPacket packet_;
    bool tapsEnabled_ = false;
    bool registered_ = false;
};

}  // namespace nf::tournaments

namespace nf::tournaments {

/// How a team's three places are drawn (the own team's popup here; the sign-up pane's team panel the same way).
struct TeamPanelLook {
    /// The power label of a member.
    std::string_view powerLabel = "txt_zhanli";
    /// The grey under a member's portrait is shown.
    bool greyUnderMember = false;
};

/// The own team's record in a team panel ("txt_teamname" in `nameAt`, places "panel_role1-3" with "bg_1" and
/// "bg_empty"), its controls shown by the team-forming rules; the controls' actions are bound by the screen.
void drawTeamPanel(BaseLayer& screen, QKWidget& panel, std::string_view nameAt, const TeamPanelLook& look);

class KingWarMyTeamLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kMyTeamPath;
    static constexpr std::string_view kLayout = "tournaments/crossarena/MyTeam";

    KingWarMyTeamLayer();
    static void open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

private:
    void redraw();
    bool signedUp_ = false;
    bool registered_ = false;
};

class KingWarOtherTeamLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kOtherTeamPath;
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaCheck";

    KingWarOtherTeamLayer();
    static KingWarOtherTeamLayer& open(const ContestTeam& team);
    /// Draws the team once: the strongest first, the leader marked.
    void setTeam(ContestTeam team);
    /// The members in the order of the places.
    const std::vector<ContestMember>& shown() const { return team_.member; }

private:
    ContestTeam team_;
};

}  // namespace nf::tournaments

namespace nf::engine {
class Armature;
}

namespace nf::tournaments {

/// The contest's page in the Wulin hall: the reigning champion team and the way in.
class KingWarEntranceLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarEntranceLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaEntrance";

    KingWarEntranceLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    /// The members by slot: the leader first, then the others in list order (with no leader among three, the third
    /// moves to slot 1); an empty record for a slot without one.
    static std::vector<ContestChampionMember> bySlot(const ContestChampion& team);
    /// The hero templates whose figures stand in the slots.
    const std::vector<int>& figures() const { return figures_; }

private:
    void draw();
    void releaseFigures();

    bool registered_ = false;
    std::vector<int> figures_;
    std::vector<std::shared_ptr<engine::Armature>> figureNodes_;
    /// The way in, held: in the automated-test mode it goes by the driver's name.
    QKWidget* enter_ = nullptr;
};

}  // namespace nf::tournaments
