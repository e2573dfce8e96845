#pragma once
// A team another player offers, on a popup of its own: the detail popup shows it; the hire's confirmation also shows
// its owner and fee, lets the player move its fighters between cells, hands the hire to the opener and, once hired,
// sends the rearranged formation and closes with the list it was opened from.
#include <functional>
#include <string_view>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf {
class QKImage;
}

namespace nf::mercenaries {

class EmployTeamInfo final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployTeamInfo";
    static constexpr std::string_view kLayout = "mercenaries/ChooseTeamDetail";

    EmployTeamInfo();
    void showInfo(const TeamOutline& team);
    void onShow() override;
    void registerEvents() override;
};

class EmployTeamSureLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployTeamSureLayer";
    static constexpr std::string_view kLayout = "mercenaries/EmployTeam";
    static constexpr float kDragDistance = 30;
    static constexpr Vec2 kCursorOffset{-80, 0};

    explicit EmployTeamSureLayer(int useType = 0);
    void setHireBtnClick(std::function<void(const TeamHire&)> handler) { clickCallBack = std::move(handler); }
    /// Keeps a copy: rearranging never changes the list's record.
    void initTeamInfo(const TeamOutline& team) { teamInfo = team; }
    /// The screen it was opened from, which closes with it after the hire.
    void setOpener(BaseLayer* opener);
    void showInfo();
    /// Moves the fighter at grid position a (1-9) to b, swapping with the one there.
    void changePos(int a, int b);
    const TeamOutline& team() const { return teamInfo; }

    void onShow() override;
    void registerEvents() override;
    void removeEvents() override;

private:
    const OutlineFighter* getRoleInfoByPos(int position) const;
    void setBtnIconInfo(int position);
    void bindStation(int position);
    void dropCursor();
    int stationAt(Vec2 world) const;

    int useType;
    std::function<void(const TeamHire&)> clickCallBack;
    TeamOutline teamInfo;
    engine::NodeRef opener_;
    std::weak_ptr<QKImage> cursor_;
    int from_ = 0;
    Vec2 lastPoint_{};
};

}  // namespace nf::mercenaries
