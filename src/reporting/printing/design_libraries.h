#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "platform/system/library.h"

class IDataGlobal;
class QObject;

// The libraries that hold the users' print and e-mail designs, one for each family of documents.

// What a library tells the scripting bridge of the document that it has rendered.
struct TVMPrintDataInfo {
  qint32 UniqueID = 0;
  qint32 BlockCount = 0;
};

// Any of them may have these two.
inline constexpr Export<void(QObject& input)> kSetVMPrintInputData{"SetVMPrintInputData"};
inline constexpr Export<void(TVMPrintDataInfo&)> kGetVMPrintDataInfo{"GetVMPrintDataInfo"};

// Collection receipts.
inline constexpr char kCollectionDesignLibrary[] = "KASADZN.DLL";

struct TTahsilatBasim {
  TDateTime TARIH = 0;
  QString BELGE_NO;
  QString CARI_KOD;
  QString ENTEGREFKEY;
};

inline constexpr Export<void(const IDataGlobal&, int design, int design_type, const QString& where, int, int,
                             int)>
    kTahsilatMakbuzBasim{"TahsilatMakbuzBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, const TTahsilatBasim&, int copies,
                             int design, QString& html)>
    kCollectionEPostaBasim{"EPostaBasim"};

// Bordros of cheques and notes. The side is 1 for papers taken and 2 for papers given.
inline constexpr char kBordroDesignLibrary[] = "CSDIZAYN.DLL";

inline constexpr Export<void(const IDataGlobal&, int design_type, const QString& table, const QString& number,
                             int side, int design, QString& html)>
    kBordroEPostaBasim{"EPostaBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, const QString& table, const QString& number,
                             int side, int design, const QString& folder, QString& pdf_file)>
    kBordroEPostaBasimWithPDF{"EPostaBasimWithPDF"};
// One paper, one bordro, and the bordros of a range of numbers and entry or exit dates (0 for no bound).
inline constexpr Export<void(const IDataGlobal&, int design_type, const QString& table, int side,
                             const QString& number)>
    kCekSenetBasim{"CekSenetBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, const QString& table, int side,
                             const QString& number)>
    kBordroBasim{"BordroBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, const QString& table, const QString& first,
                             const QString& last, TDateTime first_date, TDateTime last_date, int side)>
    kTopluBordroBasim{"TopluBordroBasim"};
