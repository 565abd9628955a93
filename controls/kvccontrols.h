#pragma once
// The bases of the library's visual controls (Qt widgets painting through a TCanvas): the
// image-list reference, mouse enter/exit and bounds notices (TKvcBaseControl), transparency
// (TKvcBaseGraphicControl), a bevel (TKvcGraphicControl), the progress-meter base
// (TKvcBaseMeter) and the progress fill (TKvcProgressFill).
//
// A transparent control paints no background of its own: whatever its parent painted shows
// around what it draws. "Painting at once" is a synchronous repaint of the widget.
#include "controls/kvccontainers.h"
#include "controls/kvcfiler.h"
#include "controls/kvcgraph.h"
#include "controls/kvctext.h"

#include <QPointer>
#include <QWidget>

class QShortcut;

#include <functional>
#include <string>

namespace kvc {

using TKvcBoundsChangeEvent = std::function<void(QObject* Sender, int Kind)>;

class TKvcBaseControl : public QWidget, public TKvcDefinesProperties {
    Q_OBJECT
    Q_PROPERTY(QString About READ QAbout WRITE SetQAbout)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_CLASSINFO("Default.ImageIndex", "0")
    Q_CLASSINFO("Default.ListIndex", "0")

public:
    explicit TKvcBaseControl(QWidget* Parent = nullptr);
    ~TKvcBaseControl() override;

    QString QAbout() const { return QString::fromStdString(about_); }
    void SetQAbout(const QString& v) { about_ = v.left(10).toStdString(); }

    TKvcCustomImageList* ImageList() const { return imageList_; }
    void SetImageList(TKvcCustomImageList* Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int Value);
    bool HasNoImage() const;

    // The control's colour: its own once set, else the parent's "Color" property, else the
    // button-face colour.
    TColor Color() const;
    void SetColor(TColor Value);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& Value);
    plat::TFont& Font() { return font_; }

    TNotifyEvent OnMouseEnter, OnMouseExit, OnClick;
    TKvcBoundsChangeEvent OnBoundsChange;

    // Sets the bounds; a change of position reports kind 2, of size 1, of both 3.
    void SetBounds(int Left, int Top, int Width, int Height);

    // Reading from a form file, and design time.
    bool Loading() const { return loading_; }
    void SetLoading(bool Value);
    bool Designing() const { return designing_; }
    void SetDesigning(bool Value) { designing_ = Value; }

    virtual bool ParentBackgroundAvailable() const { return false; }
    virtual void ControlChanged();
    virtual bool WantsPlainPaint() const { return true; }
    virtual void ImageListChanged(QObject* Sender) { ControlChanged(); }
    virtual void MouseEnter();
    virtual void MouseExit();
    virtual void BoundsChanged(int Kind);
    // Called after loading from a form file.
    virtual void AfterLoad() {}
    // "Internal": the reference to a default list.
    void DeclareExtraProperties(TKvcFiler& Filer) override;

    // The caption's accelerator: the character after a single "&" ("&&" is a plain "&"),
    // 0 for none.
    static char32_t AcceleratorOf(std::string_view Caption);
    // Whether the character (either case) is the accelerator of the caption.
    static bool IsAccel(char32_t Char, std::string_view Caption);
    // The dialog character (Alt and a letter, or the letter itself where the focused control
    // takes no characters). True when the control handled it.
    virtual bool DialogChar(char32_t Char) { return false; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Paints the control; the canvas starts with the control's font.
    virtual void PaintClientArea(TCanvas& Canvas) {}
    virtual void FontChanged() { ControlChanged(); }
    virtual void TextChanged() { ControlChanged(); }
    virtual void EnabledChanged() { ControlChanged(); }
    void DrawDesignFrame(TCanvas& Canvas);
    void FillBackground(TCanvas& Canvas);
    TRect ClientRect() const { return plat::Rect(0, 0, width(), height()); }
    bool Painting() const { return painting_; }
    // Keeps the window's shortcut of the caption's accelerator (Alt + the character) in step
    // with the caption; it calls DialogChar.
    void UpdateAccelerator();

private:
    std::string about_, caption_;
    QPointer<TKvcCustomImageList> imageList_;
    int imageIndex_ = 0, listIndex_ = 0;
    TKvcChangeLink link_;
    TColor color_ = plat::clBtnFace;
    bool colorSet_ = false;
    plat::TFont font_;
    bool loading_ = false, designing_ = false, painting_ = false;
    QMetaObject::Connection listGone_;
    QShortcut* accelerator_ = nullptr;
};

class TKvcBaseGraphicControl : public TKvcBaseControl {
    Q_OBJECT

public:
    explicit TKvcBaseGraphicControl(QWidget* Parent = nullptr);

    bool Transparent() const { return transparent_; }
    // Invalidates when transparent or at design time, else repaints at once.
    void Redraw();
    void ControlChanged() override { Redraw(); }
    void SetOpaque();

protected:
    void SetTransparentFlag(bool Value);
    void PaintClientArea(TCanvas& Canvas) override;
    bool busy_ = false;

private:
    bool transparent_ = true;
};

class TKvcGraphicControl : public TKvcBaseGraphicControl {
    Q_OBJECT

public:
    explicit TKvcGraphicControl(QWidget* Parent = nullptr);
    ~TKvcGraphicControl() override;

    TKvcBevel* Bevel() const { return bevel_; }
    void SetBevel(const TKvcBevel* Value) { bevel_->Assign(Value); }

protected:
    void PaintClientArea(TCanvas& Canvas) override;

private:
    TKvcBevel* bevel_;
};

class TKvcBaseMeter : public TKvcGraphicControl {
    Q_OBJECT

public:
    explicit TKvcBaseMeter(QWidget* Parent = nullptr);
    ~TKvcBaseMeter() override;

    TKvc3DCaption* Font3D() const { return font3D_; }
    void SetFont3D(const TKvc3DCaption* Value) { font3D_->Assign(Value); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value) { SetAndRedraw(alignment_, Value); }
    TKvcMeterDirection Direction() const { return direction_; }
    void SetDirection(TKvcMeterDirection Value) { SetAndRedraw(direction_, Value); }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int Value);
    int MinValue() const { return minValue_; }
    void SetMinValue(int Value);
    int Position() const { return position_; }
    int Step() const { return step_; }
    void SetStep(int Value) { step_ = uint8_t(Value); }
    TKvcMeterTextOptions OptionsText() const { return optionsText_; }
    void SetOptionsText(TKvcMeterTextOptions Value) { SetAndRedraw(optionsText_, Value); }
    bool UseFontColor() const { return useFontColor_; }
    void SetUseFontColor(bool Value) { SetAndRedraw(useFontColor_, Value); }
    int UserValue() const { return userValue_; }

    int PercentOf(int Value) const;
    static int BarLength(int Percent, int Size);
    // True: UserValue from Position; False: Position from UserValue.
    void SyncValues(bool FromPosition);
    // Draws the bar (inside the bevel) at once when the position changed since the last drawing.
    void UpdateBar();
    TRect BarRect() const { return barRect_; }
    int LastDrawnPosition() const { return lastDrawn_; }
    // How many times the bar was drawn (full paints included).
    int BarDrawCount() const { return barDraws_; }

protected:
    void PaintClientArea(TCanvas& Canvas) override;
    void TextChanged() override { Redraw(); }
    virtual bool CustomPaint() { return false; }
    virtual void DrawBar(TCanvas& Canvas, const TRect& Filled, const TRect& Rest, const TRect& Whole) {}
    virtual int GetPosition() const { return position_; }
    void DrawMeterText(TCanvas& Canvas, const TRect& Filled, const TRect& Whole, const TRect& Rest,
                       TColor Colour, bool UseColour);
    void paintEvent(QPaintEvent* Event) override;

    uint8_t position_ = 0;
    int userValue_ = 0;

private:
    template <class T>
    void SetAndRedraw(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Redraw();
    }
    bool BarWanted(int P) const;
    void DrawBarOn(TCanvas& Canvas);

    TKvc3DCaption* font3D_;
    TAlignment alignment_ = taCenter;
    TKvcMeterDirection direction_ = mdHorizontal;
    int maxValue_ = 100, minValue_ = 0;
    uint8_t lastDrawn_ = 0, step_ = 10;
    TRect barRect_;
    TKvcMeterTextOptions optionsText_ = toNoText;
    bool useFontColor_ = false, barOnly_ = false;
    int barDraws_ = 0;
};

class TKvcProgressFill : public TKvcBaseMeter {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(kvc::kvcgfx::TKvcBorderStyle Bar3D READ Bar3D WRITE SetBar3D)
    Q_PROPERTY(kvc::TKvcBevel* Bevel READ Bevel)
    Q_PROPERTY(int BrushBackColor READ BrushBackColor WRITE SetBrushBackColor)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption)
    Q_PROPERTY(kvc::kvcgfx::TKvcMeterDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(kvc::TKvcFillObject* FillObject READ FillObject)
    Q_PROPERTY(kvc::TKvc3DCaption* Font3D READ Font3D)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(kvc::kvcgfx::TKvcMeterTextOptions OptionsText READ OptionsText WRITE SetOptionsText)
    Q_PROPERTY(bool UseFontColor READ UseFontColor WRITE SetUseFontColor)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int UserValue READ UserValue WRITE SetUserValue)
    Q_CLASSINFO("Default.Alignment", "taCenter")
    Q_CLASSINFO("Default.Bar3D", "lsNone")
    Q_CLASSINFO("Default.BrushBackColor", "-2147483633")
    Q_CLASSINFO("Default.Direction", "mdHorizontal")
    Q_CLASSINFO("Default.MaxValue", "100")
    Q_CLASSINFO("Default.MinValue", "0")
    Q_CLASSINFO("Default.OptionsText", "toNoText")
    Q_CLASSINFO("Default.UseFontColor", "false")
    Q_CLASSINFO("Default.Step", "10")
    Q_CLASSINFO("Default.Position", "0")
    Q_CLASSINFO("Default.UserValue", "0")

public:
    explicit TKvcProgressFill(QWidget* Parent = nullptr);
    ~TKvcProgressFill() override;

    TKvcBorderStyle Bar3D() const { return bar3D_; }
    void SetBar3D(TKvcBorderStyle Value);
    int BrushBackColor() const { return brushBackColor_; }
    void SetBrushBackColor(int Value);
    TKvcFillObject* FillObject() const { return fillObject_; }
    void SetFillObject(const TKvcFillObject* Value) { fillObject_->Assign(Value); }
    // 0..255; values above 100 become 100. Draws the bar at once.
    void SetPosition(int Value);
    // Ignored outside MinValue..MaxValue.
    void SetUserValue(int Value);
    void ImageListChanged(QObject* Sender) override;

    QString QCaption() const { return QString::fromStdString(Caption()); }
    void SetQCaption(const QString& v) { SetCaption(v.toStdString()); }

protected:
    void DrawBar(TCanvas& Canvas, const TRect& Filled, const TRect& Rest, const TRect& Whole) override;

private:
    TKvcBorderStyle bar3D_ = lsNone;
    int brushBackColor_ = plat::clBtnFace;
    TKvcFillObject* fillObject_;
};

} // namespace kvc
