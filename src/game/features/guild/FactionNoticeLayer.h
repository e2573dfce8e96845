#pragma once
// The guild notice after it changed, shown once at the next showing of the home map.
#include "game/common/BaseLayer.h"

namespace nf::guild {

class FactionNoticeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.FactionNoticeLayer";
    static constexpr std::string_view kLayout = "guild/FactionNotice";

    FactionNoticeLayer();
    void registerEvents() override;
    void setContentText(const std::string& text);
};

}  // namespace nf::guild
