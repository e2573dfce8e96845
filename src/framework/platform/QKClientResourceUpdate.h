#pragma once
// The native resource updater, where the client has one (the desktop has none: no implementation is registered
// there, and callers check before they use it).
#include "framework/core/Game.h"

namespace nf {

class QKClientResourceUpdate : public Service {
public:
    /// Forgets the installed resource version, so that the update screen downloads everything again.
    virtual void ResetVersionAndDownloadNewResource() = 0;
};

}  // namespace nf
