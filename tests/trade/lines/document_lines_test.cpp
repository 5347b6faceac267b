/*
 * Tests the line list of a trade document: adding, deleting, backing up, sorting, comparing and
 * merging lines, and the amounts and numbers computed from them. LineList builds a list that
 * shares its decimals and error list with the fixture, so a test can read refusals through Texts
 * and change the rounding later. Lines enter through Add, which takes the path that documents use,
 * hooks included. Several operations work on the backup, so KalemBackUp has to run before they
 * have anything to act on.
 */
#include "trade/lines/document_lines.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

class LineList : public CompanyTest {
 protected:
  // The list was given the address of decimals, so the two places set here, after its
  // construction, still apply to its amounts.
  LineList() { decimals[kdstTutar] = 2; }

  // Appends a line of the stock, and answers it as the list holds it.
  TGnlKalem& Add(const QString& code, const std::function<void(TGnlKalem&)>& fill = {}) {
    TGnlKalem line;
    line.STra_KOD = code;
    // The running number is set before fill runs, so a test can replace it with its own.
    line.Sira = lines.KalemAdedi() + 1;
    if (fill) fill(line);
    EXPECT_TRUE(lines.KalemEkleDuzelt(line, nullptr, true));
    return lines.SonKalem();
  }

  QStringList Codes(const TKalemListesi& list) const {
    QStringList codes;
    for (const auto& line : list) codes.append(line->STra_KOD);
    return codes;
  }

  QStringList Texts() {
    QStringList texts;
    for (const THataItem& item : errors.Liste()) texts.append(item.Aciklama);
    return texts;
  }

  // decimals and errors are declared before lines because lines is initialised with their
  // addresses and is destroyed before them.
  TKDSVal decimals{};
  THataForm errors{true};
  TGnlKalemler lines{&decimals, &errors, nullptr, TLineDocument{}};
};

TEST_F(LineList, BacksUpRestoresAndDeletesWithTheBackup) {
  Add("A");
  Add("B");
  lines.KalemBackUp();
  // Each backup line points at its live line; restoring and comparing depend on that link.
  ASSERT_EQ(lines.YedekKalem(1)->GercekKalem, lines.Kalem(1));

  lines.Kalem(0)->STra_GCMIK = 7;
  lines.KalemReStore();
  EXPECT_EQ(lines.Kalem(0)->STra_GCMIK, 0);

  // An index past the end is refused quietly, with no item in the error list.
  EXPECT_FALSE(lines.KalemSil(2));
  EXPECT_TRUE(errors.Liste().empty());
  EXPECT_TRUE(lines.KalemSil(1));
  // Deleting a live line takes its backup along, so one of the two backups is left.
  EXPECT_EQ(lines.YedKlmList().size(), 1u);
  EXPECT_THAT(Texts(), ElementsAre("B Kalem silindi."));

  // An empty list is no backup: the last one stays.
  TGnlKalemler empty(&decimals, &errors, nullptr, TLineDocument{});
  lines.KalemleriSil();
  empty.KalemBackUp();
  lines.Assign(&empty);
  EXPECT_EQ(lines.KalemAdedi(), 0);
  // Asking an empty list for its first line throws instead of returning a null pointer.
  EXPECT_THROW(lines.IlkKalem(), Exception);
}

TEST_F(LineList, DeletesFlaggedLinesLastFirstAndKeepsRefusedOnes) {
  for (const char* code : {"A", "B", "C", "D"}) Add(code);
  for (int index : {0, 2, 3}) lines.Kalem(index)->KalemFlag += kfSil;
  QStringList asked;
  lines.OnKalemSil = [&](int, TGnlKalem& line) {
    asked.append(line.STra_KOD);
    if (line.STra_KOD == "C") throw EKavrelWarning("Sevk edilmiş");
  };

  lines.KalemleriSil(kfSil);

  // Deletion runs from the end, so removing D does not shift the indexes of C and A. The refusal
  // of C does not stop the run: A is still asked and deleted.
  EXPECT_THAT(asked, ElementsAre("D", "C", "A"));
  EXPECT_THAT(Codes(lines.KlmList()), ElementsAre("B", "C"));
  EXPECT_THAT(Texts(),
              ElementsAre("D Kalem silindi.", QString("Sevk edilmiş") + kLineBreak + "C Kalem silinemedi",
                          "A Kalem silindi."));
}

TEST_F(LineList, ALineOfACustomerOrderWithAWorkOrderStays) {
  company.Insert("TBLISEMRI", {{"ISEMRINO", "IE1"}, {"SIPARIS_NO", "S1"}, {"SIPKONT", 2}});
  Add("A", [](TGnlKalem& line) {
    line.STra_FTIRSIP = '6';
    line.STra_FATIRSNO = "S1";
    line.STra_SIPKONT = 2;
  });

  EXPECT_FALSE(lines.KalemSil(0));
  EXPECT_THAT(Texts(), ElementsAre(QString("A Kalem silinemedi") + kLineBreak + "IE1 İşEmri bulunmakta "));

  // A copied line has no work order of its own.
  lines.Kalem(0)->KalemFlag += kfKopyalama;
  EXPECT_TRUE(lines.KalemSil(0));
}

TEST_F(LineList, ARefusedLineIsNotAdded) {
  lines.OnKalemEkleDuzelt = [](TGnlKalem& line, TXQuery*, bool) {
    if (line.STra_KOD == "X") throw EKavrelWarning("Stok satışa kapalı");
  };
  TGnlKalem line;
  line.STra_KOD = "X";

  // An EKavrelWarning from the hook is turned into a false result and an item in the error list;
  // the line never reaches the list.
  EXPECT_FALSE(lines.KalemEkleDuzelt(line, nullptr, true));
  EXPECT_EQ(lines.KalemAdedi(), 0);
  EXPECT_THAT(Texts(), ElementsAre(QString("Stok satışa kapalı") + kLineBreak + "Kalem kayıtlarında hata"));
}

TEST_F(LineList, NamesTheReceivingWarehouseOnceAWarehouseKeepsTheStock) {
  AddWarehouse(company, 7);
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  TGnlKalem& line = Add("A", [](TGnlKalem& line) { line.Gir_Depo_Kodu = 7; });
  EXPECT_EQ(line.GidecekDepoIsim, "Depo 7");

  company.Update("TBLSTOKDP", {{"DEPO_ISMI", "Yeni"}});
  // The name read for the first line is kept, so the new name does not show on the next line.
  EXPECT_EQ(Add("B", [](TGnlKalem& line) { line.Gir_Depo_Kodu = 7; }).GidecekDepoIsim, "Depo 7");
}

TEST_F(LineList, SortsByTheLetterAndNumbersTheLinesAnew) {
  for (const char* code : {"C", "A", "B"}) Add(code);
  lines.KalemBackUp();

  // This call leaves both the order and kfSirali untouched.
  lines.KalemleriSirala(stParametre, lines.YedKlmList(), 'M', false, true);
  EXPECT_THAT(Codes(lines.YedKlmList()), ElementsAre("C", "A", "B"));
  EXPECT_FALSE(lines.YedekKalem(0)->KalemFlag.Has(kfSirali));

  lines.KalemleriSirala(stParametre, lines.YedKlmList(), 'K', true, true);
  EXPECT_THAT(Codes(lines.YedKlmList()), ElementsAre("A", "B", "C"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines.YedekKalem(i)->KalemFlag.Has(kfSirali));
    EXPECT_EQ(lines.YedekKalem(i)->Sira, i + 1);
    EXPECT_EQ(lines.YedekKalem(i)->STra_SIPKONT, i + 1);
  }
}

TEST_F(LineList, SortsLineNumbersAsNumbers) {
  for (int number : {10, 9, 10000})
    Add(QString::number(number), [&](TGnlKalem& line) { line.Sira = number; });

  lines.KalemleriSirala(stSiraNo, lines.KlmList(), ' ', false, false);

  // Compared as text, the order would be 10, 10000, 9.
  EXPECT_THAT(Codes(lines.KlmList()), ElementsAre("9", "10", "10000"));
}

TEST_F(LineList, TellsAChangedLineByTheSpanThatTheSaveAsksFor) {
  Add("A");
  lines.KalemBackUp();
  TGnlKalem line = *lines.Kalem(0);
  TGnlKalem backup = *lines.YedekKalem(0);
  EXPECT_FALSE(lines.KalemlerEsitmi(line, backup, false));  // the backup points at the live line
  // With true, a shorter span is compared that leaves out GercekKalem and SatisKilit. The fourth
  // discount lies inside it, so a change there counts under both settings.
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, true));

  backup.GercekKalem = line.GercekKalem;
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, false));
  backup.SatisKilit = 'E';
  EXPECT_FALSE(lines.KalemlerEsitmi(line, backup, false));
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, true));
  backup.STra_SatIsk4 = 5;
  EXPECT_FALSE(lines.KalemlerEsitmi(line, backup, true));
}

// Texts are compared by what they hold, up to the span's last characters: 55 of the variant description, 17
// of the first user text.
TEST_F(LineList, TellsAChangedLineByTheTextsItHolds) {
  Add("A");
  lines.KalemBackUp();
  TGnlKalem line = *lines.Kalem(0);
  TGnlKalem backup = *lines.YedekKalem(0);
  backup.GercekKalem = line.GercekKalem;
  // The longer text is written first so that the shorter one may leave characters behind it in the
  // field.
  line.Ekalan = "ABCD";
  line.Ekalan = "AB";
  backup.Ekalan = "AB";
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, false)) << "what a longer text left behind does not count";
  // The texts differ from character 56 on, which is past the compared span; the Z further down
  // sits at position 55 and counts.
  line.YapAcik = QString(55, u'Y') + QString(5, u'1');
  backup.YapAcik = QString(55, u'Y') + QString(15, u'2');
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, false));
  backup.YapAcik = QString(54, u'Y') + u'Z';
  EXPECT_FALSE(lines.KalemlerEsitmi(line, backup, false));
  // The descriptions are made equal again so that the user text is the one difference left to
  // judge.
  backup.YapAcik = line.YapAcik;
  line.Kull1S = QString(17, u'K') + "1";
  backup.Kull1S = QString(17, u'K') + "2";
  EXPECT_TRUE(lines.KalemlerEsitmi(line, backup, true));
}

TEST_F(LineList, MergesLinesThatDifferOnlyInQuantity) {
  TGnlKalem first;
  first.STra_KOD = "A";
  first.STra_BF = 10.004;
  first.STra_SatIsk = 10;
  TGnlKalem second = first;
  second.STra_GCMIK = 5;
  second.STra_BF = 10.001;
  second.STra_SatIsk = 0.1;
  decimals[kdstFiyat] = 2;
  // Prices are compared after rounding, so at two places 10.004 and 10.001 are both 10.00. The
  // discounts 10 and 0.1 count as equal too.
  EXPECT_TRUE(TGnlKalemler::KalemlerEsitmiKumule(first, second, decimals));

  second.STra_SIPKONT = 3;
  EXPECT_FALSE(TGnlKalemler::KalemlerEsitmiKumule(first, second, decimals));
  // A different order line number keeps lines apart, except on customer orders, kind 6, where it
  // is the line's own number.
  first.STra_FTIRSIP = second.STra_FTIRSIP = '6';
  EXPECT_TRUE(TGnlKalemler::KalemlerEsitmiKumule(first, second, decimals));
}

TEST_F(LineList, ComputesQuantitiesAndAmounts) {
  const TGnlKalem& empty = Add("A");
  // A line without a quantity counts as one.
  EXPECT_EQ(lines.HesMik(empty), 1);
  TGnlKalem& cost = Add("E", [](TGnlKalem& line) {
    line.STra_HTUR = 'E';
    line.STra_BF = 125.456;
    line.STra_GCMIK = 3;
  });
  // For movement type E the price is the whole amount: 125.456 is rounded to 125.46 and not
  // multiplied by the quantity 3.
  EXPECT_DOUBLE_EQ(lines.KalemTutar(cost), 125.46);
  TGnlKalem& goods = Add("B", [](TGnlKalem& line) {
    line.STra_GCMIK = 4;
    line.STra_MALFISK = 1;
    line.STra_BF = 10;
    line.IskontoMuaf = '1';
    line.BrCevrim = {12, 0, 0, 0};
  });
  // The goods line adds (4 + 1) * 10 = 50, free goods included. With true, lines exempt from
  // discount are left out, which drops that 50.
  EXPECT_DOUBLE_EQ(lines.ToplamTutar(false), 175.46);
  EXPECT_DOUBLE_EQ(lines.ToplamTutar(true), 125.46);
  // The unit digit picks the conversion: 2 reads the first factor, 12, while the main unit and an
  // unknown unit give 1.
  EXPECT_EQ(lines.KalemCevrim('2', 2), 12);
  EXPECT_EQ(lines.KalemCevrim('1', 2), 1);
  EXPECT_EQ(lines.KalemCevrim('6', 2), 1);
  EXPECT_EQ(lines.ToplamMiktar('1', false), 8);

  company.ProgramParameter("FATURA", "YUVARLAMA");
  // With the YUVARLAMA parameter on, the amount comes back unrounded.
  EXPECT_DOUBLE_EQ(lines.KalemTutar(cost), 125.456);

  goods.KoliStok = true;
  EXPECT_EQ(TGnlKalemler::GCMFMik(goods), 0);
}

TEST_F(LineList, AveragesPaymentDaysByAmount) {
  Add("A", [](TGnlKalem& line) {
    line.STra_GCMIK = 10;
    line.STra_NF = 5;
    line.STra_ODEGUN = 30;
  });
  Add("B", [](TGnlKalem& line) {
    line.STra_GCMIK = 10;
    line.STra_NF = 15;
    line.STra_ODEGUN = 60;
  });
  EXPECT_EQ(lines.OrtVadeGun(), 0);  // only the backup counts
  lines.KalemBackUp();
  // The days are weighted by amount: (50 * 30 + 150 * 60) / 200 = 52.5, rounded to 53.
  EXPECT_EQ(lines.OrtVadeGun(), 53);
}

TEST_F(LineList, ListsEachWaybillNumberOnceWithThoseOfTheDocument) {
  for (const char* number : {"W1", "", "W2", "W1"})
    Add("A", [&](TGnlKalem& line) {
      line.Irsaliyeno = number;
      line.STra_SIPNUM = "S1";
    });
  lines.IrsNoTarihler() = {{"W3", "01.03.2026"}, {"W2", "02.03.2026"}};
  QStringList numbers;

  lines.NumaraListesi(numbers, true, nullptr);
  // The empty number and the second W1 are dropped, and W2 is not repeated from the document's own
  // list. The second call starts afresh, since W1 is gone from its result.
  EXPECT_THAT(numbers, ElementsAre("W1", "W2", "W3"));
  lines.NumaraListesi(numbers, false, nullptr);
  EXPECT_THAT(numbers, ElementsAre("S1", "W2", "W3"));
}

// A gift line needs a stock of some point value; the refusal is the trade documents' own text, in whichever
// module the document is entered.
TEST_F(LineList, AGiftOfAStockWithoutPointsIsRefusedInTheDocumentsOwnWords) {
  AddStock(company, "S1");
  // Another module is set on purpose: the text still has to come from module 1.
  Session().SetKavrel_Modul(4);
  TGnlKalem line;
  EXPECT_FALSE(lines.KalemBulVeGetir("S1", true, 1, false, line, true));
  EXPECT_THAT(Texts(), ElementsAre(GetModulMessageText(2071, 1)));
  // The wording is pinned as well, since the comparison above would also hold if both texts were
  // empty.
  EXPECT_EQ(GetModulMessageText(2071, 1), "Puan değeri olmayan stok hediye olarak verilemez.");
}

}  // namespace

namespace {

// The head office invoicing exports for its branches finds a detail code that only branches have.
TEST_F(LineList, AnExportOfTheHeadOfficeTakesTheLowestBranchThatHasTheCode) {
  // Branch 3 is inserted before branch 2, so taking the first row written would give the wrong
  // account.
  for (const auto& [branch, account] : {std::pair{3, "601.03"}, std::pair{2, "601.02"}})
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", branch}, {"MUH_DETAYKOD", 5}, {"SATIS_HESABI", account}});
  GV().MerkezMi = true;
  company.ProgramParameter("IHRACAT", "MERKEZDEFATURAOLUS", "E");
  TXQuery rows("SELECT * FROM TBLSTMUHDETAY");
  TSDetay detail;
  EXPECT_TRUE(lines.StokDetayOku(rows, detail, 5, 0, ftIhracat));
  EXPECT_EQ(detail.Satis_Kodu, "601.02");
  EXPECT_FALSE(lines.StokDetayOku(rows, detail, 5, 0, ftKapali))
      << "other documents look in their own branch";
}

}  // namespace

namespace {

// An assortment line counts the complete sets its quantity makes; a set that holds none of the line's value
// counts as one, as does a stock without an assortment.
TEST_F(LineList, CountsAssortmentSetsAndTakesAnEmptySetAsOne) {
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", "Y1"}});
  company.Insert("TBLESNYAPTRA", {{"YAPKOD", "Y1"}, {"OZKOD", "RENK"}, {"DEGERKOD", "KIRMIZI"}});
  company.Insert("TBLESNYAPPROF", {{"STOK_KODU", "A"}, {"OZKOD", "RENK"}, {"C_YEDEK1", "E"}});
  company.Insert("TBLASORTITRA",
                 {{"AKOD", "S1"}, {"ANAOZKOD", "RENK"}, {"ANADEGERKOD", "KIRMIZI"}, {"MIKTAR", 4}});
  TGnlKalem line;
  line.STra_KOD = "A";
  line.Yapkod = "Y1";
  line.Ekalan = "S1";
  line.STra_GCMIK = 12;
  line.STra_FTIRSIP = '1';
  // Y1 has the colour KIRMIZI and set S1 holds 4 of it, so a quantity of 12 makes 12 / 4 = 3 sets.
  EXPECT_EQ(TGnlKalemler::AsortiSetMik(line), 3);

  company.Execute("UPDATE TBLASORTITRA SET MIKTAR = 0");
  // A set quantity of 0 cannot be divided by, so the count falls back to 1.
  EXPECT_EQ(TGnlKalemler::AsortiSetMik(line), 1);
  line.STra_KOD = "B";
  EXPECT_EQ(TGnlKalemler::AsortiSetMik(line), 1);
}

}  // namespace
