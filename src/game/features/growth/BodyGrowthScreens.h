#pragma once
// A hero's body forging (RoleLianTiLayer: five acupoints, one forged at a time), potential practice (RoleQianXiuLayer:
// three entries a stage, a roll kept pending until it is taken) and the equipment swap between two heroes of a
// line-up (RoleEquipChangeLayer).
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::growth {

class RoleLianTiLayer final : public heroes::HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleLianTiLayer";
    RoleLianTiLayer() : HeroScreen("RoleLianTiLayer") {}
    void registerEvents() override;
    int point() const { return point_; }

protected:
    Content content() override;

private:
    int point_ = 1;
};

class RoleQianXiuLayer final : public heroes::HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleQianXiuLayer";
    RoleQianXiuLayer() : HeroScreen("RoleQianXiuLayer") {}
    void registerEvents() override;
    int stage() const { return stage_; }

protected:
    Content content() override;

private:
    int stage_ = 1;
};

class RoleEquipChangeLayer final : public heroes::HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleEquipChangeLayer";
    RoleEquipChangeLayer() : HeroScreen("RoleEquipChangeLayer") {}
    void registerEvents() override;
    /// The hero the shown one would swap with.
    model::HeroGmId partner() const { return partner_; }

protected:
    Content content() override;

private:
    void pickPartner();

    model::HeroGmId partner_ = 0;
};

}  // namespace nf::growth
