/*
 * Shows a form whose buttons and list carry negative tags and checks which message texts come of
 * them, as hints and as list items.
 */
#include "controls/edits/tag_texts.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "forms/base_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

class TaggedForm : public TBasisKavForm {
  void BuildScreen() override {
    SetContent(Column{
        Button("Hinted", -30).With(ShowHint),
        Button("Plain", -30),
        Button("Unhinted", -9705).With(ShowHint),
        Tabs{LazyPage("Liste",
                      [] {
                        // Tag -35 makes the first item read message -33 and the second -32, while
                        // the value behind the first stays "A".
                        return Combo("Liste", {{"", "A"}, {"", "B"}}).With([](TControl& combo) {
                          combo.Tag = -35;
                        });
                      })},
    });
  }
};

using TagTexts = CompanyTest;

TEST_F(TagTexts, GiveHintsWhereTheyAreWantedAndTheItemsOfLists) {
  TaggedForm form;
  ScreenDriver screen(form);
  // The hint is the message one below the tag: -30 gives -31.
  EXPECT_EQ(screen.Get<QWidget>("Hinted").toolTip(), GetMessageText(-31));
  EXPECT_EQ(screen.Get<QWidget>("Plain").toolTip(), "");
  EXPECT_EQ(screen.Get<QWidget>("Unhinted").toolTip(), "");
  EXPECT_THAT(screen.Get<TKavComboBox>("Liste").Items(),
              testing::ElementsAre(GetMessageText(-33), GetMessageText(-32)));
  EXPECT_EQ(screen.Value("Liste"), "A");
}

}  // namespace
