#pragma once
// TfrxPictureView: a picture from the template, from a file named by an expression or from a
// BLOB field, stretched with or without its aspect ratio, centred, clipped or see-through.
#include <QString>
#include <memory>

#include "report/core/model/objects/picture.h"
#include "report/core/model/views/view.h"

Q_MOC_INCLUDE("report/core/model/datasets/dataset.h")

namespace report {

class TfrxPictureView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("Type.Cursor", "TCursor")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(QString DataField READ QDataField WRITE SetQDataField)
    Q_PROPERTY(report::TfrxDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(QString FileLink READ QFileLink WRITE SetQFileLink)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool KeepAspectRatio READ KeepAspectRatio WRITE SetKeepAspectRatio)
    Q_PROPERTY(report::TfrxPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(QString TagStr READ QTagStr WRITE SetQTagStr)
    Q_PROPERTY(QString URL READ QURL WRITE SetQURL)
    Q_PROPERTY(bool HightQuality READ HightQuality WRITE SetHightQuality)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int TransparentColor READ TransparentColor WRITE SetTransparentColor)
    Q_CLASSINFO("Type.TransparentColor", "TColor")
    Q_CLASSINFO("Default.Cursor", "0")
    Q_CLASSINFO("Default.AutoSize", "False")
    Q_CLASSINFO("Default.Center", "False")
    Q_CLASSINFO("Default.KeepAspectRatio", "True")
    Q_CLASSINFO("Default.Stretched", "True")

public:
    explicit TfrxPictureView(plat::TComponent* owner);
    ~TfrxPictureView() override;

    bool AutoSize() const { return autoSize_; }
    // On, with a graphic loaded: the object takes the graphic's pixel size.
    void SetAutoSize(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v) { center_ = v; }
    const std::string& FileLink() const { return fileLink_; }
    void SetFileLink(const std::string& v) { fileLink_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(FileLink)
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; }
    bool IsImageIndexStored = false;
    bool IsPictureStored = true;
    bool KeepAspectRatio() const { return keepAspectRatio_; }
    void SetKeepAspectRatio(bool v) { keepAspectRatio_ = v; }
    TfrxPicture* Picture() const { return picture_.get(); }
    void SetPicture(TfrxPicture* v) { if (v) picture_->Assign(*v); }
    bool PictureDirty = false;
    bool Stretched() const { return stretched_; }
    void SetStretched(bool v) { stretched_ = v; }
    bool HightQuality() const { return hightQuality_; }
    void SetHightQuality(bool v) { hightQuality_ = v; }
    bool Transparent() const { return transparent_; }
    // Also makes the fill see-through (on) or white (off).
    void SetTransparent(bool v);
    plat::TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(plat::TColor v) { transparentColor_ = v; }

    uint32_t LoadPictureFromStream(plat::TStream& stream, bool fromStart = true);
    bool IsPropStored(std::string_view name) const override;
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void FetchData() override;
    std::string DiffAttributes(TfrxComponent* reference) override;
    std::string GetTypeDescription() const override;

    // Gives a changed picture its index in the prepared pages' picture store; set by them.
    std::function<int(TfrxPictureView&)> OnStorePicture;

private:
    void PictureChanged();

    bool autoSize_ = false;
    bool center_ = false;
    std::string fileLink_;
    int imageIndex_ = 0;
    bool keepAspectRatio_ = true;
    std::unique_ptr<TfrxPicture> picture_;
    bool stretched_ = true;
    bool hightQuality_ = false;
    bool transparent_ = false;
    plat::TColor transparentColor_ = plat::clWhite;
};

} // namespace report
