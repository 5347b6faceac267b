/*
 * Lets a caller open, edit, save and delete one stock price list. Options chosen by the user or
 * read from TBLSTOKFIAT become a header object, and BuildParamData turns both, together with the
 * chosen branches and stocks, into the parameters from which the price manager fills its price
 * rows. The usual order is load, CheckOptions, branch and stock choice, LoadFiyatlar or
 * ImportFiyatlar, edits through the cell functions, SaveFiyatlar and then SendNotifications.
 * status_ says whether the list is new, editable or browse-only, while state_ remembers what the
 * last save or delete did, for the notice. The free functions map grid column codes to row fields,
 * and the last two methods build the SQL for browsing stored lists.
 */
#include "stock/pricing/lists/price_list_editor.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "services/workflow/object_process.h"
#include "stock/pricing/lists/price_list_notices.h"

namespace {

namespace msg {
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kBoth = 2012;
constexpr int kSourcePurchase = 2878;
constexpr int kSourceSale = 2879;
constexpr int kOtherBranch = 2880;
constexpr int kChooseOne = 2955;
constexpr int kNotSaved = 2133;
constexpr int kPriceRow = 2107;
constexpr int kStock = 506;
constexpr int kDecisionFailed = 2473;
constexpr int kDeleteQuestion = 2965;
constexpr int kNoDeleteRight = -1345;
constexpr int kNoInsertRight = -1343;
constexpr int kNoUpdateRight = -1344;
constexpr int kTakenMeanwhile = -93600;  // list %s was saved by somebody else meanwhile
}  // namespace msg

constexpr int kModule = 4;
constexpr int kProgram = 354;
constexpr int kPurchaseProgram = 280;
constexpr int kSaleProgram = 281;
constexpr int kBothProgram = 336;
// The position of a letter is cast to TWFDurum in SaveWorkflowDecisions, so R stands for the value
// 2. Reordering the letters changes which process runs for a decision.
constexpr char kDecisionLetters[] = "BORGSNIM";

// Gives a date as a quoted SQL literal, ready to be joined into a statement.
QString DateText(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// Asks silently, because CheckRights probes several programs in turn and words its own refusal. A
// failed probe for one program need not be an error.
bool HasRight(int program, LockOperation operation) {
  return CheckDateLock(kModule, program, operation, {.show = false});
}

QString PriceText(double value) { return FloatToSQLStr(value); }

}  // namespace

// The rights and currencies must be in place before Reset runs: ClearOptions sizes the currency
// ticks by currencies_ and preselects a price type from the rights. The rights are asked once for
// today and kept, so later type lists and code searches use these answers.
PriceListEditor::PriceListEditor(std::optional<Workflow> workflow)
    : workflow_(std::move(workflow)), detailed_(GV().Detay_Fiyat_Listesi) {
  const DateLockCheck today{.date = Today(), .show = false};
  right_alis_ = CheckDateLock(kModule, kPurchaseProgram, LockOperation::kInsert, today);
  right_satis_ = CheckDateLock(kModule, kSaleProgram, LockOperation::kInsert, today);
  right_both_ = CheckDateLock(kModule, kBothProgram, LockOperation::kInsert, today);
  // The local currency is entered by hand and comes first, so Dovizler has at least one element
  // and ClearOptions can tick index 0 even when KUR is empty. Each entry is "number=name", and the
  // number is what gets stored.
  currencies_ << "0=TL";
  for (const auto& row : TXQuery("SELECT SIRA, ISIM FROM KUR ORDER BY SIRA"))
    currencies_ << row["SIRA"].AsString() + '=' + row["ISIM"].AsString();
  Reset();
}

PriceListEditor::~PriceListEditor() = default;

// Rebuilds the managers in dependency order. The price manager was built on the filter and the
// branch manager, and each selection manager on its own parameters, so the dependents go first.
// The chosen lists are emptied as well, because they hold plain pointers to rows that belong to
// the old managers.
void PriceListEditor::CreateObjects() {
  price_manager_.reset();
  filter_.reset();
  stock_manager_.reset();
  branch_manager_.reset();
  chosen_branches_.clear();
  chosen_stocks_.clear();
  chosen_keys_.clear();
  branch_params_ = std::make_unique<TSubeSecimParams>();
  branch_manager_ = std::make_unique<TSubeDataManager>(*branch_params_);
  stock_params_ = std::make_unique<TStokSecimParams>();
  stock_manager_ = std::make_unique<TStokDataManager>(*stock_params_);
  filter_ = std::make_unique<TStokFiyatFilterData>();
  price_manager_ = std::make_unique<TStokFiyatDataManager>(*filter_, branch_manager_.get());
}

// The combined type needs either the combined right or both single rights. A user with the
// purchase right alone gets one entry, which ClearOptions then selects.
std::vector<std::pair<QString, int>> PriceListEditor::PriceTypes() const {
  std::vector<std::pair<QString, int>> types;
  if (right_both_ || right_alis_) types.emplace_back(GetMessageText(msg::kPurchase), lftAlis);
  if (right_both_ || right_satis_) types.emplace_back(GetMessageText(msg::kSale), lftSatis);
  if (right_both_ || (right_alis_ && right_satis_))
    types.emplace_back(GetMessageText(msg::kBoth), lftAlisSatis);
  return types;
}

// Unlike PriceTypes it offers no combined entry: prices are taken from one side of a source list.
std::vector<std::pair<QString, int>> PriceListEditor::SourceTypes() const {
  std::vector<std::pair<QString, int>> types;
  if (right_both_ || right_alis_) types.emplace_back(GetMessageText(msg::kSourcePurchase), lftAlis);
  if (right_both_ || right_satis_) types.emplace_back(GetMessageText(msg::kSourceSale), lftSatis);
  return types;
}

// Relies on currencies_ being filled and leaves the local currency as the one ticked. The type
// stays unchosen unless the user's rights allow exactly one.
void PriceListEditor::ClearOptions() {
  options_ = {};
  options_.BasTar = options_.KaynakBasTar = options_.KaynakBitTar = Today();
  options_.Dovizler.assign(currencies_.size(), false);
  options_.Dovizler[0] = true;
  const auto types = PriceTypes();
  if (types.size() == 1) options_.FiyatTipi = types.front().second;
}

// Returns the editor to its starting state. CreateObjects comes first so that the filter, which
// keeps a plain pointer to the header, is gone before header_ is released. With a workflow the
// side and start date come from it, and a detailed list is loaded at once; otherwise a detailed
// list receives a fresh code.
void PriceListEditor::Reset() {
  CreateObjects();
  ClearOptions();
  status_ = lftDurumInactive;
  loaded_.reset();
  branch_change_ = false;
  header_.reset();
  if (workflow_) {
    options_.FiyatTipi = workflow_->AlisSatis.startsWith('A') ? lftAlis : lftSatis;
    options_.BasTar = workflow_->BasTar;
    if (detailed_) LoadByCode(workflow_->FiyatListeKodu);
    return;
  }
  if (detailed_) {
    QString series;
    options_.FiyatListeKodu = YeniFiyatListeKoduVer("FL", series);
  }
}

// A workflow overrides the chosen option and yields a single side: text starting with A is
// purchase, anything else, empty text included, is sale. Without a workflow a negative option
// means that no type was chosen.
unsigned char PriceListEditor::Type() const {
  if (workflow_) return workflow_->AlisSatis.startsWith('A') ? lftAlis : lftSatis;
  return options_.FiyatTipi < 0 ? kNoPriceType : static_cast<unsigned char>(options_.FiyatTipi);
}

// A user who may see both sides finds a list by its code alone; others are held to the side of the
// current type. The result starts with a space because some callers join it directly to WHERE.
QString PriceListEditor::ListCodeCondition(const QString& code) const {
  if ((right_alis_ && right_satis_) || right_both_) return " FIYATLISTEKODU = " + SQLQuotedStr(code);
  return " A_S = " + SQLQuotedStr(TListeFiyatTypeHelper::GetFiyatTipiChr(Type(), false, false)) +
         " AND FIYATLISTEKODU = " + SQLQuotedStr(code);
}

// Returns true just when a code shorter than the full length was completed to a new one, and false
// in the other cases, a successful load included. Callers must therefore read status_ to learn
// whether a list was found. An empty code changes nothing.
bool PriceListEditor::LoadByCode(const QString& typed) {
  const QString code = typed.trimmed();
  if (code.isEmpty()) return false;
  if (code.size() < kPriceListCodeLength) {
    QString series;
    options_.FiyatListeKodu = YeniFiyatListeKoduVer(code, series);
    return true;
  }
  options_.FiyatListeKodu = code;
  TXQuery rows(TXQuery::SQLWithNoLock(
      "SELECT DISTINCT FIYATLISTEKODU, FIYATLISTEACIK, ISLETME_KODU, SUBE_KODU, KAYIT_SUBE_KODU, BASTAR, "
      "A_S, "
      "FIYATGRUBU, BITTAR , KAYITKULLID, DEGISIKLIKKULLID, KAYITTAR, DEGISIKTAR FROM TBLSTOKFIAT WHERE " +
      ListCodeCondition(code) + " ORDER BY SUBE_KODU,A_S ASC"));
  // Dropped before the result is examined, so the owner and dates of a list opened earlier cannot
  // pass into one that was not found.
  loaded_.reset();
  if (rows.Eof()) {
    status_ = lftDurumInsert;
    return false;
  }
  // The side is worked out by comparing each row with the one before it. Rows A then S first give
  // lftAlis and then, since previous is A, lftAlisSatis. A side the user has no right to leaves
  // the type as it was. The query's ordering by branch and side is what brings the two sides next
  // to each other.
  QChar previous;
  bool first = true;
  for (const auto& row : rows) {
    const QString side_text = row["A_S"].AsString();
    const QChar side = side_text.isEmpty() ? QChar() : side_text[0];
    if (side == u'S' && (right_satis_ || right_both_))
      options_.FiyatTipi = previous == u'A' ? lftAlisSatis : lftSatis;
    else if (side == u'A' && (right_alis_ || right_both_))
      options_.FiyatTipi = previous == u'S' ? lftAlisSatis : lftAlis;
    previous = side;
    // The header fields come from the first row; later rows serve to find the sides.
    if (!first) continue;
    first = false;
    loaded_ = Loaded{row["ISLETME_KODU"].AsInteger(),     row["SUBE_KODU"].AsInteger(),
                     row["KAYIT_SUBE_KODU"].AsInteger(),  row["KAYITKULLID"].AsInteger(),
                     row["DEGISIKLIKKULLID"].AsInteger(), row["KAYITTAR"].AsDateTime(),
                     row["DEGISIKTAR"].AsDateTime()};
    options_.Aciklama = row["FIYATLISTEACIK"].AsString().trimmed();
    const TDateTime start = row["BASTAR"].AsDateTime();
    // A start on or before 1 January 1900 counts as no date and is replaced by today.
    options_.BasTar = start > EncodeDate(1900, 1, 1) ? start : Today();
    // An open end is NULL in the table and kNoPriceListDate in memory. The save and search code
    // translates it back.
    options_.BitTar = row["BITTAR"].IsNull() ? kNoPriceListDate : row["BITTAR"].AsDateTime();
    options_.FiyatGrup = row["FIYATGRUBU"].AsString();
    // A list recorded by no branch counts as the user's own. One recorded by another branch is
    // opened for browsing, and the user is told so further down.
    const bool other_branch =
        !row["KAYIT_SUBE_KODU"].IsNull() && row["KAYIT_SUBE_KODU"].AsInteger() != GV().Kavrel_Sube();
    status_ = other_branch ? lftDurumBrowse : lftDurumEdit;
  }
  // The units and currencies that the list has.
  options_.Birimler.fill(false);
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock("SELECT DISTINCT OLCUBR FROM TBLSTOKFIAT WHERE" +
                                                        ListCodeCondition(code)))) {
    // Units are stored as 1 to 5 and ticked at index 0 to 4, so unit 3 sets Birimler[2]. Other
    // values are passed over, which keeps the index in range.
    const int unit = row["OLCUBR"].AsInteger();
    if (unit >= 1 && unit <= 5) options_.Birimler[unit - 1] = true;
  }
  options_.Dovizler.assign(currencies_.size(), false);
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock(
           "SELECT DISTINCT FIYATDOVIZTIPI FROM TBLSTOKFIAT WHERE" + ListCodeCondition(code)))) {
    // A currency is matched by the number before the equals sign and not by its place in the list,
    // since the KUR numbers may have gaps.
    const int currency = row["FIYATDOVIZTIPI"].AsInteger();
    for (int i = 0; i < currencies_.size(); ++i)
      if (currencies_[i].section('=', 0, 0).toInt() == currency) options_.Dovizler[i] = true;
  }
  if (status_ == lftDurumBrowse) ShowError(msg::kOtherBranch);
  BuildFiyatMas();
  return false;
}

// Finds a list by side, dates and price group instead of by code. One row is enough, as it
// supplies the description, the owner and the recording branch. When nothing matches, the typed
// options stay and the list counts as new.
void PriceListEditor::LoadByHeader() {
  QString sql = "SELECT " + FirstRowPrefix() + " * FROM TBLSTOKFIAT WHERE (A_S = " +
                SQLQuotedStr(TListeFiyatTypeHelper::GetFiyatTipiChr(Type(), false, false)) +
                ") AND (BASTAR = " + DateText(options_.BasTar) + ")";
  // NULL never equals anything in SQL, so an open end needs IS NULL instead of a comparison. The
  // price group below follows the same rule.
  sql += options_.BitTar == kNoPriceListDate ? QString(" AND (BITTAR IS NULL) ")
                                             : " AND (BITTAR = " + DateText(options_.BitTar) + ")";
  sql += options_.FiyatGrup.trimmed().isEmpty()
             ? QString(" AND (FIYATGRUBU IS NULL)")
             : " AND (FIYATGRUBU = " + SQLQuotedStr(options_.FiyatGrup.trimmed()) + ")";
  const TXQuery row(sql + FirstRowSuffix());
  loaded_.reset();
  if (row.Eof()) {
    status_ = lftDurumInsert;
  } else {
    loaded_ = Loaded{row["ISLETME_KODU"].AsInteger(),     row["SUBE_KODU"].AsInteger(),
                     row["KAYIT_SUBE_KODU"].AsInteger(),  row["KAYITKULLID"].AsInteger(),
                     row["DEGISIKLIKKULLID"].AsInteger(), row["KAYITTAR"].AsDateTime(),
                     row["DEGISIKTAR"].AsDateTime()};
    options_.Aciklama = row["FIYATLISTEACIK"].AsString().trimmed();
    const bool own =
        row["KAYIT_SUBE_KODU"].IsNull() || row["KAYIT_SUBE_KODU"].AsInteger() == GV().Kavrel_Sube();
    status_ = own ? lftDurumEdit : lftDurumBrowse;
    if (!own) ShowError(msg::kOtherBranch);
  }
  BuildFiyatMas();
}

// Reports the first gap in the order code, unit, type, currency, so a caller can lead the user to
// one field at a time. Code and unit are asked for detailed lists alone, because the other kind
// does not use them.
MissingOption PriceListEditor::CheckOptions() const {
  if (detailed_ && options_.FiyatListeKodu.trimmed().isEmpty()) return MissingOption::kCode;
  if (detailed_ && std::ranges::none_of(options_.Birimler, std::identity())) return MissingOption::kUnit;
  if (Type() == kNoPriceType) return MissingOption::kType;
  if (std::ranges::none_of(options_.Dovizler, std::identity())) return MissingOption::kCurrency;
  return MissingOption::kNone;
}

// Makes a new header from the options and the loaded owner data. It replaces the old object, while
// the managers' parameters keep plain pointers to it; LoadSubeler, LoadStoklar and BuildParamData
// set those pointers again and must run before the managers are used.
void PriceListEditor::BuildFiyatMas() {
  header_ = CreateStokFiyatMas(detailed_);
  TStokFiyatMas& h = *header_;
  h.ListeFiyatTipi = Type();
  if (detailed_) h.FiyatListeKodu = options_.FiyatListeKodu.trimmed();
  h.FiyatGrup = options_.FiyatGrup.trimmed();
  h.BasTar = options_.BasTar;
  h.BitTar = options_.BitTar;
  h.ListeAciklama = options_.Aciklama.trimmed();
  // A new list belongs to the current user and branch. An existing one keeps its recorded owner
  // and dates, so opening it does not change who recorded it.
  if (status_ == lftDurumInsert || !loaded_) {
    h.IsletmeKodu = GV().Isletme_Kodu;
    h.SubeKodu = h.KayitSubeKodu = GV().Kavrel_Sube();
    h.KayitKulId = h.DegisiklikKulId = Session().Kavrel_User;
    h.KayitTarih = h.DegisikTarih = Today();
  } else {
    h.IsletmeKodu = loaded_->IsletmeKodu;
    h.SubeKodu = loaded_->SubeKodu;
    h.KayitSubeKodu = loaded_->KayitSubeKodu;
    h.KayitKulId = loaded_->KayitKulId;
    h.DegisiklikKulId = loaded_->DegisiklikKulId;
    h.KayitTarih = loaded_->KayitTarih;
    h.DegisikTarih = loaded_->DegisikTarih;
  }
  h.RecState = status_;
  // The older header type has its own fields for the dates and the group. They are filled with the
  // same values so that both sets agree.
  if (auto* old = dynamic_cast<TStokFiyatMasOld*>(&h)) {
    old->BaslangicTarih = h.BasTar;
    old->BitisTarih = h.BitTar;
    old->OldFiyatGrup = h.FiyatGrup;
  }
}

// Runs before each load, import and save, so the price manager works with the current options. A
// header that already exists is kept as it is: option changes that belong in the header reach it
// through BuildFiyatMas.
void PriceListEditor::BuildParamData() {
  if (!header_) BuildFiyatMas();
  filter_->ParamData = std::make_unique<TStokFiyatParamData>();
  TStokFiyatParamData& p = *filter_->ParamData;
  p.DetayliFiyatListe = detailed_;
  p.FiyatKaynakListedenGetir = options_.KaynakListedenGetir;
  p.KaynakFiyatBasTar = options_.KaynakBasTar;
  p.KaynakFiyatBitTar = options_.KaynakBitTar;
  // A source type below zero means none was chosen; the parameter then keeps its initial value
  // instead of receiving a negative number cast to unsigned char.
  if (options_.KaynakListedenGetir && options_.KaynakFiyatTipi >= 0)
    p.KaynakAlinacakFiyat = static_cast<unsigned char>(options_.KaynakFiyatTipi);
  p.KaynakFiyatListeKodu = options_.KaynakFiyatListeKodu.trimmed();
  p.KaynakFiyatGrup = options_.KaynakFiyatGrup.trimmed();
  p.FiyatlarDegistirilsin = options_.FiyatlarDegistirilsin;
  p.HesaplamaTipi = options_.HesaplamaTipi;
  // Must stand before HesaplamaDeger is copied, because the margin found for the price code is
  // written into the options. An unknown code leaves the typed value in force.
  if (options_.HesaplamaTipi == fhtKarMarji && !options_.FiyatKodu.trimmed().isEmpty())
    TakePriceCodeMargin(options_.FiyatKodu);
  p.HesaplamaDeger = options_.HesaplamaDeger;
  // Turns ticks into stored unit numbers: ticks at index 0 and 2 add items for units 1 and 3. Each
  // item's ownership passes to the parameters.
  for (int unit = 0; unit < 5; ++unit)
    if (options_.Birimler[unit]) p.AddOlcuBrmItem(std::make_unique<TCBListItem>(0, unit + 1));
  // The second bound guards against a tick list shorter than the currency list.
  for (int i = 0; i < currencies_.size(); ++i)
    if (i < int(options_.Dovizler.size()) && options_.Dovizler[i])
      p.AddDovizBrmItem(std::make_unique<TCBListItem>(1, currencies_[i].section('=', 0, 0).toInt()));
  // This and the lists below are handed over as addresses of members, so they stay under the
  // editor's ownership and later changes to them are seen through the parameters.
  p.DovizBirimStrList = &currencies_;
  p.SubeList = &chosen_branches_;
  // With no stock chosen both pointers stay unset, which differs from handing over an empty list.
  if (!chosen_stocks_.empty()) {
    p.StokList = &chosen_stocks_;
    p.StokKoduList = &chosen_keys_;
  }
  p.EsnekYapFiyatlandirilsin = options_.EsnekYapilandirma;
  if (workflow_) {
    p.WorkFlow = true;
    p.WFBasTar = workflow_->BasTar;
    p.WFAlisSatis = workflow_->AlisSatis;
    p.WFTblName = workflow_->AlisSatis.startsWith('A') ? "ASTOKFIATEKR" : "SSTOKFIATEKR";
    p.WFFiyatListeKodu = workflow_->FiyatListeKodu;
    // Empty side text means no type here, whereas Type() would answer sale for it; hence the
    // separate test.
    p.WFormTipi = workflow_->AlisSatis.isEmpty() ? kNoPriceType : Type();
  } else {
    p.WFormTipi = kNoPriceType;
  }
  filter_->CurrStokFiyatMas = header_.get();
}

// Without a header there is nothing to store, and the call does nothing.
void PriceListEditor::SaveHeader() {
  if (header_) price_manager_->SaveStokFiyatMas(*header_);
}

// The pointers are dropped before Cleanup, since they refer to rows that the branch manager owns.
void PriceListEditor::ResetBranchChoice() {
  chosen_branches_.clear();
  branch_manager_->Cleanup();
}

void PriceListEditor::ResetStockChoice() {
  chosen_stocks_.clear();
  chosen_keys_.clear();
  stock_manager_->Cleanup();
}

// Passes on the current header, which is null if none has been built, and fills the branch rows.
// Ticks made in them take effect once CollectSubeSecim is called.
void PriceListEditor::LoadSubeler() {
  branch_params_->CurrStokFiyatMas = header_.get();
  branch_manager_->Calistir();
}

// Gives callers write access to the manager's own rows, so that they can set Secim. The manager
// remains the owner, and removing rows through this reference would leave pointers in
// chosen_branches_ without a target.
std::vector<std::unique_ptr<TSubeSecimData>>& PriceListEditor::SubeRows() {
  return const_cast<std::vector<std::unique_ptr<TSubeSecimData>>&>(branch_manager_->SubeList());
}

// Gathers the ticked branches as pointers into the manager's list. For an existing list an empty
// choice is accepted; for a new one it is an error, because the prices would have no chosen
// branch.
bool PriceListEditor::CollectSubeSecim() {
  chosen_branches_.clear();
  for (const auto& row : branch_manager_->SubeList()) {
    if (!row->Secim) continue;
    chosen_branches_.push_back(row.get());
    // Ticking an editable branch on an existing list means that unchanged prices matter too. The
    // flag makes SaveFiyatlar write every row and stays set until Reset.
    if (status_ != lftDurumInsert && row->IsEditable) branch_change_ = true;
  }
  if ((header_ && status_ != lftDurumInsert) || !chosen_branches_.empty()) return true;
  ShowError(msg::kChooseOne);
  return false;
}

void PriceListEditor::LoadStoklar(const StockFilter& filter) {
  TStokSecimParams& s = *stock_params_;
  s.CurrStokFiyatMas = header_.get();
  s.FiyatKodu = filter.price_code.trimmed();
  s.SaticiKodu = filter.supplier.trimmed();
  s.IleriKisitStr = filter.where;
  s.IleriKisitOrderStr = filter.order;
  const QString usage = TXQuery("SELECT C_YEDEK8 FROM TBLSTOKPARAM").Field(0).AsString();
  // An empty setting counts as H, so there is always a character to pass on.
  s.YapKodKullanimSekli = usage.isEmpty() ? QChar(u'H') : usage[0];
  s.FiyatKaynakListdenGetir = options_.KaynakListedenGetir;
  s.KaynakFiyatListeKod = options_.KaynakFiyatListeKodu.trimmed();
  s.SadeceFiyatListesindekiStoklariGetir = filter.priced_only;
  // The old choice points at rows of the previous run, so it is emptied before the manager runs
  // again.
  chosen_stocks_.clear();
  chosen_keys_.clear();
  stock_manager_->Calistir();
}

// Fills two parallel lists: entry n of chosen_keys_ is the key of entry n of chosen_stocks_, and
// they must grow together.
bool PriceListEditor::CollectStokSecim() {
  chosen_stocks_.clear();
  chosen_keys_.clear();
  QStringList taken;
  for (const auto& row : stock_manager_->StokList()) {
    if (!row->Secim) continue;
    // Without variant pricing a stock counts once, whatever its number of ticked variants. Two
    // ticked variants of one stock then give one entry, with an empty variant in its key; with
    // variant pricing they give two, each with its own YapKod.
    if (!options_.EsnekYapilandirma && taken.contains(row->StokKodu)) continue;
    chosen_stocks_.push_back(row.get());
    chosen_keys_ << StokAnahtari(row->StokKodu, options_.EsnekYapilandirma ? row->YapKod : QString());
    taken << row->StokKodu;
  }
  // An inactive editor gets false without a message, since no list is open that could lack a
  // choice.
  if (status_ == lftDurumInactive) return false;
  if (!chosen_stocks_.empty()) return true;
  ShowError(msg::kChooseOne);
  return false;
}

// The result tells whether the price code exists, whatever the calculation type. The margin itself
// is copied into the options when the calculation works by margin, so the call also serves as a
// plain check of the code.
bool PriceListEditor::TakePriceCodeMargin(const QString& code) {
  const TXQuery found(TXQuery::SQLWithNoLock("SELECT KARMARJI FROM STOKFIATKOD WHERE FIYATKODU = " +
                                             SQLQuotedStr(code.trimmed())));
  if (!found.Found()) return false;
  if (options_.HesaplamaTipi == fhtKarMarji) options_.HesaplamaDeger = found.Field(0).AsFloat();
  return true;
}

// The parameters have to be rebuilt and the source set before Calistir, which reads both through
// the filter.
void PriceListEditor::LoadFiyatlar() {
  BuildParamData();
  filter_->StokFiyatSourceType = sfstDB;
  price_manager_->Calistir();
}

// Takes the same path as LoadFiyatlar, with the rows coming from a spreadsheet instead of the
// database.
void PriceListEditor::ImportFiyatlar() {
  BuildParamData();
  filter_->StokFiyatSourceType = sfstExcel;
  price_manager_->Calistir();
}

// Copies prices and ratios together, because StoredPrices decides from the pair what is written. A
// side outside the list's type is left alone: on a purchase list Satis is not touched. Each
// receiving row is marked as changed.
void PriceListEditor::ReflectActiveRow(const TStokData& active, bool chosen_only) {
  const unsigned char type = Type();
  for (auto& row : price_manager_->StokFiyatList()) {
    if (row.get() == &active || (chosen_only && !row->Secim())) continue;
    if (type != lftSatis) {
      row->Alis.Fiyat = active.Alis.Fiyat;
      row->Alis.Oran = active.Alis.Oran;
    }
    if (type != lftAlis) {
      row->Satis.Fiyat = active.Satis.Fiyat;
      row->Satis.Oran = active.Satis.Oran;
    }
    row->MarkChanged();
  }
}

void PriceListEditor::SetAllDecisions(const QString& letter) {
  for (auto& row : price_manager_->StokFiyatList()) {
    // Compared before the letter is overwritten, so rows that already had this decision do not
    // become changed by it.
    if (row->WFDurum != letter) row->DegistiSt = u'1';
    row->WFDurum = letter;
  }
}

// Decides which rows a save covers: ticked ones, changed ones, or all of them for any other
// choice.
bool PriceListEditor::Takes(const TStokData& row, TFiyatKayitSecenek choice) const {
  switch (choice) {
    case fksSecili:
      return row.Secim();
    case fksDegisen:
      return row.DegistiSt == u'1';
    default:
      return true;
  }
}

// The combined right is enough by itself. Without it, a list with both sides needs the purchase
// right and the sale right, and the first one lacking is refused. The exception text ends in
// module and program, for example 4:280 for the purchase side.
void PriceListEditor::CheckRights() const {
  const bool edit = status_ == lftDurumEdit;
  const LockOperation operation = edit ? LockOperation::kUpdate : LockOperation::kInsert;
  if (HasRight(kBothProgram, operation)) return;
  const unsigned char type = Type();
  const auto refuse = [edit](int program) {
    throw EKavrelWarning(GetMessageText(edit ? msg::kNoUpdateRight : msg::kNoInsertRight) + " " +
                         QString::number(kModule) + ":" + QString::number(program));
  };
  if (type != lftSatis && !HasRight(kPurchaseProgram, operation)) refuse(kPurchaseProgram);
  if (type != lftAlis && !HasRight(kSaleProgram, operation)) refuse(kSaleProgram);
}

// A price 2 to 4 that stands as a ratio of price 1 is stored as minus the ratio.
std::array<double, 4> PriceListEditor::StoredPrices(const TStokData::Side& side) const {
  std::array<double, 4> prices = side.Fiyat;
  // Price 1 is the base and is never converted, so the loop starts at 1. Prices {100, 120, 0, 0}
  // with ratios {0, 20, 0, 0} are stored as {100, -20, 0, 0}. A price that is already negative
  // stays as it is.
  for (int i = 1; i < 4; ++i)
    if (prices[i] >= 0 && side.Oran[i] > 0) prices[i] = -side.Oran[i];
  return prices;
}

// Starts one approval task for a stock's price row and returns the number to store with it. If no
// workflow path applies, it returns -1 and starts nothing, and the caller takes that as no
// approval.
int PriceListEditor::RegisterApproval(const QString& stock, bool insert, int number) {
  const QString path = ShowWorkflowPath({.user = Session().Kavrel_User,
                                         .module = kModule,
                                         .program = kBothProgram,
                                         .change = insert ? WorkflowChange::kInsert : WorkflowChange::kUpdate,
                                         .table = "STOKFIATEKR"});
  if (path.isEmpty()) return -1;
  TWorkFlowTra task;
  // A row that already has an approval number keeps it. With number 57 the task carries 57 and 57
  // is returned; with 0 the number from Start is returned.
  if (!insert && number > 0) task.ONAYNUMARASI = number;
  task.PATHKODU = path;
  task.MODULNO = kModule;
  task.PROGRAMNO = kProgram;
  task.DBOPTYPE = insert ? wfOpInsert : wfOpUpdate;
  task.ILKACIKLAMA = task.GetUpdInsValue() + "[" + GetMessageText(msg::kPriceRow) + "] " +
                     GetMessageText(msg::kStock) + ":" + stock;
  task.WFONTABLES = "TBLSTOKFIAT";
  const int started = task.Start();
  return number > 0 ? number : started;
}

// Writes one side of one row in one of two ways. Without workplaces the row is queued, and the
// database sees it when SaveFiyatlar runs the batch. With them it is updated or inserted at once,
// after an approval has been registered where a path exists. header_ must be set, which
// BuildParamData sees to.
void PriceListEditor::WriteRow(TStokData& row, QChar side) {
  const TStokFiyatMas& h = *header_;
  const TStokData::Side& prices = side == u'A' ? row.Alis : row.Satis;
  const std::array<double, 4> stored = StoredPrices(prices);
  const bool by_variant = detailed_ && GV().EsnekYapVarMi && options_.EsnekYapilandirma;
  const QString variant = by_variant ? row.YapKod : QString();
  if (!Session().WorkPlaceVarMi) {
    // Minus one stands in for the unit when the list is not detailed.
    price_manager_->AddToBatchQuery(side, row.StokKodu, row.DovTip, detailed_ ? row.OlcuBr : -1, stored[0],
                                    stored[1], stored[2], stored[3], variant);
    return;
  }
  const QString end = h.BitTar == kNoPriceListDate ? QString("NULL") : DateText(h.BitTar);
  // The key identifies the stored row and serves both the lookup on STOKFIATEKR and the update of
  // TBLSTOKFIAT, so its column names carry no table prefix. A detailed row is known by list code,
  // unit and currency, and by variant where used; any other row is known by its dates. Side and
  // price group complete both forms.
  QString key = " WHERE STOKKODU = " + SQLQuotedStr(row.StokKodu);
  if (detailed_) {
    // A unit below 1 counts as unit 1. The insert applies the same rule, so a later save finds the
    // row it wrote.
    key += " AND FIYATLISTEKODU = " + SQLQuotedStr(h.FiyatListeKodu) +
           " AND OLCUBR = " + QString::number(row.OlcuBr < 1 ? 1 : row.OlcuBr) +
           " AND FIYATDOVIZTIPI = " + QString::number(row.DovTip);
    if (by_variant) key += " AND YAPKOD = " + SQLQuotedStr(variant);
  } else {
    key += " AND BASTAR = " + DateText(h.BasTar) +
           (h.BitTar == kNoPriceListDate ? QString(" AND BITTAR IS NULL") : " AND BITTAR = " + end);
  }
  key += " AND A_S = " + SQLQuotedStr(QString(side)) +
         (h.FiyatGrup.isEmpty() ? QString(" AND FIYATGRUBU IS NULL")
                                : " AND FIYATGRUBU = " + SQLQuotedStr(h.FiyatGrup));
  const QString user = QString::number(Session().Kavrel_User);
  const TXQuery existing(TXQuery::SQLWithNoLock("SELECT * FROM STOKFIATEKR" + key));
  if (existing.Found()) {
    int number = existing["ONAYNUM"].AsInteger();
    QString type = existing["ONAYTIPI"].AsString();
    // A row of type A or with no type gets a new approval task and becomes U. Type A with number 0
    // and a task numbered 57 is stored as U and 57. A row of another type keeps its type and
    // number, and when no path applies the type stays unchanged.
    if (type.isEmpty() || type == "A") {
      const int approval = RegisterApproval(row.StokKodu, false, number);
      if (approval >= 0) {
        if (number <= 0) number = approval;
        type = "U";
      }
    }
    // Without detailed lists the currency is not part of the key, so this statement can move a
    // price to another currency.
    ExecuteSQL(" UPDATE TBLSTOKFIAT SET  FIYAT1 = " + PriceText(stored[0]) +
               ", FIYAT2 = " + PriceText(stored[1]) + ", FIYAT3 = " + PriceText(stored[2]) +
               ", FIYAT4 = " + PriceText(stored[3]) + ", FIYATDOVIZTIPI = " + QString::number(row.DovTip) +
               ", BITTAR = " + end + ", DEGISIKLIKKULLID = " + user + ", DEGISIKTAR = " + DateText(Today()) +
               ", ONAYTIPI = " + SQLQuotedStr(type) + ", ONAYNUM = " + QString::number(number) + key);
    return;
  }
  // Registered once, before the loop, so the copies for all branches share one approval number.
  // Without a path the row is stored as A with number 0.
  const int approval = RegisterApproval(row.StokKodu, true, 0);
  const QString type = approval >= 0 ? "I" : "A";
  const int number = approval >= 0 ? approval : 0;
  // Each pair reads business=branch and produces one inserted row, so "1=3" gives ISLETME_KODU 1
  // and SUBE_KODU 3. With no pairs the header's own business and branch are used. The recording
  // branch is the current one in each of them.
  QStringList pairs = price_manager_->IsletmeSubeKodList();
  if (pairs.isEmpty()) pairs << QString::number(h.IsletmeKodu) + '=' + QString::number(h.SubeKodu);
  for (const QString& pair : pairs) {
    // Column names and values are built side by side and must stay in the same order. The column
    // text is left open because the values text begins with the closing bracket, which lets the
    // optional columns below be added to both.
    QString columns =
        "INSERT INTO TBLSTOKFIAT (STOKKODU,A_S,FIYAT1,FIYAT2,FIYAT3,FIYAT4,FIYATDOVIZTIPI,BASTAR,BITTAR,"
        "FIYATGRUBU,KAYITKULLID,KAYITTAR,FIYATLISTEACIK,ISLETME_KODU,SUBE_KODU,KAYIT_SUBE_KODU";
    QString values = ") VALUES (" + SQLQuotedStr(row.StokKodu) + "," + SQLQuotedStr(QString(side)) + "," +
                     PriceText(stored[0]) + "," + PriceText(stored[1]) + "," + PriceText(stored[2]) + "," +
                     PriceText(stored[3]) + "," + QString::number(row.DovTip) + "," + DateText(h.BasTar) +
                     "," + end + "," + (h.FiyatGrup.isEmpty() ? QString("NULL") : SQLQuotedStr(h.FiyatGrup)) +
                     "," + user + "," + DateText(Today()) + "," + SQLQuotedStr(h.ListeAciklama) + "," +
                     QString::number(pair.section('=', 0, 0).toInt()) + "," +
                     QString::number(pair.section('=', 1, 1).toInt()) + "," +
                     QString::number(GV().Kavrel_Sube());
    if (detailed_) {
      columns += ",FIYATLISTEKODU,OLCUBR";
      values += "," + SQLQuotedStr(h.FiyatListeKodu) + "," + QString::number(row.OlcuBr < 1 ? 1 : row.OlcuBr);
      if (by_variant) {
        columns += ",YAPKOD";
        values += "," + SQLQuotedStr(variant);
      }
    }
    ExecuteSQL(columns + ",ONAYTIPI,ONAYNUM" + values + "," + SQLQuotedStr(type) + "," +
               QString::number(number) + ")");
  }
}

// Returns true after a commit, and false when cancelled or when a database error was caught.
// last_error_ is filled in the second case and stays empty after a cancel, which lets a caller
// tell them apart. Refusals for rights or for a code in use leave as EKavrelWarning.
bool PriceListEditor::SaveFiyatlar(TFiyatKayitSecenek choice, const std::function<bool()>& cancelled) {
  // A newly ticked branch needs the unchanged prices as well, so saving just the changed rows is
  // widened to all.
  if (choice == fksDegisen && branch_change_) choice = fksHepsi;
  last_error_.clear();
  BuildParamData();
  try {
    if (detailed_) {
      const TXQuery count(
          TXQuery::SQLWithNoLock("SELECT COUNT(INCKEYNO) TOTAL FROM STOKFIAT WHERE FIYATLISTEKODU=" +
                                 SQLQuotedStr(header_->FiyatListeKodu)));
      // The table is asked again at save time, because status_ reflects the moment of loading. The
      // answer also decides whether the later notice speaks of a new or a changed list.
      const bool stored = count.Field(0).AsInteger() >= 1;
      // A new list whose code somebody else has used meanwhile is not written into that list.
      if (stored && status_ == lftDurumInsert)
        throw EKavrelWarning(GetMessageText(msg::kTakenMeanwhile, header_->FiyatListeKodu));
      state_ = stored ? doEdit : doInsert;
    } else {
      state_ = status_ == lftDurumEdit ? doEdit : doInsert;
    }
    // Every row or none: the batch and the rows sent for approval are one transaction.
    Transaction transaction;
    CheckRights();
    // Has to precede the loop, in which WriteRow may queue statements.
    price_manager_->InitializeBatch();
    const unsigned char type = Type();
    bool written = false;
    for (auto& row : price_manager_->StokFiyatList()) {
      // Checked before each row. Leaving here skips the commit, so rows already handled in this
      // run are not kept.
      if (cancelled && cancelled()) return false;
      if (!Takes(*row, choice)) continue;
      // A list with both sides passes both tests and writes each row twice, once as A and once as
      // S.
      if (type != lftSatis) WriteRow(*row, u'A');
      if (type != lftAlis) WriteRow(*row, u'S');
      written = true;
    }
    // Runs the queued statements while the transaction is open; after the commit they would no
    // longer stand or fall with the rows written directly.
    price_manager_->BatchQueryCalistir();
    transaction.Commit();
    // If no row qualified there is nothing to announce, and SendNotifications stays silent.
    if (!written) state_ = doNothing;
    // The marks are cleared after the commit, so a cancelled or failed save leaves them in place
    // for another try.
    for (auto& row : price_manager_->StokFiyatList()) {
      row->Degisti = false;
      row->DegistiSt = u'0';
    }
    return true;
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const Exception& error) {
    // Other errors are kept as text for the caller to show, behind the general message that the
    // list was not saved.
    last_error_ = GetMessageText(msg::kNotSaved) + kLineBreak + error.Message();
    return false;
  }
}

// Carries the decisions made in the grid over to the user's waiting tasks. Each row has its own
// transaction, so one that fails is reported and the rest still go through. Rows with no letter or
// with B are passed over, as they hold no decision.
void PriceListEditor::SaveWorkflowDecisions(TFiyatKayitSecenek choice) {
  for (auto& row : price_manager_->StokFiyatList()) {
    if (!Takes(*row, choice) || row->WFDurum.isEmpty() || row->WFDurum == "B") continue;
    try {
      Transaction transaction;
      TXQuery task;
      // Looks for a task of this user and branch that is still in state B and has the row's
      // approval number. If there is none, the row is skipped without a message.
      task.SetSQL("Select * From WorkFlowTra Where SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
                  " And KullaniciNo=" + QString::number(Session().Kavrel_User) + " And Durumu=" +
                  SQLQuotedStr("B") + " And ONAYNUMARASI=" + QString::number(row->WFOnayNumarasi.toInt()));
      task.SetTable("TBLWORKFLOWTRA", {"INCKEYNO"});
      task.RightChecking = false;
      task.Open();
      if (task.Found()) {
        task.Edit();
        task["ACIKLAMA"] = row->WFAciklama;
        const int position = int(QString(kDecisionLetters).indexOf(row->WFDurum));
        // Called while the record still has its old state, because DURUMU is assigned afterwards.
        // The explanation is already set at this point.
        WFObjProcess::ObjProcess(static_cast<TWFDurum>(position), task);
        task["DURUMU"] = row->WFDurum;
        task.Post();
      }
      transaction.Commit();
    } catch (const Exception& error) {
      ShowError(GetMessageText(msg::kDecisionFailed) + kLineBreak + error.Message());
    }
  }
}

// Returns false if the right is lacking, no header exists, the user declines or the manager does
// not delete. The right is checked first, so nobody is asked to confirm a deletion that would then
// be refused.
bool PriceListEditor::DeleteList() {
  if (!CheckDateLock(kModule, kProgram, LockOperation::kDelete, {.date = Today(), .show = false})) {
    ShowError(msg::kNoDeleteRight);
    return false;
  }
  if (!header_ || !AskYesNo(msg::kDeleteQuestion)) return false;
  if (!price_manager_->DeleteStokFiyatMas(*header_)) return false;
  state_ = doDelete;
  // The notice describes header_, so it must go out before the header is rebuilt for the empty
  // list.
  SendNotifications();
  // The code stands for a new list, with the options of one.
  const QString code = options_.FiyatListeKodu;
  ClearOptions();
  options_.FiyatListeKodu = code;
  status_ = lftDurumInsert;
  loaded_.reset();
  BuildFiyatMas();
  return true;
}

// Reports the last save or delete, using state_ as they left it. The call does not reset state_,
// so calling it twice sends two notices.
void PriceListEditor::SendNotifications() {
  if (!header_ || state_ == doNothing) return;
  const TStokFiyatMas& h = *header_;
  // The event is 0 for a new list, 1 for a changed one and 2 for the remaining case, a deletion.
  SendPriceListNotice({.event = state_ == doInsert ? 0
                                : state_ == doEdit ? 1
                                                   : 2,
                       .code = h.DetayliFiyatKullanim() ? h.FiyatListeKodu : DateToStr(h.BasTar),
                       .description = h.ListeAciklama,
                       .start = DateToStr(h.BasTar),
                       .end = h.BitTar == kNoPriceListDate ? QString() : DateToStr(h.BitTar),
                       .side = TListeFiyatTypeHelper::GetFiyatTipiAciklama(h.ListeFiyatTipi),
                       .group = h.FiyatGrup});
}

namespace {

// Limits the lists to those recorded by the current branch or by none. A value other than purchase
// or sale puts no limit on the side. The text always contains WHERE, so callers can add further
// conditions with AND.
QString ListsConstraint(int side) {
  const QString branch = QString::number(GV().Kavrel_Sube());
  if (side == lftAlis || side == lftSatis)
    return " WHERE (A_S = " +
           SQLQuotedStr(
               TListeFiyatTypeHelper::GetFiyatTipiChr(static_cast<unsigned char>(side), false, false)) +
           ") AND ( (KAYIT_SUBE_KODU IS NULL) OR (KAYIT_SUBE_KODU = " + branch + " ) )";
  return " WHERE ( (KAYIT_SUBE_KODU IS NULL) OR (KAYIT_SUBE_KODU = " + branch + " ) ) ";
}

}  // namespace

namespace {

// Codes 10 to 20 are the purchase side, 22 to 32 the sale side: old price, price, then ratio, old price and
// price of prices 2 to 4.
struct PriceSlot {
  bool sale;
  // Counts from zero to index the price arrays, while SetFiyat and SetOran count from one.
  int number;  // 0 to 3
  enum { kOld, kPrice, kRate } kind;
};

// Splits a column code into side, price and kind. Price 1 has no ratio and takes two codes, and
// the other prices take three each. Code 26 is sale with at = 4, so number is (4-2)/3+1 = 1 and
// kind is 2, the price of price 2. Code 21 lies between the two sides and gives nothing, like
// codes outside 10 to 32.
std::optional<PriceSlot> SlotOf(int code) {
  if (code < 10 || code > 32 || code == 21) return std::nullopt;
  const bool sale = code >= 22;
  const int at = code - (sale ? 22 : 10);
  if (at == 0) return PriceSlot{sale, 0, PriceSlot::kOld};
  if (at == 1) return PriceSlot{sale, 0, PriceSlot::kPrice};
  const int number = (at - 2) / 3 + 1;
  const int kind = (at - 2) % 3;
  return PriceSlot{sale, number,
                   kind == 0   ? PriceSlot::kRate
                   : kind == 1 ? PriceSlot::kOld
                               : PriceSlot::kPrice};
}

}  // namespace

// True for 11, 14, 17 and 20 on the purchase side and for 23, 26, 29 and 32 on the sale side.
bool IsPriceCode(int code) {
  const auto slot = SlotOf(code);
  return slot && slot->kind == PriceSlot::kPrice;
}

// True for 12, 15 and 18, and for 24, 27 and 30. Price 1 has no such code.
bool IsRateCode(int code) {
  const auto slot = SlotOf(code);
  return slot && slot->kind == PriceSlot::kRate;
}

// Price codes are resolved first through SlotOf, and the fixed columns by the switch. An unknown
// code such as 21 gives an invalid QVariant, which a grid can show as an empty cell.
QVariant PriceCell(const TStokData& row, int code) {
  if (const auto slot = SlotOf(code)) {
    const TStokData::Side& side = slot->sale ? row.Satis : row.Alis;
    switch (slot->kind) {
      case PriceSlot::kOld:
        return side.EFiyat[slot->number];
      case PriceSlot::kPrice:
        return side.Fiyat[slot->number];
      default:
        return side.Oran[slot->number];
    }
  }
  switch (code) {
    case 0:
      return row.Secim();
    case 1:
      return row.StokKodu;
    case 2:
      return row.StokAd;
    case 3:
      return row.YapKod;
    case 4:
      return row.YapAcik;
    case 5:
      return row.FiyatKodu;
    case 6:
      return row.OlcuBr;
    case 7:
      return row.OlcuBrSt;
    case 8:
      return row.DovTip;
    case 9:
      return row.DovIsim;
    case 33:
      return row.WFDurum;
    case 34:
      return row.WFAciklama;
    case 35:
      return row.WFOnayNumarasi;
    case 36:
      return QString(row.DegistiSt);
    case 37:
      return row.Alis.FiyatGrubu;
    case 38:
      return row.Satis.FiyatGrubu;
    default:
      return {};
  }
}

// The counterpart of PriceCell for the cells that can be edited. Old prices and descriptive
// columns are ignored silently, so a grid may call this for any code.
void SetPriceCell(TStokData& row, int code, const QVariant& value) {
  if (const auto slot = SlotOf(code)) {
    TStokData::Side& side = slot->sale ? row.Satis : row.Alis;
    // A cleared cell counts as zero.
    const double number = value.isNull() || value.toString().trimmed().isEmpty() ? 0 : value.toDouble();
    if (slot->kind == PriceSlot::kPrice) {
      // Leaving a cell without changing its price must not mark the row, or a save of changed rows
      // would pick it up.
      if (number == side.Fiyat[slot->number]) return;
      row.SetFiyat(side, slot->number + 1, number);
      row.MarkChanged();
    } else if (slot->kind == PriceSlot::kRate) {
      row.SetOran(side, slot->number + 1, number);
      row.MarkChanged();
    }
    return;
  }
  switch (code) {
    case 0:
      row.SetSecim(value.toBool());
      break;
    case 33:
      // The comparison has to come before the assignment, since afterwards the two would be equal.
      if (value.toString() != row.WFDurum) row.DegistiSt = u'1';
      row.WFDurum = value.toString();
      break;
    case 34:
      row.WFAciklama = value.toString();
      break;
    case 36:
      // The first character is stored, and clearing the cell sets the mark back to unchanged.
      row.DegistiSt = value.toString().isEmpty() ? QChar(u'0') : value.toString()[0];
      break;
    default:
      break;
  }
}

// The order of the result is the order of the columns. A detailed purchase list without variants
// or workflow gives 0, 1, 2, 5 to 9, 10 to 20 and 36. A list with both sides gets both price
// blocks.
std::vector<int> PriceListEditor::PriceGridCodes() const {
  std::vector<int> codes{0, 1, 2};
  if (detailed_ && options_.EsnekYapilandirma) codes.insert(codes.end(), {3, 4});
  codes.push_back(5);
  if (detailed_) codes.insert(codes.end(), {6, 7});
  codes.insert(codes.end(), {8, 9});
  const unsigned char type = Type();
  if (type != lftSatis)
    for (int code = 10; code <= 20; ++code) codes.push_back(code);
  if (type != lftAlis)
    for (int code = 22; code <= 32; ++code) codes.push_back(code);
  if (workflow_) {
    codes.insert(codes.end(), {33, 34, 35});
    // A single group column is shown in a workflow: that of the purchase side for a purchase list,
    // otherwise that of the sale side.
    codes.push_back(type == lftAlis ? 37 : 38);
  }
  codes.push_back(36);
  return codes;
}

QString PriceListEditor::ListsSql(int side) const {
  // The recording branch as text, so that a list recorded by no branch shows none rather than branch 0.
  const QString recorded = ",CAST(KAYIT_SUBE_KODU AS VARCHAR(6)) KAYIT_SUBE_KODU";
  const QString fields = (detailed_ ? "FIYATLISTEKODU,FIYATLISTEACIK,A_S,BASTAR,BITTAR,FIYATGRUBU"
                                    : "FIYATLISTEACIK,A_S,BASTAR,BITTAR,FIYATGRUBU") +
                         recorded;
  // DISTINCT folds the price rows of a list into one line, as long as they agree in all the
  // selected header fields.
  return "SELECT  DISTINCT " + fields + " FROM STOKFIATEKR " + ListsConstraint(side);
}

// Builds the query for single price rows, either of all lists visible to this branch or of the one
// given. The stock card is joined as required, so a price without one does not appear. The other
// joins are optional and leave their fields empty.
QString PriceListEditor::ListRowsSql(int side, const std::optional<ListKey>& list) const {
  const bool variants = detailed_ && GV().EsnekYapVarMi;
  const QString no_lock = NoLockHint();
  QString sql =
      "SELECT STOKFIATEKR.INCKEYNO, STOKFIATEKR.FIYATLISTEKODU, STOKFIATEKR.BASTAR, STOKFIATEKR.BITTAR, "
      "STOKFIATEKR.FIYATGRUBU, STOKFIATEKR.FIYATLISTEACIK, STOKFIATEKR.KAYITTAR, STOKFIATEKR.DEGISIKTAR, "
      "STOKFIATEKR.KAYITKULLID, STOKFIATEKR.DEGISIKLIKKULLID, STOKFIATEKR.ONAYTIPI, STOKFIATEKR.ONAYNUM, "
      "STOKFIATEKR.KAYIT_SUBE_KODU, STOKFIATEKR.A_S, STSABIT.STOK_KODU, STSABIT.STOK_ADI, "
      "STOKFIATEKR.FIYATDOVIZTIPI, (CASE WHEN STOKFIATEKR.FIYATDOVIZTIPI<=0 THEN 'TL' ELSE KUR.ISIM END) "
      "CLC_DOVIZISIM, ";
  // Units 1 to 3 are named on the stock card itself. Units 4 and 5 are looked up in STBIRIM
  // through the card's extension record, which is why that table is joined twice.
  if (detailed_)
    sql +=
        "STOKFIATEKR.OLCUBR, ( CASE WHEN STOKFIATEKR.OLCUBR=1 THEN OLCU_BR1 WHEN STOKFIATEKR.OLCUBR=2 THEN "
        "OLCU_BR2 WHEN STOKFIATEKR.OLCUBR=3 THEN OLCU_BR3 WHEN STOKFIATEKR.OLCUBR=4 THEN BS1.OLCUBIRIMI WHEN "
        "STOKFIATEKR.OLCUBR=5 THEN BS2.OLCUBIRIMI END ) CLC_OLCUBR, ";
  // This part uses the alias ESN, which is joined further down under the same condition; the two
  // must be changed together.
  if (variants)
    sql += "STOKFIATEKR.YAPKOD, " + SQLOwnerPrefix() + "KSF_YAPACIK( " +
           SQLIsNull("STOKFIATEKR.YAPKOD", ftString) + ",'A', ESN.YAPACIK ) YAPACK, ";
  sql +=
      "STOKFIATEKR.FIYAT1, STOKFIATEKR.FIYAT2, STOKFIATEKR.FIYAT3, STOKFIATEKR.FIYAT4, STSABIT.FIYATKODU, "
      "STSABIT.SATICI_KODU, STSABIT.GRUP_KODU, STSABIT.KOD_1, STSABIT.KOD_2, STSABIT.KOD_3, STSABIT.KOD_4, "
      "STSABIT.KOD_5, STOKFIATEKR.ISLETME_KODU, STOKFIATEKR.SUBE_KODU FROM STOKFIATEKR " +
      no_lock + " INNER JOIN STSABIT STSABIT " + no_lock +
      " ON (STOKFIATEKR.STOKKODU = STSABIT.STOK_KODU) LEFT OUTER JOIN STSABITEK STEK " + no_lock +
      " ON (STEK.STOK_KODU = STSABIT.STOK_KODU) LEFT OUTER JOIN STBIRIM BS1 " + no_lock +
      " ON (BS1.INCKEYNO = STEK.I_YEDEK1) LEFT OUTER JOIN STBIRIM BS2 " + no_lock +
      " ON (BS2.INCKEYNO = STEK.L_YEDEK1)";
  if (variants)
    sql += " LEFT OUTER JOIN TBLESNYAPMAS ESN " + no_lock + " ON (STOKFIATEKR.YAPKOD = ESN.YAPKOD)";
  // WHERE begins here, so joins must be added before this line and conditions after it. The
  // condition names its columns without a table, so a newly joined table must not have columns
  // called A_S or KAYIT_SUBE_KODU.
  sql += " LEFT OUTER JOIN KUR KUR ON ( KUR.SIRA = STOKFIATEKR.FIYATDOVIZTIPI )" + ListsConstraint(side);
  // A detailed list is picked by its code. Any other is picked by side, dates and group, where a
  // missing end or an empty group has to match NULL.
  if (list && detailed_) {
    sql += " AND (STOKFIATEKR.FIYATLISTEKODU = " + SQLQuotedStr(list->FiyatListeKodu) + ")";
  } else if (list) {
    sql += " AND (STOKFIATEKR.A_S = " + SQLQuotedStr(list->AlisSatis) +
           ") AND (STOKFIATEKR.BASTAR = " + DateText(list->BasTar) + ") AND (" +
           (list->BitTar ? "STOKFIATEKR.BITTAR = " + DateText(*list->BitTar)
                         : QString("STOKFIATEKR.BITTAR IS NULL")) +
           ") AND (" +
           (list->FiyatGrup.isEmpty() ? QString("STOKFIATEKR.FIYATGRUBU IS NULL")
                                      : "STOKFIATEKR.FIYATGRUBU = " + SQLQuotedStr(list->FiyatGrup)) +
           ")";
  }
  sql += detailed_ ? " ORDER BY FIYATLISTEKODU DESC, BASTAR DESC, A_S ASC" : " ORDER BY BASTAR DESC, A_S ASC";
  return sql;
}
