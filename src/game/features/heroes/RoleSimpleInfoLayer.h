#pragma once
// A hero template at a glance, owned or not: quality, kind, its story and its skills.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleSimpleInfoLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleSimpleInfoLayer";

    RoleSimpleInfoLayer() : HeroScreen("RoleSimpleInfoLayer") {}
    void loadData(int templateId) { templateId_ = templateId; }
    int templateId() const { return templateId_; }

protected:
    Content content() override;

private:
    int templateId_ = 0;
};

}  // namespace nf::heroes
