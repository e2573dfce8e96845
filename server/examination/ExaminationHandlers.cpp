// The power examination on the stand-in: the client reports each visit, and nothing is answered or kept.
#include "Server.h"
#include "messages/examination.h"

namespace nf::server {
namespace {

const bool examinationVisit =
    Handlers::add<c2s::POWER_EXAM_LOG_REQUEST>([](Call&, const c2s::POWER_EXAM_LOG_REQUEST&) {});

}  // namespace
}  // namespace nf::server
