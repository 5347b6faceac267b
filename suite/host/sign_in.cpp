/*
 * Asks for a company, user, password and branch, and checks them against the company's database.
 * AskSignIn runs the dialog, which gathers its fields into a SignInRequest for the functions that
 * look up accounts. Its database work goes through InCompany, which opens the company chosen at
 * that moment and shows a failure below the fields. Account is filled only when Authenticate
 * returns, so it stays empty after a cancel.
 */
#include "suite/host/sign_in.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"
#include "suite/company/data_folder.h"
#include "suite/company/passwords.h"
#include "suite/host/theme.h"
#include "suite/siblings/language.h"

namespace {

class SignInDialog : public QDialog {
 public:
  SignInDialog(const Installation& installation, const SignInRequest& request) : installation_(installation) {
    setWindowTitle(Localized("Kavrel – Giriş", "Kavrel – Sign In"));
    BuildScreen();
    company_->addItems(installation.Companies());
    company_->setCurrentText(request.company);
    user_->setText(request.user);
    ListBranches();
    // ListBranches keeps the branch selected in the box, but the box was still empty then, so the
    // requested one is chosen here. -1 stands for no branch; a branch not found falls back to the
    // first.
    branch_->setCurrentIndex(std::max(0, branch_->findData(request.branch.value_or(-1))));
    password_->setFocus();
    // Both signals come from the user's actions and not from the setters above, hence the direct
    // call to ListBranches.
    Connect(company_, &QComboBox::activated, this, [this] { ListBranches(); });
    Connect(user_, &QLineEdit::editingFinished, this, [this] { ListBranches(); });
  }

  std::optional<UserAccount> Account;

 private:
  void BuildScreen() {
    auto* head = new QWidget;
    head->setAutoFillBackground(true);
    head->setPalette(QPalette(theme::kSideBar));
    auto* head_row = new QHBoxLayout(head);
    head_row->setContentsMargins(24, 22, 24, 22);
    head_row->addWidget(BrandBanner());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(Localized("Giriş", "Sign In"));
    // Not tied to accept(): a failed sign-in has to leave the dialog open.
    Connect(buttons, &QDialogButtonBox::accepted, this, [this] { TrySignIn(); });
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });

    user_->setObjectName("User");
    password_->setObjectName("Password");
    password_->setEchoMode(QLineEdit::Password);
    problem_->setWordWrap(true);
    auto* rows = new QFormLayout;
    rows->setContentsMargins(24, 20, 24, 18);
    rows->setHorizontalSpacing(18);
    rows->setVerticalSpacing(10);
    rows->addRow(Localized("&Şirket", "&Company"), company_);
    rows->addRow(Localized("&Kullanıcı", "&User"), user_);
    rows->addRow(Localized("&Parola", "&Password"), password_);
    rows->addRow(Localized("Şu&be", "&Branch"), branch_);
    rows->addRow(problem_);
    rows->addRow(buttons);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(head);
    column->addLayout(rows);
    setMinimumWidth(420);
  }

  // With an empty branch list currentData is invalid, and the request then names no branch.
  SignInRequest Request() const {
    const QVariant branch = branch_->currentData();
    return {company_->currentText(), user_->text().trimmed(),
            branch.isValid() ? std::optional(branch.toInt()) : std::nullopt};
  }

  // Runs the work on the chosen company, and shows what goes wrong below the fields.
  void InCompany(const std::function<void(DbConnection&)>& work) {
    const WaitCursor cursor;
    try {
      // Cleared first, so that the message of an earlier attempt does not outlive it. A failure to
      // open the company ends in the same label as one in the work.
      problem_->clear();
      work(*installation_.Open(company_->currentText()));
    } catch (const std::exception& error) {
      problem_->setText(ExceptionText(error));
    }
  }

  void ListBranches() {
    // Taken before the list is cleared, which would lose the selected branch. If branch 3 was
    // selected and the new user has it too, it stays selected.
    const SignInRequest request = Request();
    branch_->clear();
    InCompany([&](DbConnection& database) {
      for (const UserAccount& account : AccountsOf(database, request.company, request.user))
        branch_->addItem(QString("%1 · %2").arg(account.branch).arg(account.branch_name), account.branch);
      branch_->setCurrentIndex(std::max(0, branch_->findData(request.branch.value_or(-1))));
      // The company is compared first, so that other companies are spared the query and get no
      // hint.
      const bool hint = request.company == kDemoCompany && NeedsNoPassword(database, request);
      password_->setPlaceholderText(
          hint ? Localized("Henüz parola yok; boş bırakın", "None yet; leave it empty") : QString());
    });
  }

  void TrySignIn() {
    InCompany(
        [this](DbConnection& database) { Account = Authenticate(database, Request(), password_->text()); });
    // When Authenticate throws, the assignment does not happen: the reason is already on the
    // screen and only the password is asked for again.
    if (Account) return accept();
    password_->clear();
    password_->setFocus();
  }

  const Installation& installation_;
  QComboBox* company_ = new QComboBox;
  QLineEdit* user_ = new QLineEdit;
  QLineEdit* password_ = new QLineEdit;
  QComboBox* branch_ = new QComboBox;
  QLabel* problem_ = StyledLabel({}, QColor(0xc0, 0x26, 0x2c));
};

}  // namespace

bool NeedsNoPassword(DbConnection& database, const SignInRequest& request) {
  const std::vector<UserAccount> accounts = AccountsOf(database, request.company, request.user);
  // An unknown user answers false, not only one who has a password.
  return !accounts.empty() && !HasPassword(database, accounts.front().number);
}

UserAccount Authenticate(DbConnection& database, const SignInRequest& request, const QString& password) {
  const std::vector<UserAccount> accounts = AccountsOf(database, request.company, request.user);
  const auto in_branch =
      request.branch ? std::ranges::find(accounts, *request.branch, &UserAccount::branch) : accounts.begin();
  // The same name may be another person's in another branch.
  const auto checked = in_branch != accounts.end() ? in_branch : accounts.begin();
  // Emptiness is tested first, as checked then points at no account. An unknown name and a wrong
  // password give the same message.
  if (accounts.empty() || !PasswordMatches(database, checked->number, password))
    throw Exception(
        Localized("Kullanıcı adı ya da parola yanlış.", "The user name or the password is wrong."));
  // Comes after the password check, so the branch is mentioned only to someone who knew the
  // password. It can be reached only with a requested branch, which makes the dereference below
  // valid.
  if (in_branch == accounts.end())
    throw Exception(
        Localized("%1 kullanıcısı %2 numaralı şubede çalışamaz.", "The user %1 cannot work in branch %2.")
            .arg(checked->name, QString::number(*request.branch)));
  return *in_branch;
}

std::optional<UserAccount> AskSignIn(const Installation& installation, const SignInRequest& request) {
  SignInDialog dialog(installation, request);
  dialog.exec();
  // The result of exec() is not needed: Account tells a sign-in from a cancel.
  return dialog.Account;
}
