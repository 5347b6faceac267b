/*
 * Merges records into small Word templates built from raw XML and reads the written document back.
 * UseTemplate saves the template and hands it to the merge object, Add appends a record, and Merge
 * then produces the file that WordDocument names. File URLs go to a text browser owned by the
 * fixture, so opening a result starts no outside program.
 */
#include "reporting/printing/mail_merge.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "core/session/session.h"
#include "reporting/printing/docx_package.h"
#include "tests/support/company_test.h"

namespace {

using testing::HasSubstr;

QString TextRun(const QString& text) { return R"(<w:r><w:t xml:space="preserve">)" + text + "</w:t></w:r>"; }

QString SimpleField(const QString& name) {
  return R"(<w:fldSimple w:instr=" MERGEFIELD )" + name + R"( \* MERGEFORMAT ">)" + TextRun("«x»") +
         "</w:fldSimple>";
}

// As word processors save it, with the instruction cut in two.
QString SplitField(const QString& name) {
  // A field here is a chain of runs: begin, instruction, separate, shown text, end. Only the first
  // run is bold, which lets a test see whether the merged text keeps the field's formatting.
  return R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>)"
         "<w:r><w:instrText> MERGE</w:instrText></w:r><w:r><w:instrText>FIELD \"" +
         name + R"(" </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)" + TextRun("«x»") +
         R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

QString Paragraph(const QString& runs) { return "<w:p>" + runs + "</w:p>"; }
QString TableRow(const QString& runs) { return "<w:tr><w:tc>" + Paragraph(runs) + "</w:tc></w:tr>"; }

class MailMerge : public CompanyTest {
 protected:
  MailMerge() {
    // Opening a file URL invokes anchorClicked on the browser, and a test can connect to that
    // signal. The destructor must remove the handler because the browser goes away with the
    // fixture.
    QDesktopServices::setUrlHandler("file", &word_processor, "anchorClicked");
    // Blanks around the names and the empty entry after the last semicolon are dropped, which
    // leaves isim;tutar.
    merge.SetColumns(" isim; tutar ;");
  }
  ~MailMerge() override { QDesktopServices::unsetUrlHandler("file"); }

  void UseTemplate(const QString& body) {
    const QString xml =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        "<w:body>" +
        body + "<w:sectPr/></w:body></w:document>";
    WriteDocx(folder.filePath("mektup.docx"), {{"word/document.xml", xml.toUtf8()}});
    merge.SetDocumentName(folder.filePath("mektup.docx"));
  }

  // The record must be appended before its values are set. ISIM reaches the column isim, as names
  // match in any letter case.
  void Add(const QString& name, const QString& amount) {
    merge.Append();
    merge.SetFieldValue("ISIM", name);
    merge.SetFieldValue("tutar", amount);
  }

  DocxPart Result() const { return ReadDocx(merge.WordDocument()).front(); }

  QTemporaryDir folder;
  QTextBrowser word_processor;
  TMailMerge merge;
};

}  // namespace

TEST_F(MailMerge, WritesALetterForEachRecordAndOpensIt) {
  QUrl opened;
  QObject::connect(&word_processor, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened = url; });
  UseTemplate(Paragraph(SplitField("isim") + TextRun(" ") + SimpleField("Tutar") + TextRun(";")));
  Add("Şahin <A&B>\r\nLtd.", "10");
  Add("Işık", "20");
  merge.Merge();

  // TextOf joins the text elements only, so the line break inside the first name does not show
  // here.
  EXPECT_EQ(Result().Read().TextOf("w:t"), "Şahin <A&B>Ltd. 10;Işık 20;");
  // The CR LF pair becomes a single break element, and the markup characters of the value are
  // escaped.
  EXPECT_THAT(Result().bytes.toStdString(),
              HasSubstr(R"(<w:b/></w:rPr><w:t xml:space="preserve">Şahin &lt;A&amp;B&gt;</w:t><w:br/>)"));
  // Two records give two letters, each with its own section properties.
  EXPECT_EQ(Result().bytes.count("<w:sectPr"), 2);
  EXPECT_FALSE(Result().bytes.contains("fld"));
  EXPECT_EQ(opened.toLocalFile(), merge.WordDocument());
  // The result is written elsewhere, so the template's folder still holds nothing but the
  // template.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"mektup.docx"});
}

TEST_F(MailMerge, ListsTheRecordsInTheTableOfOneCopy) {
  Add("A", "1");
  Add("B", "2");
  UseTemplate("<w:tbl>" + TableRow(TextRun("Only")) + "</w:tbl>");
  merge.SetOnlyOneCopy(true);
  // A table with a single row does not let the one-copy mode switch on.
  EXPECT_FALSE(merge.OnlyOneCopy());

  UseTemplate(Paragraph(SimpleField("isim")) + "<w:tbl>" + TableRow(TextRun("[")) + "<w:tr><w:tc>" +
              Paragraph(SplitField("isim")) + Paragraph(TextRun("=«tut") + TextRun("ar»,")) +
              "</w:tc></w:tr>" + TableRow(TextRun("]")) + "</w:tbl>");
  merge.SetOnlyOneCopy(true);
  merge.Merge();
  // The field outside the table takes the first record, A. The middle row is repeated for each
  // record, giving A=1, and B=2, while the bracket rows stay single. A column typed as «tutar» is
  // filled in even though it is split over two runs.
  EXPECT_EQ(Result().Read().TextOf("w:t"), "A[A=1,B=2,]");
}

// The refusals read the same in whichever module a letter is written: here that of the bank transfers.
TEST_F(MailMerge, RefusesWhatItCannotMergeAndLogsTheFailure) {
  Session().SetKavrel_Modul(37);
  EXPECT_EQ(merge.Columns(), "isim;tutar");
  // No record has been appended yet, so there is nothing to hold the value.
  EXPECT_THROW(merge.SetFieldValue("isim", "x"), EMailMergeError);
  EXPECT_THROW(merge.SetDocumentName("mektup.docx"), EMailMergeError);
  EXPECT_THROW(merge.Merge(), EMailMergeError);

  UseTemplate(Paragraph(SimpleField("adres")));
  Add("A", "1");
  merge.LogTutulsun = true;
  merge.Key = "K";
  EXPECT_THROW(merge.Merge(), EMailMergeError);
  // A failed merge leaves no document to ask for.
  EXPECT_THROW(merge.WordDocument(), EMailMergeError);
  // Logging was switched on just before the last Merge, so the earlier refusals left no row.
  EXPECT_THAT(company.Rows("SELECT SUBE_KODU, DIZAYNTIPI, ANAHTAR, HATA FROM DZNBASIMLOG"),
              testing::ElementsAre("1|21|K|Kolon ismi bulunamadı: adres"));
}

TEST_F(MailMerge, TakesAtMostAHundredColumns) {
  UseTemplate(Paragraph(SimpleField("isim")));
  QStringList names;
  // SetColumns adds to the two columns of the fixture, so these 98 names make exactly 100.
  for (int column = 3; column <= 100; ++column) names << "k" + QString::number(column);
  merge.SetColumns(names.join(';'));
  Add("A", "1");
  merge.Merge();
  EXPECT_EQ(Result().Read().TextOf("w:t"), "A");

  // The 101st column is accepted here and refused only by Merge, whose message ends with the
  // count.
  merge.SetColumns("k101");
  try {
    merge.Merge();
    ADD_FAILURE() << "101 columns were merged";
  } catch (const EMailMergeError& error) {
    EXPECT_THAT(error.Message().toStdString(), testing::EndsWith(":= 101"));
  }
}
