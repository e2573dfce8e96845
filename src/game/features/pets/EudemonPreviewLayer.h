#pragma once
// What one pet template becomes at each of its five qualities, side by side: picture, name, growth shares, skills
// and the team bonus at star 0; the current quality is marked and scrolled to the left edge.
#include "game/common/BaseLayer.h"

namespace nf::pets {

class EudemonPreviewLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonPreviewLayer";
    static constexpr std::string_view kLayout = "pets/PetYuLan";
    static constexpr int kStages = 5, kTeamRows = 5;
    static constexpr float kStageWidth = 380, kPairedSkillX = -50;

    EudemonPreviewLayer(int templateId, int quality);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The growth text of a stage: the line-up and trainer shares in percent.
    static std::string growthText(double lineupFactor, double trainerFactor);
    float offsetX() const;

private:
    void fillStage(int quality, const std::string& image, int goodsId);

    int eudemonTypeId_;
    int quality_;
    bool drawn_ = false;
};

}  // namespace nf::pets
