#pragma once
// A hero or a stack of hero souls that the retire and rebirth pages offer: its picture, name, level and marks, how
// many of it are picked, and the button that puts one back. Taps go to the owning page, which answers through the
// page's pick event when it picks or drops an entry by other means.
#include <cstdint>
#include <string>

#include "framework/core/Event.h"
#include "game/common/BaseLayer.h"

namespace nf::retirement {

class DogfoodIcon;

/// An entry picked (add) or dropped without a tap on its icon: every icon of that id redraws.
struct DogFoodCall {
    bool add = false;
    std::int64_t id = 0;
};

/// What a page offers its icons.
class DogfoodPage {
public:
    virtual ~DogfoodPage() = default;
    virtual void addDogFood(std::int64_t gmId, DogfoodIcon& icon) = 0;
    virtual void delDogFood(std::int64_t gmId, DogfoodIcon& icon) = 0;
    virtual void addCatFood(int /*itemId*/, DogfoodIcon& /*icon*/, int /*maxnum*/) {}
    virtual void delCatFood(int /*itemId*/, DogfoodIcon& /*icon*/, int /*count*/) {}
    /// Whether another hero can be picked: a full page refuses before anything is taken off the hero.
    virtual bool hasRoom() const = 0;
};

class DogfoodIcon final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "retirement/DogfoodIcon";
    static constexpr float kWidth = 130, kHeight = 170;
    static constexpr int kHero = 1, kSoul = 2;

    /// useType: the owning page's class name, whose pick event the icon follows.
    explicit DogfoodIcon(std::string useType = "RoleFireLayer");
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setLogic(DogfoodPage* page) { logic_ = page; }
    void setRoleGmId(std::int64_t gmId, int count);
    void setSoulId(int itemId, int count);
    void changeNum(int count);

    int type() const { return type_; }
    std::int64_t id() const { return id_; }
    int num() const { return num_; }
    int maxnum() const { return maxnum_; }
    QKWidget* iconButton() const { return button_; }
    /// The filled face and the empty frame, found once: the test driver may rename them.
    QKWidget* infoFace() const { return info_; }
    QKWidget* emptyFace() const { return empty_; }

    static const Event<DogFoodCall>& pickEventOf(std::string_view useType);

private:
    void onIconTap();
    void onRemoveTap();

    std::string useType_;
    int type_ = kHero;
    std::int64_t id_ = 0;
    int num_ = 0;
    int maxnum_ = 1;
    DogfoodPage* logic_ = nullptr;
    QKWidget* button_ = nullptr;
    QKWidget* info_ = nullptr;
    QKWidget* empty_ = nullptr;
};

}  // namespace nf::retirement
