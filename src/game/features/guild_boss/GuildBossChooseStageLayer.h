#pragma once
// The stage a leader or deputy chooses for the coming fight window: every stage with its recommended power, the ones
// up to one above the best passed open to choose, the rest locked; the choice goes to the server at once.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild_boss {

class GuildBossChooseStageLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuChooseLevel";
    static constexpr float kRowHeight = 66, kRowWidth = 465;

    GuildBossChooseStageLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    int curSelectStage() const { return curSelectStage_; }
    const kit::RowList& list() const { return list_; }

private:
    void fill();
    void fillRow(QKWidget& row, int stage);
    void choose(int stage);

    int curSelectStage_ = 1;
    bool firstLoad_ = true;
    WidgetPtr rowModel_;
    kit::RowList list_;
};

}  // namespace nf::guild_boss
