/*
 * Keeps the state and the controls of a two-page form for count templates. Template records go
 * through the templates_ query, matching rows through engine_, which has the rows of a single
 * template in memory at a time. The vectors of TemplateRow and MatchRow hold display text for the
 * grids, apart from the stored objects. Whatever exists once per kind of chosen value sits in
 * arrays indexed by Kind, so one set of methods serves warehouses, cells, stocks, counters and
 * controllers.
 */
#pragma once

#include <memory>
#include <vector>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/counts/templates/count_schedule.h"
#include "stock/counts/templates/template_matching.h"

// Forward declarations are enough here because the form holds only pointers to these controls.
class TCustomEdit;
class TDBDateTime;
class TGroupBox;
class TKavBitButton;
class TKavComboBox;
class TKavLabel;
class TKavSpeedButton;
class TKavrelCxGrid;
class TPageControl;
class TRadioGroup;

// Count templates: their headers and timing on the first page, the matching rows of the current one on the
// second, with reminders for the count dates of a cyclic template.
class TSayimSablonTanimlamaFrm : public TFormChild {
 public:
  explicit TSayimSablonTanimlamaFrm(const FormOrigin& origin = {});

  // A row of the template grid.
  struct TemplateRow {
    QString Kod, Aciklama, Tip, Dongu, Gun, Baslangic, Saat, Bitis, Aktif;
  };
  // A row of the matching grid, as the engine's row shows it.
  struct MatchRow {
    int Key = 0;
    bool Secim = false;
    QString Depo, Hucre, Stok, SayimPer, KontrolPer, Hatirlatici;
  };

 private:
  // The five kinds have the same ordinals, 0 to 4, as TSabEsTraDegerTipi in the matching header.
  // kKinds is their count and sizes the arrays below, so a new kind has to go before it.
  enum Kind { kWarehouses, kCells, kStocks, kCounters, kControllers, kKinds };

  void BuildScreen() override;
  void Activate() override;
  void RecordCommand(TKavDS command) override;
  Node TemplatePage();
  Node MatchingPage();

  // The template page.
  void FillTemplateGrid();
  void TemplateChosen();
  void CodeLeft();
  void DayLeft();
  void EndDateLeft();
  void TypeClicked();
  void CycleClicked();
  void SetDayInputs();
  void RecordShown();
  void StateChanged();
  void Inserted();
  void CheckBeforePost();
  void Posted();
  void BeforeDeleting();
  void PreviewDates();
  QString SonrakiSablonKodu() const;
  TSayimDongusu StoredCycle() const;
  TDateTime ReminderLimit() const;
  bool Cyclic() const;
  int Key() const;

  // The matching page.
  bool LeavingPage();
  void PageShown();
  void BindNavigator();
  void RefreshMatches();
  void ShowMatch(const TSayimSablonEslesmeMasEkr* row);
  void ClearMatch();
  void SaveMatch();
  void DeleteMatch();
  void GoToMatch(int index);
  void CellRule();
  void KindChanged(Kind kind);
  void KindLeft(Kind kind);
  void Choose(Kind kind);
  void ShowValues(Kind kind);
  void TickAll(bool ticked);
  void DeleteTicked();
  void AddReminders();
  void RenewReminders();
  void LinkReminder(int reminder_id, int days_before);
  void ReplaceReminders(const QList<int>& users, int days_before);
  QString ReminderTitle() const;
  QString ReminderText() const;

  TXQuery templates_{this};
  TSayimSablonEslesmeEngine engine_;
  // Owns nothing. A row taken from engine_ is destroyed when another template is loaded, when a
  // save replaces it or when it is deleted, so the pointer must be fetched again or cleared after
  // each of these.
  TSayimSablonEslesmeMasEkr* current_ = nullptr;
  QStringList values_[kKinds];
  int last_index_[kKinds] = {};
  // Plain pointers as well, with the same limit on their lifetime as current_.
  std::vector<TSayimSablonEslesmeMasEkr*> reminder_rows_;
  int reminder_counter_ = 0;
  bool template_updated_ = false;
  std::vector<TemplateRow> template_rows_;
  std::vector<MatchRow> match_rows_;

  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* day_ = nullptr;
  TCustomEdit* end_date_ = nullptr;
  TRadioGroup* end_kind_ = nullptr;
  TRadioGroup* type_ = nullptr;
  TRadioGroup* day_kind_ = nullptr;
  TGroupBox* cyclic_ = nullptr;
  TCustomEdit* cycle_count_ = nullptr;
  TKavComboBox* cycle_ = nullptr;
  TKavComboBox* fixed_month_ = nullptr;
  TKavComboBox* dynamic_month_ = nullptr;
  TKavComboBox* week_ = nullptr;
  TKavComboBox* weekday_ = nullptr;
  TCustomEdit* start_ = nullptr;
  TDBDateTime* time_ = nullptr;
  TKavBitButton* next_ = nullptr;
  TKavrelCxGrid* template_grid_ = nullptr;
  TKavComboBox* kinds_[kKinds] = {};
  TCustomEdit* texts_[kKinds] = {};
  TKavBitButton* lookups_[kKinds] = {};
  TKavSpeedButton* remind_ = nullptr;
  TKavrelCxGrid* match_grid_ = nullptr;
  TKavLabel* info_ = nullptr;
};
