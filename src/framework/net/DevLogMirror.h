#pragma once
// The developer log service of a debug build: every line the framework prints is also sent there, as a GET of
// "log?op=1&message=" with the line in double quotes, percent-encoded. Nothing waits for the answer.
#include <string>

#include "framework/core/Scope.h"
#include "framework/core/SmallUtils.h"

namespace nf::net {

class DevLogMirror final : public PrintMirror {
public:
    DevLogMirror(std::string host, int port);
    void mirror(std::string_view line) override;
    /// The address a line is sent to.
    std::string urlFor(std::string_view line) const;

private:
    std::string base_;
    Scope scope_;
};

}  // namespace nf::net
