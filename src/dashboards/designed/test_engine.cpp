#include "dashboards/designed/test_engine.h"

#include "core/baselib/not_available.h"
#include "database/dataset/xquery.h"
#include "platform/data/memory_dataset.h"

namespace {

CustomGrafikGosterFn custom_grafik_goster = nullptr;

// As every loader does, but without the rights check, and leaving a web page alone.
void PrepareForTest(TVeriSeti& veri_seti) {
  TXQuery row("SELECT * FROM DWVERISETI WHERE INCKEYNO=#0", veri_seti.INCKEYNO);
  if (!row.Found()) return LoadVeriSeti(veri_seti, false);
  if (row["VERIKAYNAGI"].AsInteger() == vkWebPage) {
    veri_seti.VERIKAYNAGI = vkWebPage;
    return;
  }
  PrepareVeriSeti(veri_seti, row, false);
}

}  // namespace

void SetCustomGrafikGoster(CustomGrafikGosterFn show) { custom_grafik_goster = show; }

TDWEngineForTest::TDWEngineForTest(int gorsel_id) {
  Yerlesim.Gorsel = std::make_unique<TGorsel>();
  TGorsel& gorsel = *Yerlesim.Gorsel;
  gorsel.INCKEYNO = gorsel_id;
  gorsel.VERISETI = std::make_unique<TVeriSeti>();
  TXQuery row("SELECT * FROM DWGORSEL WHERE INCKEYNO=#0", gorsel_id);
  if (row.Found()) {
    ReadGorsel(gorsel, row);
    gorsel.VERISETI->INCKEYNO = row["VERISETIID"].AsInteger();
  }
  PrepareForTest(*gorsel.VERISETI);
}

TDWEngineForTest::TDWEngineForTest(std::unique_ptr<TGorsel> gorsel, int veri_seti_id) {
  Yerlesim.Gorsel = std::move(gorsel);
  Yerlesim.Gorsel->VERISETI = std::make_unique<TVeriSeti>();
  Yerlesim.Gorsel->VERISETI->INCKEYNO = veri_seti_id;
  PrepareForTest(*Yerlesim.Gorsel->VERISETI);
}

TDWEngineForTest::~TDWEngineForTest() = default;

QStringList TDWEngineForTest::GetFields() {
  TVeriSeti& veri_seti = *Yerlesim.Gorsel->VERISETI;
  veri_seti.Refresh();
  QStringList names;
  if (const TMemDataSet* rows = veri_seti.Dataset())
    for (const TField* field : rows->Fields()) names.append(field->FieldName());
  return names;
}

void TDWEngineForTest::ShowTestForm(QWidget* owner) {
  if (!custom_grafik_goster) NotAvailable("TFrmCustomGrafik");
  // Without restrictions the visual is shown as it stands.
  custom_grafik_goster(owner, Yerlesim, FilterDic.isEmpty() ? nullptr : &FilterDic);
}
