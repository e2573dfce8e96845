#pragma once
// The guild hall's first tab: the guild's record (banner, name, level and experience, members, leader, power, id,
// declaration and notice) with the controls of the player's post (level-up, edits, mail, leave, dissolve and its
// countdown, banner and name for the leader), or, for another guild, apply and cancel. A panel of the hall's layout,
// bound through the hall.
#include <optional>
#include <string>

#include "framework/core/Timers.h"
#include "game/features/guild/FactionHallTab.h"

namespace nf::guild {

class FactinoInfo final : public FactionHallTab {
public:
    FactinoInfo(BaseLayer& hall, QKWidget& root);

    void refreshWindow() override;
    void dispose() override;
    /// The leader's own tools (banner and name) follow the post at each opening of the hall.
    void decideLeaderTools();

    /// The seconds the dissolution countdown shows, while it runs.
    std::optional<int> countDownLeft() const;

private:
    void bind() override;
    void unbind() override;
    void drawRecord();
    /// Writes the declaration (index 2) or the notice (index 1) into its box; an empty one says the guild wrote none.
    void showText(int index, const std::string& text);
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

    std::optional<TimerId> countDownTimer;
    int countDown = 0;
    std::string modifyText;
    int modifyTextIndex = 0;
    /// The texts the boxes stand for, the notice's and the declaration's, which the edit popup starts from.
    std::string notice_, declaration_;
    int oldLevel = 0;
};

}  // namespace nf::guild
