// The reader table: every class's record readers, one variant per document version.
#include "framework/ui/records/RecordSteps.h"

namespace nf {

void registerRecordReaders(RecordReaders& readers) {
    records::registerCommonRecords(readers);
    records::registerContainerRecords(readers);
    records::registerButtonRecords(readers);
    records::registerTextRecords(readers);
    records::registerEffectRecords(readers);
    records::registerBarRecords(readers);
    records::registerCompositeRecords(readers);
}

}  // namespace nf
