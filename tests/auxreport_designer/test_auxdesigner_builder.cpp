// The expression builder and the display-format picker: what is pasted where, the prefix the
// picker builds, user formats and the remembered category and component in the settings.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/format_expression_form.h"
#include "designer_fixture.h"
#include "platform/data/client_dataset.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldIni = prIniFileName();
        prSetIniFileName(dir.file("pr.ini"));
        data = new plat::TClientDataSet(&host.Report);
        data->SetName("Srodki");
        data->AddField("Nazwa", plat::TFieldType::ftString, 40);
    }
    void TearDown() override { prSetIniFileName(oldIni); }
    dsgtest::Host host;
    testsupport::TempDir dir;
    std::string oldIni;
    plat::TClientDataSet* data = nullptr;
};

} // namespace

TEST_F(Builder, MemoGetsBracketedPrefixAndVariableWithoutTouchingClipboard)
{
    QGuiApplication::clipboard()->setText("schowek");
    QPlainTextEdit memo;
    memo.setPlainText("Strona: ");
    memo.moveCursor(QTextCursor::End);
    testsupport::AnswerNextModal([&](QWidget* builder) {
        builder->findChild<QComboBox*>("CBCategory")->setCurrentIndex(0);
        auto* vars = builder->findChild<QListWidget*>("LBSystemVars");
        const auto found = vars->findItems("Page", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        vars->setCurrentItem(found[0]);
        builder->findChild<QToolButton*>("bPaste")->click();
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*builder), "builder.png"));
        testsupport::AnswerNextModal(
            [&](QWidget* picker) {
                picker->findChild<QCheckBox*>("CBUseAlign")->setChecked(true);
                picker->findChild<QSpinBox*>("UDWidth")->setValue(10);
                picker->findChild<QRadioButton*>("RBRight")->setChecked(true);
                picker->findChild<QListWidget*>("LBTypes")->setCurrentRow(0);
                picker->findChild<QListWidget*>("LBFormats")->setCurrentRow(2);
                EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*picker), "format_picker.png"));
                for (auto key : {Qt::Key_F1, Qt::Key_X})
                    testsupport::KeyToFocus(*picker, key);
                EXPECT_TRUE(picker->isVisible());
                picker->findChild<QPushButton*>("bOK")->click();
            },
            builder);
        builder->findChild<QToolButton*>("bDisplayFormat")->click();
        EXPECT_EQ(builder->findChild<QLineEdit*>("EDDisplayFormat")->text(), ":10r<c>");
        builder->findChild<QPushButton*>("bOK")->click();
    });
    std::string expression;
    EXPECT_TRUE(TprFormatExpressionForm::EditExpression(&host.Report, &memo, true, expression));
    EXPECT_EQ(expression, ":10r<c>Page");
    EXPECT_EQ(memo.toPlainText(), "Strona: [:10r<c>Page]");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "schowek");
}

TEST_F(Builder, ComponentItemsAndEditTarget)
{
    QLineEdit edit("stare");
    testsupport::AnswerNextModal([&](QWidget* builder) {
        builder->findChild<QComboBox*>("CBCategory")->setCurrentIndex(1);
        auto* objects = builder->findChild<QComboBox*>("CBObjectName");
        objects->setCurrentIndex(objects->findText("Srodki"));
        auto* items = builder->findChild<QListWidget*>("LBObject");
        QStringList texts;
        for (int i = 0; i < items->count(); ++i)
            texts << items->item(i)->text();
        EXPECT_EQ(texts, (QStringList{"Fields:", "Nazwa", "Functions:", "IsNullField", "Locate", "Eof",
                                      "IsZeroField", "LineNo", "GetFieldValue", "FieldDisplayText", "Properties:",
                                      "RecordCount", "RecNo"}));
        auto* paste = builder->findChild<QToolButton*>("bPaste");
        items->setCurrentRow(0);
        EXPECT_FALSE(paste->isEnabled());
        items->setCurrentRow(5);
        paste->click();
        // The report's own property is pasted by its name alone.
        objects->setCurrentIndex(objects->findText("Report"));
        items->setCurrentRow(items->count() - 1);
        EXPECT_EQ(items->currentItem()->text(), "StartDateTime");
        builder->findChild<QLineEdit*>("EDExpression")->insert("+");
        paste->click();
        EXPECT_FALSE(builder->findChild<QLineEdit*>("EDDisplayFormat")->isEnabled());
        builder->findChild<QPushButton*>("bOK")->click();
    });
    std::string expression;
    EXPECT_TRUE(TprFormatExpressionForm::EditExpression(&host.Report, &edit, false, expression));
    EXPECT_EQ(edit.text(), "Srodki.Eof()+StartDateTime");
    // The category and component come back in a new builder.
    testsupport::AnswerNextModal([&](QWidget* builder) {
        EXPECT_EQ(builder->findChild<QComboBox*>("CBCategory")->currentIndex(), 1);
        EXPECT_EQ(builder->findChild<QComboBox*>("CBObjectName")->currentText(), "Report");
        builder->findChild<QPushButton*>("bCancel")->click();
    });
    EXPECT_FALSE(TprFormatExpressionForm::EditExpression(&host.Report, &edit, false, expression));
    EXPECT_EQ(edit.text(), "Srodki.Eof()+StartDateTime");
}

TEST_F(Builder, PickerPrefixesAndUserFormatsRoundTrip)
{
    {
        auto picker = prCreateForm<TprSelectFormatForm>();
        auto* types = picker->findChild<QListWidget*>("LBTypes");
        auto* edit = picker->findChild<QLineEdit*>("EDNewFormat");
        auto* add = picker->findChild<QToolButton*>("bAdd");
        types->setCurrentRow(1);
        edit->setText(" 0.000 ");
        EXPECT_TRUE(add->isEnabled());
        add->click();
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(picker->UserFormats(1), std::vector<std::string>{" 0.000 "});
        picker->findChild<QListWidget*>("LBFormats")->setCurrentRow(0);
        picker->findChild<QToolButton*>("bDelete")->click();
        edit->setText("#,0.00");
        add->click();
        types->setCurrentRow(2);
        edit->setText("dd.mm.yyyy");
        add->click();
        picker->findChild<QCheckBox*>("CBUseAlign")->setChecked(true);
        picker->findChild<QSpinBox*>("UDWidth")->setValue(25);
        picker->findChild<QRadioButton*>("RBCenter")->setChecked(true);
        EXPECT_EQ(picker->Prefix(), ":25c<dd.mm.yyyy>");
        picker->findChild<QCheckBox*>("CBUseFormat")->setChecked(false);
        EXPECT_EQ(picker->Prefix(), ":25c");
        picker->findChild<QCheckBox*>("CBUseFormat")->setChecked(true);
        picker->findChild<QCheckBox*>("CBUseAlign")->setChecked(false);
        types->setCurrentRow(0);
        picker->findChild<QListWidget*>("LBFormats")->setCurrentRow(5);
        EXPECT_EQ(picker->Prefix(), ":<q>");
        EXPECT_GT(picker->findChild<QListWidget*>("LBResults")->count(), 0);
        types->setCurrentRow(5);
        EXPECT_EQ(picker->findChild<QListWidget*>("LBResults")->count(), 0);
    }
    auto picker = prCreateForm<TprSelectFormatForm>();
    EXPECT_EQ(picker->UserFormats(1), std::vector<std::string>{"#,0.00"});
    EXPECT_EQ(picker->UserFormats(2), std::vector<std::string>{"dd.mm.yyyy"});
    EXPECT_TRUE(picker->UserFormats(5).empty());
}
