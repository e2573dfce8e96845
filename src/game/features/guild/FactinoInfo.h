#pragma once
// The guild hall's first tab: the guild's record (banner, name, level and experience, members, leader, power, id,
// declaration and notice) with the controls of the player's post (level-up, edits, mail, leave, dissolve and its
// countdown, banner and name for the leader), or, for another guild, apply and cancel. A panel of the hall's layout,
// bound through the hall.
#include <optional>
#include <string>

#include "framework/core/Timers.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::guild {

class FactinoInfo {
public:
    FactinoInfo(BaseLayer& hall, QKWidget& root);

    void refreshWindow();
    /// Binds the buttons and the tab's events; again while bound it does nothing.
    void registerEvents();
    void removeEvents();
    void dispose();
    void setVisible(bool visible);

    /// The seconds the dissolution countdown shows, while it runs.
    std::optional<int> countDownLeft() const;

private:
    void drawRecord();
    void startCountDown();
    void stopCountDown();
    void setBanner(const std::string& bannerId);
    void levelUp();
    void dissolve();
    void cancelDissolve();
    void leave();
    void editText(int index);
    void mail();
    void editBanner();
    void rename();
    void apply();
    void cancelApply();

    BaseLayer& hall_;
    QKWidget& root_;
    bool registerEventCallFlag = false;
    std::optional<TimerId> countDownTimer;
    int countDown = 0;
    std::string modifyText;
    int modifyTextIndex = 0;
    int oldLevel = 0;
};

}  // namespace nf::guild
