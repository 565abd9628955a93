// The RTF writer: a font table and a colour table of what the document uses, then one
// paragraph after another, each run of characters as a group of its own formatting.
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextFragment>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/graphics/richtext.h"
#include "platform/graphics/rtf_units.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) { Collect(); }

    std::string Run()
    {
        out_ = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset238 ";
            Text(fonts_[i].toStdU32String(), true);
            out_ += ";}";
        }
        out_ += "}\r\n{\\colortbl;";
        for (const QColor& c : colors_)
            out_ += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
                    std::to_string(c.blue()) + ";";
        out_ += "}\r\n";
        bool first = true;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            if (!first)
                out_ += "\\par\r\n";
            first = false;
            Paragraph(block);
        }
        out_ += "}\r\n";
        return out_;
    }

private:
    QFont FontOf(const QTextCharFormat& f) const { return f.font().resolve(doc_.defaultFont()); }

    template <typename T>
    static int IndexOf(std::vector<T>& list, const T& value)
    {
        auto it = std::find(list.begin(), list.end(), value);
        if (it == list.end()) {
            list.push_back(value);
            return static_cast<int>(list.size()) - 1;
        }
        return static_cast<int>(it - list.begin());
    }

    void Collect()
    {
        IndexOf(fonts_, doc_.defaultFont().family());
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                IndexOf(fonts_, FontOf(f).family());
                if (f.hasProperty(QTextFormat::ForegroundBrush))
                    IndexOf(colors_, f.foreground().color());
                if (f.hasProperty(QTextFormat::BackgroundBrush))
                    IndexOf(colors_, f.background().color());
            }
    }

    void Paragraph(const QTextBlock& block)
    {
        const QTextBlockFormat f = block.blockFormat();
        out_ += "\\pard";
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out_ += "\\qc";
        else if (align & Qt::AlignRight)
            out_ += "\\qr";
        else if (align & Qt::AlignJustify)
            out_ += "\\qj";
        Twips("\\li", f.leftMargin());
        Twips("\\ri", f.rightMargin());
        Twips("\\fi", f.textIndent());
        Twips("\\sb", f.topMargin());
        Twips("\\sa", f.bottomMargin());
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                out_ += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                out_ += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                out_ += "\\tqdec";
            out_ += "\\tx" + std::to_string(UnitsToTwips(tab.position));
        }
        out_ += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it)
            Fragment(it.fragment());
    }

    void Twips(const char* word, double units)
    {
        if (const int twips = UnitsToTwips(units); twips != 0)
            out_ += word + std::to_string(twips);
    }

    // A picture as PNG data with its size in the text.
    void Picture(const QTextImageFormat& f)
    {
        const QImage image =
            doc_.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const double width = f.width() > 0 ? f.width() : image.width() * DocumentDpi() / 96;
        const double height = f.height() > 0 ? f.height() : image.height() * DocumentDpi() / 96;
        out_ += "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" + std::to_string(image.height()) +
                "\\picwgoal" + std::to_string(UnitsToTwips(width)) + "\\pichgoal" +
                std::to_string(UnitsToTwips(height)) + "\r\n";
        const QByteArray hex = png.toHex();
        for (qsizetype at = 0; at < hex.size(); at += 128)
            out_ += hex.mid(at, 128).toStdString() + "\r\n";
        out_ += '}';
    }

    void Fragment(const QTextFragment& fragment)
    {
        const QTextCharFormat f = fragment.charFormat();
        if (f.isImageFormat()) {
            for (int i = 0; i < fragment.length(); ++i)
                Picture(f.toImageFormat());
            return;
        }
        const QFont font = FontOf(f);
        out_ += "{\\f" + std::to_string(IndexOf(fonts_, font.family()));
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
        out_ += "\\fs" + std::to_string(std::lround(points * 2));
        if (font.bold())
            out_ += "\\b";
        if (font.italic())
            out_ += "\\i";
        if (font.underline())
            out_ += "\\ul";
        if (font.strikeOut())
            out_ += "\\strike";
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            out_ += "\\cf" + std::to_string(IndexOf(colors_, f.foreground().color()) + 1);
        if (f.hasProperty(QTextFormat::BackgroundBrush))
            out_ += "\\highlight" + std::to_string(IndexOf(colors_, f.background().color()) + 1);
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out_ += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out_ += "\\sub";
        out_ += ' ';
        Text(fragment.text().toStdU32String(), false);
        out_ += '}';
    }

    void Text(const std::u32string& text, bool plain)
    {
        for (char32_t ch : text) {
            if (ch == '\\' || ch == '{' || ch == '}') {
                out_ += '\\';
                out_ += static_cast<char>(ch);
            } else if (!plain && ch == '\t') {
                out_ += "\\tab ";
            } else if (!plain && (ch == 0x2028 || ch == '\n')) {
                out_ += "\\line ";
            } else if (ch == 0x00A0) {
                out_ += "\\~";
            } else if (ch >= 0x20 && ch < 0x80) {
                out_ += static_cast<char>(ch);
            } else if (const int code = AnsiCode(ch); code >= 0x80) {
                Hex(code);
            } else if (ch >= 0x20) {
                Unicode(ch);
            }
        }
    }

    void Hex(int code)
    {
        static const char kDigits[] = "0123456789abcdef";
        out_ += "\\'";
        out_ += kDigits[(code >> 4) & 15];
        out_ += kDigits[code & 15];
    }

    void Unicode(char32_t ch)
    {
        auto unit = [this](unsigned u) { out_ += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
        if (ch >= 0x10000) {
            unit(0xD800 + ((ch - 0x10000) >> 10));
            unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            unit(static_cast<unsigned>(ch));
        }
    }

    const QTextDocument& doc_;
    std::vector<QString> fonts_;
    std::vector<QColor> colors_;
    std::string out_;
};

} // namespace

std::string WriteRtf(const QTextDocument& document) { return Writer(document).Run(); }

} // namespace plat
