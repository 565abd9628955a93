#pragma once
// The line object: horizontal, vertical or diagonal, with optional arrow heads, in the frame's
// colour, style and width.
#include "report/core/model/views/view.h"

namespace report {

class TfrxCustomLineView : public TfrxStretcheable {
    Q_OBJECT
    Q_PROPERTY(QString TagStr READ QTagStr WRITE SetQTagStr)

public:
    explicit TfrxCustomLineView(plat::TComponent* owner);
    // The designer's constructor: 0 straight, 1 diagonal, 2 with an end arrow, 3 with a start
    // arrow, 4 with both.
    static TfrxCustomLineView* DesignCreate(plat::TComponent* owner, int kind);

    bool Diagonal = false;
    bool ArrowEnd = false;
    int ArrowLength = 20;
    bool ArrowSolid = false;
    bool ArrowStart = false;
    int ArrowWidth = 5;

    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    std::string GetTypeDescription() const override;

    // The arrow head's points (tip, wing 1, wing 2) for a tip at (x1, y1) of a line from (x2, y2).
    struct TArrow {
        double TipX, TipY, W1X, W1Y, W2X, W2Y;
    };
    TArrow ArrowPoints(int x1, int y1, int x2, int y2) const;

private:
    void DrawArrow(int x1, int y1, int x2, int y2);
    void DrawArrows();
    void DrawDiagonalLine();
};

class TfrxLineView : public TfrxCustomLineView {
    Q_OBJECT
    Q_PROPERTY(bool ArrowEnd READ GetArrowEnd WRITE SetArrowEnd)
    Q_PROPERTY(int ArrowLength READ GetArrowLength WRITE SetArrowLength)
    Q_PROPERTY(bool ArrowSolid READ GetArrowSolid WRITE SetArrowSolid)
    Q_PROPERTY(bool ArrowStart READ GetArrowStart WRITE SetArrowStart)
    Q_PROPERTY(int ArrowWidth READ GetArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(bool Diagonal READ GetDiagonal WRITE SetDiagonal)
    Q_CLASSINFO("Default.ArrowEnd", "False")
    Q_CLASSINFO("Default.ArrowLength", "20")
    Q_CLASSINFO("Default.ArrowSolid", "False")
    Q_CLASSINFO("Default.ArrowStart", "False")
    Q_CLASSINFO("Default.ArrowWidth", "5")
    Q_CLASSINFO("Default.Diagonal", "False")

public:
    explicit TfrxLineView(plat::TComponent* owner) : TfrxCustomLineView(owner) {}
    bool GetArrowEnd() const { return ArrowEnd; }
    void SetArrowEnd(bool v) { ArrowEnd = v; }
    int GetArrowLength() const { return ArrowLength; }
    void SetArrowLength(int v) { ArrowLength = v; }
    bool GetArrowSolid() const { return ArrowSolid; }
    void SetArrowSolid(bool v) { ArrowSolid = v; }
    bool GetArrowStart() const { return ArrowStart; }
    void SetArrowStart(bool v) { ArrowStart = v; }
    int GetArrowWidth() const { return ArrowWidth; }
    void SetArrowWidth(int v) { ArrowWidth = v; }
    bool GetDiagonal() const { return Diagonal; }
    void SetDiagonal(bool v) { Diagonal = v; }
};

} // namespace report
