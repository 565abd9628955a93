#pragma once
// The bands of the banded report: one concrete class per band type and direction.
#include "auxreport/core/generation/band_kinds.h"

namespace auxreport {

class TprHTitleBand : public TprCustomHTitleBand {
    Q_OBJECT
public:
    using TprCustomHTitleBand::TprCustomHTitleBand;
};

class TprHSummaryBand : public TprCustomHSummaryBand {
    Q_OBJECT
public:
    using TprCustomHSummaryBand::TprCustomHSummaryBand;
};

class TprHPageHeaderBand : public TprCustomHPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomHPageHeaderBand::TprCustomHPageHeaderBand;
};

class TprHPageFooterBand : public TprCustomHPageFooterBand {
    Q_OBJECT
public:
    using TprCustomHPageFooterBand::TprCustomHPageFooterBand;
};

class TprHDetailBand : public TprCustomHDetailBand {
    Q_OBJECT
public:
    using TprCustomHDetailBand::TprCustomHDetailBand;
};

class TprHDetailHeaderBand : public TprCustomHDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomHDetailHeaderBand::TprCustomHDetailHeaderBand;
};

class TprHDetailFooterBand : public TprCustomHDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomHDetailFooterBand::TprCustomHDetailFooterBand;
};

class TprHGroupHeaderBand : public TprCustomHGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomHGroupHeaderBand::TprCustomHGroupHeaderBand;
};

class TprHGroupFooterBand : public TprCustomHGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomHGroupFooterBand::TprCustomHGroupFooterBand;
};

class TprVTitleBand : public TprCustomVTitleBand {
    Q_OBJECT
public:
    using TprCustomVTitleBand::TprCustomVTitleBand;
};

class TprVSummaryBand : public TprCustomVSummaryBand {
    Q_OBJECT
public:
    using TprCustomVSummaryBand::TprCustomVSummaryBand;
};

class TprVPageHeaderBand : public TprCustomVPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomVPageHeaderBand::TprCustomVPageHeaderBand;
};

class TprVPageFooterBand : public TprCustomVPageFooterBand {
    Q_OBJECT
public:
    using TprCustomVPageFooterBand::TprCustomVPageFooterBand;
};

class TprVDetailBand : public TprCustomVDetailBand {
    Q_OBJECT
public:
    using TprCustomVDetailBand::TprCustomVDetailBand;
};

class TprVDetailHeaderBand : public TprCustomVDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomVDetailHeaderBand::TprCustomVDetailHeaderBand;
};

class TprVDetailFooterBand : public TprCustomVDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomVDetailFooterBand::TprCustomVDetailFooterBand;
};

class TprVGroupHeaderBand : public TprCustomVGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomVGroupHeaderBand::TprCustomVGroupHeaderBand;
};

class TprVGroupFooterBand : public TprCustomVGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomVGroupFooterBand::TprCustomVGroupFooterBand;
};

// Registers the 18 classes with the class registry and the band registry of the banded report.
void prRegisterBandedBands();

} // namespace auxreport
