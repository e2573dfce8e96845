#pragma once
// The codex's popup of one hero, shown as a fresh level-1 copy of its template that the player does not own: picture,
// type, name, quality, stars, power and base attributes, three skills with their unlock rules, the bonds lit or
// grey, and the ways to the bond details, a skill demonstration fight and the drop sources. Filled once.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::data {
struct SkillRow;
}
namespace nf::model {
class CardRole;
}

namespace nf::codex {

class IllustrationRoleDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandbookRoleDetail";
    static constexpr int kSkillSlots = 3, kFateEntries = 6;

    explicit IllustrationRoleDetailLayer(int templateId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void onFateClickHandle();
    void onSkillClickHandle();
    void onSkillItemClickHandle(int slot);
    void onclikOutPut();

    /// What a skill slot shows and opens.
    struct SkillSlot {
        const data::SkillRow* skill = nullptr;
        int level = 1;
        bool locked = false;
    };
    const std::array<std::optional<SkillSlot>, kSkillSlots>& skillSlots() const { return slots_; }
    const model::CardRole* copy() const { return copy_.get(); }

private:
    void refreshRoleInfo();
    void refreshSkillInfo();
    void drawRole();
    void showSlot(int slot, const SkillSlot& shown, std::string_view levelText);

    int templateId_ = 0;
    std::shared_ptr<model::CardRole> copy_;
    std::array<std::optional<SkillSlot>, kSkillSlots> slots_;
    bool drawn_ = false;
};

}  // namespace nf::codex
