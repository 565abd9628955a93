#pragma once
// A memo that edits text as the printer will see it: the lines hold OEM bytes, shown in the
// report's character set; what the user types or pastes is recoded from Windows to OEM through
// the report's table, and what is copied goes out as Windows text (UTF-8 on the clipboard).
#include <QPlainTextEdit>
#include <QPointer>
#include <string>
#include <vector>

namespace auxreport {

class TprTxReport;

class TprTxOEMMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TprTxOEMMemo(QWidget* parent = nullptr);

    TprTxReport* Report() const { return report_; }
    // The report's character set becomes the memo's (OEM without a report).
    void SetReport(TprTxReport* report);
    int Charset() const { return charset_; }

    // The lines as OEM bytes; setting them leaves the memo unmodified.
    void SetOemLines(const std::vector<std::string>& lines);
    std::vector<std::string> OemLines() const;
    // Whether the user changed the text since SetOemLines.
    bool IsModified() const { return document()->isModified(); }

    // A Windows character as the memo stores it: recoded to OEM with a linked report, else
    // unchanged.
    QChar TypedChar(QChar ch) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Pasting types the clipboard's characters; LF, CR LF and CR each start one new line.
    void insertFromMimeData(const QMimeData* source) override;
    // Copying gives Windows text.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QPointer<TprTxReport> report_;
    int charset_;
};

} // namespace auxreport
