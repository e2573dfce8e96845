#pragma once
// The homestead: its ground with the objects its level has raised (new ones fade in, those of the level before go)
// under an ambience, and over it the content panel with the level, the feeding and the ways to the turntable and the
// level bonuses. Redrawn by the manager on every homestead answer.
#include <memory>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/encounters/QiyuManager.h"

namespace nf::encounters {

class JiayuanBaseLayer;

class JiayuanLayer final : public BaseLayer, public JiayuanScreen {
public:
    JiayuanLayer();
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;

    void refreshUI(bool levelRose) override;
    void onZhuanpanClickHandle() override;

    /// The objects to show now and those to take away, going from a level to another (oldLevel 0: a new homestead).
    struct Change {
        std::vector<std::string> shown, before;
    };
    static Change changeOf(int level, int oldLevel);
    /// The objects of a homestead at a level: its level's list, or the plot and ruin of a new one.
    static std::vector<std::string> objectsOf(int level);

    JiayuanBaseLayer& contentLayer() { return *content_; }
    int oldLevel() const { return oldLevel_; }

private:
    void refreshDecorations();

    std::shared_ptr<JiayuanBaseLayer> content_;
    std::vector<std::string> showList_, prevList_;
    int oldLevel_ = 0;
    bool firstShow_ = true;
};

}  // namespace nf::encounters
