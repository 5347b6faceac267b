/*
 * Keeps the fixed facts of each document kind in one table and answers which group a kind belongs
 * to. AltFatInfo and StoredFatTip use the enum's ordinal as an index, so both tables must follow
 * the order of their enums in the header; the group tests compare kinds directly and never read
 * the table.
 */
#include "trade/engine/document_kinds.h"

#include <algorithm>
#include <array>

namespace {

// name, letter, direction, class, movement, master and its table, lines and their table, extra master,
// extra lines.
constexpr std::array<TAltFatInfo, kAltFatCount> kKinds{{
    {"afSFat", u'1', u'C', u'F', u'J', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afAFat", u'2', u'G', u'F', u'J', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afSIrs", u'3', u'C', u'I', u'H', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afAIrs", u'4', u'G', u'I', u'H', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afDepo", u'8', u'C', u'I', u'B', "TBLFatuIrs", "TBLFatuIrs", "TBLStHar", "TBLStHar", "TBLFatuIrs",
     "TBLStHar"},
    {"afLokalDepo", u'8', u'C', u'I', u'B', "FatuIrs", "TblFatuIrs", "TBLStHar", "TBLStHar", "TblFatuIrs",
     "TBLStHar"},
    {"afASip", u'7', u'G', u'I', u'H', "SipaMas", "TblSipaMas", "SipaTra", "TblSipaTra", "TBLSIPAMASSAHAEK",
     "TBLSIPATRASAHAEK"},
    {"afSSip", u'6', u'C', u'I', u'H', "SipaMas", "TblSipaMas", "SipaTra", "TblSipaTra", "TBLSIPAMASSAHAEK",
     "TBLSIPATRASAHAEK"},
    {"afAmbarG", u'9', u'G', u'I', u'H', "TBLFatuIrs", "TBLFatuIrs", "TBLStHar", "TblStHar", "TBLFatuIrs",
     "TBLStHar"},
    {"afAmbarC", u'8', u'C', u'I', u'H', "TBLFatuIrs", "TBLFatuIrs", "StHar", "TblStHar", "TBLFatuIrs",
     "StHar"},
    {"afSSIrs", u'A', u'C', u'I', u'N', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afSAIrs", u'B', u'G', u'I', u'N', "FatuIrs", "TblFatuIrs", "StHar", "TblStHar", "TblFatuIrs", "StHar"},
    {"afAlTalep", u'C', u'G', u'I', u'H', "TeklifMas", "TblTeklifMas", "TeklifTra", "TblTeklifTra",
     "TblTeklifMas", "TeklifTra"},
    {"afAlTeklif", u'D', u'G', u'I', u'H', "TeklifMas", "TblTeklifMas", "TeklifTra", "TblTeklifTra",
     "TblTeklifMas", "TeklifTra"},
    {"afSatTalep", u'G', u'C', u'I', u'H', "TeklifMas", "TblTeklifMas", "TeklifTra", "TblTeklifTra",
     "TblTeklifMas", "TeklifTra"},
    {"afSatTeklif", u'H', u'C', u'I', u'H', "TeklifMas", "TblTeklifMas", "TeklifTra", "TblTeklifTra",
     "TblTeklifMas", "TeklifTra"},
    {"afSPSIrs", u'E', u'C', u'I', u'N', "FatuIrs", "TblFatuIrs", "Sthar", "TblStHar", "TblFatuIrs", "Sthar"},
    {"afSPAIrs", u'F', u'G', u'I', u'N', "FatuIrs", "TblFatuIrs", "Sthar", "TblStHar", "TblFatuIrs", "Sthar"},
    {"afSProforma", u'P', u'C', u'I', u'H', "ProformaMas", "TblProformaMas", "ProformaTra", "TblProformaTra",
     "TblProformaMas", "ProformaTra"},
    {"afAProforma", u'R', u'G', u'I', u'H', "ProformaMas", "TblProformaMas", "ProformaTra", "TblProformaTra",
     "TblProformaMas", "ProformaTra"},
    {"afSBirIrs", u'Z', u'C', u'I', u'H', "FatuIrs", "TblFatuirs", "Sthar", "TblStHar", "TblFatuirs",
     "Sthar"},
    {"afAKProforma", u'Q', u'G', u'I', u'H', "ProformaMas", "TblProformaMas", "ProformaTra", "TblProformaTra",
     "TblProformaMas", "ProformaTra"},
}};

// Indexed by TFatTip. The last two entries repeat the values of ftAcik and ftIhracat, so a stored
// 2 or 6 alone does not tell which type was meant.
constexpr std::array<int, 9> kStoredTypes{0, 1, 2, 3, 4, 5, 6, 2, 6};

}  // namespace

// A row out of order would compile and describe the wrong kind, since its name is not checked
// against the enum. Ordinal and letter are different things: afSSip has ordinal 7 and letter 6,
// afASip ordinal 6 and letter 7. An ordinal outside the table makes at() throw std::out_of_range.
const TAltFatInfo& AltFatInfo(TAltFat kind) { return kKinds.at(static_cast<size_t>(kind)); }

int StoredFatTip(TFatTip type) { return kStoredTypes.at(static_cast<size_t>(type)); }

// Direction G is no substitute for this list: purchase orders, requests, offers and warehouse
// receipts also go in, yet give false. A newly added kind gives false until it is listed.
bool CariBazliNumaraMi(TAltFat kind) {
  switch (kind) {
    case afAFat:
    case afAIrs:
    case afSAIrs:
    case afSPAIrs:
    case afAProforma:
    case afAKProforma:
      return true;
    default:
      return false;
  }
}

// An empty list gives false.
bool KindIn(TAltFat kind, std::initializer_list<TAltFat> kinds) {
  return std::ranges::find(kinds, kind) != kinds.end();
}

bool IsOrderKind(TAltFat kind) { return kind == afASip || kind == afSSip; }
bool IsOfferKind(TAltFat kind) { return KindIn(kind, {afAlTalep, afAlTeklif, afSatTalep, afSatTeklif}); }
bool IsProformaKind(TAltFat kind) { return KindIn(kind, {afSProforma, afAProforma, afAKProforma}); }
// Has to go by kind, not letter: afAmbarC shares the letter 8 with both transfer kinds, while
// afAmbarG has 9.
bool IsWarehouseVoucherKind(TAltFat kind) { return kind == afAmbarG || kind == afAmbarC; }
bool IsTransferKind(TAltFat kind) { return kind == afDepo || kind == afLokalDepo; }
