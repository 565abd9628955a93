#pragma once
// Named styles of a report (colour, font, frame), style sets and their XML files (root "style"),
// and style sheets (root "stylesheet", a list of style sets; only read).
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "report/core/model/component.h"
#include "report/core/model/views/frame.h"

namespace report {

class TfrxStyles;
class TfrxXMLItem;

class TfrxStyleItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)

public:
    explicit TfrxStyleItem(TfrxStyles* collection = nullptr);
    void Assign(const QObject* source);
    const std::string& Name() const { return name_; }
    // Raises "clDupName" when another item of the collection bears the name.
    void SetName(const std::string& name);
    FRX_TEXT_PROPERTY_ACCESSORS(Name)
    int Color() const { return color_; }
    void SetColor(int v) { color_ = v; }
    plat::TFont* Font() const { return font_.get(); }
    void SetFont(plat::TFont* font);
    TfrxFrame* Frame() const { return frame_.get(); }
    void SetFrame(TfrxFrame* frame);
    // "Style" followed by the first number from 1 that no item bears.
    void MakeUniqueName();

private:
    TfrxStyles* collection_;
    std::string name_;
    int color_ = 0x1FFFFFFF;
    std::unique_ptr<plat::TFont> font_;
    std::unique_ptr<TfrxFrame> frame_;
};

class TfrxStyles {
public:
    explicit TfrxStyles(TfrxReport* report = nullptr);
    TfrxStyles(const TfrxStyles&) = delete;
    TfrxStyles& operator=(const TfrxStyles&) = delete;

    TfrxReport* Report() const;
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; }
    int Count() const { return static_cast<int>(items_.size()); }
    TfrxStyleItem* Add();
    TfrxStyleItem* GetItems(int index) const;
    TfrxStyleItem* operator[](int index) const { return GetItems(index); }
    void Clear() { items_.clear(); }
    void Assign(const TfrxStyles& source);
    // First item of that name ignoring case; none otherwise.
    TfrxStyleItem* Find(const std::string& name) const;
    void GetList(plat::TStrings& list) const;
    // Applies the styles to the text objects of the report again (clearing unknown ones).
    void Apply();

    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(plat::TStream& stream);
    void LoadFromXMLItem(TfrxXMLItem* item, bool oldFormat);
    // Written beside the file and renamed over it when complete.
    void SaveToFile(const std::string& fileName);
    void SaveToStream(plat::TStream& stream);
    void SaveToXMLItem(TfrxXMLItem* item);

private:
    QPointer<TfrxReport> report_; // a script's list may outlive the report it applies to
    std::string name_;
    std::vector<std::unique_ptr<TfrxStyleItem>> items_;
};

class TfrxStyleSheet {
public:
    void Clear() { items_.clear(); }
    void Delete(int index);
    TfrxStyles* Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TfrxStyles* GetItems(int index) const;
    TfrxStyles* Find(const std::string& name) const;
    void GetList(plat::TStrings& list) const;
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(plat::TStream& stream);

private:
    std::vector<std::unique_ptr<TfrxStyles>> items_;
};

} // namespace report
