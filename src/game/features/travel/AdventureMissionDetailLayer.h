#pragma once
// A travel mission or random event before its fight: its name, the drops of each of its two rounds, and the
// challenge. The event screen is the same screen under its own name.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"

namespace nf::travel {

class AdventureMissionDetailLayer : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/AdventureMissionDetailLayer";

    AdventureMissionDetailLayer() : AdventureMissionDetailLayer("AdventureMissionDetailLayer") {}
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void loadData(int id);
    int shownId() const { return id_; }

protected:
    explicit AdventureMissionDetailLayer(const std::string& className);

private:
    int id_ = 0;
    kit::RewardStrip first_, second_;
};

class AdventureRandomDetailLayer final : public AdventureMissionDetailLayer {
public:
    AdventureRandomDetailLayer() : AdventureMissionDetailLayer("AdventureRandomDetailLayer") {}
};

}  // namespace nf::travel
