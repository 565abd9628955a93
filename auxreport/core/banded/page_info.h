#pragma once
// The paper of a page: size in tenths of a millimetre, the platform's paper code (-1 custom),
// orientation and margins in millimetres; and the instruction for a printer that lacks the
// paper.
#include <QObject>
#include <functional>

namespace auxreport {

enum class TprPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TprPageInfo {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    int PaperSize() const { return paperSize_; }
    TprPrinterOrientation Orientation() const { return orientation_; }
    double lMargin() const { return margins_[0]; }
    double tMargin() const { return margins_[1]; }
    double rMargin() const { return margins_[2]; }
    double bMargin() const { return margins_[3]; }

    // Each setter fires OnChange only when the value really changes.
    void SetWidth(int v) { Set(width_, v); }
    void SetHeight(int v) { Set(height_, v); }
    void SetPaperSize(int v) { Set(paperSize_, v); }
    void SetOrientation(TprPrinterOrientation v) { Set(orientation_, v); }
    void SetlMargin(double v) { Set(margins_[0], v); }
    void SettMargin(double v) { Set(margins_[1], v); }
    void SetrMargin(double v) { Set(margins_[2], v); }
    void SetbMargin(double v) { Set(margins_[3], v); }
    // Copies all eight and fires OnChange once.
    void Assign(const TprPageInfo& source);

    std::function<void()> OnChange;

private:
    template <typename T>
    void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }
    int width_ = 2100;
    int height_ = 2970;
    int paperSize_ = 9;
    TprPrinterOrientation orientation_ = TprPrinterOrientation::poPortrait;
    double margins_[4] = {10, 10, 10, 10};
};

class TprPageScaleInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(int PaperSize MEMBER PaperSize)
    Q_PROPERTY(TprOrientation Orientation MEMBER Orientation)
    Q_PROPERTY(int PageWidth MEMBER PageWidth)
    Q_PROPERTY(int PageHeight MEMBER PageHeight)
    Q_PROPERTY(TprPageScaleMode ScaleMode MEMBER ScaleMode)
    Q_PROPERTY(bool FitObjects MEMBER FitObjects)
    Q_CLASSINFO("Default.PaperSize", "9")
    Q_CLASSINFO("Default.Orientation", "poPortrait")
    Q_CLASSINFO("Default.PageWidth", "2100")
    Q_CLASSINFO("Default.PageHeight", "2970")
    Q_CLASSINFO("Default.ScaleMode", "psmToDefined")
    Q_CLASSINFO("Default.FitObjects", "True")

public:
    enum TprOrientation : uint8_t { poPortrait, poLandscape };
    Q_ENUM(TprOrientation)
    enum TprPageScaleMode : uint8_t { psmToNearest, psmToDefined, psmUserSelected };
    Q_ENUM(TprPageScaleMode)

    int PaperSize = 9;
    TprOrientation Orientation = poPortrait;
    int PageWidth = 2100;
    int PageHeight = 2970;
    TprPageScaleMode ScaleMode = psmToDefined;
    bool FitObjects = true;

    void Assign(const TprPageScaleInfo& source);
};

} // namespace auxreport
