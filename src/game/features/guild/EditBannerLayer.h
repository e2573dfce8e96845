#pragma once
// The banner editor: the background with its colour, then the emblem with its colour, over a live preview, with a
// random banner and a way back to the starting one. The guild hall's leader pays for a change and sends it; the
// founding popup takes the choice back through its callback and nothing is paid or sent.
#include <functional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild/FactionManager.h"

namespace nf::guild {

class EditBannerLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.EditBannerLayer";
    static constexpr std::string_view kLayout = "guild/FactionChooseFlag";
    static constexpr int kCardItem = 30069;
    using Callback = std::function<void(const BannerChoice&)>;

    EditBannerLayer();
    /// Starts from the choice given (missing numbers count 1); with needMessage the change costs and is sent.
    void setData(const BannerChoice& choice, bool needMessage, Callback callback = nullptr);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void dispose() override;

    const BannerEditState& state() const;
    /// The content offsets of the two lists (how far left they moved), for the tests.
    float backgroundOffset() const;
    float emblemOffset() const;

private:
    BannerEditState& edit() const;
    void redraw();
    void drawRight();
    void drawLeft();
    void drawCost();
    void scrollLists();
    void fillBackground(QKWidget& cell, int index);
    void fillEmblems(QKWidget& cell, int column);
    void chooseStep(int step);
    void chooseColour(int colour);
    void save();

    bool needMessage = false;
    Callback clickCallBack;
    kit::RowList backgrounds_, emblems_;
    std::shared_ptr<QKWidget> bgMark_, iconMark_;
};

}  // namespace nf::guild
