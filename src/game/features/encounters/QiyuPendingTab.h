#pragma once
// The hub's pane for an encounter whose own screen this build does not have yet: its emblem, its name and what it
// holds; stone gambling's leads on to the gambling screen.
#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class QiyuPendingTab final : public QiyuTabScreen {
public:
    explicit QiyuPendingTab(int kind);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    int kind_;
};

}  // namespace nf::encounters
