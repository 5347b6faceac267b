/*
 * Edits two parameter rows on one screen: STOKPARAM through stokparam_InQ and the branch's PARAM
 * through param_InQ. Clicks on some boxes enable or disable the settings that depend on them.
 * SaveAndClose posts the stock row first and then the general one; BeforePost handlers may refuse,
 * and AfterPost handlers copy boxes into the session values and refresh the cached parameters. Two
 * switches also reach other tables: giving up detailed counts deletes them, and detailed price
 * lists number the prices that have no list code.
 */
#include "stock/definitions/stock_parameters_form.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;

namespace msg {
constexpr int kMixedParcelsNeedOrder = 2505;
constexpr int kDetailedPricesOn = 2974;
constexpr int kDetailedPricesOff = 2975;
constexpr int kDeleteDetailedCounts = 3080;
constexpr int kCostMethod = 700;
constexpr int kFlexibleConfiguration = 2038;
constexpr int kGeneralPage = 16500;
constexpr int kUserFieldsPage = 16501;
constexpr int kCountsPage = 16502;
constexpr int kLookUpSupplier = 16503;
constexpr int kGroupName = 16504;
constexpr int kCheckDigit = 16505;
constexpr int kProducerBarcode = 16506;
constexpr int kPricesFromListsOnly = 16507;
constexpr int kNegativeBalanceCheck = 16508;
constexpr int kBalanceAsOfDate = 16509;
constexpr int kStopOnNegative = 16510;
constexpr int kDefinedCodesOnly = 16511;
constexpr int kCheckReceiptChanges = 16512;
constexpr int kLocalWarehouses = 16513;
constexpr int kSpecialPrices = 16514;
constexpr int kMixedParcels = 16515;
constexpr int kDetailedPriceLists = 16516;
constexpr int kCostParameters = 16517;
constexpr int kCostSystem = 16518;
constexpr int kCostsAcrossBranches = 16519;
constexpr int kPlanningRecords = 16520;
constexpr int kNoPlanningPerBranch = 16521;
constexpr int kPlanningByDate = 16522;
constexpr int kUseVariants = 16523;
constexpr int kSearchOnly = 16524;
constexpr int kDescriptionKind = 16525;
constexpr int kNumericTitles = 16526;
constexpr int kTextTitles = 16527;
constexpr int kCountVoucher = 16528;
constexpr int kDetailedCounts = 16529;
constexpr int kCountShowsBalance = 16530;
constexpr int kOwnCountsOnly = 16531;
constexpr int kAccumulateCounts = 16532;
constexpr int kPostOnMovementDate = 16533;
}  // namespace msg

bool IsChecked(const TKavCheckBox* box) { return box->Checked(); }

// Which of the price rows have no list code yet.
QString WithoutListCode(const QString& alias = {}) {
  // Null and empty both count as no code, because SQLIsNull replaces null by the empty value
  // before the comparison. The alias names the price row's own column where the table is joined.
  const QString column = alias.isEmpty() ? "FIYATLISTEKODU" : alias + ".FIYATLISTEKODU";
  return SQLIsNull(column, ftString) + "=" + SQLEmptyValue(ftString);
}

bool FiyatListeKoduVarMi() {
  return QueryExists("SELECT FIYATLISTEKODU FROM STOKFIAT" + NoLockHint() + "WHERE " +
                     SQLIsNull("FIYATLISTEKODU", ftString) + "<>" + SQLEmptyValue(ftString));
}

// Nothing when the largest code is no number.
std::optional<qint64> EnBuyukFiyatListeKodu() {
  // MAX compares text here. The codes given out below are padded to 15 digits, so among them the
  // largest text is also the largest number. With no code yet the answer is 0, and the first list
  // gets number 1.
  const QString largest = QueryString("SELECT MAX(FIYATLISTEKODU) FROM TBLSTOKFIAT").trimmed();
  if (largest.isEmpty()) return 0;
  bool number = false;
  const qint64 value = largest.toLongLong(&number);
  return number ? std::optional(value) : std::nullopt;
}

// A price list is the set of rows with the same BASTAR, BITTAR and FIYATGRUBU. The inner query
// gives each set without a code the next number above the largest, and the join writes it to the
// rows of the set. With a largest of 12 the first set gets 000000000000013.
QString NumberingMSSQL(qint64 largest) {
  // In SQL null equals nothing, not even null, so an empty BITTAR or FIYATGRUBU has to be replaced
  // on both sides for the rows to match.
  const QString same_list = " SFEK.BASTAR = SF.BASTAR AND" + SQLIsNull("SFEK.BITTAR", ftDateTime) + "=" +
                            SQLIsNull("SF.BITTAR", ftDateTime) + " AND" +
                            SQLIsNull("SFEK.FIYATGRUBU", ftString) + "=" +
                            SQLIsNull("SF.FIYATGRUBU", ftString);
  return "UPDATE SF SET SF.FIYATLISTEKODU = RIGHT('000000000000000' + CAST(SFEK.RN AS VARCHAR(15)), 15)"
         " FROM TBLSTOKFIAT SF INNER JOIN (SELECT BASTAR, BITTAR, FIYATGRUBU, ROW_NUMBER() OVER (ORDER BY "
         "BASTAR," +
         SQLIsNull("BITTAR", ftDateTime) + "," + SQLIsNull("FIYATGRUBU", ftString) + ") + " +
         QString::number(largest) + " RN FROM TBLSTOKFIAT WHERE " + WithoutListCode() +
         " GROUP BY BASTAR, BITTAR, FIYATGRUBU) SFEK ON" + same_list + " WHERE " + WithoutListCode("SF");
}

// The numbering of NumberingMSSQL for Oracle, written as a merge on INCKEYNO. DISTINCT drops
// repeats of the same row and number, since a merge must not meet a target row twice. FIYATGRUBU
// falls back to a blank because Oracle holds an empty text as null, and a comparison with null is
// never true.
QString NumberingORA(qint64 largest) {
  return "merge into TBLSTOKFIAT using (SELECT DISTINCT SF.INCKEYNO, SFEK.RN FROM TBLSTOKFIAT SF INNER JOIN "
         "(SELECT BASTAR, BITTAR, FIYATGRUBU, ROW_NUMBER() OVER (ORDER BY BASTAR," +
         SQLIsNull("BITTAR", ftDateTime) + ", NVL(FIYATGRUBU, ' ')) + " + QString::number(largest) +
         " RN FROM TBLSTOKFIAT WHERE " + WithoutListCode() +
         " GROUP BY BASTAR, BITTAR, FIYATGRUBU) SFEK ON (SFEK.BASTAR = SF.BASTAR AND" +
         SQLIsNull("SFEK.BITTAR", ftDateTime) + "=" + SQLIsNull("SF.BITTAR", ftDateTime) +
         " AND NVL(SFEK.FIYATGRUBU, ' ') = NVL(SF.FIYATGRUBU, ' ')) WHERE " + WithoutListCode("SF") +
         ") N on (TBLSTOKFIAT.INCKEYNO = N.INCKEYNO) when matched then update set TBLSTOKFIAT.FIYATLISTEKODU "
         "= "
         "(SELECT LPAD(N.RN, 15," +
         SQLQuotedStr("0") + ") FROM DUAL)";
}

}  // namespace

// The two tables are read together without a join condition, so a missing row in either gives no
// row at all, and the answer is then no. Both must hold "G".
bool SiralamaTuruUygunMu() {
  const TXQuery order("SELECT A.SIRALAMA_TURU,S.SIRALAMA_TURU FROM  SFATUPRM S, AFATUPRM A");
  return order.Found() && order.Field(0).AsString() == "G" && order.Field(1).AsString() == "G";
}

bool SayimKaydiYokMu() {
  const QString hint = NoLockHint();
  const TXQuery counts("SELECT COUNT(*) SAYI FROM (SELECT SAYIM_KODU FROM SAYIM" + hint +
                       " WHERE SAYIM.SAYIM_KODU IS NOT NULL UNION SELECT SAYIM_KODU FROM DEPSAYIM" + hint +
                       " WHERE DEPSAYIM.SAYIM_KODU IS NOT NULL) SAYIM");
  // UNION drops repeated codes, so the figure is the number of different codes and not of count
  // rows; only whether it is 0 matters here.
  return !counts.Found() || counts.Field(0).AsInteger() == 0;
}

void DetayliSayimVerileriniSil() {
  const QString branch = Session().WhereXValue();
  // The serial rows go before the counts, as they are found through the INCKEYNO of the counts
  // that the next statement deletes. Counts without a SAYIM_KODU stay.
  ExecuteSQL(
      "DELETE FROM TBLSAYIMSERI WHERE STRA_INC IN (SELECT INCKEYNO FROM SAYIM WHERE SAYIM_KODU IS NOT NULL)");
  ExecuteSQL("DELETE FROM TBLSAYIM WHERE SAYIM_KODU IS NOT NULL AND " + branch);
  ExecuteSQL(
      "DELETE FROM TBLDEPSAYIMSERI WHERE STRA_INC IN (SELECT INCKEYNO FROM DEPSAYIM WHERE SAYIM_KODU IS NOT "
      "NULL)");
  ExecuteSQL("DELETE FROM TBLDEPSAYIM WHERE SAYIM_KODU IS NOT NULL AND " + branch);
  ExecuteSQL("DELETE FROM SAYIMISLEM");
}

void FiyatListeKodlariniNumarala() {
  // With no price left to number, the defaults at the end are not written either, so a further
  // call changes nothing.
  if (QueryInt("SELECT COUNT(*) FROM TBLSTOKFIAT" + NoLockHint() + "WHERE " + WithoutListCode()) == 0) return;
  const std::optional<qint64> largest = EnBuyukFiyatListeKodu();
  // A largest code that is no number gives nothing to count on from, so the prices stay as they
  // are.
  if (!largest) return;
  ExecuteSQL(IsMsSQL() ? NumberingMSSQL(*largest) : NumberingORA(*largest));
  // Rows without a branch get OLCUBR 1 whatever it held before; the next statement fills it only
  // where it is still empty.
  ExecuteSQL("UPDATE TBLSTOKFIAT SET SUBE_KODU = -1, OLCUBR = 1 WHERE SUBE_KODU IS NULL");
  ExecuteSQL("UPDATE TBLSTOKFIAT SET OLCUBR = 1 WHERE OLCUBR IS NULL");
  ExecuteSQL("UPDATE TBLSTOKFIAT SET ISLETME_KODU = -1 WHERE ISLETME_KODU IS NULL");
}

void TStokParamForm::BuildScreen() {
  SetUpQueries();
  SetContent(Column{
      Tabs{
          Page(msg::kGeneralPage, GeneralPage()),
          Page(msg::kUserFieldsPage, UserFieldsPage()),
          Page(msg::kCountsPage, CountsPage()),
      }
          .Name("PageControl1"),
      Buttons{
          Button("btnStkTamam", kOkCaption, kbtnOk).OnClick([this] { SaveAndClose(); }),
          Button("btnStkIptal", kCancelCaption, kbtnCancel).OnClick([this] { Close(); }),
      },
  });
  // The queries open once the controls exist; the calls below then read the stored values from the
  // boxes.
  stokparam_InQ.Open();
  param_InQ.Open();

  variants_->OnClick = [this] { VariantsClicked(); };
  ::FindComponent<TKavCheckBox>(*this, "ARAMA")->OnClick = [this] { VariantsClicked(); };
  // Called once by hand, because the handler waits for a click and the boxes that depend on the
  // variants must start in the right state.
  VariantsClicked();
  // An empty C_YEDEK8 is shown as the third choice, "Y", as the index counts from 0.
  if (stokparam_InQ["C_YEDEK8"].AsString().isEmpty()) description_kind_->SetItemIndex(2);
  MaliyetKontrolleriniAyarla(IsChecked(cost_system_));
  detailed_prices_->setVisible(IsVersionAtLeast(9, 0, 25));
  // In Qt, isHidden tells whether the box itself was hidden; isVisible would also be false while
  // the form around it is not shown yet.
  if (!detailed_prices_->isHidden()) DetayliFiyatListesiAyarla(IsChecked(price_system_));
  // Remembers the stored setting, so that DetailedCountsClicked and StockParametersPosted can tell
  // a switch just turned off from one that was off before.
  fDetayliSayimSistemi = stokparam_InQ["DETAYLI_SAYIM_SISTEMI"].AsString() == "E";
  // This only enables or disables the two boxes; NegativeBalanceClicked would also write "H" into
  // the record when the check is off.
  const bool negative = stokparam_InQ["EKSI_BAKIYE_KONTROL"].AsString() == "E";
  for (const char* name : {"cbTarihselBakiye", "cbEksiBakiyeDurdur"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(negative);
  UseRecords(stokparam_InQ);
}

void TStokParamForm::SetUpQueries() {
  // The row is found by its business unit; the count of decimals is no key.
  stokparam_InQ.SetTable("STOKPARAM", {"ISLETME_KODU"});
  param_InQ.SetTable("PARAM", {"SUBE_KODU"});
  // Narrows PARAM by the session's branch condition, so that the form does not work on the row of
  // another branch.
  param_InQ.SetSQL("SELECT * FROM PARAM WHERE " + Session().WhereXValue());
  for (TXQuery* query : {&stokparam_InQ, &param_InQ}) {
    query->AfterOpenOpr = aoFirst;
    query->AfterInsertOpr = aiFirst;
    query->AfterUpdateOpr = auFirst;
    query->AfterDeleteOpr = adInsert;
  }
  // The box for mixed parcels belongs to the other row, but the check hangs on this one, which
  // SaveAndClose posts first.
  stokparam_InQ.BeforePost = [this] {
    if (RefusesMixedParcels()) Abort();
  };
  stokparam_InQ.AfterPost = [this] { StockParametersPosted(); };
  param_InQ.BeforePost = [this] { ParamBeforePost(); };
  param_InQ.AfterPost = [this] { ParamPosted(); };
}

Node TStokParamForm::GeneralPage() {
  // The screen holds two record sets, so a click on a box of PARAM makes param_InQ the one the
  // form works with.
  const auto param_box = [this](const QString& name, const class Caption& caption) {
    return Check(name, caption).OnClick([this] { UseParamRecords(); });
  };
  return Column{
      Bound(stokparam_InQ,
            Fields({
                       {Check("SATICI", msg::kLookUpSupplier)},
                       {Check("ING_ISIM", msg::kGroupName).Name("GRUP_ACIKLAMA")},
                       {Check("CHECK_DIGIT", msg::kCheckDigit)},
                       {Check("URETICI_K", msg::kProducerBarcode).Name("DBCheckBox2")},
                       {Check("C_YEDEK4", msg::kPricesFromListsOnly).Name("DBCheckBox1")},
                       {Check("EKSI_BAKIYE_KONTROL", msg::kNegativeBalanceCheck)
                            .Name("cbEksiBakiyeKontrol")
                            .As(negative_check_)
                            .OnClick([this] { NegativeBalanceClicked(); })},
                       {Check("TARIHSELBAKIYE", msg::kBalanceAsOfDate).Name("cbTarihselBakiye")},
                       {Check("EKSI_BAKIYE_DURDUR", msg::kStopOnNegative).Name("cbEksiBakiyeDurdur")},
                       {Check("KODTANIMI_ZORUNLU", msg::kDefinedCodesOnly).Name("DBCheckBox3")},
                       {Check("GIR_IPT_EKSIBAKIYEKONTROL", msg::kCheckReceiptChanges)
                            .Name("chkGirIptUpdatedeEksiBak")},
                   })
                .Columns(2)
                .Name("pnlUst")),
      Bound(param_InQ,
            Fields({
                       {param_box("LOCAL_DEPO", msg::kLocalWarehouses)},
                       {param_box("FIAT_SISTEMI", msg::kSpecialPrices).As(price_system_).OnClick([this] {
                         UseParamRecords();
                         // Detailed price lists need the special prices, so their box follows this
                         // one at once.
                         DetayliFiyatListesiAyarla(IsChecked(price_system_));
                       })},
                       {param_box("YEDEK16", msg::kMixedParcels)
                            .Name("KarmaKoli")
                            .As(mixed_parcels_)
                            .OnExit([this] { RefusesMixedParcels(); })},
                       {param_box("DETAYLI_FIAT_LISTESI", msg::kDetailedPriceLists)
                            .Name("dbcbDetayliFiyatListe")
                            .As(detailed_prices_)},
                   })
                .Columns(2)),
      Bound(stokparam_InQ,
            Row{
                Group(msg::kCostParameters,
                      Fields({
                          {Check("OZEL_MALIYET", msg::kCostSystem)
                               .Name("MALIYET_SISTEMI")
                               .As(cost_system_)
                               .OnClick([this] { MaliyetKontrolleriniAyarla(IsChecked(cost_system_)); })},
                          {Check("C_YEDEK2", msg::kCostsAcrossBranches).Name("dbSubeDahil")},
                          {Label(msg::kCostMethod).Name("cbMalTipi_L"),
                           Combo("C_YEDEK3", {{718, ""}, {1868, "F"}, {1869, "L"}}).Name("cbMalTipi")},
                      })),
                Group(msg::kPlanningRecords,
                      Fields({
                          {Check("C_YEDEK7", msg::kNoPlanningPerBranch).Name("cbSubeYok")},
                          {Check("C_YEDEK6", msg::kPlanningByDate).Name("cbTarihVar")},
                      })),
            }),
      Bound(stokparam_InQ,
            Group(msg::kFlexibleConfiguration,
                  Column{
                      Check("C_YEDEK5", msg::kUseVariants).Name("ESNEKYAPVAR").As(variants_),
                      Check("SADECE_ARAMA", msg::kSearchOnly).Name("ARAMA"),
                      Group(msg::kDescriptionKind, Radio("C_YEDEK8", {{2394, "K"}, {2395, "A"}, {2396, "Y"}})
                                                       .Name("DBYapAckKul")
                                                       .Columns(1)
                                                       .Index(2)
                                                       .As(description_kind_)),
                  })
                .Name("GrpEsnek")),
  };
}

Node TStokParamForm::UserFieldsPage() {
  // The labels count from 1 in each group while the columns jump: the fifth numeric title edits
  // BASLIK9 and the fifth text title BASLIK13. A change in these lists would put stored titles
  // under other numbers.
  const auto titles = [](std::initializer_list<int> columns) {
    std::vector<FieldEntry> entries;
    int number = 0;
    for (const int column : columns)
      entries.push_back({Label(QString::number(++number) + "."), Edit("BASLIK" + QString::number(column))});
    return Fields(entries);
  };
  return Bound(stokparam_InQ, Row{
                                  Group(msg::kNumericTitles, titles({1, 2, 3, 4, 9, 10, 11, 12})),
                                  Group(msg::kTextTitles, titles({5, 6, 7, 8, 13, 14, 15, 16})),
                              });
}

// Unticking the detailed counts on this page only asks; the counts themselves are deleted in
// StockParametersPosted, once the row is saved.
Node TStokParamForm::CountsPage() {
  return Bound(stokparam_InQ,
               Column{
                   Check("C_YEDEK1", msg::kCountVoucher).Name("sayimfisno"),
                   Check("DETAYLI_SAYIM_SISTEMI", msg::kDetailedCounts)
                       .Name("chkDetayliSayimSistemi")
                       .EmptyIsChecked()
                       .As(detailed_counts_)
                       .OnClick([this] { DetailedCountsClicked(); }),
                   Check("SAYIM_GIR_BAKIYE_GOSTER", msg::kCountShowsBalance)
                       .Name("chkSayimGirisindeBakiyeGosterilsin")
                       .EmptyIsChecked(),
                   Check("KENDI_SAYIM_ISLE", msg::kOwnCountsOnly).Name("chkSadeceKendiSayimIslemi"),
                   Check("SAYIM_GIR_KUMULE", msg::kAccumulateCounts).Name("chkSayimGirisiKumuleEdilsin"),
                   Check("MUH_KAYDI_HAR_TARIHINDE", msg::kPostOnMovementDate)
                       .Name("chkMuhasebeKaydiHareketTarihindeOlussun"),
                   Spacer(),
               });
}

void TStokParamForm::Activate() {
  TFormChild::Activate();
  // Coming back to the form makes the stock row the current one again, even if a box of PARAM was
  // clicked last.
  UseRecords(stokparam_InQ);
}

void TStokParamForm::UseParamRecords() { UseRecords(param_InQ); }

void TStokParamForm::MaliyetKontrolleriniAyarla(bool on) {
  for (const char* name : {"cbMalTipi_L", "cbMalTipi", "dbSubeDahil"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(on);
  // The two fields are reset only when the cost system is off, and only with an open query, as
  // there is no record to write to before that.
  if (on || !stokparam_InQ.Active()) return;
  stokparam_InQ["C_YEDEK2"] = "H";
  stokparam_InQ["C_YEDEK3"] = QString();
}

void TStokParamForm::DetayliFiyatListesiAyarla(bool on) {
  detailed_prices_->setEnabled(on);
  // Writes only if the box is ticked, so that a record which already has the lists off is not
  // changed for nothing.
  if (!on && detailed_prices_->Checked()) param_InQ["DETAYLI_FIAT_LISTESI"] = "H";
}

void TStokParamForm::NegativeBalanceClicked() {
  const bool on = IsChecked(negative_check_);
  for (const char* name : {"cbTarihselBakiye", "cbEksiBakiyeDurdur"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(on);
  if (on) return;
  // Both settings depend on the negative balance check, so they are reset instead of keeping an
  // old "E" behind a disabled box.
  stokparam_InQ["EKSI_BAKIYE_DURDUR"] = "H";
  stokparam_InQ["TARIHSELBAKIYE"] = "H";
}

// Unlike the cost and balance switches, this one leaves the dependent fields as they are and only
// blocks their controls.
void TStokParamForm::VariantsClicked() {
  const bool on = IsChecked(variants_);
  for (const char* name : {"DBYapAckKul", "ARAMA"}) ::FindComponent<QWidget>(*this, name)->setEnabled(on);
}

// Mixed parcels need the lines of both kinds of invoice in the order of entry.
bool TStokParamForm::RefusesMixedParcels() {
  // The invoice parameters are read only if the box is ticked. A refusal also sets the field back
  // to "H". Leaving the box ignores the result, while BeforePost of the stock row aborts on it.
  if (!IsChecked(mixed_parcels_) || SiralamaTuruUygunMu()) return false;
  ShowError(msg::kMixedParcelsNeedOrder);
  param_InQ["YEDEK16"] = "H";
  return true;
}

void TStokParamForm::DetailedCountsClicked() {
  // Asks only where something would be lost: the stored setting was on, the box has just been
  // cleared, and there are counts with a code.
  if (!stokparam_InQ.Active() || !fDetayliSayimSistemi || IsChecked(detailed_counts_) || SayimKaydiYokMu())
    return;
  // A yes leaves the box cleared but deletes nothing yet; a no puts "E" back into the field.
  if (AskYesNo(msg::kDeleteDetailedCounts)) return;
  stokparam_InQ["DETAYLI_SAYIM_SISTEMI"] = "E";
  SetFocus(detailed_counts_);
}

void TStokParamForm::StockParametersPosted() {
  // Runs after the post, so cancelling the form loses no counts. Resetting the flag keeps a second
  // post from deleting again.
  if (fDetayliSayimSistemi && !IsChecked(detailed_counts_)) {
    DetayliSayimVerileriniSil();
    fDetayliSayimSistemi = false;
  }
  // Prices are numbered only after a post of PARAM, hence false here.
  WriteSessionValues(false);
  RefreshCachedQuery(PRM_STOK);
}

void TStokParamForm::ParamBeforePost() {
  // Below version 9.0.25 the box is hidden, and there is nothing to ask about.
  if (detailed_prices_->isHidden()) return;
  const bool checked = IsChecked(detailed_prices_);
  // Asks when the box is ticked while the session value is off. A no sets the field back to "H"
  // before the abort, so the screen does not keep the refused choice.
  if (checked && !GV().Detay_Fiyat_Listesi && !AskYesNo(msg::kDetailedPricesOn)) {
    param_InQ["DETAYLI_FIAT_LISTESI"] = "H";
    Abort();
  }
  // Turning the lists off is asked about only if some price already has a list code; without one
  // the post goes on.
  if (!checked && GV().Detay_Fiyat_Listesi && FiyatListeKoduVarMi() && !AskYesNo(msg::kDetailedPricesOff)) {
    param_InQ["DETAYLI_FIAT_LISTESI"] = "E";
    Abort();
  }
}

void TStokParamForm::ParamPosted() {
  WriteSessionValues(true);
  RefreshCachedQuery(PRM_GENEL);
}

// Called after the post of either row, and copies boxes of both into the session; the flag only
// decides whether prices may be numbered.
void TStokParamForm::WriteSessionValues(bool number_price_lists) {
  const auto checked = [this](const char* name) {
    return ::FindComponent<TKavCheckBox>(*this, name)->Checked();
  };
  TG_VClass& session = GV();
  session.Local_Depo = checked("LOCAL_DEPO");
  session.Fiat_Sistemi = checked("FIAT_SISTEMI");
  session.Karma_Koli_Uygulamasi = checked("KarmaKoli");
  // Runs at each such post with the box ticked, not just when it is switched on, so prices left
  // without a code since then are numbered too.
  if (number_price_lists && checked("dbcbDetayliFiyatListe")) FiyatListeKodlariniNumarala();
  session.Detay_Fiyat_Listesi = checked("dbcbDetayliFiyatListe");
  session.SubeDahilMaliyetSis = checked("dbSubeDahil");
  session.C_Yedek6 = YesNoLetter(checked("cbTarihVar"));
  session.C_Yedek7 = YesNoLetter(checked("cbSubeYok"));
}

// Either row may have been changed; both are saved.
void TStokParamForm::SaveAndClose() {
  // The stock row goes first. A row that is not being edited is passed over, and with it the
  // checks and the follow-up steps of its post.
  for (TXQuery* query : {&stokparam_InQ, &param_InQ})
    if (query->State() == dsEdit || query->State() == dsInsert) query->Post();
  Close();
}
