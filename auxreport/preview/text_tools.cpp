#include "auxreport/preview/text_tools.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <cassert>
#include <tuple>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

struct TextToolsButton {
    const char* Name;
    int HintId;
    const char* Path; // the property set, "" for the style buttons
    int Value;        // the style bit or alignment written
};
const TextToolsButton kTextToolsStyles[] = {{"bBold", 25, "", 1}, {"bItalic", 26, "", 2}, {"bUnderline", 27, "", 4}};
const TextToolsButton kTextToolsBorders[] = {{"bbTop", 39, "tBorder.Show", 0}, {"bbLeft", 40, "lBorder.Show", 0},
                                             {"bbBottom", 41, "bBorder.Show", 0}, {"bbRight", 42, "rBorder.Show", 0}};
const TextToolsButton kTextToolsAligns[] = {
    {"bHLeft", 30, "hAlign", 0},      {"bHCenter", 31, "hAlign", 1}, {"bHRight", 32, "hAlign", 2},
    {"bHJustify", -541, "hAlign", 3}, {"bVTop", 33, "vAlign", 0},    {"bVCenter", 34, "vAlign", 1},
    {"bVBottom", 35, "vAlign", 2}};

template <size_t N>
const TextToolsButton& TextToolsButtonByName(const TextToolsButton (&table)[N], const std::string& name)
{
    for (const TextToolsButton& b : table)
        if (name == b.Name)
            return b;
    assert(false && "unknown text tool button");
    return table[0];
}

plat::TFont& TextToolsMemoFont(QObject* memo)
{
    return static_cast<TprMemoObjRecVersion*>(memo)->Font();
}

int TextToolsMemosStyle(const std::vector<QObject*>& memos)
{
    if (memos.empty())
        return 0;
    const int style = static_cast<int>(TextToolsMemoFont(memos[0]).Style().toInt());
    for (QObject* o : memos)
        if (static_cast<int>(TextToolsMemoFont(o).Style().toInt()) != style)
            return 0;
    return style;
}

} // namespace

int prGetMemosFontSize(const std::vector<QObject*>& memos)
{
    if (memos.empty())
        return -1;
    const int size = TextToolsMemoFont(memos[0]).Size();
    for (QObject* o : memos)
        if (TextToolsMemoFont(o).Size() != size)
            return -1;
    return size;
}

bool prSetMemosFontSize(const std::vector<QObject*>& memos, int size)
{
    bool changed = false;
    for (QObject* o : memos) {
        plat::TFont& font = TextToolsMemoFont(o);
        if (font.Size() != size) {
            font.SetSize(size);
            changed = true;
        }
    }
    return changed;
}

TprTextTools::TprTextTools(QToolBar* text, QToolBar* borders, const Layout& layout, Host host)
    : QObject(text), text_(text), borders_(borders), host_(std::move(host)),
      fillColor_(static_cast<int>(plat::clNone)), otherColor_(layout.OtherColor)
{
    assert(host_.Owner && host_.Memos && host_.Bordered && host_.Changed && host_.ReturnFocus && host_.MakeButton);
    CreateTextTools(layout);
    CreateBorderTools(layout);
}

void TprTextTools::CreateTextTools(const Layout& layout)
{
    cbFontName_ = new TvgrFontComboBox(text_);
    cbFontName_->setObjectName("CBFontName");
    cbFontName_->setFixedWidth(161);
    text_->addWidget(cbFontName_);
    connect(cbFontName_, &QComboBox::activated, this, [this] {
        ApplyProp(host_.Memos(), "Font.Name", cbFontName_->currentText());
        host_.ReturnFocus();
    });
    cbFontSize_ = new QComboBox(text_);
    cbFontSize_->setObjectName("CBFontSize");
    cbFontSize_->setEditable(true);
    // A typed size is taken on Enter, a listed one when chosen; typing adds nothing to the list.
    cbFontSize_->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize_->setFixedWidth(48);
    cbFontSize_->setToolTip(QString::fromStdString(prLoadStr(24)));
    for (int size : layout.FontSizes)
        cbFontSize_->addItem(QString::number(size));
    text_->addWidget(cbFontSize_);
    connect(cbFontSize_, &QComboBox::activated, this, [this] { FontSizeEntered(false); });
    connect(cbFontSize_->lineEdit(), &QLineEdit::returnPressed, this, [this] { FontSizeEntered(true); });
    for (const std::string& name : layout.StyleButtons) {
        const TextToolsButton& s = TextToolsButtonByName(kTextToolsStyles, name);
        QToolButton* b = host_.MakeButton(text_, s.Name, s.HintId, true);
        styleButtons_.emplace_back(b, s.Value);
        const int bit = s.Value;
        connect(b, &QToolButton::clicked, this, [this, bit](bool down) {
            if (updating_)
                return;
            const std::vector<QObject*> memos = host_.Memos();
            for (QObject* o : memos) {
                plat::TFont& font = TextToolsMemoFont(o);
                const int style = static_cast<int>(font.Style().toInt());
                font.SetStyle(plat::gfx::TFontStyles::fromInt(static_cast<unsigned>(down ? (style | bit) : (style & ~bit))));
            }
            Finish(!memos.empty());
        });
    }
    text_->addSeparator();
    bFontColor_ = new TvgrColorButton(text_);
    bFontColor_->setObjectName("bFontColor");
    bFontColor_->setToolTip(QString::fromStdString(prLoadStr(28)));
    text_->addWidget(bFontColor_);
    bFillColor_ = new TvgrColorButton(text_);
    bFillColor_->setObjectName("bFillColor");
    bFillColor_->setToolTip(QString::fromStdString(prLoadStr(29)));
    text_->addWidget(bFillColor_);
    for (TvgrColorButton* b : {bFontColor_, bFillColor_}) {
        b->OtherString = prLoadStr(-403);
        b->TransparentString = prLoadStr(-404);
        disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        const bool font = b == bFontColor_;
        connect(b, &QPushButton::clicked, this, [this, b, font] { ShowPalette(b, font); });
    }
    text_->addSeparator();
    for (const TextToolsButton& a : kTextToolsAligns) {
        if (std::string(a.Name) == "bVTop")
            text_->addSeparator();
        QToolButton* b = host_.MakeButton(text_, a.Name, a.HintId, true);
        (std::string(a.Path) == "hAlign" ? hAlignButtons_ : vAlignButtons_).emplace_back(b, a.Value);
        const std::string path = a.Path;
        const int value = a.Value;
        // The buttons of one group may all be up; a pushed one raises the others.
        connect(b, &QToolButton::clicked, this, [this, path, value](bool down) {
            if (updating_)
                return;
            if (down)
                ApplyProp(host_.Memos(), path, value);
            else
                Update();
        });
    }
}

void TprTextTools::CreateBorderTools(const Layout& layout)
{
    for (const std::string& name : layout.BorderButtons) {
        const TextToolsButton& s = TextToolsButtonByName(kTextToolsBorders, name);
        QToolButton* b = host_.MakeButton(borders_, s.Name, s.HintId, true);
        borderButtons_.emplace_back(b, s.Path);
        const std::string path = s.Path;
        connect(b, &QToolButton::clicked, this, [this, path](bool down) { ApplyProp(host_.Bordered(), path, down); });
    }
    borders_->addSeparator();
    for (const auto& [name, hint, show] : {std::tuple{"bbAll", 43, true}, std::tuple{"bbNone", 44, false}}) {
        QToolButton* b = host_.MakeButton(borders_, name, hint, false);
        const bool value = show;
        connect(b, &QToolButton::clicked, this, [this, value] {
            if (updating_)
                return;
            const std::vector<QObject*> bordered = host_.Bordered();
            for (const char* path : {"tBorder.Show", "lBorder.Show", "bBorder.Show", "rBorder.Show"})
                prSetObjectsPropValue(bordered, path, value);
            Finish(!bordered.empty());
        });
    }
}

void TprTextTools::Finish(bool changed)
{
    host_.Changed(changed);
    Update();
}

void TprTextTools::ApplyProp(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value)
{
    if (updating_)
        return;
    prSetObjectsPropValue(objects, path, value);
    Finish(!objects.empty());
}

// Enter in the box (which also activates it) and a choice from the list set the size once; a
// text that is no whole number changes nothing and is reported for Enter.
void TprTextTools::FontSizeEntered(bool report)
{
    if (updating_)
        return;
    const std::string text = plat::Trim(cbFontSize_->currentText().toStdString());
    int size = 0;
    if (!plat::TryStrToInt(text, size) || size <= 0) {
        // The box hands one Enter on twice: the text is reported once.
        if (report && text != refusedSize_)
            prShowError(plat::Format("'%s' is not a valid integer value", {text}));
        refusedSize_ = text;
        return;
    }
    refusedSize_.clear();
    Finish(prSetMemosFontSize(host_.Memos(), size));
    host_.ReturnFocus();
}

void TprTextTools::ShowPalette(TvgrColorButton* button, bool font)
{
    if (updating_)
        return;
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    vgrShowColorPalette(
        host_.Owner, at.x(), at.y(), static_cast<plat::TColor>(font ? fontColor_ : fillColor_),
        static_cast<plat::TColor>(otherColor_),
        [this, button, font](TvgrColorPaletteForm* palette, plat::TColor color) {
            (font ? fontColor_ : fillColor_) = static_cast<int>(color);
            otherColor_ = static_cast<int>(palette->OtherColor);
            button->SetSelectedColor(color);
            // Transparent is no fill; a font keeps a real colour.
            const int value = color == kvgrTransparent ? static_cast<int>(plat::clNone) : static_cast<int>(color);
            ApplyProp(host_.Memos(), font ? "Font.Color" : "FillColor", value);
        },
        prLoadStr(-403), prLoadStr(-404));
}

void TprTextTools::Update(bool allowed)
{
    updating_ = true;
    const std::vector<QObject*> memos = allowed ? host_.Memos() : std::vector<QObject*>();
    const std::vector<QObject*> bordered = allowed ? host_.Bordered() : std::vector<QObject*>();
    prSetToolBarEnabled(text_, !memos.empty());
    prSetToolBarEnabled(borders_, !bordered.empty());
    if (!memos.empty()) {
        // The memos' common values in one pass; each shows its default where they differ.
        static const std::vector<std::string> kPaths = {"Font.Color", "FillColor", "Font.Name", "hAlign", "vAlign"};
        const std::vector<TprCommonPropValue> common = prGetObjectsCommonPropValues(memos, kPaths);
        auto valueOr = [&common](size_t path, const QVariant& def) {
            return common[path].Common ? common[path].Value : def;
        };
        fontColor_ = valueOr(0, 0).toInt();
        fillColor_ = valueOr(1, static_cast<int>(plat::clNone)).toInt();
        bFontColor_->SetSelectedColor(static_cast<plat::TColor>(fontColor_));
        bFillColor_->SetSelectedColor(fillColor_ == static_cast<int>(plat::clNone)
                                          ? kvgrTransparent
                                          : static_cast<plat::TColor>(fillColor_));
        cbFontName_->SelectFontName(valueOr(2, QString()).toString());
        // The size and style common to the memos (-1 and none where they differ).
        const int size = prGetMemosFontSize(memos);
        cbFontSize_->setCurrentIndex(size == -1 ? -1 : cbFontSize_->findText(QString::number(size)));
        cbFontSize_->setEditText(size == -1 ? QString() : QString::number(size));
        const int style = TextToolsMemosStyle(memos);
        for (const auto& [button, bit] : styleButtons_)
            button->setChecked(style & bit);
        const int h = valueOr(3, -1).toInt();
        const int v = valueOr(4, -1).toInt();
        for (const auto& [button, value] : hAlignButtons_)
            button->setChecked(h == value);
        for (const auto& [button, value] : vAlignButtons_)
            button->setChecked(v == value);
    }
    if (!bordered.empty()) {
        std::vector<std::string> paths;
        for (const auto& [button, path] : borderButtons_)
            paths.push_back(path);
        const std::vector<TprCommonPropValue> common = prGetObjectsCommonPropValues(bordered, paths);
        for (size_t i = 0; i < borderButtons_.size(); ++i)
            borderButtons_[i].first->setChecked(common[i].Common && common[i].Value.toBool());
    }
    updating_ = false;
}

} // namespace auxreport
