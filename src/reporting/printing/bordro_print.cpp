#include "reporting/printing/bordro_print.h"

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kEntryDesigns = 16;
constexpr int kExitDesigns = 19;

bool IsGorselDizayn(int design) {
  return IsYes(QueryString("SELECT GRSDZN FROM TBLDIZAYNSABIT WHERE DIZAYNNO = $0", design));
}

}  // namespace

TCekSenetBasimObj::TCekSenetBasimObj(TXQuery& papers, PageWriter standard_page, TIcIslemTipi internal_event)
    : TDizaynBasimObj(true, internal_event), papers_(papers), standard_page_(std::move(standard_page)) {}

int TCekSenetBasimObj::GetModulID() const { return TakesPapersIn() ? kEntryDesigns : kExitDesigns; }

QString TCekSenetBasimObj::Account() const {
  return papers_[TakesPapersIn() ? "sc_verenk" : "sc_verilenk"].AsString();
}

void TCekSenetBasimObj::EPostaHazirlik() {
  EPostaDisIslemTipi = disitCSAlVer;
  IrtibatList = CariEMailKayitlari(Account(), EPostaDisIslemTipi);
  QStringList words;
  for (const int word : {1059, 1060, 1057, 1058}) words << GetModulMessageText(word, ModulNo(nmMCek));
  EPostaKonu = words.join(' ');
}

void TCekSenetBasimObj::StandartEPosta() {
  GorselMi = false;
  HTMLContent = standard_page_(papers_, IsNo, mdl, KDSVal);
}

void TCekSenetBasimObj::DizaynEPosta() {
  const int side = TakesPapersIn() ? 1 : 2;
  GorselMi = IsGorselDizayn(EPostaDizaynId);
  if (GorselMi) {
    PDFPath = GetTempDir();
    GetProcFromDLL(kBordroEPostaBasimWithPDF)(CreateDataGlobal(), GetModulID(), tnm, belgeno, side,
                                              EPostaDizaynId, PDFPath, HTMLContent);
  } else {
    GetProcFromDLL(kBordroEPostaBasim)(CreateDataGlobal(), GetModulID(), tnm, belgeno, side, EPostaDizaynId,
                                       HTMLContent);
  }
}
