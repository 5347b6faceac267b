#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TXQuery;

// Information, a notice, and a warning or an error.
enum THataTip { htBilgi, htAciklama, htHata };

struct THataItem {
  THataTip HataTip = htBilgi;
  QString Aciklama;
  int HataKod1 = 0;
  int HataKod2 = 0;
};

// Collects the messages of a long operation, to show them at its end in one dialog that the user pages
// through.
class THataForm {
 public:
  // With `only_list` nothing is ever shown: the caller takes the texts with HatalariGetir.
  explicit THataForm(bool only_list = false) : only_list_(only_list) {}

  void Ekle(THataTip kind, const QString& text, bool show = false, int code1 = 0, int code2 = 0);
  // Adds the text that fits, and after a failure the query's last error before it. Both answer `ok`.
  bool EkleOK(bool ok, const QString& ok_text, const QString& failure_text);
  bool EkleOK(bool ok, const TXQuery& query, const QString& ok_text = {}, const QString& failure_text = {});

  // Whether there is more than information; the dialog then opens at the first such message. Empties the
  // list; with `only_list` its texts are kept for HatalariGetir.
  bool Kontrol();
  // The texts of a kind, or all, each after its kind's prefix, those that Kontrol passed first. Empties the
  // list; only with `only_list`.
  QStringList HatalariGetir(bool all, THataTip kind = htHata);

  // What has been added since Kontrol last ran.
  const std::vector<THataItem>& Liste() const { return items_; }

 private:
  // Whether the text is a refusal worded for the user, to which the statement adds nothing.
  bool IsPlainRefusal(const QString& text);

  std::vector<THataItem> items_;
  std::vector<THataItem> held_;
  bool only_list_;
  QString refusal_marker_;
  int refusal_language_ = -1;
};
