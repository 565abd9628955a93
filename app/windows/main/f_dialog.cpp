#include "app/windows/main/f_dialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <QTextEdit>

namespace app {

namespace {

constexpr int DesignClientWidth = 388;
constexpr int DesignClientHeight = 94;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 66;
// With five or six buttons the design width leaves less than a button per slot; the window
// then widens so that every slot holds its button with this much room to spare.
constexpr int MinSlot = ButtonWidth + 6;

TfDialog* instance = nullptr;

QString ToDisplay(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

} // namespace

TfDialog::TfDialog(QWidget* parent) : plat::TForm(parent)
{
    SetName("fDialog");
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetFormStyle(plat::fsStayOnTop);
    SetPosition(plat::poScreenCenter);
    SetCaption("...");
    SetClientWidth(DesignClientWidth);
    SetClientHeight(DesignClientHeight);

    TxtPAN = new QFrame(this);
    TxtPAN->setObjectName("TxtPAN");
    TxtPAN->setFrameShape(QFrame::Panel);
    TxtPAN->setFrameShadow(QFrame::Sunken);
    TxtPAN->setGeometry(0, 0, DesignClientWidth, 57);
    TxtPAN->setEnabled(false);

    TXT = new QTextEdit(TxtPAN);
    TXT->setObjectName("TXT");
    TXT->setReadOnly(true);
    TXT->setFrameShape(QFrame::NoFrame);
    TXT->setGeometry(2, 2, DesignClientWidth - 4, 53);
    TXT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = TXT->font();
    font.setBold(true);
    font.setPixelSize(12);
    TXT->setFont(font);
    QPalette pal = TXT->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    TXT->setPalette(pal);

    BitBtn3 = MakeButton("BitBtn3", "&Porzuć", plat::mrCancel);
    BitBtn6 = MakeButton("BitBtn6", "&Zamknij", plat::mrAbort);
    BitBtn1 = MakeButton("BitBtn1", "&Tak", plat::mrYes);
    BitBtn2 = MakeButton("BitBtn2", "&Nie", plat::mrNo);
    BitBtn4 = MakeButton("BitBtn4", "&Powtórz", plat::mrRetry);
    BitBtn5 = MakeButton("BitBtn5", "Z&ignoruj", plat::mrIgnore);
    BitBtn1->setDefault(true);
    QObject::disconnect(BitBtn6, &QPushButton::clicked, nullptr, nullptr);
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

QPushButton* TfDialog::MakeButton(const char* name, const char* caption, int result)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(name);
    button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, result] { SetModalResult(result); });
    return button;
}

std::array<QPushButton*, 6> TfDialog::ButtonsInOrder() const
{
    return {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6};
}

void TfDialog::BitBtn6Click()
{
    if (FormState() & plat::fsModal)
        SetModalResult(plat::mrAbort);
    else
        Close();
}

void TfDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // "&Nie" and "&Porzuć" both answer Escape; "&Nie" stands first in the tab order.
        for (QPushButton* b : {BitBtn2, BitBtn3}) {
            if (b->isVisible()) {
                b->click();
                return;
            }
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter answers the default button "&Tak", else the button that has the focus.
        QPushButton* target = BitBtn1->isVisible() ? BitBtn1 : qobject_cast<QPushButton*>(focusWidget());
        if (target && target->isVisible())
            target->click();
        return;
    }
    plat::TForm::keyPressEvent(event);
}

// Every visible button is centred in an equal slot of the window's width: the width the window
// is laid out to, not the outer width with the frame the window manager reports, which is not
// known before the window is first shown and is not to be relied on afterwards (read when the box
// was shown, it once put "&Zamknij" half off the window's left edge for the rest of a session). Five or six buttons do not fit the design width: the window
// then widens, so no two buttons overlap and none leaves the window.
int TfDialog::ButtonAreaWidth() const
{
    return ClientWidth();
}

std::vector<QPushButton*> TfDialog::VisibleButtons() const
{
    std::vector<QPushButton*> visible;
    for (QPushButton* b : ButtonsInOrder())
        if (!b->isHidden())
            visible.push_back(b);
    return visible;
}

void TfDialog::LayOutButtons()
{
    const int n = static_cast<int>(VisibleButtons().size());
    int clientWidth = DesignClientWidth;
    if (n >= 5)
        clientWidth = std::max(clientWidth, n * MinSlot);
    if (ClientWidth() != clientWidth)
        SetClientWidth(clientWidth);
    PlaceButtons();
}

void TfDialog::PlaceButtons()
{
    TxtPAN->setGeometry(0, 0, ClientWidth(), 57);
    TXT->setGeometry(2, 2, ClientWidth() - 4, 53);
    const std::vector<QPushButton*> visible = VisibleButtons();
    const int n = static_cast<int>(visible.size());
    if (n == 0)
        return;
    const int slot = ButtonAreaWidth() / n;
    const int first = slot / 2 - ButtonWidth / 2;
    for (int k = 0; k < n; ++k)
        visible[k]->move(first + k * slot, ButtonTop);
}

void TfDialog::showEvent(QShowEvent* event)
{
    plat::TForm::showEvent(event);
    PlaceButtons();
}

void TfDialog::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    PlaceButtons();
}

int TfDialog::Show(const std::string& title, const std::string& text, unsigned buttons, bool modal)
{
    if (isVisible() && FormState() == plat::fsModal)
        return 0;
    if (isVisible())
        Close();

    SetCaption("");
    TXT->clear();
    for (QPushButton* b : ButtonsInOrder())
        b->hide();

    SetCaption(title);
    TXT->setPlainText(ToDisplay(text));
    TXT->selectAll();
    TXT->setAlignment(Qt::AlignHCenter);
    TXT->moveCursor(QTextCursor::Start);

    const std::pair<unsigned, QPushButton*> bits[] = {{mbPorzuc, BitBtn3}, {mbZamknij, BitBtn6},
        {mbTak, BitBtn1}, {mbNie, BitBtn2}, {mbPowtorz, BitBtn4}, {mbZignoruj, BitBtn5}};
    for (auto [bit, button] : bits)
        button->setVisible(buttons & bit);
    LayOutButtons();

    if (modal)
        return ShowModal();
    // A floating message too stays with the window it speaks about.
    BecomeDialog();
    plat::TForm::Show();
    return 0;
}

TfDialog& fDialog()
{
    if (!instance)
        CreateMessageWindow();
    return *instance;
}

void CreateMessageWindow(QWidget* parent)
{
    if (instance)
        return;
    instance = new TfDialog(parent);
    QObject::connect(instance, &QObject::destroyed, [] { instance = nullptr; });
}

void FreeMessageWindow()
{
    delete instance;
    instance = nullptr;
}

int ShowMessageWindow(const std::string& title, const std::string& text, unsigned buttons, bool modal)
{
    return fDialog().Show(title, text, buttons, modal);
}

} // namespace app
