#pragma once
// The leader's choice of a line's elite among the members standing in it: ten places two to a row, the present
// elite ticked; a tick and the confirm send the choice. It shows the line as it was when it opened. Both wars use it.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/LineSide.h"

namespace nf::guild_wars {

class FactionSignUpChoose : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionSignUpChoose";
    static constexpr const char* kTickedImage = "ui_new/climb/btn_gouxuan_press.png";
    static constexpr int kPlaces = 10, kPerRow = 2;

    explicit FactionSignUpChoose(War war = War::InServer);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Takes line 1 to 3 from the manager, ticks its elite.
    void dataReady(int line);
    void btnXuanzeClick(int position);
    void btnOkClick();

    int currSelectIdx() const { return currSelectIdx_; }
    int queueIndex() const { return queueIndex_; }
    kit::RowList& list() { return rows_; }

private:
    void fillPlace(QKWidget& place, int position);

    War war_;
    std::vector<LineMember> members_;
    int queueIndex_ = 1;
    int currSelectIdx_ = 0;  // from 1; 0 nobody
    kit::RowList rows_;
};

/// The city battle's elite chooser.
class CrossFightSignUpChoose final : public FactionSignUpChoose {
public:
    CrossFightSignUpChoose() : FactionSignUpChoose(War::Cross) {}
};

}  // namespace nf::guild_wars
