#pragma once
// Floor breaking: while an events-centre activity of the floor-breaking type runs, a run leads through nine floors
// of nine closed cells, each a chest, a lucky bag or a trap that only the server knows. One cell is opened a floor:
// a chest or a lucky bag leads on, a trap ends the run unless the revive or the reset item saves it; the reveal
// item uncovers a trap. The manager keeps the floors, the run, the prices and the feed of players' wins, sends the
// event's requests and opens its screen when the state has arrived.
#include <map>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/floor_breaking.h"

namespace nf::floor_breaking {

/// A pick's outcome: the cell (from 1), its kind and, when the server told them, the kinds of all nine cells.
struct BreakClick {
    int index = 0;
    int type = 0;
    std::vector<int> typeList;
};
/// A reveal's outcome: the trap uncovered (cell from 1).
struct UsedReveal {
    int type = 2;
    int index = 0;
};

class LongMenPoManager final : public Manager {
public:
    static constexpr int kFloors = 9, kCells = 9;
    /// The kinds of a cell.
    static constexpr int kChest = 0, kLuckyBag = 1, kTrap = 2;
    /// The three items: reveal, revive, reset.
    static constexpr int Item_1 = 1, Item_2 = 2, Item_3 = 3;
    static constexpr int kRevealItem = 30132, kReviveItem = 30133, kResetItem = 30134;
    /// The function whose open level gates the event.
    static constexpr int kFunction = 2208;
    static constexpr std::string_view kMainLayer = "logic.longmenpo.LongMenPoLayer";

    static constexpr Event<> RECEIVE_FLOOR_INFO{"LongMenPoManager.RECEIVE_FLOOR_INFO"};
    static constexpr Event<> RECEIVE_BREAK_START{"LongMenPoManager.RECEIVE_BREAK_START"};
    static constexpr Event<BreakClick> RECEIVE_BREAK_CLICK{"LongMenPoManager.RECEIVE_BREAK_CLICK"};
    /// The first floor whose reward was replaced.
    static constexpr Event<int> RECEIVE_REFRESH_AWARD{"LongMenPoManager.RECEIVE_REFRESH_AWARD"};
    static constexpr Event<UsedReveal> RECEIVE_USE_ITEM_1{"LongMenPoManager.RECEIVE_USE_ITEM_1"};
    /// Whether the revive counted.
    static constexpr Event<bool> RECEIVE_USE_ITEM_2{"LongMenPoManager.RECEIVE_USE_ITEM_2"};
    /// The kinds of the nine cells before the reset.
    static constexpr Event<std::vector<int>> RECEIVE_USE_ITEM_3{"LongMenPoManager.RECEIVE_USE_ITEM_3"};
    static constexpr Event<> RECEIVE_CLEAR_24{"LongMenPoManager.RECEIVE_CLEAR_24"};
    static constexpr Event<> RECEIVE_PUSH_MSG{"LongMenPoManager.RECEIVE_PUSH_MSG"};
    static constexpr Event<std::vector<int>> RECEIVE_SHOW_FLOOR_INFO{"LongMenPoManager.RECEIVE_SHOW_FLOOR_INFO"};

    LongMenPoManager();

    // --- requests -----------------------------------------------------------------------------------------------
    void requestInfo();
    void requestBreakStart();
    /// A pick of a cell (from 1).
    void requestBreakClick(int floorId, int cellIndex);
    void requestRefreshAward();
    void requestItem_1(int floorId);
    void requestItem_2(int floorId, int count);
    void requestItem_3(int floorId);
    void requestPushMsg();
    void requestShowFloorInfo(int floorId);

    // --- queries ------------------------------------------------------------------------------------------------
    const std::map<int, s2c::LongMenFloor>& getFloorInfo() const { return floorInfo_; }
    /// That floor's record, or an empty one.
    const s2c::LongMenFloor& getFloorInfoById(int floorId) const;
    const s2c::LongMenRun& getCurInfo() const { return curInfo_; }
    /// Today's first run is still free.
    bool haveFreeChance() const { return curInfo_.challengeCount.value_or(-1) == 0; }
    /// The ingots of the next start; 0 or less: free.
    int getBreakConsume() const;
    int getBrushConsume() const { return nConsume_Brush_; }
    /// Ingots per item of the event's shop (its reveal, revive and reset items); 0 without a price.
    int getItemBuyConsumeById(int itemId) const;
    /// -1 no floor record, 2 no uses left on the floor, 1 none in the bag (it can be bought), 0 usable.
    int isItemCanUse(int kind, int floorId) const;
    /// 1 when the rewards may not be re-rolled now (floor 9 with a cell opened), else 0.
    int isCanBrush(int floorId) const { return floorId == kFloors && floorClicked_ ? 1 : 0; }
    const std::vector<s2c::LongMenWin>& getPushMsgList() const { return pushMsgList_; }
    bool floorClicked() const { return floorClicked_; }
    int clickIndex() const { return clickIndex_; }
    /// The item id of a kind.
    static int itemOf(int kind);

    /// The start cost's do-not-ask-again choice, for this login only.
    bool break_start_cost_tip = false;

    // --- operations ---------------------------------------------------------------------------------------------
    /// The feed, then the state; the screen opens on the state's arrival.
    void openMainLayer();
    /// The run moves to the next floor after a win.
    void nextFloor();
    void restart() override;

    /// Numbers of a text joined by a separator; "", "0" and pieces that are no number give none.
    static std::vector<int> numbersOf(std::string_view text, std::string_view separator);

private:
    void onInfo(const s2c::LONG_MEN_BREAK_INFO_RESPONSE& message);
    void onStart(const s2c::LONG_MEN_BREAK_START_RESPONSE& message);
    void onClick(const s2c::LONG_MEN_BREAK_CLICK_RESPONSE& message);
    void onRefresh(const s2c::LONG_MEN_BREAK_REFRESH_RESPONSE& message);
    void onReveal(const s2c::LONG_MEN_BREAK_USE_XUAN_JI_JING_RESPONSE& message);
    void onRevive(const s2c::LONG_MEN_BREAK_REVIVER_RESPONSE& message);
    void onReset(const s2c::LONG_MEN_BREAK_RESET_RESPONSE& message);
    void onClear(const s2c::LONG_MEN_BREAK_CLEAR_RESPONSE& message);
    void onFeed(const s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE& message);
    void onRed(const s2c::LONG_MEN_BREAK_RED_RESPONSE& message);
    void onKinds(const s2c::GAIN_LONG_MEN_TYPE_INFO& message);
    void takePrice(const s2c::LongMenPrice& price);

    std::map<int, s2c::LongMenFloor> floorInfo_;
    s2c::LongMenRun curInfo_;
    int nConsume_Brush_ = 0;
    std::vector<int> breakConsumeList_;
    std::map<int, int> itemConsumeList_;
    std::vector<s2c::LongMenWin> pushMsgList_;
    int clickIndex_ = 0;
    bool floorClicked_ = false;
    bool isOpenMainLayer_ = false;
};

}  // namespace nf::floor_breaking
