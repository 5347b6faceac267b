#include "stock/serials/serial_parameters_form.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/components.h"

namespace {

constexpr int kNoOrder = 1523;

// The optional fields of serials: their box, bit and column.
struct OptionalField {
  const char* box;
  const char* caption;
  int bit;
  const char* column;
};

const OptionalField kOptionalFields[] = {
    {"cbMiktar2", "Miktar-2", 1, "MIKTAR2"},
    {"cbSKT", "Son Kullanma Tarihi ", 2, "SON_KULLANMA_TARIHI"},
    {"cbSeriNo3", "Seri No-3", 4, "SERI_NO_3"},
    {"cbSeriNo4", "Seri No-4", 8, "SERI_NO_4"},
    {"cbAciklama3", "Açıklama-3", 16, "ACIKLAMA_4"},
    {"cbAciklama4", "Açıklama-4", 32, "ACIKLAMA_5"},
    {"cbBarkod", "Barkod", 64, "BARKOD"},
};

const char* const kFixedOrderColumns[] = {"SERI_NO", "STOK_KODU", "ACIK1",  "ACIK2",  "MIKTAR",
                                          "MIKTAR2", "YEDEK1",    "YEDEK2", "YEDEK3", "YEDEK4",
                                          "YEDEK5",  "YEDEK6",    "YEDEK7", "YEDEK8", "ACIK3"};

const char* const kNormalised[] = {"GIRIS_OTOMATIK", "CIKIS_OTOMATIK", "URUN_BAZINDA",
                                   "TARIHSEL",       "SERIZORUNLU",    "MALFAZSERI",
                                   "OTOKAPAMA",      "FIFOPROJE",      "IADESERI",
                                   "ISEMRISERI",     "MIKTARBIR",      "SKT_RISKE_GORE_HESAPLANSIN"};

const char* const kNumberParts[] = {"STOKKOD_BASLANGIC", "SERIYIL", "SERIAY", "SERIGUN", "C_YEDEK1"};

}  // namespace

void TSeriPrmFrm::BuildScreen() {
  SetCaption("Seri Parametre Kayıtları");
  params_.SetTable("SERIPARAM", {"URUN_BAZINDA"});
  params_.AfterOpenOpr = aoFirst;
  params_.BeforePost = [this] {
    int fields = 0;
    for (const OptionalField& field : kOptionalFields)
      if (Checked(field.box)) fields += field.bit;
    params_["OPSIYONEL_SAHALAR"] = fields;
  };
  params_.AfterPost = [] { RefreshCachedQuery(PRM_SERI); };
  SetContent(Column{
      Row{GeneralPart(), NumberingPart()},
      OptionalFields(),
      Buttons{Button("OkBtn", 896, kbtnOk).OnClick([this] { Save(); }),
              Button("CancelBtn", 2346, kbtnCancel).OnClick([this] { Close(); })},
  });
  params_.Open();
  Normalise();
  Box("YAPKODSERI").setEnabled(GetCachedQuery(PRM_STOK).Yes("C_YEDEK5"));
  ApplyNumbering();
  const int fields = QueryInt(SQLWithNoLock("SELECT OPSIYONEL_SAHALAR FROM SERIPARAM"));
  for (const OptionalField& field : kOptionalFields) Box(field.box).setChecked((fields & field.bit) != 0);
  FillOrderList();
  ApplyExpiry();
}

Node TSeriPrmFrm::GeneralPart() {
  const auto numbering = [this] { ApplyNumbering(); };
  return Group(
      "Genel",
      Fields(params_,
             {
                 {Check("URUN_BAZINDA", "Seri Ürün Bazında Tek Olsun ?")},
                 {Check("TARIHSEL", "Tarihsel Seri Bakiye Kontrolü Yapılsın")},
                 {Check("SERIZORUNLU", "Seri Giriş Ekranında Seri Girilmesi Zorunlu Olsun")},
                 {Check("MALFAZSERI", "Faturada Mal Fazlası İçin Seri Girişi Yapılsın")},
                 {Check("OTOKAPAMA", "Miktar Girişinden Sonra Seri Ekranı Otomatik Kapanmasın")},
                 {Check("FIFOPROJE", "Fifo Seri için Proje Kodu Kontrol Edilsin")},
                 {Check("IADESERI", "İade Tipli Girişlerde Seri Girişi Yapılsın")},
                 {Check("ISEMRISERI", "İş Emri Reçetesinde Seri Girişi Yapılsın")},
                 {Check("MIKTARBIR", "Seri Rehberinden Miktar Bilgisi 1 Olarak Alınsın")},
                 {Check("SKT_RISKE_GORE_HESAPLANSIN", "Son Kullanma Tarihi Risk Süresine Göre Hesaplansın")
                      .OnClick(numbering)},
                 {Check("SKT_DEGISTIRILEMESIN", "Hesaplanan Son Kullanma Tarihi Değiştirilemesin")
                      .OnClick(numbering)},
                 {Check("YAPKODSERI", "Esnek Yapılandırma Bazında Seri Takibi")},
                 {Label("Fifo Seri için Sıralama Kriteri"),
                  Combo("cbFifoSira").Unbound().As(order_).OnChange([this] { OrderChosen(); })},
             }));
}

Node TSeriPrmFrm::NumberingPart() {
  const auto numbering = [this] { ApplyNumbering(); };
  return Group(
      "Otomatik Seri Numarası",
      Fields(
          params_,
          {
              {Check("GIRIS_OTOMATIK", "Seri Kodu Girişler İçin Otomatik Hesaplansın ?").OnClick(numbering)},
              {Check("CIKIS_OTOMATIK", "Seri Kodu Çıkışlar İçin Otomatik Hesaplansın ?").OnClick(numbering)},
              {Check("STOKKOD_BASLANGIC", "Stok Kodu Başlangıç Değer Kabul Edilsin ?")},
              {Check("SERIYIL", "Seri Numarasında Yıl Bilgisi Olsun ?")},
              {Check("SERIAY", "Seri Numarasında Ay Bilgisi Olsun ?")},
              {Check("SERIGUN", "Seri Numarasında Gün Bilgisi Olsun ?")},
              {Check("C_YEDEK1", "Seri Numarasında Saat Bilgisi Olsun ?")},
              {Label("Seri No Uzunluğu"), Integer("SERIUZ").Width(4)},
              {Check("GIRISLERI_OTOMATIK_BOL",
                     "Üretim Sonu Kaydında Girişler için Parti Büyüklüğü Kullanılsın")
                   .OnClick(numbering)},
              {Check("CIKISLARI_OTOMATIK_BOL",
                     "Üretim Sonu Kaydında Çıkışlar için Parti Büyüklüğü Kullanılsın")
                   .OnClick(numbering)},
          }));
}

Node TSeriPrmFrm::OptionalFields() {
  std::vector<FieldEntry> boxes;
  for (const OptionalField& field : kOptionalFields)
    boxes.push_back(
        {Check(field.box, field.caption).OnClick([this, bit = field.bit] { FieldClicked(bit); })});
  return Group("Seri Girişi Ekranında Kullanılacak Opsiyonel Sahalar", Fields(boxes).Columns(2))
      .Name("gbOpsiyonel");
}

TKavCheckBox& TSeriPrmFrm::Box(const QString& name) const {
  return *::FindComponent<TKavCheckBox>(*this, name);
}

bool TSeriPrmFrm::Checked(const QString& name) const { return Box(name).isChecked(); }

void TSeriPrmFrm::SetColumn(const QString& column, bool yes) { params_[column] = YesNoLetter(yes); }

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
  for (const char* part : kNumberParts) {
    Box(part).setEnabled(receipts || issues);
    if (!receipts && !issues && params_[part].AsString() != "H") SetColumn(part, false);
  }
  Box("GIRISLERI_OTOMATIK_BOL").setEnabled(receipts);
  if (!receipts && params_["GIRISLERI_OTOMATIK_BOL"].AsString() == "E")
    SetColumn("GIRISLERI_OTOMATIK_BOL", false);
  Box("CIKISLARI_OTOMATIK_BOL").setEnabled(issues);
  if (!issues && params_["CIKISLARI_OTOMATIK_BOL"].AsString() == "E")
    SetColumn("CIKISLARI_OTOMATIK_BOL", false);
  Box("SKT_DEGISTIRILEMESIN").setEnabled(Checked("SKT_RISKE_GORE_HESAPLANSIN"));
  if (!Checked("SKT_RISKE_GORE_HESAPLANSIN") && params_["SKT_DEGISTIRILEMESIN"].AsString() == "E")
    SetColumn("SKT_DEGISTIRILEMESIN", false);
}

void TSeriPrmFrm::ApplyExpiry() {
  const bool expiry = Checked("cbSKT");
  Box("SKT_RISKE_GORE_HESAPLANSIN").setEnabled(expiry);
  if (expiry) return;
  Box("SKT_DEGISTIRILEMESIN").setEnabled(false);
  for (const char* column : {"SKT_RISKE_GORE_HESAPLANSIN", "SKT_DEGISTIRILEMESIN"})
    if (params_[column].AsString() == "E") SetColumn(column, false);
}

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
  const OptionalField& field = *std::ranges::find(kOptionalFields, bit, &OptionalField::bit);
  if (bit != 1) {
    const bool selected = order_->Text() == field.column;
    if (!Checked(field.box) && selected) params_["FIFOSIRA"].Clear();
    const QString keep = params_["FIFOSIRA"].AsString();
    FillOrderList();
    if (keep.isEmpty()) order_->SetItemIndex(0);
  }
  if (bit == 2) ApplyExpiry();
}

void TSeriPrmFrm::OrderChosen() {
  const int index = order_->ItemIndex();
  if (index <= 0)
    params_["FIFOSIRA"].Clear();
  else
    params_["FIFOSIRA"] = order_->Text();
}

void TSeriPrmFrm::Save() {
  params_.Post();
  Close();
}
