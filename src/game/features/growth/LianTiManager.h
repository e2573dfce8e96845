#pragma once
// Body forging: a hero of quality 4 or more forges five acupoints level by level. The forging records the server
// pushes (after a request or at any time) go to the heroes; the table answers the top level of an acupoint and the
// attribute it raises for a hero quality.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct XIA_KE_FORGING;
struct XiaKeForgingRecord;
}  // namespace s2c

namespace nf::growth {

/// The records a forging message carried (heroes by instance id).
using ForgingRecords = std::vector<s2c::XiaKeForgingRecord>;

class LianTiManager final : public Manager {
public:
    static constexpr int kAcupoints = 5;
    static constexpr int kForgingQuality = 4;
    static constexpr Event<ForgingRecords> roleLianTiInfo{"LianTiManager.roleLianTiInfo"};
    static constexpr Event<ForgingRecords> lianTiResult{"LianTiManager.lianTiResult"};

    LianTiManager();
    ~LianTiManager() override;

    /// Forges one acupoint of a hero by a level.
    void requestLianti(model::HeroGmId hero, int acupoint);
    /// The highest level of an acupoint's rows; 0 without rows.
    int getMaxPointLvl(int acupoint);
    /// The attribute an acupoint raises for a hero quality (4, 5 or 6); none for others or without a row.
    std::optional<int> getPointAttriType(int acupoint, int quality);
    bool IsOpen() const { return true; }
    /// Whether a forging request waits for its record.
    bool isLianTi() const { return isLianTi_; }
    void openLianTiLayer(model::HeroGmId hero);
    void openEquipChangeLayer();

private:
    void onRoleLianTiInfo(const s2c::XIA_KE_FORGING& reply);
    void onRefused();

    bool isLianTi_ = false;
    std::map<std::pair<int, int>, int> pointAttriType;
    std::map<int, int> maxPointLvl;
};

}  // namespace nf::growth
