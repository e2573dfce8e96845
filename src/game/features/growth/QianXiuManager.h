#pragma once
// Potential practice: a hero's potential is practised stage by stage, three entries a stage. A roll gives
// candidate values for a stage, which the player may take (replace). The records go to the heroes; the manager
// keeps the practice kind chosen per hero and whether the cost tip was acknowledged.
#include <map>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct POTENTIAL_PRACTICE_RESPONSE;
struct POTENTIAL_PRACTICE_REPLACE_RESPONSE;
struct POTENTIAL_PRACTICE_EXCHANGE_RESPONSE;
}  // namespace s2c

namespace nf::growth {

class QianXiuManager final : public Manager {
public:
    static constexpr int kEntriesPerStage = 3;
    /// A roll paid in coins, or in sycee.
    static constexpr int kCoinKind = 1, kSyceeKind = 2;
    static constexpr Event<model::HeroGmId> qianxiuResult{"QianXiuManager.qianxiuResult"};
    static constexpr Event<model::HeroGmId> tihuanResult{"QianXiuManager.tihuanResult"};

    QianXiuManager();
    ~QianXiuManager() override;
    void restart() override;

    /// Rolls one entry (1-3) of a stage; the request counts the entry over all stages.
    void requestQianXiu(model::HeroGmId hero, int position, int kind, int times, int stage);
    /// Takes a stage's candidate values.
    void requestTiHuan(model::HeroGmId hero, int stage);
    void setRoleQianXiuType(int heroId, int kind) { qianxiuTypeList[heroId] = kind; }
    int getRoleQianXiuType(int heroId) const;
    bool break_start_cost_tip = false;

    /// The potential-practice screen of a hero, paging through a line-up's heroes.
    void openQianXiuLayer(model::HeroGmId hero, const QKArray<model::HeroGmId>& roleList, int fightType);

private:
    void onReceiveQianXiu(const s2c::POTENTIAL_PRACTICE_RESPONSE& reply);
    void onReceiveTiHuan(const s2c::POTENTIAL_PRACTICE_REPLACE_RESPONSE& reply);
    void onReceiveHuanGong(const s2c::POTENTIAL_PRACTICE_EXCHANGE_RESPONSE& reply);

    std::map<int, int> qianxiuTypeList;
};

}  // namespace nf::growth
