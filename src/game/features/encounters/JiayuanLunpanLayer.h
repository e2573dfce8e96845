#pragma once
// The homestead's turntable: ten reward cells on a wheel spun for a token or one of the day's spins. The server
// draws the cell; the wheel turns at full speed, slows in two phases onto the cell under the pointer and shows its
// rewards; any tap while it turns lands it at once. The popup also tells the day's invitations and share reward and
// leads to the invitation screen and to sharing. It opens with its first animation and closes through its second.
#include "game/common/BaseLayer.h"
#include "game/common/kit/WheelSpin.h"

namespace nf::encounters {

class JiayuanLunpanLayer final : public BaseLayer {
public:
    static constexpr int ID_FENGSHUI = 30153;
    static constexpr int kDaojuNum = 10;
    static constexpr double kTickMs = 30;
    static constexpr int kUnitAngle = 36;

    /// The rotation (degrees, clockwise) that brings cell r under the pointer.
    static double stopAngle(int cell) { return double(((11 - cell) * kUnitAngle) % 360); }

    JiayuanLunpanLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void redraw();
    bool turning() const { return bTurning_; }
    bool closing() const { return isClosing_; }
    int rewardId() const { return rewardId_; }
    double rotation() const;

private:
    void onDraw(int cell);
    void spinRequest();
    void startSpin();
    /// Lands the wheel at once.
    void endSpin();
    void landed();
    void showResult();
    void close();
    /// Runs an action unless the popup is closing; while the wheel turns, the tap only lands it.
    void guarded(void (JiayuanLunpanLayer::*action)());
    void openInvite();
    void share();

    bool bTurning_ = false, isClosing_ = false, firstShow_ = true;
    int rewardId_ = 0;
    kit::WheelSpinner spinner_;
};

}  // namespace nf::encounters
