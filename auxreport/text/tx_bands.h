#pragma once
// The bands of text reports: one class per band type and direction, as the core defines them.
#include "auxreport/core/generation/band_kinds.h"

namespace auxreport {

class TprTxHTitleBand : public TprCustomHTitleBand {
    Q_OBJECT
public:
    using TprCustomHTitleBand::TprCustomHTitleBand;
};

class TprTxHSummaryBand : public TprCustomHSummaryBand {
    Q_OBJECT
public:
    using TprCustomHSummaryBand::TprCustomHSummaryBand;
};

class TprTxHPageHeaderBand : public TprCustomHPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomHPageHeaderBand::TprCustomHPageHeaderBand;
};

class TprTxHPageFooterBand : public TprCustomHPageFooterBand {
    Q_OBJECT
public:
    using TprCustomHPageFooterBand::TprCustomHPageFooterBand;
};

class TprTxHDetailBand : public TprCustomHDetailBand {
    Q_OBJECT
public:
    using TprCustomHDetailBand::TprCustomHDetailBand;
};

class TprTxHDetailHeaderBand : public TprCustomHDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomHDetailHeaderBand::TprCustomHDetailHeaderBand;
};

class TprTxHDetailFooterBand : public TprCustomHDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomHDetailFooterBand::TprCustomHDetailFooterBand;
};

class TprTxHGroupHeaderBand : public TprCustomHGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomHGroupHeaderBand::TprCustomHGroupHeaderBand;
};

class TprTxHGroupFooterBand : public TprCustomHGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomHGroupFooterBand::TprCustomHGroupFooterBand;
};

class TprTxVTitleBand : public TprCustomVTitleBand {
    Q_OBJECT
public:
    using TprCustomVTitleBand::TprCustomVTitleBand;
};

class TprTxVSummaryBand : public TprCustomVSummaryBand {
    Q_OBJECT
public:
    using TprCustomVSummaryBand::TprCustomVSummaryBand;
};

class TprTxVPageHeaderBand : public TprCustomVPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomVPageHeaderBand::TprCustomVPageHeaderBand;
};

class TprTxVPageFooterBand : public TprCustomVPageFooterBand {
    Q_OBJECT
public:
    using TprCustomVPageFooterBand::TprCustomVPageFooterBand;
};

class TprTxVDetailBand : public TprCustomVDetailBand {
    Q_OBJECT
public:
    using TprCustomVDetailBand::TprCustomVDetailBand;
};

class TprTxVDetailHeaderBand : public TprCustomVDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomVDetailHeaderBand::TprCustomVDetailHeaderBand;
};

class TprTxVDetailFooterBand : public TprCustomVDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomVDetailFooterBand::TprCustomVDetailFooterBand;
};

class TprTxVGroupHeaderBand : public TprCustomVGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomVGroupHeaderBand::TprCustomVGroupHeaderBand;
};

class TprTxVGroupFooterBand : public TprCustomVGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomVGroupFooterBand::TprCustomVGroupFooterBand;
};

// Registers the 18 classes as streamable and as the text report's bands.
void prRegisterTxBands();

} // namespace auxreport
