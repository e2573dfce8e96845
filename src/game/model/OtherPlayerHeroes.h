#pragma once
// The heroes of the other player last looked up, rebuilt for display, as the hero model reads them (the suit count
// of another player's hero). The other-player feature provides it.
#include <memory>

namespace nf::model {

class CardRole;

class OtherPlayerHeroes {
public:
    virtual ~OtherPlayerHeroes() = default;
    /// The rebuilt hero of a template, or null.
    virtual std::shared_ptr<CardRole> getRoleByid(int templateId) const = 0;
};

}  // namespace nf::model
