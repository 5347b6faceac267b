/*
 * Exercises the in-memory records that tie a need to the documents supplying it. A need owns its
 * links and keeps a total for each kind of supply, while a document counts the needs that use it
 * and derives from its quantities whether it is to be inserted, updated, deleted or left alone.
 * Cancelling works from both sides: a need drops its links, and a document drops its uses by a
 * need.
 */
#include "production/mrp/process_data.h"

#include "production/mrp/stock_planning.h"
#include "tests/support/company_test.h"

namespace {

// A supply document of the tests: an existing one has a number.
class Document : public TSonucMRPProcessBaseData {
 public:
  QString UniqueKey() const override { return FInitBelgeNo; }
};

// Builds a link that the need takes over through the unique_ptr. A new_document other than 0 ties
// the link to a document that the run itself creates.
std::unique_ptr<TBaglantiBaseDataRec> Link(QChar kind, double quantity, int new_document = 0) {
  auto link = std::make_unique<TBaglantiBaseDataRec>();
  link->BelgeTipi = kind;
  link->Miktar = quantity;
  link->YeniBelgeNo = new_document;
  return link;
}

using OrderBalanceData = CompanyTest;

TEST_F(OrderBalanceData, ANeedKeepsItsTotalsByKindOfSupply) {
  TMRPSipProcessData need("A", {}, 100, {}, 0, 0, EncodeDate(2027, 3, 10), msdtHammadde, 0, nullptr, nullptr,
                          nullptr, {}, {}, 0, false, false, {}, 0, {});
  need.BaglantiEkle(Link(u'D', 30), false, 0);
  // The new order is for 60, of which this need takes 50. The need's own totals count the 50, and
  // the total of newly created documents counts the 60.
  need.BaglantiEkle(Link(u'S', 50, 1), true, 60);
  need.BaglantiEkle(Link(u'I', 10), false, 0);
  EXPECT_EQ(need.FStokMiktar, 30);
  EXPECT_EQ(need.FSipMiktar, 50);
  EXPECT_EQ(need.FYeniSipMiktar, 50);
  // This is not 100 less everything linked, which would be 100 - 90 = 10.
  EXPECT_EQ(need.GetGereksinimMiktari(), 20);
  EXPECT_EQ(need.GetYeniYaratilanToplamBelgeMiktari(u'S'), 60);
  need.BelgeMiktarAzalt(u'I', 25, false);
  EXPECT_EQ(need.FIsmriMiktar, 0) << "never below nothing";
  EXPECT_EQ(need.FindBaglantiData(u'S', {}), nullptr);

  // 120 consumed against a need of 100 leaves 0, not -20.
  need.FYedirilenMiktar = 120;
  EXPECT_EQ(need.KalanMiktar(), 0);
  int released = 0;
  need.OnBeforeDestroyBaglantiBaseData = [&](auto&, auto&) { ++released; };
  need.KullanimlariIptalEt(true);
  // The work order link was reduced to 0 but stayed in the list, so the callback still runs for
  // all three links.
  EXPECT_EQ(released, 3);
  EXPECT_TRUE(need.KarsilamaListesi().empty());
  EXPECT_EQ(need.ToplamBelgeMiktari(), 0);
}

TEST_F(OrderBalanceData, ADocumentSaysWhatMustHappenToIt) {
  Document fresh;
  TMRPSipProcessData need;
  // Without a number and without a use there is nothing to write; one use turns the same document
  // into an insert.
  EXPECT_EQ(fresh.SiparisSonuc(), ssCancelInsert);
  fresh.YeniKullanimEkle(&need, std::make_unique<TKullanimData>(TKullanimData{0, 5, 0}));
  EXPECT_EQ(fresh.SiparisSonuc(), ssInsert);

  Document existing;
  existing.FInitBelgeNo = "S1";
  existing.FYoldakiMiktar = 1;
  // Quantities are compared with a tolerance: 0.00005 counts as no difference, while 0.0002
  // already calls for an update.
  existing.FSiparisMiktari = 0.00005;
  EXPECT_EQ(existing.SiparisSonuc(), ssNone);
  existing.FSiparisMiktari = 0.0002;
  EXPECT_EQ(existing.SiparisSonuc(), ssUpdate);
  existing.FYoldakiMiktar = 0;
  EXPECT_EQ(existing.SiparisSonuc(), ssDelete);

  existing.FOnerilenMiktar = 5;
  existing.YeniKullanimEkle(&need, std::make_unique<TKullanimData>(TKullanimData{0, 5, 0}));
  // Withdrawing the need's use of 5 also takes the proposed quantity from 5 down to 0.
  existing.KullanimlariIptalEt(&need);
  EXPECT_EQ(existing.FOnerilenMiktar, 0);
  EXPECT_EQ(existing.UseCount(), 0u);
}

TEST_F(OrderBalanceData, ADocumentBelowTheOrderingQuantityIsMarked) {
  TStokCari policy;
  policy.MIN_SIP_MIKTAR = 20;
  Document document;
  // The document holds a plain pointer to the policy, which is declared first and so outlives it.
  document.FGecerliPolitika = &policy;
  document.FOnerilenMiktar = 8;
  TMRPSipProcessData need;
  document.YeniKullanimEkle(&need, std::make_unique<TKullanimData>());
  // The proposed 8 lies below the minimum order of 20, so the check returns true and leaves its
  // mark on the need.
  EXPECT_TRUE(need.KontrolMinsipMikAndLotSize(document));
  EXPECT_TRUE(need.FBelgeEslesmeLotSizeMiktarFazlaligindan);
}

}  // namespace
