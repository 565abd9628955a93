#include "app/windows/main/f_server_login.h"

#include <QApplication>
#include <QCompleter>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <thread>

#include "app/core/global_settings.h"
#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/windows/main/anim_thread.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/server_catalogue.h"
#include "controls/kvccontrols.h"
#include "platform/data/connection.h"
#include "platform/data/server_errors.h"
#include "platform/gui/application.h"
#include "platform/gui/frame_hints.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

constexpr int kRememberedServers = 32;
constexpr const char* kServerList = "LoginPrefs\\ServerList";

// The connection animation: a grey gradient bar of 104 x 15 pixels on the button face.
kvc::TKvcProgressFill* MakeConnectionFill(QWidget* parent)
{
    auto* fill = new kvc::TKvcProgressFill(parent);
    fill->setObjectName("CnnWait");
    fill->setFixedSize(104, 15);
    kvc::TKvcBevel* bevel = fill->Bevel();
    bevel->SetStyleOuter(kvc::bvRaised);
    bevel->SetStyleInner(kvc::bvLowered);
    bevel->SetMode(kvc::bmStandard);
    bevel->SetStandardStyle(kvc::lsNone);
    fill->SetColor(plat::clBtnFace);
    kvc::TKvcFillObject* object = fill->FillObject();
    object->SetStyle(kvc::sfGradient);
    object->Gradient().SetColor(plat::clBtnShadow);
    object->Gradient().SetEndColor(plat::clBtnFace);
    object->Gradient().SetColorCount(230);
    object->Gradient().SetStyle(kvc::gstHorizontal);
    fill->SetDirection(kvc::mdHorizontal);
    fill->SetPosition(30);
    fill->SetUserValue(30);
    return fill;
}

// The status line's text for a failed connection, by the provider's error number.
std::string ConnectErrorText(int32_t code)
{
    switch (code) {
    case plat::hr::ProviderNotFound:
        return "Provider SQL OLEDB nie został znaleziony !";
    case plat::hr::Fail:
        return "Podany serwer nie został znaleziony";
    case plat::hr::AuthFailed:
        return "Nieprawidłowe hasło lub nazwa użytkownika";
    case plat::hr::ObjectOpen:
        return "Połączenie jest już otwarte";
    default:
        return {};
    }
}

// A connection string value between double quotes, inner quotes doubled.
std::string Quoted(const std::string& value)
{
    return "\"" + plat::StringReplaceAll(value, "\"", "\"\"") + "\"";
}

// Opens the connection on a worker thread; the user-interface thread keeps processing its
// messages (and the animation's steps) until the open ends. Its error is raised here.
void OpenInBackground(plat::TADOConnection& connection)
{
    std::exception_ptr error;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            connection.Open();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    while (!done)
        Delay(10);
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

std::string ServerKey(int n)
{
    return "Server" + std::to_string(n);
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// A server given as a socket folder is a path, whose case matters; host names are remembered
// in upper case.
bool IsServerFolder(const std::string& server)
{
    return plat::Trim(server).rfind('/', 0) == 0;
}

std::string RememberedForm(const std::string& server)
{
    return IsServerFolder(server) ? server : plat::AnsiUpperCase(server);
}

} // namespace

TfServerLogin::TfServerLogin(TSession& session, QWidget* parent) : plat::TForm(parent), session_(session)
{
    SetName("fServerLogin");
    SetCaption("LOGOWANIE");
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetFormStyle(plat::fsStayOnTop);
    SetPosition(plat::poScreenCenter);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    edServer = new QComboBox(this);
    edServer->setObjectName("edServer");
    edServer->setEditable(true);
    edServer->setMaxVisibleItems(4);
    edServer->setInsertPolicy(QComboBox::NoInsert);
    edUSER = new QLineEdit(this);
    edUSER->setObjectName("edUSER");
    edUSER->setToolTip("Wpisz nazwę użytkownika");
    edPWD = new QLineEdit(this);
    edPWD->setObjectName("edPWD");
    edPWD->setEchoMode(QLineEdit::Password);
    edPWD->setToolTip("Wpisz hasło dostępu");
    grid->addWidget(new QLabel("Serwer", this), 0, 0);
    grid->addWidget(edServer, 0, 1);
    grid->addWidget(new QLabel("Użytkownik", this), 1, 0);
    grid->addWidget(edUSER, 1, 1);
    grid->addWidget(new QLabel("Hasło", this), 2, 0);
    grid->addWidget(edPWD, 2, 1);

    auto* buttons = new QHBoxLayout;
    btnCONNECT = new QPushButton("&POŁĄCZ", this);
    btnCONNECT->setObjectName("btnCONNECT");
    btnCONNECT->setToolTip("Połącz z serwerem SQL");
    btnCLOSE = new QPushButton("&ZAMKNIJ", this);
    btnCLOSE->setObjectName("btnCLOSE");
    btnCLOSE->setToolTip("Zamknij program");
    buttons->addWidget(btnCONNECT);
    buttons->addWidget(btnCLOSE);
    layout->addLayout(buttons);

    // The status panel: the text, then the connection fill beside it (never over it).
    auto* infoPanel = new QFrame(this);
    infoPanel->setObjectName("InfoPanel");
    infoPanel->setFrameShape(QFrame::Panel);
    infoPanel->setFrameShadow(QFrame::Sunken);
    auto* infoLayout = new QHBoxLayout(infoPanel);
    infoLayout->setContentsMargins(2, 0, 2, 0);
    Info = new QLabel("OK", infoPanel);
    Info->setObjectName("Info");
    Info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    infoLayout->addWidget(Info, 1);
    CnnWait = MakeConnectionFill(infoPanel);
    infoLayout->addWidget(CnnWait);
    infoPanel->setMinimumHeight(21);
    layout->addWidget(infoPanel);

    connect(edUSER, &QLineEdit::textEdited, this, [this](const QString& text) { ForceUpperCase(text); });
    // Completion keeps the case of what is typed where the case matters (socket folders).
    connect(edServer, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (QCompleter* completer = edServer->completer())
            completer->setCaseSensitivity(IsServerFolder(text.toStdString()) ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });
    // Enter in any of the three edits connects (and goes no further).
    for (QLineEdit* edit : {edServer->lineEdit(), edUSER, edPWD})
        connect(edit, &QLineEdit::returnPressed, btnCONNECT, &QPushButton::click);
    connect(btnCONNECT, &QPushButton::clicked, this, [this] { btnCONNECTClick(); });
    connect(btnCLOSE, &QPushButton::clicked, this, [this] { CloseProgram(); });
    OnShow = [this](plat::TForm*) { FormShow(); };
    OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        canClose = false;
        CloseProgram();
    };

    // Wide enough for the longest status text beside the connection fill.
    const int statusWidth = Info->fontMetrics().horizontalAdvance(QString::fromUtf8("BŁĄD:WPROWADŹ POPRAWNE DANE")) +
                            CnnWait->width() + 24;
    SetClientWidth(std::max(320, statusWidth + layout->contentsMargins().left() + layout->contentsMargins().right()));
    SetClientHeight(sizeHint().height());
}

TfServerLogin::~TfServerLogin()
{
    if (thread_) {
        thread_->requestInterruption();
        while (!thread_->isFinished())
            Delay(5);
        thread_.reset();
    }
}

void TfServerLogin::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        SetDialogOwner(session_.MainWindow());
        BecomeDialog();
        // The main window takes no input until a login succeeds: the login holds its keyboard.
        plat::AnnounceModal(*this);
    }
    plat::TForm::setVisible(visible);
}

void TfServerLogin::ForceUpperCase(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    const int cursor = edUSER->cursorPosition();
    edUSER->setText(upper);
    edUSER->setCursorPosition(cursor);
}

void TfServerLogin::SetInfo(const std::string& text)
{
    Info->setText(QString::fromStdString(text));
    Info->repaint();
}

std::string TfServerLogin::InfoText() const
{
    return Info->text().toStdString();
}

void TfServerLogin::LockControls(bool lock)
{
    if (!isVisible())
        return;
    for (QWidget* control : std::initializer_list<QWidget*>{btnCONNECT, btnCLOSE, edServer, edUSER, edPWD})
        control->setEnabled(!lock);
    if (!lock && edUSER->isEnabled())
        edUSER->setFocus();
}

void TfServerLogin::FormShow()
{
    CnnWait->SetPosition(0);
    CnnWait->SetMaxValue(100);
    CnnWait->SetDirection(kvc::mdHorizontal);
    CnnWait->setProperty("Tag", static_cast<int>(adUp));
    SetInfo("WPROWADŹ POPRAWNE DANE");
    LoadServerList();
    edServer->setEditText("");
    // The server named for this run (the run command hands over the socket folder of its
    // private server here) comes before the one used last.
    const QString given = qEnvironmentVariable("VUSKAN_SERVER");
    const std::string last = ReadRegString("LoginPrefs", "ServerName");
    if (!given.isEmpty() || last == RegMissing) {
        edServer->setEditText(given);
        (given.isEmpty() ? static_cast<QWidget*>(edServer) : edUSER)->setFocus();
    } else {
        edServer->setEditText(QString::fromStdString(last));
        edUSER->setFocus();
    }
}

void TfServerLogin::LoadServerList()
{
    const QString text = edServer->currentText();
    edServer->clear();
    for (int n = 1; n <= kRememberedServers; ++n) {
        const std::string server = ReadRegString(kServerList, ServerKey(n));
        if (server != RegMissing)
            edServer->addItem(QString::fromStdString(server));
    }
    edServer->setEditText(text);
}

void TfServerLogin::RememberServer()
{
    const std::string server = RememberedForm(edServer->currentText().toStdString());
    WriteRegString("LoginPrefs", "ServerName", server);
    for (int n = 1; n <= kRememberedServers; ++n)
        if (ReadRegString(kServerList, ServerKey(n)) == server)
            return;
    for (int n = 1; n <= kRememberedServers; ++n)
        if (ReadRegString(kServerList, ServerKey(n)) == RegMissing) {
            WriteRegString(kServerList, ServerKey(n), server);
            return;
        }
}

std::string TfServerLogin::BuildConnectionString(const std::string& server, const std::string& user,
                                                 const std::string& password, const std::string& database)
{
    return "Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=" + Quoted(server) + ";" +
           "User ID=" + Quoted(user) + ";" + "Password=" + Quoted(password) + ";" +
           "Initial Catalog=" + Quoted(database) + ";" + "Trusted Connection=False;" +
           "Current Language=Polish;" + "Application Name=" + Quoted(plat::Application().Title()) + ";";
}

bool TfServerLogin::Connect(const std::string& server, const std::string& user, const std::string& password)
{
    if (server.empty())
        return false;
    SetInfo("ŁĄCZENIE Z SERWEREM...");
    session_.SetStatusLine("...");
    Animate(true);
    bool result = false;
    try {
        Delay(100);
        session_.Database = "MASTER";
        plat::TADOConnection& connection = *session_.Connection();
        connection.SetConnectionString(BuildConnectionString(server, user, password, session_.Database));
        OpenInBackground(connection);
        result = connection.Connected();
        session_.SetStatusLine("OK");
    } catch (const plat::EOleException& e) {
        const std::string text = ConnectErrorText(e.ErrorCode());
        if (!text.empty())
            session_.SetStatusLine(text);
        result = false;
    } catch (...) {
        // Any other failure still ends the animation before it is reported.
        Animate(false);
        throw;
    }
    Animate(false);
    return result;
}

void TfServerLogin::Animate(bool start)
{
    if (start) {
        if (thread_ && running_)
            return;
        thread_.reset();
        running_ = true;
        thread_ = std::make_unique<TAnimThread>(QThread::NormalPriority, CnnWait, &running_);
        return;
    }
    if (thread_ && running_) {
        thread_->requestInterruption();
        // Its last steps run through this thread's message processing.
        while (!thread_->isFinished())
            Delay(5);
        thread_.reset();
    }
}

void TfServerLogin::btnCONNECTClick()
{
    LockControls(true);
    // The controls are unlocked again whatever happens, failures included.
    const auto unlock = qScopeGuard([this] { LockControls(false); });

    if (!Connect(edServer->currentText().toStdString(), Text(edUSER), Text(edPWD))) {
        QApplication::beep();
        SetInfo("BŁĄD:WPROWADŹ POPRAWNE DANE");
        return;
    }
    edServer->setEditText(QString::fromStdString(plat::Trim(edServer->currentText().toStdString())));
    edUSER->setText(QString::fromStdString(plat::Trim(Text(edUSER))));
    edPWD->setText(QString::fromStdString(plat::Trim(Text(edPWD))));
    const std::string server = edServer->currentText().toStdString();
    SetInfo("Połączone");
    session_.SetStatusLine("Połączono z serwerem SQL '" + server + "'");
    RememberServer();
    session_.Login = Text(edUSER);
    Hide();
    TfGlowny* main = session_.MainWindow();
    session_.SetStatusLine(session_.Login);
    main->setEnabled(true);
    LoadDatabaseList(session_);
    main->WybrBazaChange();
    main->UserLoggedIN();
    main->WybrBaza->setFocus();
}

void TfServerLogin::CloseProgram()
{
    setEnabled(false);
    std::string text = "Zamykanie programu";
    for (int i = 0; i < 51; ++i) {
        text += ".";
        session_.SetStatusLine(text);
        Delay(20);
    }
    session_.SetStatusLine(text + "OK");
    Delay(400);
    plat::Application().Terminate();
}

} // namespace app
