#pragma once
// The text report's export filter: the prepared text into the file the report names, as its
// export settings say ("Text file", extension "txt").
#include "auxreport/core/model/registries.h"

namespace auxreport {

class TprTxTXTExportFilter : public TprCustomExportFilter {
public:
    // Raises the export's errors; a cancel in the progress window ends it quietly, leaving the
    // old file.
    void Export(TprCustomReport* report) override;
};

} // namespace auxreport
