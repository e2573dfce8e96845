#pragma once
// The destiny screens: a hero's nine slots (RoleTianMingLayer), the panel that picks a free stone for one slot
// (TianMingSelect), the stone bag (TianMingBag), a stone's upgrade by feeding it lower stones
// (TianMingShengJiLayer) and a hero's destiny bonus (TianMingShuXingLayer). They redraw on every stone change.
#include <cstdint>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/heroes/HeroScreen.h"

namespace nf::growth {

class RoleTianMingLayer final : public heroes::HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleTianMingLayer";
    RoleTianMingLayer() : HeroScreen("RoleTianMingLayer") {}
    void registerEvents() override;
    /// The slot the next tap fills or empties (1 to 9).
    int slot() const { return slot_; }

protected:
    Content content() override;

private:
    int slot_ = 1;
};

class TianMingSelect final : public kit::HeroFrame {
public:
    static constexpr std::string_view kPath = "logic.role_new.TianMingSelect";
    TianMingSelect() : HeroFrame("TianMingSelect") {}
    void registerEvents() override;
    /// The free stones of the slot's shape, the slot, and the hero it is for.
    void initDate(StoneArray candidates, int slot, model::HeroGmId hero);
    /// Leaves, letting the destiny screen below take touches again.
    void moveOut();
    /// The panel's backdrop: it lets touches through to the destiny screen.
    QKPanel* blockUI() const;
    int slot() const { return slot_; }

protected:
    Content content() override;

private:
    StoneArray candidates_;
    int slot_ = 0;
    int at_ = 1;
    model::HeroGmId hero_ = 0;
};

class TianMingBag final : public kit::HeroFrame {
public:
    static constexpr std::string_view kPath = "logic.role_new.TianMingBag";
    TianMingBag() : HeroFrame("TianMingBag") {}
    void registerEvents() override;

protected:
    Content content() override;

private:
    int at_ = 1;
};

class TianMingShengJiLayer final : public kit::HeroFrame {
public:
    static constexpr std::string_view kPath = "logic.role_new.TianMingShengJiLayer";
    TianMingShengJiLayer() : HeroFrame("TianMingShengJiLayer") {}
    void registerEvents() override;
    void loadData(std::int64_t stone) { stone_ = stone; }

protected:
    Content content() override;

private:
    std::int64_t stone_ = 0;
};

class TianMingShuXingLayer final : public heroes::HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.TianMingShuXingLayer";
    TianMingShuXingLayer() : HeroScreen("TianMingShuXingLayer") {}
    void registerEvents() override;

protected:
    Content content() override;
};

}  // namespace nf::growth
