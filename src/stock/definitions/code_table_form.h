#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;
class TSubeIsletme;

// A table of codes and their names, each row belonging to a business unit and a branch. The descendant names
// the captions, the two columns and the query, and passes its dataset's events to the Arrange hooks.
class TGrup1Form : public TFormChild {
 public:
  using TFormChild::TFormChild;

 protected:
  struct Captions {
    QString form;
    QString code;
    QString name;
  };

  // Builds the screen over the query; the form's caption loses its first ampersand.
  void ShowGrupForm(const Captions& captions, const QString& code_field, const QString& name_field,
                    TXQuery& records);

  void ArrangeAfterOpen();
  void ArrangeAfterInsert();
  void ArrangeAfterDataChange(const TField* field);
  // Refuses a business unit or branch that is not an active one, with the focus on its edit.
  void ArrangeBeforePost();

  TCustomEdit* code_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
};

// One of the tables that classify stocks: the group codes and codes 1 to 5, which the card carries in the
// column of the same row.
struct StockCodeTable {
  const char* table;
  const char* card_column;
  int form_caption;
  int code_caption;
  int name_caption;
};

namespace code_tables {
extern const StockCodeTable kGroups;
extern const StockCodeTable kCode1;
extern const StockCodeTable kCode2;
extern const StockCodeTable kCode3;
extern const StockCodeTable kCode4;
extern const StockCodeTable kCode5;
}  // namespace code_tables

class TStokKod1Form : public TGrup1Form {
 public:
  TStokKod1Form(const FormOrigin& origin, const StockCodeTable& table);

  const QString KodNo;

 private:
  void BuildScreen() override;
  void CodeLeft();
  void CheckBeforeDelete();

  const StockCodeTable table_;
  TXQuery stokkod1_InQ{this};
};

// The caption without its first ampersand; later ones stay.
QString WithoutFirstAmpersand(const QString& caption);
