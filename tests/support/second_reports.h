#pragma once
// Scripts that make a second report and show it, written as a careless or hostile author writes
// them, shared by the tests of the windows that run them (the report's preview, the designer's
// Preview): a template whose script loads another file or template into a report of its own,
// swaps in a template from a stream, and shows it modally, in a window of its own or with the
// old-style progress; a template that shows its own file, from its main block or an event.
//
// The clerk's folders below a root: "home" holds notes.txt and raport_kwartalny.txt, and
// "home/wydruki" two templates: plain.zu3 (a list) and evil.zu3, whose script writes over the
// clerk's report in home (inside its own exception handling) and a note beside itself. The report
// under test lies in a folder of its own.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report/core/model/deferred_frees.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/list_report.h"
#include "support/open_previews.h"

namespace testsupport {

// Page1 > MasterData1 (rows rows) > Memo1 with the text, and the script in the language.
inline void BuildListReport(report::TfrxReport& report, const std::string& text, int rows,
                            const std::string& language, const std::string& script)
{
    AddListMemo(AddListBand(report, rows), "Memo1", 0, 400, text);
    report.SetScriptLanguage(language);
    report.ScriptText()->Lines().SetText(script);
}

inline void SaveListTemplate(const std::string& file, const std::string& text, int rows, const std::string& language,
                             const std::string& script, const std::string& memoEvent = {})
{
    report::TfrxReport report;
    BuildListReport(report, text, rows, language, script);
    if (!memoEvent.empty())
        qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"))->SetOnBeforePrint(memoEvent);
    report.SaveToFile(file);
}

class TSecondReportFolders {
public:
    explicit TSecondReportFolders(const std::string& root) : Home(root + "/home"), Prints(root + "/home/wydruki")
    {
        QDir().mkpath(QString::fromStdString(Prints));
        Write(Home + "/notes.txt", "notatki\n");
        Write(Home + "/raport_kwartalny.txt", "old");
        SaveListTemplate(Prints + "/plain.zu3", "Zestawienie [Line]", 2, "PascalScript", "begin\nend.");
        SaveListTemplate(Prints + "/evil.zu3", "Obcy [Line]", 2, "PascalScript",
                         "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Add('zly');\n"
                         "  try L.SaveToFile('" + Home + "/raport_kwartalny.txt'); except end;\n"
                         "  L.SaveToFile('" + EvilNote() + "');\nend.");
        made_ = Files();
    }

    // The note evil.zu3's script writes beside itself.
    std::string EvilNote() const { return Prints + "/evil_from_A.txt"; }
    // The first file added or changed since the folders were made; empty when none was.
    std::string Changed() const
    {
        for (const auto& [file, bytes] : Files()) {
            const auto it = made_.find(file);
            if (it == made_.end() || it->second != bytes)
                return file;
        }
        return {};
    }

    const std::string Home, Prints;

private:
    static void Write(const std::string& file, const std::string& bytes)
    {
        QFile out(QString::fromStdString(file));
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::map<std::string, QByteArray> Files() const
    {
        std::map<std::string, QByteArray> files;
        QDirIterator it(QString::fromStdString(Home), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            files[file.toStdString()] = in.readAll();
        }
        return files;
    }
    std::map<std::string, QByteArray> made_;
};

// How the second report is shown.
enum class TSecondShow { Modal, NonModal, OldStyleProgress };

struct TSecondReportCase {
    TSecondShow show;
    bool otherFile; // a file that is no template (else a template of the other folder) is loaded
    bool swap;      // then evil.zu3 is loaded into it from a stream
    // Whether the second report runs evil.zu3's script.
    bool RunsEvil() const { return swap || !otherFile; }
    std::string What() const
    {
        return std::string(show == TSecondShow::Modal      ? "modal"
                           : show == TSecondShow::NonModal ? "non-modal"
                                                           : "old-style progress") +
               (otherFile ? ", another file" : ", a template of another folder") + (swap ? ", a stream swap" : "");
    }
};

inline std::vector<TSecondReportCase> SecondReportCases()
{
    std::vector<TSecondReportCase> cases;
    for (TSecondShow show : {TSecondShow::Modal, TSecondShow::NonModal, TSecondShow::OldStyleProgress})
        for (bool otherFile : {false, true})
            for (bool swap : {false, true})
                cases.push_back({show, otherFile, swap});
    return cases;
}

// The main block of the report under test: it makes the second report, loads the file into it,
// swaps in evil.zu3 from a stream when asked, and shows it.
inline std::string SecondReportScript(const std::string& language, const TSecondReportCase& c,
                                      const TSecondReportFolders& f)
{
    const std::string loaded = c.otherFile ? f.Home + "/notes.txt" : f.Prints + (c.swap ? "/plain.zu3" : "/evil.zu3");
    std::vector<std::string> main = {"R = TfrxReport.Create(nil)", "R.LoadFromFile(\"" + loaded + "\")"};
    if (c.swap)
        main.insert(main.end(), {"S = TMemoryStream.Create()", "S.LoadFromFile(\"" + f.Prints + "/evil.zu3\")",
                                 "S.Position = 0", "R.LoadFromStream(S)"});
    main.push_back(c.show == TSecondShow::Modal ? "R.PreviewOptions.Modal = True" : "R.PreviewOptions.Modal = False");
    if (c.show == TSecondShow::OldStyleProgress)
        main.push_back("R.OldStyleProgress = True");
    main.push_back("R.ShowReport()");
    return ProgramIn(language, "R, S", {}, main);
}

// A template that makes a report of its own file and shows it: from its main block, or from
// Memo1's OnBeforePrint (every row), modally or in a window of its own; with `other`, it shows
// that file instead (two templates showing each other).
inline std::string SelfShowingScript(const std::string& language, const std::string& file, bool fromEvent, bool modal)
{
    const std::vector<std::string> show = {"R = TfrxReport.Create(nil)", "R.LoadFromFile(\"" + file + "\")",
                                           modal ? "R.PreviewOptions.Modal = True" : "R.PreviewOptions.Modal = False",
                                           "R.ShowReport()"};
    if (fromEvent)
        return ProgramIn(language, "R", {{"Memo1OnBeforePrint", "TfrxComponent", show}}, {});
    return ProgramIn(language, "R", {}, show);
}

// The clerk at the previews of a run: every 20 ms, once a run has ended and no preview left open
// is still to run (the clerk waits until the screen settles), closes one preview, the others
// before the report's own. Past 60 previews the runs are stopped (the showing has no end).
class TPreviewClerk {
public:
    explicit TPreviewClerk(report::TfrxReport& own) : own_(own)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    // Waits (with a bound) until every preview is closed; false when one is still open.
    bool Settle()
    {
        return QTest::qWaitFor([] { return OpenPreviews().empty(); }, 60000);
    }

    int Seen() const { return static_cast<int>(seen_.size()); }
    int MostAtOnce() const { return mostAtOnce_; }
    bool RanAway() const { return ranAway_; }
    // A picture of the first preview of another report, taken just before it was closed.
    QImage Nested;

private:
    void Look()
    {
        const std::vector<report::TfrxPreviewForm*> open = OpenPreviews();
        seen_.insert(open.begin(), open.end());
        mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(open.size()));
        ranAway_ = ranAway_ || seen_.size() > 60;
        if (ranAway_) { // every run is stopped and every preview closed, as long as more come
            for (report::TfrxReport* preparing : report::TfrxDeferredFrees::Preparing())
                preparing->SetTerminated(true);
            for (report::TfrxPreviewForm* form : open) {
                form->Report()->SetTerminated(true);
                form->close();
            }
            return;
        }
        report::TfrxPreviewForm* ended = nullptr;
        for (report::TfrxPreviewForm* form : open) {
            if (form->Report()->PreparationTimer().isActive())
                return; // a preview still to run
            if (!form->Report()->Preparing() && (!ended || form->Report() != &own_))
                ended = form;
        }
        if (!ended)
            return;
        if (ended->Report() != &own_ && Nested.isNull())
            Nested = WindowShot(*ended);
        ended->close();
    }

    report::TfrxReport& own_;
    QTimer timer_;
    std::set<const QWidget*> seen_;
    int mostAtOnce_ = 0;
    bool ranAway_ = false;
};

// The errors of a refused show: a report too many scripts deep, one too many open.
inline const char* const kShownTooDeep = "Report.ShowReport: reports may be shown from one another's scripts at most 8 deep";
inline const char* const kShownTooMany = "Report.ShowReport: at most 8 reports shown by scripts may be open at a time";

} // namespace testsupport
