#pragma once
// The store tab of the encounters hub: what the mall's gift shop sells, and the way there.
#include <string_view>

#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class TmallLayer final : public QiyuTabScreen {
public:
    static constexpr std::string_view kPath = "logic.qiyu.TmallLayer";

    TmallLayer();
    void registerEvents() override;
};

}  // namespace nf::encounters
