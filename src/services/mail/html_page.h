#pragma once

#include <QStringList>

enum THTMLTag {
  htBold,
  htCenter,
  htTable,
  htTRow,
  htTCol,
  htTHead,
  htLink,
  htFont,
  htLine,
  htBreak,
  htFontColor,
};
enum THTMLOp { hoStart, hoStop };

// A small page under the company's header, for mails and printed notes.
//
//   THTML page;
//   page.InitPage(title);
//   page.Field(GetMessageText(506), code);
//   page.DonePage();
//   page.SendIt(list.ToAdr, list.CCAdr, title);
class THTML {
 public:
  void InitPage(const QString& title);
  void DonePage();

  // These two write markup as it is given: data goes through Text or Field.
  void Wrt(THTMLTag tag, THTMLOp operation = hoStart, const QString& detail = {});
  void Txt(const QString& line, bool find_links = false);
  void Text(const QString& data);
  // A line of a bold label and its value.
  void Field(const QString& label, const QString& value);

  QString GetBuffer() const;
  // As EPostaYolla.
  bool SendIt(const QString& to, const QString& cc, const QString& subject, const QString& files = {}) const;
  // As test.html in the program folder.
  void WriteToFile() const;

  // Leaves out the company's title and link.
  bool NotForEPosta = false;
  bool HtmlSupport = true;
  bool WriteToLog = true;

 private:
  QStringList lines_;
  QStringList company_;  // its title, the address of its link, and the link's caption
};

// The line with its web, FTP and network addresses turned into anchors.
QString MakeLinks(const QString& line);
// The code page of the session's culture.
QString HtmlCharsetName();
