/*
 * Edits the parameters in REPPARAM on a plain form without a grid. The fields are bound to one
 * query, which is opened last, once its table and the form's content are set up. Tabbing past the
 * last field stores the row.
 */
#include "stock/planning/order_parameters_form.h"
#include "core/baselib/messages.h"

#include "controls/edits/combo_box.h"
#include "controls/edits/screen.h"
#include "core/baselib/numbers.h"
#include "platform/base/exception.h"
#include "platform/ui/focus.h"

namespace {

// The thirteen price bases of the ABC analysis, stored as their place in the list.
std::vector<Choice> PriceBases() {
  std::vector<Choice> bases;
  // Message 1915 stands for basis 0 and 1927 for basis 12. The index is what UnitPrice of the ABC
  // analysis reads back from FIYAT, so the order must match AbcPriceBasis.
  for (int index = 0; index < 13; ++index) bases.emplace_back(1915 + index, index);
  return bases;
}

}  // namespace

void TRepParamFrm::BuildScreen() {
  SetCaption(GetMessageText(-97770));
  RepParamQ.setObjectName("RepParamQ");
  RepParamQ.SetTable("REPPARAM", {"FIYAT"});
  RepParamQ.OprTableName = "TBLREPPARAM";
  RepParamQ.AfterOpenOpr = aoFirst;
  RepParamQ.AfterInsertOpr = aiFirst;
  RepParamQ.AfterUpdateOpr = auFirst;
  RepParamQ.AfterDeleteOpr = adInsert;

  SetContent(Column{
      Fields(RepParamQ,
             {
                 {Label(-97904), Combo("FIYAT", PriceBases()).Name("Fiyat").As(Fiyat)},
                 {Label(-97769), Edit("ONCEKI_DATABASE").Name("ODatabase")},
                 {Label(-97768), Integer("YAR_GERI_GUN").Name("YGeriGun")},
                 {Label(-97767), Integer("HES_GERI_GUN").Name("HGeriGun")},
                 {Label(-97766), Number("BOLEN", kdstMiktar).Name("Bolen").As(Bolen).OnExit([this] {
                    try {
                      // Only the attempt to convert matters and the number is discarded; a text
                      // that is no number ends in Abort.
                      StrToFloatSafe(Bolen->Text());
                    } catch (const Exception&) {
                      Abort();
                    }
                  })},
             }),
      ShadowEdit("GolgeTxt").OnEnter([this] {
        if (RepParamQ.State() == dsInsert || RepParamQ.State() == dsEdit) RepParamQ.Post();
      }),
      Spacer(),
  });
  UseRecords(RepParamQ);
  RepParamQ.Open();
}
