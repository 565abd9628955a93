// The designer window's Language menu: one radio item per language file of the text table's
// folder, the choice loaded into the text table and the window captioned again, and the choice
// remembered under the user's "Resources" key when that key exists.
#include <QActionGroup>
#include <QMenu>

#include "platform/settings/registry.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/window/designer_form.h"

namespace report {

namespace {

const char* const kLanguageKey = "\\Software\\Zizo Davedav\\Resources";

// The language remembered for the user; empty when the key does not exist.
std::string StoredLanguage()
{
    plat::TRegistry registry;
    if (!registry.OpenKeyReadOnly(kLanguageKey) || !registry.ValueExists("Language"))
        return {};
    return registry.GetDataType("Language") == plat::rdString ? registry.ReadString("Language") : std::string();
}

} // namespace

void TfrxDesignerForm::BuildLanguageMenu(QMenu* view)
{
    const plat::TStringList& languages = frxGetResources().Languages();
    if (languages.Count() == 0)
        return;
    view->addSeparator();
    languageMenu_ = view->addMenu(QString::fromStdString(frxGetResText(2475)));
    languageMenu_->setObjectName("LanguageMenu");
    auto* group = new QActionGroup(languageMenu_);
    group->setExclusive(true);
    const QString stored = QString::fromStdString(StoredLanguage()).toUpper();
    for (int i = 0; i < languages.Count(); ++i) {
        const std::string name = languages[i];
        QAction* item = languageMenu_->addAction(QString::fromStdString(name));
        item->setObjectName(QString::fromStdString("Language" + name));
        item->setCheckable(true);
        item->setChecked(!stored.isEmpty() && item->text().toUpper() == stored);
        if (item->isChecked())
            language_ = name;
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, name] { ChooseLanguage(name); });
    }
}

void TfrxDesignerForm::ChooseLanguage(const std::string& name)
{
    TfrxResources& resources = frxGetResources();
    std::string error;
    try {
        resources.LoadFromFile(resources.LanguageFile(name));
    } catch (const plat::Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        // A file that cannot be read changes nothing: the check goes back where it was.
        for (QAction* item : languageMenu_->actions())
            item->setChecked(item->text().toStdString() == language_);
        ShowError(resources.LanguageFile(name) + ":\r\n" + error);
        return;
    }
    language_ = name;
    ApplyCaptions();
    plat::TRegistry registry;
    if (registry.OpenKey(kLanguageKey, false))
        registry.WriteString("Language", name);
}

} // namespace report
