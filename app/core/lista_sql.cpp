#include "app/core/lista_sql.h"

#include <QFile>

#include "controls/kvccontainers.h"
#include "controls/kvcresources.h"
#include "platform/rtl/streams.h"

namespace app {

namespace {

// The stored texts travel inside the program as the item stream "ListaSQL" (made at build time
// from app/resources/lista_sql.txt); they are read once, on first use.
const kvc::TKvcStringList& StoredTexts()
{
    static kvc::TKvcStringList* list = [] {
        auto* texts = new kvc::TKvcStringList();
        QFile file(":/resources/ListaSQL.kvc");
        if (!file.open(QIODevice::ReadOnly))
            throw plat::EFOpenError("Cannot open the program's resource \"ListaSQL\"");
        const QByteArray bytes = file.readAll();
        plat::TMemoryStream stream;
        stream.Write(bytes.constData(), bytes.size());
        stream.Seek(0, plat::soFromBeginning);
        kvc::LoadItemStreamResource(*texts, stream);
        return texts;
    }();
    return *list;
}

const kvc::TKvcStringListItem* Find(int index)
{
    const kvc::TKvcStringList& list = StoredTexts();
    return index >= 0 && index < list.Count() ? list.GetItem(index) : nullptr;
}

} // namespace

std::string ListaSQLText(int index)
{
    const kvc::TKvcStringListItem* item = Find(index);
    return item ? item->Items().Text() : "";
}

std::string ListaSQLDescription(int index)
{
    const kvc::TKvcStringListItem* item = Find(index);
    return item ? item->Description : "";
}

} // namespace app
