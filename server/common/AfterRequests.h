#pragma once
// What features tell a session once a request of it has been handled: the notices of what the request changed
// elsewhere (a stage won moves a task on, say). Each feature's file registers its own at start-up; they run in
// registration order after every request that a handler of a logged-in session has answered.
#include <functional>
#include <source_location>
#include <vector>

#include "Server.h"

namespace nf::server {

class Call;

class AfterRequests {
public:
    using Notice = std::function<void(Call&)>;
    static bool add(Notice notice, std::source_location where = std::source_location::current());
    static void run(Call& call);

private:
    static InFileOrder<Notice>& list();
};

}  // namespace nf::server
