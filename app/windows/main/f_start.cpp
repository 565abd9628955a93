#include "app/windows/main/f_start.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace app {

namespace {

// The splash picture: the program's name on a shaded field.
QPixmap SplashPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0, 64, 128));
    shade.setColorAt(1, QColor(0, 24, 64));
    p.fillRect(pixmap.rect(), shade);
    p.setPen(Qt::white);
    QFont font("Arial");
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 20, width, 80), Qt::AlignCenter, "Vuskan");
    font.setPixelSize(14);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 100, width, 50), Qt::AlignCenter, QString::fromUtf8("Ewidencja wyposażenia"));
    return pixmap;
}

} // namespace

TfStart::TfStart(QWidget* parent) : plat::TForm(parent)
{
    SetName("fStart");
    SetCaption("Ładowanie programu - QX");
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetFormStyle(plat::fsStayOnTop);
    SetPosition(plat::poScreenCenter);
    SetWidth(390);
    SetHeight(234);
    setFixedSize(size());
    setFocusPolicy(Qt::StrongFocus);

    PNapis = new QLabel(QString::fromUtf8("Prosze czekać !!!"), this);
    PNapis->setObjectName("PNapis");
    PNapis->setAlignment(Qt::AlignCenter);
    PNapis->setFrameShape(QFrame::Panel);
    PNapis->setFrameShadow(QFrame::Sunken);
    PNapis->setGeometry(0, ClientHeight() - 22, ClientWidth(), 22);

    Obraz = new QLabel(this);
    Obraz->setObjectName("Obraz");
    Obraz->setGeometry(0, 0, ClientWidth(), ClientHeight() - 22);
    Obraz->setPixmap(SplashPicture(Obraz->width(), Obraz->height()));

    Czas = new QTimer(this);
    Czas->setObjectName("Czas");
    Czas->setInterval(2000);
    connect(Czas, &QTimer::timeout, this, [this] { CzasTimer(); });

    OnKeyPress = [this](plat::TForm*, char32_t&) { FormKeyPress(); };
}

TfStart::~TfStart() = default;

void TfStart::SetStatus(const std::string& text)
{
    PNapis->setText(QString::fromStdString(text));
    PNapis->repaint();
}

std::string TfStart::Status() const
{
    return PNapis->text().toStdString();
}

void TfStart::CzasTimer()
{
    // Hidden at once: the deferred deletion may wait for an outer event loop, and the window
    // stays on top of everything until then.
    Czas->stop();
    hide();
    deleteLater();
}

void TfStart::FormKeyPress()
{
    Czas->setInterval(1);
}

void TfStart::FormClick()
{
    Czas->setInterval(1);
}

void TfStart::mousePressEvent(QMouseEvent* event)
{
    FormClick();
    plat::TForm::mousePressEvent(event);
}

} // namespace app
