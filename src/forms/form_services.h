#pragma once

#include <QVariant>
#include <functional>

class QObject;
class TBasisKavForm;

// What the forms need from the floors above them; module/start_up.cpp fills it in.
struct FormServices {
  // The accounting integration. Without it no form has a voucher.
  // Whether the form's posted voucher refuses a change, so that its record must not be deleted.
  std::function<bool(TBasisKavForm&)> IsFormIntegrationEditable;
  std::function<bool(TBasisKavForm&)> SupportsIntegration;
  // Opens the voucher of the form's document, if there is one.
  std::function<void(TBasisKavForm&)> ShowFormIntegrationVoucher;

  std::function<QVariant(QObject&)> CreateScriptWrapper;

  // The dashboards. The designer gets a line of "name|text" for each edit of the form; the viewer gets the
  // restriction lines of each visual, by its number.
  std::function<void(TBasisKavForm&, const QStringList& controls)> DesignFormVisuals;
  std::function<void(TBasisKavForm&, const QMap<int, QStringList>& restrictions)> ShowFormVisuals;
};

FormServices& UpperFormServices();
