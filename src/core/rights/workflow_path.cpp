/*
 * Connects the core to the workflow library and supplies small lookups for workflow code: letter
 * codes, user names, switches and the tables concerned. The path itself is produced by an exported
 * function of the library, which is loaded when a path is requested.
 */
#include "core/rights/workflow_path.h"

#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "core/support/name_scrambler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"

namespace {

// Turns a letter into its position, so "R" in "BORGSNIM" gives 2. Unknown letters and texts of any
// other length give 0, the same as the first letter. Without the length test, "OR" would be found
// at 1.
int PlaceOf(const QString& letter, const QString& letters) {
  return letter.size() == 1 ? std::max(0, static_cast<int>(letters.indexOf(letter))) : 0;
}

QString ReadUserName(int user) {
  if (user < 0) return {};
  try {
    return UnscrambleText(QueryString("SELECT KULLANICI_ISIM FROM KULLANP #0 WHERE #1 AND KULLANICI_NO = #2",
                                      NoLockHint(), Session().WhereXValue(), user));
  } catch (const Exception&) {
    // The name only decorates a notice, which must go out without it too.
    return {};
  }
}

}  // namespace

QString ShowWorkflowPath(const WorkflowPathRequest& request) {
  const auto path_of = GuardedExport(LoadDLL(Session().OrtakProgDir() + kWorkflowLibrary), kPathGoster);
  // When the export cannot be obtained, the result is an empty string.
  return path_of ? path_of(CreateDataGlobal(), request) : QString();
}

int WorkflowObjKindOf(const QString& letter) { return PlaceOf(letter, "BORGSNIM"); }

int WorkflowOpKindOf(const QString& letter) { return PlaceOf(letter, "IUN"); }

QString GetUserDisplayName(int user, TBinaryTree* known) {
  if (!known) return ReadUserName(user);
  const QString key = "Kul" + QString::number(user);
  if (const QString* name = known->FindRecord(key)) return *name;
  // An empty name is stored as well, so a user whose name could not be read is not queried again
  // through the same tree.
  return known->Add(key, ReadUserName(user));
}

bool IsOnlineApprovalOn() { return GetCachedQuery(PRM_GENEL).Yes("ISAKIS_ONLINE_ONAY_SISTEMI"); }

bool IsWorkflowSameJobContinue() { return GetPrgParamBool("WORKFLOW", "ISAKISYOLU_AYNI_ISE_DEVAM_EDILSIN"); }

QStringList WorkflowPolicyTables() {
  if (Session().KavrelPrg == npPersonel) return {};
  if (Session().KavrelPrg == npDemirbas) return {"DEMIRMAS"};
  // The names are split at single spaces, so each line but the last must end with one, or two
  // names would run together.
  return QString(
             "STSABIT CASABIT MUPLAN FATUIRS STHAR CAHAR MUHAGEC KASA SSATIRAC SERITRA SIPAMAS SIPATRA MCEK "
             "MSEN BCEK BSEN BNKHESTRA TEKLIFMAS TEKLIFTRA BNKHESSABIT BNKLOGTRA STHAR_EKR ISEMRI STOKFIAT "
             "BNKODEEMIR CARISK DEKOMAS DEKOTRA STOKFIAT ESNSTMAS STOKURM BKMTALEP KULHAKDEVIR MASRAFMAS "
             "MASRAFTRA FONSABIT FONMAS FONTRA SOZLESMEMAS")
      .split(' ');
}
