#pragma once
// The shared dialogs' view of the player: levels, counters and ingots from the player model, counts and batch use
// from the bag, and the screens their OK leads to.
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "game/common/DialogHost.h"

namespace nf::model {

class PlayerDialogHost final : public Service, public DialogHost {
public:
    int teamLevel() const override;
    int vipLevel() const override;
    std::optional<ChallengeTimes> challengeTimes(data::EnumRecoverableResType type) const override;
    bool isEnoughSycee(double need) override;
    void openTopUp() override;
    int usedDeclarations() const override;
    int registerDay() const override;
    std::int64_t totalRecharge() const override;
    bool serverSwitch(int type) const override;
    bool isFunctionOpen(int functionId) const override;
    bool tutorialRunning() const override;
    void restartTutorial() override;
    int bagCount(int itemId) const override;
    void useBatchItem(int itemId, int count, std::function<void()> used = nullptr) override;
    void useItem(int itemId, bool single) override;
    void openMall() override;
    void openRecruit() override;
    void openItemShop(int itemId, std::function<void()> bought) override;
    void openClimbHub() override;
    void openCampaign() override;
    void gotoUpdate() override;

private:
    Scope scope_;
};

}  // namespace nf::model
