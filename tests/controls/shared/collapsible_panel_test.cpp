#include <gmock/gmock.h>

#include <QToolButton>

#include "controls/shared/collapsible_panel.h"
#include "tests/support/company_test.h"

namespace {

using CollapsiblePanel = CompanyTest;

// A panel opens collapsed until the user has toggled it; then as he left it, per module, form and panel.
TEST_F(CollapsiblePanel, KeepsTheStateThatTheUserLeftItIn) {
  const auto make = [](QWidget& form, QWidget*& owned) {
    form.setObjectName("frmDeneme");
    auto* bar = new TUretimCollapsiblePanel(&form);
    bar->setObjectName("pnlBaslik");
    owned = new QWidget(&form);
    bar->SetOwnedPanel(owned);
    form.show();
    bar->LoadInfoFromRegistry();
    return bar;
  };
  QWidget* owned = nullptr;
  {
    QWidget form;
    TUretimCollapsiblePanel* bar = make(form, owned);
    EXPECT_FALSE(owned->isVisible());
    EXPECT_EQ(bar->Button()->text(), "+");
    EXPECT_EQ(bar->Button()->objectName(), "pnlBaslik_LeftBtn");
    bar->Toggle();
    EXPECT_TRUE(owned->isVisible());
    EXPECT_EQ(bar->Button()->text(), "-");
  }
  {
    QWidget form;
    make(form, owned);
    EXPECT_TRUE(owned->isVisible());
  }
  // Without a panel of its own the bar does nothing and keeps nothing.
  QWidget other;
  other.setObjectName("frmBaska");
  TUretimCollapsiblePanel lone(&other);
  lone.setObjectName("pnlYok");
  other.show();
  lone.Toggle();
  lone.LoadInfoFromRegistry();
  EXPECT_EQ(lone.Button()->text(), "+");
}

}  // namespace
