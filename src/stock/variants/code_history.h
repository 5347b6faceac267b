#pragma once

#include <QString>
#include <vector>

#include "forms/child_form.h"
#include "platform/base/date_time.h"

class TKavrelCxGrid;

// The kinds of code whose changes the database keeps.
enum class CodeKind { kCurrentAccount = 0, kBank = 1, kVariant = 2 };

// One change of a code.
struct TKodTarihceKayit {
  int Inckeyno = 0;
  QString OncekiKod;
  QString SonrakiKod;
  QString SirketKodu;
  QString CurrentKod;
  TDateTime DegisiklikTarihi = kNoDate;
  QString SystemData = "H";
};

// Reads the changes of one code from its change log.
class TKodTarihceEngine {
 public:
  bool TarihceKayitlariniOlustur(const QString& code, CodeKind kind);
  const std::vector<TKodTarihceKayit>& KayitListesi() const { return records_; }

  static QString PrepareTarihceQuery(const QString& code, CodeKind kind);

 private:
  std::vector<TKodTarihceKayit> records_;
};

// Lists the changes of a code: the company, the code before, the code after, and the day.
class TKodTarihcesi_Form : public TFormChild {
 public:
  TKodTarihcesi_Form(const QString& code, CodeKind kind);

 private:
  void BuildScreen() override;

  QString code_;
  CodeKind kind_;
  TKodTarihceEngine engine_;
  std::vector<TKodTarihceKayit> rows_;
  TKavrelCxGrid* grid_ = nullptr;
};
