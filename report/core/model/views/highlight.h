#pragma once
// The conditional look of a text object (TfrxHighlight) and its display format (TfrxFormat).
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/variant.h"
#include "report/core/model/persistent.h"

namespace report {

class TfrxHighlight : public QObject, public IfrxPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(QString Condition READ QCondition WRITE SetQCondition)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_CLASSINFO("Default.Active", "False")
    Q_CLASSINFO("Default.Color", "536870911")

public:
    TfrxHighlight();
    ~TfrxHighlight() override;
    // Copies font, colour and condition (not Active).
    void Assign(const TfrxHighlight& source);

    bool Active() const { return active_; }
    void SetActive(bool v) { active_ = v; }
    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor v) { color_ = v; }
    const std::string& Condition() const { return condition_; }
    void SetCondition(const std::string& v) { condition_ = v; }
    QString QCondition() const { return QString::fromStdString(condition_); }
    void SetQCondition(const QString& v) { condition_ = v.toStdString(); }
    // Made on first access (most text objects never highlight); it lives as long as the highlight.
    plat::TFont* Font() const;
    void SetFont(plat::TFont* v) { if (v) Font()->Assign(*v); }

private:
    bool active_ = false;
    plat::TColor color_;
    std::string condition_;
    mutable std::unique_ptr<plat::TFont> font_;
};

class TfrxFormat : public QObject, public IfrxPersistent {
    Q_OBJECT
    Q_PROPERTY(QString DecimalSeparator READ QDecimalSeparator WRITE SetQDecimalSeparator)
    Q_PROPERTY(QString FormatStr READ QFormatStr WRITE SetQFormatStr)
    Q_PROPERTY(report::TfrxFormat::TfrxFormatKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(QString ThousandSeparator READ QThousandSeparator WRITE SetQThousandSeparator)
    Q_CLASSINFO("Default.Kind", "fkText")

public:
    enum TfrxFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };
    Q_ENUM(TfrxFormatKind)

    TfrxFormat();
    ~TfrxFormat() override;
    void Assign(const TfrxFormat& source);

    std::string DecimalSeparator;
    std::string ThousandSeparator;
    std::string FormatStr;
    TfrxFormatKind Kind() const { return kind_; }
    void SetKind(TfrxFormatKind v) { kind_ = v; }

    // The value as text by these rules: Null gives an empty text; numbers, dates and Booleans
    // by the kind's rule; anything else (and fkText) the value's text. A bad picture or a value
    // of the wrong kind raises the platform's conversion error.
    std::string FormatValue(const plat::Variant& value) const;
    // The same text added to the end of `out` (numbers laid out in place, without a text of their
    // own); `out` is left as it was when the conversion fails.
    void AppendValue(const plat::Variant& value, std::string& out) const;

private:
    QString QDecimalSeparator() const { return QString::fromStdString(DecimalSeparator); }
    void SetQDecimalSeparator(const QString& v) { DecimalSeparator = v.toStdString(); }
    QString QThousandSeparator() const { return QString::fromStdString(ThousandSeparator); }
    void SetQThousandSeparator(const QString& v) { ThousandSeparator = v.toStdString(); }
    QString QFormatStr() const { return QString::fromStdString(FormatStr); }
    void SetQFormatStr(const QString& v) { FormatStr = v.toStdString(); }
    void AppendNumeric(const plat::Variant& value, std::string& out) const;
    struct TNumberPicture;
    const TNumberPicture& NumberPicture() const;

    TfrxFormatKind kind_ = fkText;
    // FormatStr as last read for numbers (read again when FormatStr is no longer the same).
    mutable std::unique_ptr<TNumberPicture> picture_;
};

using TfrxFormatKind = TfrxFormat::TfrxFormatKind;

} // namespace report
