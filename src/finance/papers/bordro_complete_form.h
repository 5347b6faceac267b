#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

// The bordro that a screen hands to its completion, with the kind's parameters as letters "E" and "H".
struct BordroTamamlama {
  int isno = 2;  // 2 entry bordro, 3 exit bordro
  QString belgeno;
  QChar carid = u'H';     // a current-account movement a paper
  QChar muhd = u'H';      // an accounting line a paper
  QChar sade_tl = u'E';   // local money only
  QChar taht = u'H';      // exit bordros of customers' papers post to the current account
  QString tnm;            // the paper table
  QChar kayittar = u'H';  // movements take the papers' own dates
  double total = 0;
  int mdl = 0;  // the kind of paper
  QChar banka = u'H';
  QChar prj = u'H';
  QStringList descriptions;  // movement descriptions typed for papers: "paper number=text"
  bool do_warn = false;      // the bordro was posted to accounting before: check that it may be again
  int bag_no = 0;
  QString operation_kind;
  std::function<void()> after_activate;
  bool from_quick_collection = false;
};

// Shows the completion form of the bordro; true when the user completed it there. The session's module is
// the kind's again afterwards.
bool BordroTamamlamaFormuAc(const BordroTamamlama& bordro);
