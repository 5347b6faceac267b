/*
 * Edits the serial settings in SERIPARAM and keeps switches that depend on each other consistent.
 * Most boxes are bound to columns of params_, while the optional fields are loose boxes packed
 * into the single number OPSIYONEL_SAHALAR, and the FIFO order is a loose list stored as a column
 * name. BuildScreen loads the row, tidies its letters and then sets the loose controls, after
 * which the click handlers disable and reset whatever a choice rules out. Save posts the row, and
 * the cached parameters are refreshed after that.
 */
#include "stock/serials/serial_parameters_form.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/components.h"

namespace {

namespace msg {
constexpr int kSerialParameters = 50;
constexpr int kBarcode = 529;
constexpr int kQuantity2 = 619;
constexpr int kExpiryDate = 16571;
constexpr int kSerial3 = 16572;
constexpr int kSerial4 = 16573;
constexpr int kDescription3 = 16574;
constexpr int kDescription4 = 16575;
constexpr int kUniquePerProduct = 16576;
constexpr int kBalanceAsOfDate = 16577;
constexpr int kSerialsRequired = 16578;
constexpr int kFreeGoodsSerials = 16579;
constexpr int kKeepOpen = 16580;
constexpr int kFifoProject = 16581;
constexpr int kReturnSerials = 16582;
constexpr int kWorkOrderSerials = 16583;
constexpr int kQuantityOne = 16584;
constexpr int kExpiryFromRisk = 16585;
constexpr int kExpiryFixed = 16586;
constexpr int kPerConfiguration = 16587;
constexpr int kFifoOrder = 16588;
constexpr int kAutomaticNumbers = 16589;
constexpr int kComputeOnReceipts = 16590;
constexpr int kComputeOnIssues = 16591;
constexpr int kStartFromCode = 16592;
constexpr int kWithYear = 16593;
constexpr int kWithMonth = 16594;
constexpr int kWithDay = 16595;
constexpr int kWithHour = 16596;
constexpr int kSerialLength = 16597;
constexpr int kLotsOnReceipts = 16598;
constexpr int kLotsOnIssues = 16599;
constexpr int kOptionalFields = 16600;
constexpr int kGeneral = 16706;
}  // namespace msg

constexpr int kNoOrder = 1523;

// The optional fields of serials: their box, bit and column.
struct OptionalField {
  // The name under which Box finds the control.
  const char* box;
  int caption;
  // A power of two that no other entry uses, since OptionalBits adds the bits up and FieldClicked
  // finds the entry by its bit.
  int bit;
  // The name offered in the FIFO list and stored in FIFOSIRA.
  const char* column;
};

// The serial lookup tests the same bits to show its columns. Giving a field another bit would
// change the meaning of values already stored.
const OptionalField kOptionalFields[] = {
    {"cbMiktar2", msg::kQuantity2, 1, "MIKTAR2"},
    {"cbSKT", msg::kExpiryDate, 2, "SON_KULLANMA_TARIHI"},
    {"cbSeriNo3", msg::kSerial3, 4, "SERI_NO_3"},
    {"cbSeriNo4", msg::kSerial4, 8, "SERI_NO_4"},
    {"cbAciklama3", msg::kDescription3, 16, "ACIKLAMA_4"},
    {"cbAciklama4", msg::kDescription4, 32, "ACIKLAMA_5"},
    {"cbBarkod", msg::kBarcode, 64, "BARKOD"},
};

// These are offered whatever optional fields are ticked. MIKTAR2 is among them, which is why
// FillOrderList and FieldClicked pass over bit 1.
const char* const kFixedOrderColumns[] = {"SERI_NO", "STOK_KODU", "ACIK1",  "ACIK2",  "MIKTAR",
                                          "MIKTAR2", "YEDEK1",    "YEDEK2", "YEDEK3", "YEDEK4",
                                          "YEDEK5",  "YEDEK6",    "YEDEK7", "YEDEK8", "ACIK3"};

// Columns that Normalise brings to a single letter.
const char* const kNormalised[] = {"GIRIS_OTOMATIK", "CIKIS_OTOMATIK", "URUN_BAZINDA",
                                   "TARIHSEL",       "SERIZORUNLU",    "MALFAZSERI",
                                   "OTOKAPAMA",      "FIFOPROJE",      "IADESERI",
                                   "ISEMRISERI",     "MIKTARBIR",      "SKT_RISKE_GORE_HESAPLANSIN"};

// These choices apply only while numbers are computed on receipts or on issues; ApplyNumbering
// resets them otherwise.
const char* const kNumberParts[] = {"STOKKOD_BASLANGIC", "SERIYIL", "SERIAY", "SERIGUN", "C_YEDEK1"};

}  // namespace

void TSeriPrmFrm::BuildScreen() {
  SetCaption(GetMessageText(msg::kSerialParameters));
  params_.SetTable("SERIPARAM", {"URUN_BAZINDA"});
  params_.AfterOpenOpr = aoFirst;
  // The number is worked out again at each post, so the stored value matches the boxes as they
  // stand at that moment.
  params_.BeforePost = [this] { params_["OPSIYONEL_SAHALAR"] = OptionalBits(); };
  // The serial lookup reads its optional columns from this cached query, so without the refresh it
  // would go on with the old settings.
  params_.AfterPost = [] { RefreshCachedQuery(PRM_SERI); };
  SetContent(Column{
      Row{GeneralPart(), NumberingPart()},
      OptionalFields(),
      Buttons{Button("OkBtn", 896, kbtnOk).OnClick([this] { Save(); }),
              Button("CancelBtn", 2346, kbtnCancel).OnClick([this] { Close(); })},
  });
  params_.Open();
  // This comes before the Apply methods, which compare columns with exactly E or H.
  Normalise();
  // The box can be used only when the stock parameters have C_YEDEK5 switched on.
  Box("YAPKODSERI").setEnabled(GetCachedQuery(PRM_STOK).Yes("C_YEDEK5"));
  ApplyNumbering();
  const int fields = QueryInt(SQLWithNoLock("SELECT OPSIYONEL_SAHALAR FROM SERIPARAM"));
  // The boxes must be set before the next two calls: FillOrderList offers only ticked fields, and
  // ApplyExpiry would clear the expiry switches if cbSKT still looked unticked.
  for (const OptionalField& field : kOptionalFields) Box(field.box).setChecked((fields & field.bit) != 0);
  FillOrderList();
  ApplyExpiry();
}

Node TSeriPrmFrm::GeneralPart() {
  // ApplyNumbering also governs SKT_DEGISTIRILEMESIN, so the two expiry boxes of this group call
  // it as well.
  const auto numbering = [this] { ApplyNumbering(); };
  // The boxes stand apart from the labelled choice, so that they are not pushed to its column.
  return Group(msg::kGeneral,
               Column{
                   Fields(params_,
                          {
                              {Check("URUN_BAZINDA", msg::kUniquePerProduct)},
                              {Check("TARIHSEL", msg::kBalanceAsOfDate)},
                              {Check("SERIZORUNLU", msg::kSerialsRequired)},
                              {Check("MALFAZSERI", msg::kFreeGoodsSerials)},
                              {Check("OTOKAPAMA", msg::kKeepOpen)},
                              {Check("FIFOPROJE", msg::kFifoProject)},
                              {Check("IADESERI", msg::kReturnSerials)},
                              {Check("ISEMRISERI", msg::kWorkOrderSerials)},
                              {Check("MIKTARBIR", msg::kQuantityOne)},
                              {Check("SKT_RISKE_GORE_HESAPLANSIN", msg::kExpiryFromRisk).OnClick(numbering)},
                              {Check("SKT_DEGISTIRILEMESIN", msg::kExpiryFixed).OnClick(numbering)},
                              {Check("YAPKODSERI", msg::kPerConfiguration)},
                          }),
                   Fields({{Label(msg::kFifoOrder),
                            Combo("cbFifoSira").Unbound().As(order_).OnChange([this] { OrderChosen(); })}}),
               });
}

Node TSeriPrmFrm::NumberingPart() {
  // Any of the four automatic switches can change what is allowed, and ApplyNumbering works the
  // whole state out anew, so they share one handler.
  const auto numbering = [this] { ApplyNumbering(); };
  return Group(msg::kAutomaticNumbers,
               Column{
                   Fields(params_,
                          {
                              {Check("GIRIS_OTOMATIK", msg::kComputeOnReceipts).OnClick(numbering)},
                              {Check("CIKIS_OTOMATIK", msg::kComputeOnIssues).OnClick(numbering)},
                              {Check("STOKKOD_BASLANGIC", msg::kStartFromCode)},
                              {Check("SERIYIL", msg::kWithYear)},
                              {Check("SERIAY", msg::kWithMonth)},
                              {Check("SERIGUN", msg::kWithDay)},
                              {Check("C_YEDEK1", msg::kWithHour)},
                          }),
                   Fields(params_, {{Label(msg::kSerialLength), Integer("SERIUZ").Width(4)}}),
                   Fields(params_,
                          {
                              {Check("GIRISLERI_OTOMATIK_BOL", msg::kLotsOnReceipts).OnClick(numbering)},
                              {Check("CIKISLARI_OTOMATIK_BOL", msg::kLotsOnIssues).OnClick(numbering)},
                          }),
               });
}

Node TSeriPrmFrm::OptionalFields() {
  std::vector<FieldEntry> boxes;
  // The handler keeps the bit by value, because it runs long after this loop has ended.
  for (const OptionalField& field : kOptionalFields)
    boxes.push_back(
        {Check(field.box, field.caption).OnClick([this, bit = field.bit] { FieldClicked(bit); })});
  return Group(msg::kOptionalFields, Fields(boxes).Columns(2)).Name("gbOpsiyonel");
}

// The result is dereferenced without a test, so the name must be that of a box already built by
// one of the groups.
TKavCheckBox& TSeriPrmFrm::Box(const QString& name) const {
  return *::FindComponent<TKavCheckBox>(*this, name);
}

bool TSeriPrmFrm::Checked(const QString& name) const { return Box(name).isChecked(); }

void TSeriPrmFrm::SetColumn(const QString& column, bool yes) { params_[column] = YesNoLetter(yes); }

// An empty value becomes H and a longer one is cut to its first letter, so "E  " turns into E.
// Values that are already one letter are not assigned, and without a row there is nothing to do.
void TSeriPrmFrm::Normalise() {
  if (!params_.Found()) return;
  for (const char* column : kNormalised) {
    const QString value = params_[column].AsString();
    const QString letter = value.isEmpty() ? QString("H") : value.left(1);
    if (letter != value) params_[column] = letter;
  }
}

void TSeriPrmFrm::ApplyNumbering() {
  const bool receipts = Checked("GIRIS_OTOMATIK");
  const bool issues = Checked("CIKIS_OTOMATIK");
  // One of the two switches is enough to open these choices. With neither, anything other than H,
  // an empty value included, is set to no, so that no hidden choice stays behind a disabled box.
  for (const char* part : kNumberParts) {
    Box(part).setEnabled(receipts || issues);
    if (!receipts && !issues && params_[part].AsString() != "H") SetColumn(part, false);
  }
  // Splitting into lots depends on the switch of its own direction: with only receipts computed,
  // the box for issues is disabled and its E is taken back.
  Box("GIRISLERI_OTOMATIK_BOL").setEnabled(receipts);
  if (!receipts && params_["GIRISLERI_OTOMATIK_BOL"].AsString() == "E")
    SetColumn("GIRISLERI_OTOMATIK_BOL", false);
  Box("CIKISLARI_OTOMATIK_BOL").setEnabled(issues);
  if (!issues && params_["CIKISLARI_OTOMATIK_BOL"].AsString() == "E")
    SetColumn("CIKISLARI_OTOMATIK_BOL", false);
  // Fixing the expiry date has a meaning only while the date is computed from the risk, so it
  // falls together with that switch.
  Box("SKT_DEGISTIRILEMESIN").setEnabled(Checked("SKT_RISKE_GORE_HESAPLANSIN"));
  if (!Checked("SKT_RISKE_GORE_HESAPLANSIN") && params_["SKT_DEGISTIRILEMESIN"].AsString() == "E")
    SetColumn("SKT_DEGISTIRILEMESIN", false);
}

// Without the optional expiry date the two switches that build on it are disabled and cleared.
// With it, only the first is opened here; the second still depends on the first and is left to
// ApplyNumbering.
void TSeriPrmFrm::ApplyExpiry() {
  const bool expiry = Checked("cbSKT");
  Box("SKT_RISKE_GORE_HESAPLANSIN").setEnabled(expiry);
  if (expiry) return;
  Box("SKT_DEGISTIRILEMESIN").setEnabled(false);
  for (const char* column : {"SKT_RISKE_GORE_HESAPLANSIN", "SKT_DEGISTIRILEMESIN"})
    if (params_[column].AsString() == "E") SetColumn(column, false);
}

// The first item stands for no order and the others are column names. With the expiry date and the
// barcode ticked there are 1 + 15 + 2 = 18 items. An empty FIFOSIRA selects the first item; a
// stored name that is not on the list gives index -1, which selects nothing.
void TSeriPrmFrm::FillOrderList() {
  QStringList items{GetMessageText(kNoOrder)};
  for (const char* column : kFixedOrderColumns) items.append(column);
  for (const OptionalField& field : kOptionalFields)
    if (field.bit != 1 && Checked(field.box)) items.append(field.column);
  order_->SetItems(items);
  const QString stored = params_["FIFOSIRA"].AsString().trimmed();
  order_->SetItemIndex(stored.isEmpty() ? 0 : int(items.indexOf(stored)));
}

void TSeriPrmFrm::FieldClicked(int bit) {
  // The search cannot fail, since the bits handed in come from the same table.
  const OptionalField& field = *std::ranges::find(kOptionalFields, bit, &OptionalField::bit);
  if (bit != 1) {
    // The selection is read before FillOrderList replaces the items. If the field just unticked
    // was the chosen order, FIFOSIRA is cleared first, because the refill selects by the stored
    // name and the column is no longer offered.
    const bool selected = order_->Text() == field.column;
    if (!Checked(field.box) && selected) params_["FIFOSIRA"].Clear();
    const QString keep = params_["FIFOSIRA"].AsString();
    FillOrderList();
    if (keep.isEmpty()) order_->SetItemIndex(0);
  }
  // Bit 2 is the expiry date, on which further switches depend.
  if (bit == 2) ApplyExpiry();
}

void TSeriPrmFrm::OrderChosen() {
  const int index = order_->ItemIndex();
  // Index 0 is a translated caption and -1 means no selection; neither is a column name, so the
  // column is emptied instead.
  if (index <= 0)
    params_["FIFOSIRA"].Clear();
  else
    params_["FIFOSIRA"] = order_->Text();
}

// Since the bits are distinct powers of two, the sum is the same as joining them: the expiry date
// and the barcode give 2 + 64 = 66.
int TSeriPrmFrm::OptionalBits() const {
  int fields = 0;
  for (const OptionalField& field : kOptionalFields)
    if (Checked(field.box)) fields += field.bit;
  return fields;
}

void TSeriPrmFrm::Save() {
  // The boxes of the optional fields are not bound: ticking only those leaves the row to be written as well.
  if (params_.Active() && params_["OPSIYONEL_SAHALAR"].AsInteger() != OptionalBits())
    params_["OPSIYONEL_SAHALAR"] = OptionalBits();
  // Posting runs the BeforePost and AfterPost steps set in BuildScreen, so the cache is refreshed
  // before the form closes. Cancel closes without this call.
  params_.Post();
  Close();
}
