// The card index holding the largest amounts the register takes, negative (a price of
// -999 999 999,99, a stock of -99 999,99, values near -999 999 999 999,99), opened through the
// main window's menu action on a small screen (800 x 600) and on a large one (1400 x 1050): every
// amount and date of its three tabs, in the fields and in the lists, is shown whole, and so is the
// largest price a clerk types while editing a card or a document row. A field is checked twice: its text
// fits the room the edit lays it out in, and the edit's pixels show as much ink as the text drawn
// alone. The pictures are kept to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/widgets/vusk_dbgrid.h"
#include "app/windows/main/child_windows.h"
#include "card_index_support.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

namespace {

// An amount ("-999 999 999,99", "4") or a date ("10-01-2024").
bool IsAmountOrDate(const QString& text)
{
    static const QRegularExpression amount("^\\s*-?[0-9][0-9 ]*(,[0-9]+)?$");
    static const QRegularExpression date("^[0-9]{2}-[0-9]{2}-[0-9]{4}$");
    return amount.match(text).hasMatch() || date.match(text).hasMatch();
}

// The columns of the image that hold ink: pixels that differ from the area's commonest colour.
std::pair<int, int> InkSpan(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const auto differs = [ground](QRgb c) {
        return std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                   std::abs(qBlue(c) - qBlue(ground)) >
               60;
    };
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (differs(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// What is wrong with the way the edit shows its text, or "" when it shows it whole.
std::string TextCut(QLineEdit* edit)
{
    const QString text = edit->text();
    const std::string name = edit->objectName().toStdString() + " \"" + text.toStdString() + "\"";
    // The room QLineEdit lays its text out in: its contents less the text margins and the two
    // pixels it keeps on each side.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect area =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    const int room = area.width() - 4;
    const int needed = edit->fontMetrics().horizontalAdvance(text);
    std::string wrong;
    if (needed > room)
        wrong = name + " needs " + std::to_string(needed) + " pixels, has " + std::to_string(room) + "; ";
    // The ink the edit shows against the ink of the text drawn alone in the edit's font.
    const QImage shown = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The rows of the digits, clear of the frame's lines.
    const int middle = area.center().y(), half = edit->fontMetrics().ascent() / 3;
    const QRect rows(area.left() + 1, middle - half, area.width() - 2, 2 * half + 1);
    const auto [first, last] = InkSpan(shown, rows.intersected(shown.rect()));
    QImage alone(needed + 20, edit->fontMetrics().height() + 4, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(edit->font());
        painter.setPen(Qt::black);
        painter.drawText(10, edit->fontMetrics().ascent() + 2, text);
    }
    const auto [aloneFirst, aloneLast] = InkSpan(alone, alone.rect());
    if (first < 0 || last - first < aloneLast - aloneFirst - 3)
        wrong += name + " shows ink over " + std::to_string(last - first + 1) + " pixels of " +
                 std::to_string(aloneLast - aloneFirst + 1);
    return wrong;
}

class CardIndexAmounts : public cardtest::CardIndexFixture {
protected:
    void SetUp() override
    {
        CardIndexFixture::SetUp();
        // A card at the largest price, negative, of a thousand pieces; a card of the largest stock,
        // negative, near the largest value. Their receipts give the document rows and the placement.
        Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES "
            "(1, '0101', 'MAX-CENA', 'Korekta ceny', 'szt', -999999999.99), "
            "(1, '0101', 'MAX-STAN', 'Korekta stanu', 'szt', 9999999.99)");
        Sql("INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, Ilosc, "
            "Cena, Uz_dokad) SELECT UID, '2024-12-31', 'K' || Symbol, '2024-12-31', 1, "
            "CASE Symbol WHEN 'MAX-CENA' THEN 1000 ELSE -99999.99 END, Cena, 'MAG' FROM qxKartoteki "
            "WHERE Symbol LIKE 'MAX-%'");
        testsupport::ParkMouse();
    }

    // The card index as the clerk opens it, through the main window's menu action, with the main
    // window filling a screen of that size.
    app::TfKartoteki* OpenOnScreen(QSize screen)
    {
        // Under a window manager the window fills the screen as a maximised window does, its frame
        // taking part of it; offscreen it is given the screen's size.
        const bool framed = !testsupport::WindowManagerOfThisRun().empty();
        if (framed) {
            main_->showMaximized();
        } else {
            main_->showNormal();
            main_->setGeometry(0, 0, screen.width(), screen.height());
        }
        const auto settled = [&] {
            const QRect frame = main_->frameGeometry();
            return framed ? QRect(QPoint(0, 0), screen).contains(frame) && frame.width() * 10 > screen.width() * 9 &&
                                frame.height() * 10 > screen.height() * 9
                          : main_->size() == screen;
        };
        EXPECT_TRUE(QTest::qWaitFor(settled, 10000))
            << main_->frameGeometry().width() << "x" << main_->frameGeometry().height();
        QApplication::processEvents();
        main_->ResetMenuRights();
        main_->EnableActions(true);
        sessiontest::AsEvent([&] { main_->ExecuteActionByName("Kar_p"); });
        QApplication::processEvents();
        return Session().OpenWindow<app::TfKartoteki>("TfKartoteki");
    }

    std::string Uid(const char* symbol)
    {
        return Sql(std::string("SELECT '{' || upper(UID::text) || '}' FROM qxKartoteki WHERE Symbol = '") + symbol + "'");
    }

    // Every amount and date the tab shows, in its fields and in its list, is whole; counts the
    // fields.
    static int CheckTab(QWidget* tab, const std::string& where)
    {
        int fields = 0;
        for (QLineEdit* edit : tab->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !IsAmountOrDate(edit->text()))
                continue;
            ++fields;
            EXPECT_EQ(TextCut(edit), "") << where;
        }
        for (auto* grid : tab->findChildren<app::TVuskDBGrid*>()) {
            // A cell lays its text out, in fractions of a pixel, between its margins and the grid
            // line, and cuts it short ("…") when it is wider.
            const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                                (grid->showGrid() ? 1 : 0);
            const QFontMetricsF metrics(grid->font());
            for (int column = 0; column < grid->Model()->columnCount(); ++column)
                for (int row = 0; !grid->isColumnHidden(column) && row < grid->Model()->rowCount(); ++row) {
                    const QString text = QString::fromStdString(grid->CellText(row, column));
                    if (!IsAmountOrDate(text))
                        continue;
                    EXPECT_LE(metrics.horizontalAdvance(text) + margins, grid->columnWidth(column))
                        << where << ": " << grid->objectName().toStdString() << " " << text.toStdString();
                }
        }
        return fields;
    }

    // Clicks the navigator's button.
    static void Click(QWidget* navigator, const char* button)
    {
        auto* b = navigator->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Edits the row through the navigator: clicks into the edit, types the largest price over its
    // text and checks that it is shown whole, then gives the change up.
    void TypeTheLargestPrice(app::TfKartoteki* window, QWidget* navigator, QLineEdit* price, const QString& shot)
    {
        Click(navigator, "nbtnEdit");
        ASSERT_TRUE(price->isEnabled() && !price->isReadOnly()) << price->objectName().toStdString();
        QTest::mouseClick(price, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return price->hasFocus(); }, 10000));
        price->selectAll();
        testsupport::TypeToFocus(*main_, "-999999999,99");
        EXPECT_EQ(price->text(), "-999999999,99");
        EXPECT_EQ(TextCut(price), "") << "typed";
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*main_), shot));
        Click(navigator, "nbtnCancel");
        EXPECT_FALSE(window->EditingCard());
    }

    void EveryAmountShowsWhole(QSize screen)
    {
        app::TfKartoteki* window = OpenOnScreen(screen);
        ASSERT_NE(window, nullptr);
        const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
        // The whole window is in the area of the child windows.
        QMdiSubWindow* frame = app::ChildFrame(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(QRect(QPoint(0, 0), main_->MDIArea->viewport()->size()).contains(frame->geometry()))
            << frame->width() << "x" << frame->height() << " at " << frame->x() << "," << frame->y() << " in "
            << main_->MDIArea->viewport()->width() << "x" << main_->MDIArea->viewport()->height() << " of "
            << main_->width() << "x" << main_->height();
        int fields = 0;
        for (const char* card : {"MAX-CENA", "MAX-STAN"}) {
            window->GoToCard(Uid(card));
            for (QWidget* tab : {window->Ts1, window->Ts2, window->Ts3}) {
                window->PC->setCurrentWidget(tab);
                QApplication::processEvents();
                ASSERT_EQ(window->PC->currentWidget(), tab);
                const std::string where = std::string(card) + " " + tab->objectName().toStdString();
                fields += CheckTab(tab, where);
                EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*main_),
                                                  QString("%1-%2-%3.png").arg(card, tab->objectName(), size)));
            }
        }
        // Thirteen amounts and two dates in the fields of each card.
        EXPECT_EQ(fields, 2 * 15);
        // The largest price typed into the card and into its document row.
        window->PC->setCurrentWidget(window->Ts1);
        TypeTheLargestPrice(window, window->Vusk_DBNav1, window->xCena, "typed-card-price-" + size + ".png");
        window->PC->setCurrentWidget(window->Ts2);
        QApplication::processEvents();
        TypeTheLargestPrice(window, window->Vusk_DBNav2, window->xCenaDok, "typed-document-price-" + size + ".png");
    }
};

TEST_F(CardIndexAmounts, OnASmallScreen)
{
    EveryAmountShowsWhole(QSize(800, 600));
}

TEST_F(CardIndexAmounts, OnALargeScreen)
{
    EveryAmountShowsWhole(QSize(1400, 1050));
}

// The same under a real X server with openbox and a Polish keyboard, on a screen of each size.
TEST(CardIndexAmountsUnderX, UnderXvfbWithOpenboxOnASmallAndALargeScreen)
{
    for (const auto& [filter, screen] : {std::pair{"CardIndexAmounts.OnASmallScreen", QSize(800, 600)},
                                         std::pair{"CardIndexAmounts.OnALargeScreen", QSize(1400, 1050)}}) {
        testsupport::XDisplayOptions options;
        options.screen = screen;
        options.keyboardLayout = "pl";
        const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(filter, 1, 240000, options);
        if (run.skipped)
            GTEST_SKIP() << run.why;
        EXPECT_TRUE(run.passed) << filter << ": " << run.why;
    }
}

} // namespace
