#pragma once
// The line objects of text reports: a run of pseudo-graphic characters (bytes of the printer's
// code page), across a row (horizontal) or down a column (vertical): a starting character, the
// main one repeated, an ending one.
#include <memory>

#include "auxreport/text/tx_memo.h"

namespace auxreport {

class TprTxLineObjRecVersion : public TprObjRecVersion, public IprStreamable {
    Q_OBJECT
    Q_PROPERTY(bool DefaultFont MEMBER DefaultFont)
    Q_CLASSINFO("Default.DefaultFont", "False")
public:
    explicit TprTxLineObjRecVersion(plat::TCollection* collection = nullptr, unsigned char lineChar = '-');

    bool DefaultFont = false;
    TprTxFont Font;
    unsigned char MainChar, StartingChar, EndingChar;

    // A memo version drawing the line in a block of width x height cells; the characters are
    // Windows bytes here (the device recodes the memo's text to the printer's code page).
    virtual std::unique_ptr<TprTxMemoObjRecVersion> CreateMemoVersion(int width, int height, unsigned char ending,
                                                                       unsigned char main,
                                                                       unsigned char starting) const = 0;

    void Assign(const TprObjRecVersion* source) override;
    // The three characters and the font.
    void DefineProperties(TprPropertyDefiner& definer) override;

protected:
    std::unique_ptr<TprTxMemoObjRecVersion> NewMemoVersion() const;

private:
    unsigned char default_;
};

class TprTxHLineObjRecVersion : public TprTxLineObjRecVersion {
    Q_OBJECT
public:
    explicit TprTxHLineObjRecVersion(plat::TCollection* collection = nullptr) : TprTxLineObjRecVersion(collection, '-') {}
    std::unique_ptr<TprTxMemoObjRecVersion> CreateMemoVersion(int width, int height, unsigned char ending,
                                                               unsigned char main,
                                                               unsigned char starting) const override;
};

class TprTxVLineObjRecVersion : public TprTxLineObjRecVersion {
    Q_OBJECT
public:
    explicit TprTxVLineObjRecVersion(plat::TCollection* collection = nullptr) : TprTxLineObjRecVersion(collection, '|') {}
    std::unique_ptr<TprTxMemoObjRecVersion> CreateMemoVersion(int width, int height, unsigned char ending,
                                                               unsigned char main,
                                                               unsigned char starting) const override;
};

class TprTxLineObjRec : public TprObjRec, public IprTxDeviceDrawable {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit READ GetCanSplit WRITE SetCanSplit)
    Q_CLASSINFO("Default.CanSplit", "False")
public:
    using TprObjRec::TprObjRec;
    bool GetSupportSplit() const override { return true; }
    bool GetCanSplit() const override { return canSplit_; }
    void SetCanSplit(bool value) override { canSplit_ = value; }
    TprTxLineObjRecVersion* LineVersion(int index) const { return static_cast<TprTxLineObjRecVersion*>(Version(index)); }
    // The line is cut along its length (whatever CanSplit says): the part that stays reaches
    // size cells and ends with the main character; the rest starts with it.
    std::unique_ptr<TprObjRec> Split(bool vertical, int position) override;
    void DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect) override;

protected:
    virtual bool Horizontal() const = 0;

private:
    bool canSplit_ = false;
};

class TprTxHLineObjRec : public TprTxLineObjRec {
    Q_OBJECT
public:
    explicit TprTxHLineObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprTxLineObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprTxHLineObjRecVersion"; }
    // A cut across the columns.
    bool CanSplitAt(bool vertical, int position) const override { return vertical && position > 0; }

protected:
    bool Horizontal() const override { return true; }
};

class TprTxVLineObjRec : public TprTxLineObjRec {
    Q_OBJECT
public:
    explicit TprTxVLineObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprTxLineObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprTxVLineObjRecVersion"; }
    // A cut across the rows.
    bool CanSplitAt(bool vertical, int position) const override { return !vertical && position > 0; }

protected:
    bool Horizontal() const override { return false; }
};

class TprTxLineObj : public TprTxObj {
    Q_OBJECT
public:
    using TprTxObj::TprTxObj;
    void FirstPass() override;
    // The characters of the line in the cell font.
    void DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect) override;
    void DsgnDefinePopupMenu(QMenu* menu) override;

protected:
    virtual bool IsVertical() const = 0;
};

class TprTxHLineObj : public TprTxLineObj {
    Q_OBJECT
public:
    explicit TprTxHLineObj(plat::TComponent* owner = nullptr);
    // "Horizontal line chars: {S, M, E}, length W".
    void GetDesc(std::string& text) const override;

protected:
    bool IsVertical() const override { return false; }
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

class TprTxVLineObj : public TprTxLineObj {
    Q_OBJECT
public:
    explicit TprTxVLineObj(plat::TComponent* owner = nullptr);
    void GetDesc(std::string& text) const override;

protected:
    bool IsVertical() const override { return true; }
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

} // namespace auxreport
