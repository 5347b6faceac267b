#pragma once

#include <QString>
#include <optional>
#include <vector>

// A report in the list. What is not set is left out of the XML.
struct TRaporType {
  std::optional<int> Tip;
  std::optional<int> Modul;
  std::optional<QString> Grup;
  std::optional<QString> Baslik;
  std::optional<QString> DosyaAdi;
};

// Reports that a module collects and hands over as one XML text.
class TReportList {
 public:
  QString XMLData() const;
  // Throws, and keeps the list as it was, when the text cannot be read.
  void SetXMLData(const QString& xml);
  void ClearReportList() { Items.clear(); }

  std::vector<TRaporType> Items;
};
