#pragma once
// One treasure's story: the treasure, who buried it where and when, and who dug it up and when.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "messages/travel.h"

namespace nf::travel {

class WaBaoRecordXiangLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/WaBaoRecordXiangLayer";

    WaBaoRecordXiangLayer();
    void registerEvents() override;
    void setInfo(const s2c::TREASURE_DETAILS& record);
};

}  // namespace nf::travel
