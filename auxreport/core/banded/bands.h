#pragma once
// The bands of the banded report: one concrete class per band type and direction.
#include "auxreport/core/generation/band_kinds.h"

namespace auxreport {

// The design look of a horizontal band: a dotted blue outline one pixel inside its right and
// bottom edges, its caption in 8-point Arial at the lower left, and columns dotted apart.
void prDrawHBandDesign(const TprBand* band, QPainter* painter, const QRect& rect, int columns);
// A vertical band's: a dotted red outline and its caption turned up along the right edge.
void prDrawVBandDesign(const TprBand* band, QPainter* painter, const QRect& rect);

class TprHTitleBand : public TprCustomHTitleBand {
    Q_OBJECT
public:
    using TprCustomHTitleBand::TprCustomHTitleBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprHSummaryBand : public TprCustomHSummaryBand {
    Q_OBJECT
public:
    using TprCustomHSummaryBand::TprCustomHSummaryBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprHPageHeaderBand : public TprCustomHPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomHPageHeaderBand::TprCustomHPageHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprHPageFooterBand : public TprCustomHPageFooterBand {
    Q_OBJECT
public:
    using TprCustomHPageFooterBand::TprCustomHPageFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, 1); }
};

class TprHDetailBand : public TprCustomHDetailBand {
    Q_OBJECT
public:
    using TprCustomHDetailBand::TprCustomHDetailBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprHDetailHeaderBand : public TprCustomHDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomHDetailHeaderBand::TprCustomHDetailHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprHDetailFooterBand : public TprCustomHDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomHDetailFooterBand::TprCustomHDetailFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprHGroupHeaderBand : public TprCustomHGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomHGroupHeaderBand::TprCustomHGroupHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprHGroupFooterBand : public TprCustomHGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomHGroupFooterBand::TprCustomHGroupFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawHBandDesign(this, painter, rect, ColCount); }
};

class TprVTitleBand : public TprCustomVTitleBand {
    Q_OBJECT
public:
    using TprCustomVTitleBand::TprCustomVTitleBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVSummaryBand : public TprCustomVSummaryBand {
    Q_OBJECT
public:
    using TprCustomVSummaryBand::TprCustomVSummaryBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVPageHeaderBand : public TprCustomVPageHeaderBand {
    Q_OBJECT
public:
    using TprCustomVPageHeaderBand::TprCustomVPageHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVPageFooterBand : public TprCustomVPageFooterBand {
    Q_OBJECT
public:
    using TprCustomVPageFooterBand::TprCustomVPageFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVDetailBand : public TprCustomVDetailBand {
    Q_OBJECT
public:
    using TprCustomVDetailBand::TprCustomVDetailBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVDetailHeaderBand : public TprCustomVDetailHeaderBand {
    Q_OBJECT
public:
    using TprCustomVDetailHeaderBand::TprCustomVDetailHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVDetailFooterBand : public TprCustomVDetailFooterBand {
    Q_OBJECT
public:
    using TprCustomVDetailFooterBand::TprCustomVDetailFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVGroupHeaderBand : public TprCustomVGroupHeaderBand {
    Q_OBJECT
public:
    using TprCustomVGroupHeaderBand::TprCustomVGroupHeaderBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

class TprVGroupFooterBand : public TprCustomVGroupFooterBand {
    Q_OBJECT
public:
    using TprCustomVGroupFooterBand::TprCustomVGroupFooterBand;
    void DrawDesign(QPainter* painter, const QRect& rect) override { prDrawVBandDesign(this, painter, rect); }
};

// Registers the 18 classes with the class registry and the band registry of the banded report.
void prRegisterBandedBands();

} // namespace auxreport
