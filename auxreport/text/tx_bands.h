#pragma once
// The bands of text reports: one class per band type and direction, as the core defines them.
// At design time horizontal bands show a dotted blue frame, vertical ones a dotted red one,
// each with its caption.
#include "auxreport/core/banded/bands.h"
#include "auxreport/core/generation/band_kinds.h"

namespace auxreport {

class TprTxHTitleBand : public TprCustomHTitleBand {
    Q_OBJECT
public:
    using TprCustomHTitleBand::TprCustomHTitleBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprTxHSummaryBand : public TprCustomHSummaryBand {
    Q_OBJECT
public:
    using TprCustomHSummaryBand::TprCustomHSummaryBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprTxHPageHeaderBand : public TprCustomHPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomHPageHeaderBand::TprCustomHPageHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprTxHPageFooterBand : public TprCustomHPageFooterBand {
    Q_OBJECT
public:
    using TprCustomHPageFooterBand::TprCustomHPageFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprTxHDetailBand : public TprCustomHDetailBand {
    Q_OBJECT
public:
    using TprCustomHDetailBand::TprCustomHDetailBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprTxHDetailHeaderBand : public TprCustomHDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomHDetailHeaderBand::TprCustomHDetailHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprTxHDetailFooterBand : public TprCustomHDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomHDetailFooterBand::TprCustomHDetailFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprTxHGroupHeaderBand : public TprCustomHGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomHGroupHeaderBand::TprCustomHGroupHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprTxHGroupFooterBand : public TprCustomHGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomHGroupFooterBand::TprCustomHGroupFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprTxVTitleBand : public TprCustomVTitleBand {
    Q_OBJECT
public:
    using TprCustomVTitleBand::TprCustomVTitleBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVSummaryBand : public TprCustomVSummaryBand {
    Q_OBJECT
public:
    using TprCustomVSummaryBand::TprCustomVSummaryBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVPageHeaderBand : public TprCustomVPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomVPageHeaderBand::TprCustomVPageHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVPageFooterBand : public TprCustomVPageFooterBand {
    Q_OBJECT
public:
    using TprCustomVPageFooterBand::TprCustomVPageFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVDetailBand : public TprCustomVDetailBand {
    Q_OBJECT
public:
    using TprCustomVDetailBand::TprCustomVDetailBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVDetailHeaderBand : public TprCustomVDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomVDetailHeaderBand::TprCustomVDetailHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVDetailFooterBand : public TprCustomVDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomVDetailFooterBand::TprCustomVDetailFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVGroupHeaderBand : public TprCustomVGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomVGroupHeaderBand::TprCustomVGroupHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprTxVGroupFooterBand : public TprCustomVGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomVGroupFooterBand::TprCustomVGroupFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

// Registers the 18 classes as streamable and as the text report's bands.
void prRegisterTxBands();

} // namespace auxreport
