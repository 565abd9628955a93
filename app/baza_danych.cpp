#include "app/baza_danych.h"

namespace app {

namespace {
TBazaDanych* dataModule = nullptr;
}

TBazaDanych::TBazaDanych(plat::TComponent* owner) : plat::TComponent(owner)
{
    SetName("BazaDanych");
    dataModule = this;
    connect(this, &QObject::destroyed, [] { dataModule = nullptr; });
}

TBazaDanych* BazaDanych()
{
    return dataModule;
}

} // namespace app
