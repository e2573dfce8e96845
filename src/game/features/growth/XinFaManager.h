#pragma once
// Heart methods: the ones the player owns and their pieces. What others ask of it is declared here; until it is
// built the player owns none.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::growth {

class XinFaManager final : public Manager {
public:
    /// How many owned heart methods have that config id.
    int getIdenticalXinFaMaxNumById(int /*configId*/) {
        notBuilt("growth");
        return 0;
    }
    /// The count of the first owned heart-method entry with that config id; 0 when none.
    int getXinFaPieceNumById(int /*configId*/) {
        notBuilt("growth");
        return 0;
    }
};

}  // namespace nf::growth
