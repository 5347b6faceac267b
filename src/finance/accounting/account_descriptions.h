#pragma once

#include <QString>
#include <functional>

#include "platform/system/library.h"

class IDataGlobal;
class TDataSet;

// The lookup library's choice of a current account's accounting code, and its description of a record for
// the accounting lines of a current-account posting.
inline constexpr Export<bool(QString& chosen, const IDataGlobal&, const QString& database, int database_type,
                             const QString& user, const QString& password)>
    kCariMuhasebeRehber{"Cari_muhasebe_Rehber"};
inline constexpr Export<void(const IDataGlobal&, int module, int program, int kind, const TDataSet& record,
                             QString& description)>
    kGetCariMuhAciklama{"GetCariMuhAciklama"};

// Lets the user pick an accounting code; the choice is the session's last lookup value. False when nothing
// was chosen or the library cannot.
bool CariMuhasebeRehberAc();

// The description of the record on which `record` stands, of that kind; `default_text` when the library
// gives none.
void GetCariMuhAciklama(int kind, const TDataSet& record, const QString& default_text, QString& description);

// The library's describer, for a caller that describes many records in turn; empty when the library has none.
using AccountDescriberFn = std::function<void(const IDataGlobal&, int, int, int, const TDataSet&, QString&)>;
AccountDescriberFn AccountDescriber();
// The same as GetCariMuhAciklama, through a describer that was found before.
void GetCariMuhAciklama(const AccountDescriberFn& describe, int kind, const TDataSet& record,
                        const QString& default_text, QString& description);
