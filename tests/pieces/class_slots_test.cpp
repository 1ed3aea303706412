// The class value slots: the rules of their kinds, and the editor's Save storing, warning
// about and recording them.
#include "pieces/class_slots.h"

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"
#include "tests/pieces/class_editor_fixture.h"

namespace {

using namespace class_editor_fixture;

using record_bytes::num;

// One value-change record of a class slot.
bytes class_value_record(int slot, bytes before, int kind_before, bytes after, int kind_after, int class_index) {
  bytes r = {253, 5, 0, 'C', static_cast<std::uint8_t>(slot)};
  r.insert(r.end(), before.begin(), before.end());
  r.push_back(static_cast<std::uint8_t>(kind_before));
  r.insert(r.end(), after.begin(), after.end());
  r.push_back(static_cast<std::uint8_t>(kind_after));
  const bytes n = num(class_index);
  r.insert(r.end(), n.begin(), n.end());
  return r;
}

bytes slot_bytes(int c, int k) {
  const auto& v = class_array[static_cast<std::size_t>(c)].values[k];
  return bytes(v, v + 4);
}

TEST(ClassSlotRules, TheTextsOfTheValueBoxesAsTheyAreRead) {
  struct row {
    const char* text;
    const char* digits;
    bool replaced;
    std::int32_t number;
  } rows[] = {
      {"12a", "120", true, 120},      {"-5", "05", true, 5},     {"0042", "0042", false, 42},
      {"x", "0", true, 0},            {"", "", false, 0},       {"123456", "123456", false, 123456},
      {"12345x", "12345x", false, 12345}, {"a1b2", "0102", true, 102},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    bool replaced = !r.replaced;
    const WString digits = digits_only_start(r.text, &replaced);
    EXPECT_EQ(digits, r.digits);
    EXPECT_EQ(replaced, r.replaced);
    EXPECT_EQ(decimal_value(digits), r.number);
  }
  EXPECT_EQ(decimal_value("  -17x"), -17);
  EXPECT_EQ(decimal_value("+8"), 8);
  EXPECT_EQ(decimal_value("abc"), 0);

  EXPECT_TRUE(is_all_digits("0123"));
  EXPECT_FALSE(is_all_digits(""));
  EXPECT_FALSE(is_all_digits("12 "));
  EXPECT_TRUE(is_all_digits(WString("12\0x", 4)));  // a zero ends the text

  EXPECT_EQ(yes_no_word("yes"), true);
  EXPECT_EQ(yes_no_word("Yonder"), true);
  EXPECT_EQ(yes_no_word("NO"), false);
  EXPECT_EQ(yes_no_word("nope"), false);
  EXPECT_EQ(yes_no_word("maybe"), std::nullopt);
  EXPECT_EQ(yes_no_word(""), std::nullopt);

  EXPECT_EQ(number_bytes(300), (std::array<std::uint8_t, 4>{0, 0, 1, 44}));
  EXPECT_EQ(number_bytes(-2), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(text_bytes("ABCD"), (std::array<std::uint8_t, 4>{'A', 'B', 'C', 'D'}));
  EXPECT_EQ(text_bytes("AB"), (std::array<std::uint8_t, 4>{'A', 'B', 0, 0}));

  EXPECT_EQ(shown_kind(card_value_kind), value_kind_none);
  EXPECT_EQ(shown_kind(value_kind_yes_no), value_kind_yes_no);
}

using ClassSlotsTest = ClassEditorTest;

// The slot rules through the editor: each slot's change as the user makes it, what the
// Save stores, and the one record per changed slot.
TEST_F(ClassSlotsTest, ASaveStoresEachSlotByItsRuleWithOneNumericWarningAndRecordsEachChangedSlot) {
  class_struct& c = class_array[infantry];
  set_number(c, 0, 7);
  set_number(c, 1, 3);
  set_number(c, 2, 300);
  set_text_value(c, 3, "AB");
  set_text_value(c, 4, "x");
  c.value_kinds[5] = value_kind_yes_no;
  c.values[5][0] = 1;
  set_number(c, 6, 9);  // left alone: no record
  const std::size_t mark = history_mark();

  seam.answer(OK, WString("Existing Value will be Lost!"));
  seam.answer(OK, WString("Existing Value will be Lost!"));
  run_editor(infantry, [&](FormDriver& f) {
    EXPECT_EQ(f["text3"].text(), "300");
    retype(f, "text1", "12a");
    retype(f, "text2", "-5");
    f["b11"].pick();  // slot 3: Yes/No
    EXPECT_EQ(f["text3"].text(), "No");
    EXPECT_TRUE(static_cast<WTextBox*>(f["text3"].control())->read_only());
    retype(f, "text4", "ABCD");
    f["b17"].pick();  // slot 5: Numeric on a text holding "x": "0" at once, in the record too
    EXPECT_EQ(f["text5"].text(), "0");
    EXPECT_EQ(slot_bytes(infantry, 4), (bytes{0, 0, 0, 0}));
    retype(f, "text6", "maybe");
    f["ok_button"].click();
  });

  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text,
            "Value #1 is now set to NUMERIC.  However, the value contains\n\ra non-numeric character.  If you continue "
            "the value will\n\r be adjusted, otherwise click Cancel to return to editing.");
  EXPECT_EQ(seam.boxes()[1].text,
            "Value #6 is now set to YES/NO.  However, the value contains\n\rother characters.  If you continue the value "
            "will be adjusted\n\r to NO, otherwise click Cancel to return to editing.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);

  EXPECT_EQ(slot_bytes(infantry, 0), (bytes{0, 0, 0, 120}));
  EXPECT_EQ(slot_bytes(infantry, 1), (bytes{0, 0, 0, 5}));
  EXPECT_EQ(slot_bytes(infantry, 2), (bytes{0, 0, 1, 44}));
  EXPECT_EQ(class_array[infantry].value_kinds[2], 3);
  EXPECT_EQ(value_text(class_array[infantry].values, class_array[infantry].value_kinds, 2), "No");
  EXPECT_EQ(slot_bytes(infantry, 3), (bytes{'A', 'B', 'C', 'D'}));
  EXPECT_EQ(slot_bytes(infantry, 4), (bytes{0, 0, 0, 0}));
  EXPECT_EQ(class_array[infantry].value_kinds[4], 1);
  EXPECT_EQ(slot_bytes(infantry, 5), (bytes{0, 0, 0, 0}));

  bytes expected;
  for (const bytes& r : {class_value_record(0, {0, 0, 0, 7}, 1, {0, 0, 0, 120}, 1, infantry),
                         class_value_record(1, {0, 0, 0, 3}, 1, {0, 0, 0, 5}, 1, infantry),
                         class_value_record(2, {0, 0, 1, 44}, 1, {0, 0, 1, 44}, 3, infantry),
                         class_value_record(3, {'A', 'B', 0, 0}, 2, {'A', 'B', 'C', 'D'}, 2, infantry),
                         class_value_record(4, {'x', 0, 0, 0}, 2, {0, 0, 0, 0}, 1, infantry),
                         class_value_record(5, {1, 0, 0, 0}, 3, {0, 0, 0, 0}, 3, infantry)})
    expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(history_since(mark), expected);
  EXPECT_EQ(game_changed, 1);
}

// A kind change that needs its text adjusted warns in the kind step; a number typed wrong in
// a slot that stays numeric warns in the value step: one NUMERIC warning in each.
TEST_F(ClassSlotsTest, EachStepGivesItsOwnNumericWarningAndAdjustsTheBox) {
  class_struct& c = class_array[infantry];
  set_text_value(c, 0, "12a");
  set_text_value(c, 1, "b");
  set_number(c, 2, 4);
  seam.answer(OK);
  seam.answer(OK);
  run_editor(infantry, [&](FormDriver& f) {
    // Typed after the click, so the click's own reset does not apply.
    f["b1"].pick();
    f["b5"].pick();
    retype(f, "text1", "12a");
    retype(f, "text2", "b");
    retype(f, "text3", "-5");
    f["ok_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_TRUE(seam.boxes()[0].text.to_utf8().starts_with("Value #1 is now set to NUMERIC"));
  EXPECT_TRUE(seam.boxes()[1].text.to_utf8().starts_with("Value #3 is now set to NUMERIC"));
  EXPECT_EQ(slot_bytes(infantry, 0), (bytes{0, 0, 0, 120}));
  EXPECT_EQ(slot_bytes(infantry, 1), (bytes{0, 0, 0, 0}));
  EXPECT_EQ(slot_bytes(infantry, 2), (bytes{0, 0, 0, 5}));
}

TEST_F(ClassSlotsTest, DuplicateNamesWarnOnlyAmongUsedSlots) {
  struct row {
    const char* what;
    int renamed;       // the slot given the name of slot 1
    int answer;        // 0: no box expected
    bool stored;
  } rows[] = {
      {"a used slot named like a used one warns; OK keeps", 1, OK, true},
      {"a used slot named like a used one warns; Cancel stops the Save", 1, Cancel, false},
      {"a used slot named like an unused one does not warn", 7, 0, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    arrange();
    const std::size_t boxes_before = seam.boxes().size();
    set_number(class_array[infantry], 0, 1);
    set_number(class_array[infantry], 1, 2);
    if (r.answer) seam.answer(r.answer, WString("Duplicate Value Name Found!"));
    const std::size_t mark = history_mark();
    run_editor(infantry, [&](FormDriver& f) {
      retype(f, "name" + std::to_string(r.renamed + 1), "Value 1");
      retype(f, "text1", "44");
      f["ok_button"].click();
      if (!r.stored) f["cancel_button"].click();
    });
    EXPECT_EQ(seam.boxes().size() - boxes_before, r.answer ? 1u : 0u);
    EXPECT_EQ(record_text(class_value_names[r.renamed]), r.stored ? "Value 1" : WString::format("Value %d", r.renamed + 1));
    EXPECT_EQ(slot_bytes(infantry, 0), (r.stored ? bytes{0, 0, 0, 44} : bytes{0, 0, 0, 1}));
    EXPECT_EQ(history_since(mark).empty(), !r.stored);
  }
}

// A warning cancelled in a later step leaves every kind and value as it was (the names the
// first step stored stay), records nothing, and the form stays open.
TEST_F(ClassSlotsTest, ASaveCancelledPartWayWritesNoKindAndNoValueButKeepsTheNames) {
  class_struct& c = class_array[infantry];
  set_number(c, 0, 300);
  c.value_kinds[5] = value_kind_yes_no;
  const bytes before = class_bytes();
  const std::size_t mark = history_mark();
  seam.answer(OK);      // slot 1 to Not Used while it has a value
  seam.answer(Cancel);  // slot 6's "maybe" in the value step
  run_editor(infantry, [&](FormDriver& f) {
    retype(f, "name3", "Strength");
    f["b4"].pick();
    retype(f, "text1", "300");  // Not Used cleared it; a value typed back warns in the kind step
    retype(f, "text6", "maybe");
    f["ok_button"].click();
    EXPECT_TRUE(f.form().is_open());
    f["cancel_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_TRUE(seam.boxes()[0].text.to_utf8().starts_with("Value #1 is now set to NOT USED"));
  EXPECT_TRUE(seam.boxes()[1].text.to_utf8().starts_with("Value #6 is now set to YES/NO"));
  EXPECT_EQ(class_bytes(), before);
  EXPECT_EQ(record_text(class_value_names[2]), "Strength");
  EXPECT_TRUE(history_since(mark).empty());
}

// The Yes/No toggle and the "Numeric" reset write into the class at once; closing without a
// Save keeps them there, unrecorded.
TEST_F(ClassSlotsTest, TheToggleAndTheNumericResetStayWithoutASaveAndAreNotRecorded) {
  class_struct& c = class_array[infantry];
  c.value_kinds[0] = value_kind_yes_no;
  set_text_value(c, 1, "zz");
  const std::size_t mark = history_mark();
  run_editor(infantry, [&](FormDriver& f) {
    EXPECT_EQ(f["text1"].text(), "No");
    f["text1"].click();  // editable at set-up: a click toggles nothing
    EXPECT_EQ(slot_bytes(infantry, 0)[0], 0);
    f["b3"].pick();
    f["text1"].click();
    EXPECT_EQ(f["text1"].text(), "Yes");
    f["text1"].click();
    f["text1"].click();
    EXPECT_EQ(f["text1"].text(), "Yes");
    f["b5"].pick();
    EXPECT_EQ(f["text2"].text(), "0");
    f["cancel_button"].click();
  });
  EXPECT_EQ(slot_bytes(infantry, 0), (bytes{1, 0, 0, 0}));
  EXPECT_EQ(slot_bytes(infantry, 1), (bytes{0, 0, 0, 0}));
  EXPECT_EQ(class_array[infantry].value_kinds[1], 2);  // the kind waits for a Save
  EXPECT_TRUE(history_since(mark).empty());
}

}  // namespace
