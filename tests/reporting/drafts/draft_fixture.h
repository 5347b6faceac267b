/*
 * Gives the draft tests a company and short ways to save, share, list and reread drafts. All of
 * them act as the user signed in at the time of the call, so a draft saved by one user can be
 * looked up as another.
 */
#pragma once

#include "reporting/drafts/draft_engine.h"
#include "tests/support/company_test.h"

inline constexpr char kTestReport[] = "3.0_TEST";

// A company with the users ALI (2) and AYSE (3), who hold every right to program 186.
class DraftTest : public CompanyTest {
 protected:
  DraftTest() { company.User("ALI", 2).User("AYSE", 3).Grant(2, 186).Grant(3, 186); }

  // Saves a draft of the signed-in user.
  static TRaporTaslakBilgi Save(
      const QString& description, const std::function<void(TRaporTaslakBilgi&)>& change = [](auto&) {}) {
    // The change runs after the defaults and can replace them; the returned copy holds the numbers
    // that the save filled in, which Reread needs.
    TRaporTaslakBilgi draft;
    draft.ModulNo = 4;
    draft.ProgramNo = 186;
    draft.RapForDataRapno = kTestReport;
    draft.RapForDataAciklama = description;
    draft.SetRapForDataOnSorgu("{}");
    change(draft);
    const auto result = TRaporTaslakEngine().RaporTaslakBilgiKaydet(draft);
    EXPECT_TRUE(result) << result.MessageString.toStdString();
    return draft;
  }

  static auto SharedWith(TRaporTaslakYetkilendirmeTipi kind, const QStringList& entries = {}) {
    return [=](TRaporTaslakBilgi& draft) {
      draft.YetkilendirmeTipi = kind;
      draft.YetkiliKullanicilar = entries;
    };
  }

  static QStringList Listed() {
    TRaporTaslakEngine engine;
    engine.FillUserRaporTaslakBilgiListForModulRaporlari(kTestReport);
    QStringList descriptions;
    for (const auto& draft : engine.UserRaporTaslakBilgiList) descriptions.append(draft.RapForDataAciklama);
    return descriptions;
  }

  static TRaporTaslakBilgi Reread(const TRaporTaslakBilgi& draft) {
    // Throws when the signed-in user cannot find the draft, which fails the test.
    return TRaporTaslakEngine::FindRaporTaslakBilgi(draft.RapForDataSirano).value();
  }
};
