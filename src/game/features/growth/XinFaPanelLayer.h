#pragma once
// The heart-method operation panel, one page at a time: practice, breakthrough, recast, hole refining, gem setting,
// or composing a method from its fragments. Each page says what the next step costs and gives, and takes it; a
// method composed here is shown on its practice page.
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/features/growth/XinFaScreen.h"

namespace nf::growth {

class XinFaPanelLayer final : public XinFaScreen {
public:
    static constexpr std::string_view kPath = "logic.xinfa.XinFaPanelLayer";
    XinFaPanelLayer() : XinFaScreen("XinFaPanelLayer") {}

    void loadData(std::int64_t instanceId, int selectType, int origin) {
        instanceId_ = instanceId;
        selectType_ = selectType;
        origin_ = origin;
    }
    int selectType() const { return selectType_; }
    void registerEvents() override;

protected:
    Content content() override;

private:
    void practicePage(Content& c, CardXinFa& m);
    void breachPage(Content& c, CardXinFa& m);
    void recastPage(Content& c, CardXinFa& m);
    void holePage(Content& c, CardXinFa& m);
    void gemPage(Content& c, CardXinFa& m);
    void composePage(Content& c, CardXinFa& m);

    int selectType_ = XinFaManager::select_type_xiulian;
    /// The method being composed here, and the new object the composing made: the panel turns to it.
    std::optional<int> composing_;
    std::optional<std::int64_t> made_;
};

}  // namespace nf::growth
