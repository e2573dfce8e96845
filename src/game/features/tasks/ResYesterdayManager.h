#pragma once
// Yesterday's unused resources that the player may buy back today, as the server lists them, and the purchase. The
// list shows on the buy-back tab of the daily task screen, which this manager opens and tells to redraw.
#include <string_view>
#include <vector>

#include "game/common/Manager.h"

namespace s2c {
struct ALL_RES_REPONSE;
struct SINGLE_RES_REPONSE;
}  // namespace s2c

namespace nf::tasks {

struct ResourceYesterdayRow;

/// One resource on offer: what is left of it (0: nothing) and whether it is bought up.
struct ResRecord {
    int id = 0, value = 0, isBuy = 0;
};

class ResYesterdayManager final : public Manager {
public:
    static constexpr int kBuyBackTab = 1;

    ResYesterdayManager();

    void openBuyResLayer();
    int GetTaskNum() const { return int(buyResList_.size()); }
    /// The listed record at a position from 1, or nullptr.
    const ResRecord* getRecord(int index) const;
    const std::vector<ResRecord>& buyResList() const { return buyResList_; }
    static const ResourceYesterdayRow* getResInfoById(int id);
    /// Buys back the listed record at a position from 1; a position past the list sends nothing.
    void buyResRequest(int index);
    bool isCanGetReward(int id) const;
    void RemoveRes(int id);
    void RefreshTaskLayer();

    void restart() override { buyResList_.clear(); }

private:
    void onAllRes(const s2c::ALL_RES_REPONSE& m);
    void onSingleRes(const s2c::SINGLE_RES_REPONSE& m);

    std::vector<ResRecord> buyResList_;
};

}  // namespace nf::tasks
