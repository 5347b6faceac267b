#pragma once

#include "forms/base_form.h"

class QLabel;

// A small window that shows how far the sending of a batch has come.
class TfrmSMSSending : public TBasisKavForm {
 public:
  TfrmSMSSending();

  // "Mesaj(lar) gönderiliyor...  3/10"
  void SendMessage(const void* Sender, int InProcessMessageCount, int TotalMessageCount);
  QString Text() const;

 private:
  QLabel* lblMessage_;
};
