#pragma once

#include <QString>
#include <deque>
#include <vector>

enum TKullanpTip { ktUser, ktGroup };
enum TSubeKoduUsageType { skutNone, skutUseSubeKoduRestriction, skutDontUseSubeKoduRestriction };

// A user or a user group.
struct TKullanP {
  bool SECIM = false;  // selected in a dialog
  int KULLANICI_NO = 0;
  QString KULLANICI_ISIM;
  QString ISIM_SOYAD;
  QString GRUPKODU;
  int SSOUSERID = 0;
  QString GRUP_ISIM;
  QString EMAIL;
  QString CEPTEL;
  QString SUBEISYERI;  // the row's branch

  TKullanpTip GetTip() const { return KULLANICI_NO < 1 ? ktGroup : ktUser; }
};

struct UserListOptions {
  bool by_branch = false;     // real user numbers, a row per branch; otherwise sign-on ids, a row per person
  bool prepare_data = false;  // loads all users at once, and never looks for more
  bool names_only = false;    // leaves out e-mail, group name and telephone
  TSubeKoduUsageType branch_usage = skutNone;
};

// The company's users or groups in memory. The finders return null for what does not exist; a pointer
// is good until the list is cleared or changes its kind.
class TKullanPEngine {
 public:
  explicit TKullanPEngine(const UserListOptions& options = {});

  TKullanpTip Tip() const { return kind_; }
  // Loads everything of that kind.
  void Switch(TKullanpTip kind);
  void ClearList() { List.clear(); }

  TKullanP* FindUserByKulNo(TKullanpTip kind, int number, const QString& branch = {});
  TKullanP* FindUserByKavrelUserName(TKullanpTip kind, const QString& name);
  // These three look only at what is loaded.
  TKullanP* FindUserByKavrelUserName(const QString& name);
  TKullanP* FindUserBySSOUserId(int id);
  std::vector<TKullanP*> GetUsersByGrupId(const QString& group);

  // The name of a group; empty when there is none.
  static QString GetGrupKodById(int group);

  void SelectAll(bool selected);
  // Whether anything is selected.
  bool CheckControl() const;

  std::deque<TKullanP> List;

 private:
  void Load(TKullanpTip kind, const QString& filter = {});

  UserListOptions options_;
  TKullanpTip kind_ = ktUser;
};
