#pragma once
// The data module: the program's one database connection and the shared datasets of the
// summaries and prints. The session owns it (app/core/session.h).
#include "platform/component/component.h"

namespace plat {
class TADOConnection;
class TADODataSet;
class TADOStoredProc;
} // namespace plat

namespace app {

class TBazaDanych : public plat::TComponent {
    Q_OBJECT
public:
    explicit TBazaDanych(plat::TComponent* owner = nullptr);
    ~TBazaDanych() override;

    plat::TADOConnection* SERWER = nullptr;   // the connection, opened by the login window
    plat::TADODataSet* qPom = nullptr;        // scratch dataset for the windows' own texts
    plat::TADOStoredProc* qDokument = nullptr; // print data of one document
    plat::TADODataSet* qPar = nullptr;        // the unit's header for prints and settings
    plat::TADOStoredProc* qStanUz = nullptr;  // equipment held by users
    plat::TADOStoredProc* qStanLok = nullptr; // equipment by location
};

} // namespace app
