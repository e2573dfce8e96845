#pragma once
// The two identities of a hero. Requests and line-ups name a hero by its server instance id (`gmId`); what a hero
// wears names its wearer by the hero's template id. The wearer field has a type of its own so the two never mix.
#include <compare>
#include <cstdint>

namespace nf::model {

using HeroGmId = std::int64_t;

/// The template id of the hero wearing an object; 0 when free.
struct WearerId {
    int templateId = 0;
    explicit operator bool() const { return templateId != 0; }
    auto operator<=>(const WearerId&) const = default;
};

}  // namespace nf::model
