#pragma once
// The form background: a component that watches a widget through an event filter (in place of
// replacing a window procedure) and paints the widget's background itself: by its OnPaint
// handler (pcOwnerDraw) or from an image list (pcControl). Hook it on a form, or on the
// viewport of a multiple-document area to paint behind the child windows.
#include "controls/kvccontainers.h"
#include "controls/kvcenums.h"
#include "controls/kvcfiler.h"
#include "platform/graphics/canvas.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kvc {

using TKvcPaintEvent = std::function<void(QObject* Sender, plat::TCanvas& Canvas, const TRect& Dest)>;

class TKvcWndProcComponent : public TKvcComponent {
    Q_OBJECT

public:
    explicit TKvcWndProcComponent(plat::TComponent* Owner = nullptr);
    ~TKvcWndProcComponent() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    // The widget whose events are watched (the main window's client area, a form...).
    QWidget* Target() const { return target_; }
    void SetTarget(QWidget* Value);
    bool Hooked() const { return hooked_; }
    bool Hook();
    bool Unhook();

protected:
    virtual void EnableHook();
    virtual void DisableHook() {}
    // Returns true when the event was handled and must not go on.
    virtual bool HookedEvent(QEvent* Event) { return false; }
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void Loaded() override;

private:
    bool enabled_ = true, hooked_ = false;
    QPointer<QWidget> target_;
};

class TKvcBack : public TKvcWndProcComponent, public TKvcDefinesProperties {
    Q_OBJECT
    Q_PROPERTY(bool DefaultFill READ DefaultFill WRITE SetDefaultFill)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(kvc::kvcgfx::TKvcPaintMode PaintMode READ PaintMode WRITE SetPaintMode)
    Q_CLASSINFO("Default.DefaultFill", "true")
    Q_CLASSINFO("Default.Enabled", "true")
    Q_CLASSINFO("Default.ImageIndex", "0")
    Q_CLASSINFO("Default.ListIndex", "0")
    Q_CLASSINFO("Default.PaintMode", "pcControl")

public:
    Q_INVOKABLE explicit TKvcBack(plat::TComponent* Owner = nullptr);
    ~TKvcBack() override;

    bool DefaultFill() const { return defaultFill_; }
    void SetDefaultFill(bool v) { defaultFill_ = v; }
    TKvcCustomImageList* ImageList() const { return imageList_; }
    void SetImageList(TKvcCustomImageList* Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int Value);
    TKvcPaintMode PaintMode() const { return paintMode_; }
    void SetPaintMode(TKvcPaintMode Value);
    // The fill colour of DefaultFill (the target's "Color" property when it has one, else the
    // button-face colour).
    plat::TColor FillColor() const;
    TKvcPaintEvent OnPaint;

    bool HasNoImage() const;
    // Repaints the whole target.
    void Invalidate();
    // Paints the background; false when the widget's own background painting is to go on.
    bool PaintBackground(plat::TCanvas& Canvas);
    // "Internal": the reference to a default list.
    void DeclareExtraProperties(TKvcFiler& Filer) override;

protected:
    void EnableHook() override;
    void DisableHook() override;
    bool HookedEvent(QEvent* Event) override;

private:
    bool defaultFill_ = true;
    QPointer<TKvcCustomImageList> imageList_;
    TKvcChangeLink link_;
    int imageIndex_ = 0, listIndex_ = 0;
    TKvcPaintMode paintMode_ = pcControl;
};

} // namespace kvc
