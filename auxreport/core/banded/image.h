#pragma once
// The picture object of the banded report: a graphic stored in the template, or loaded in the
// first pass from a file or from a database field (any picture kind, a bitmap or a JPEG
// image), drawn centred at its size, stretched, stretched keeping its proportions, or at its
// own size after the object took it.
#include <QObject>
#include <memory>
#include <string>

#include "auxreport/core/banded/ex_obj.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/picture.h"

namespace auxreport {

// The published face of a picture: streamed as "<name>.Data" (the graphic's class name, then
// its data), only when there is a graphic.
class TprPictureHolder : public QObject, public IprStreamable {
    Q_OBJECT
public:
    explicit TprPictureHolder(plat::TPicture& picture) : picture_(picture) {}
    void DefineProperties(TprPropertyDefiner& definer) override;

private:
    plat::TPicture& picture_;
};

class TprImageObjRecVersion : public TprExObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(TprImageSource ImageSource MEMBER ImageSource)
    Q_PROPERTY(auxreport::TprPictureHolder* Picture READ PictureHolder)
    Q_PROPERTY(QString FileName READ QFileName WRITE SetQFileName)
    Q_PROPERTY(QString DBFieldName READ QDBFieldName WRITE SetQDBFieldName)
    Q_PROPERTY(TprImageDrawMode DrawMode MEMBER DrawMode)
    Q_PROPERTY(int FillColor MEMBER FillColor)
    Q_CLASSINFO("Default.ImageSource", "isPicture")
    Q_CLASSINFO("Default.FileName", "")
    Q_CLASSINFO("Default.DBFieldName", "")
    Q_CLASSINFO("Default.DrawMode", "prdmCenter")

public:
    enum TprImageSource : uint8_t { isPicture, isFileName, isDBFieldName };
    Q_ENUM(TprImageSource)
    enum TprImageDrawMode : uint8_t { prdmCenter, prdmStretch, prdmStretchProp, prdmResizeHeightWidth };
    Q_ENUM(TprImageDrawMode)

    explicit TprImageObjRecVersion(plat::TCollection* collection = nullptr);

    TprImageSource ImageSource = isPicture;
    plat::TPicture Picture;
    std::string FileName;
    std::string DBFieldName; // "<data set>.<field>"
    TprImageDrawMode DrawMode = prdmCenter;
    int FillColor = 0;

    TprPictureHolder* PictureHolder();
    QString QFileName() const { return QString::fromStdString(FileName); }
    void SetQFileName(const QString& v) { FileName = v.toStdString(); }
    QString QDBFieldName() const { return QString::fromStdString(DBFieldName); }
    void SetQDBFieldName(const QString& v) { DBFieldName = v.toStdString(); }

    void Assign(const TprObjRecVersion* source) override;
    void InitDefaults() override { FillColor = static_cast<int>(plat::clNone); }
    // The fill (unless none or white), then the graphic in its mode, or a red crossed
    // placeholder without one.
    void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) override;
    // The mode of the graphic drawing routine.
    int GraphicDrawMode() const;

private:
    std::unique_ptr<TprPictureHolder> pictureFace_;
};

class TprImageObjRec : public TprExObjRec {
    Q_OBJECT
public:
    explicit TprImageObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprExObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprImageObjRecVersion"; }
    // Keeps the version chosen in the first pass.
    void SelectVersionOnCalc(TprParser& parser) override { (void)parser; }
};

class TprImageObj : public TprExObj {
    Q_OBJECT
public:
    explicit TprImageObj(plat::TComponent* owner = nullptr);
    TprImageObjRecVersion* DefaultImageVersion() const
    {
        return dynamic_cast<TprImageObjRecVersion*>(GetDefaultVersion());
    }
    // The four draw modes as checked items.
    void DsgnDefinePopupMenu(QMenu* menu) override;
    void FirstPass() override;
    // "File: [...]" or "Field: [...]"; the inherited one for stored pictures.
    void GetDesc(std::string& text) const override;
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

// The picture of a version's file or database field; nullptr for a stored picture, a field
// that is not a picture, a bitmap or a JPEG image, or a field that cannot be found. A file
// that cannot be read raises an error naming it.
std::unique_ptr<plat::TPicture> prLoadImageSource(const TprImageObjRecVersion& version, TprCustomReport* report);

} // namespace auxreport
