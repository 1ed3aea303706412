// The several-line text box (its text without wrap points, its caret line, its limit) and
// the rich-text box with the layer's RTF reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtf_reader.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "platform/wrichtext.h"
#include "tests/support/ui_test.h"

namespace {

// The text box is 100 units wide, which is narrow enough for the long typed line to wrap; the rich
// box is read-only and has no tab stop.
const wres::Dialog ID_lines_probe{
    "ID_lines_probe", "Lines", "8.MS Sans Serif", 0, 0, 160, 150, wres::Caption | wres::SysMenu,
    {
        {101, wres::TextBox, "", 5, 5, 100, 60, wres::TabStop | wres::Border | wres::MultiLine},
        {102, wres::RichTextBox, "", 5, 70, 150, 60, wres::Border | wres::ReadOnly},
        {103, wres::CommandButton, "OK", 110, 5, 40, 14, wres::TabStop},
    }};

// A modeless form that logs, by name, the focus, change, key and mouse events of the several-line
// box only.
class lines_probe : public WModelessDialog {
 public:
  lines_probe() {
    connect_form_events();
    bind_controls({{lines, 101, "lines"}, {rich, 102, "rich"}, {ok, 103, "ok"}});
  }
  ~lines_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_lines_probe, owner); }

  WTextBox* lines = nullptr;
  WRichTextBox* rich = nullptr;
  WCommandButton* ok = nullptr;
  std::vector<std::string> heard;

 protected:
  // wire is passed the connect flag, so this one loop both connects and disconnects the five
  // events.
  void connect_control_events(bool connect) override {
    for (WEventId id : {ChangeEvent, GotFocusEvent, LostFocusEvent, KeyUpEvent, LeftButtonUpEvent})
      wire(connect, *lines, id, &lines_probe::hear);
  }
  // Looks the event id up in the table and appends its name; an id that is not in the table adds
  // nothing.
  bool hear(WWindow&, WObject&, WEventData& event) {
    static const std::pair<WEventId, const char*> names[] = {{ChangeEvent, "change"},   {GotFocusEvent, "got focus"},
                                                             {LostFocusEvent, "lost"},   {KeyUpEvent, "key up"},
                                                             {LeftButtonUpEvent, "up"}};
    for (const auto& [id, name] : names)
      if (event.id == id) heard.push_back(name);
    return false;
  }
};

using TextLinesTest = OpenFormTest<lines_probe>;

TEST_F(TextLinesTest, TheTextHoldsTheLinesTypedButNotTheWrapPoints) {
  FormDriver f(form);
  const std::string line = "A line long enough to wrap several times in so narrow a box as this one is.";
  f["lines"].type(line);
  // Return puts a CR LF pair into the text, as the expected "\r\nend" shows.
  f["lines"].press_key(VK_RETURN);
  f["lines"].type("end");
  EXPECT_EQ(form.lines->text(), line + "\r\nend");
  // caret_line counts lines as they are shown, wrap points included, even though text() holds only
  // two lines.
  EXPECT_GT(form.lines->caret_line(), 3) << "the wrapped lines count";
  form.lines->set_caret(0);
  // Lines count from 1.
  EXPECT_EQ(form.lines->caret_line(), 1);
  EXPECT_EQ(form.lines->caret(), 0);
  // -1 puts the caret at the end: the length of the line, plus 2 for the break and 3 for "end".
  form.lines->set_caret(-1);
  EXPECT_EQ(form.lines->caret(), static_cast<int>(line.size()) + 5) << "a line break counts two";
}

TEST_F(TextLinesTest, TextSetByCodeBreaksAtEachKindOfLineEndAndRaisesChange) {
  form.lines->set_text("a\r\nb\rc\nd");
  // A lone CR and a lone LF each become CR LF, giving four lines.
  EXPECT_EQ(form.lines->text(), "a\r\nb\r\nc\r\nd");
  form.lines->set_caret(-1);
  EXPECT_EQ(form.lines->caret_line(), 4);
}

TEST_F(TextLinesTest, TypingStopsAtTheLimitCountingALineBreakAsTwo) {
  // The limit of six counts "ab" as 2 and the break as 2, so only "cd" of "cdef" fits.
  form.lines->set_max_length(6);
  FormDriver f(form);
  f["lines"].type("ab");
  f["lines"].press_key(VK_RETURN);
  f["lines"].type("cdef");
  EXPECT_EQ(form.lines->text(), "ab\r\ncd");
  form.lines->set_text("longer than six");
  EXPECT_EQ(form.lines->text(), "longer than six") << "code is not held to the typing limit";
}

TEST_F(TextLinesTest, TheBoxRaisesItsFocusKeyAndMouseEvents) {
  FormDriver f(form);
  // Focus starts on OK, so typing into the box raises exactly one got-focus.
  form.ok->set_focus();
  form.heard.clear();
  f["lines"].type("x");
  f["lines"].click_at({5, 5});
  f["ok"].click();
  const std::vector<std::string>& heard = form.heard;
  auto count = [&](const char* name) { return std::count(heard.begin(), heard.end(), std::string(name)); };
  EXPECT_EQ(count("got focus"), 1);
  // Change and key up are only required to come at least once.
  EXPECT_GE(count("change"), 1);
  EXPECT_GE(count("key up"), 1);
  EXPECT_EQ(count("up"), 1);
  // Clicking OK takes focus away, which gives the single loss.
  EXPECT_EQ(count("lost"), 1);
}

TEST_F(TextLinesTest, TheRichTextBoxShowsAnRtfFileAndNothingForAMissingOne) {
  const std::filesystem::path file = home / "tips.rtf";
  std::ofstream(file) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}"
                         "\\b\\cf1 Title\\b0\\cf0\\par Body \\'e9t\\'e9 \\u8364? end.\\par}";
  EXPECT_TRUE(form.rich->load_rtf_file(WFilePath::from_native(file.string())));
  EXPECT_EQ(form.rich->text(), "Title\r\nBody \xE9t\xE9 \x80 end.");
  EXPECT_FALSE(form.rich->load_rtf_file(WFilePath::from_native((home / "none.rtf").string())));
  // A failed load returns false and leaves the box empty.
  EXPECT_EQ(form.rich->text(), "");
}

TEST(RtfReader, ReadsItsSubsetAndSkipsTheRest) {
  const rtf_document doc = read_rtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red160\\green0\\blue0;}"
      "{\\info{\\title Hidden}}{\\*\\generator Someone;}"
      "\\pard\\qc\\b\\fs28 Head\\par\\pard\\plain Plain {\\i slanted} \\ul under\\ulnone\\tab"
      "{\\cf1 red} \\{braces\\}\\line next\\par}");
  // Two \par give two paragraphs; the \line inside the second becomes a \n in its text, not a new
  // paragraph.
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_EQ(doc.paragraphs[0].align, rtf_paragraph::Center);
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  // \qc centres the paragraph; \b and \fs28 are held on the run as true and 28, and with no \cf
  // the run has no color.
  EXPECT_EQ(doc.paragraphs[0].runs[0], (rtf_run{WString("Head"), true, false, false, 28, std::nullopt}));
  const rtf_paragraph& body = doc.paragraphs[1];
  // The second \pard drops the centring, and \plain drops the bold and the size.
  EXPECT_EQ(body.align, rtf_paragraph::Left);
  EXPECT_EQ(body.text(), "Plain slanted under\tred {braces}\nnext");
  bool slanted = false, underlined = false, red = false;
  for (const rtf_run& run : body.runs) {
    slanted |= run.text == "slanted" && run.italic && !run.bold;
    underlined |= run.text == "under" && run.underline;
    // \cf1 takes the first color after the empty entry of the table, 160,0,0.
    red |= run.text == "red" && run.color == WColor(160, 0, 0);
  }
  EXPECT_TRUE(slanted);
  EXPECT_TRUE(underlined);
  EXPECT_TRUE(red);
  // Font names, the info group and \* destinations are read past and never shown.
  EXPECT_EQ(doc.text().str().find("Arial"), std::string::npos);
  EXPECT_EQ(doc.text().str().find("Hidden"), std::string::npos);
  EXPECT_EQ(doc.text().str().find("Someone"), std::string::npos);
}

TEST(RtfReader, DamagedDocumentsGiveWhatCouldBeRead) {
  const char* cases[] = {"", "{", "}}}}", "{\\rtf1 unclosed {\\b bold", "\\", "\\'4", "\\u", "{\\colortbl;\\red",
                         "text \\uc9\\u-4000 \\'zz end"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    const rtf_document doc = read_rtf(c);
    // Whatever the damage, the reader returns at least one paragraph.
    EXPECT_GE(doc.paragraphs.size(), 1u);
  }
  // Unclosed groups keep the text read so far.
  EXPECT_EQ(read_rtf("{\\rtf1 unclosed {\\b bold").text(), "unclosed bold");
  EXPECT_EQ(read_rtf(std::string(100000, '{') + "deep").text(), "deep") << "deep groups cost no memory";
}

}  // namespace

namespace {

TEST_F(TextLinesTest, TheRichTextBoxKeepsItsCaretAsAPositionInItsTextAndSwitchesWrapping) {
  form.rich->set_text("ab\r\ncd\r\nef");
  // A line break is two characters of the text, so the positions round-trip across boxes.
  for (int at : {0, 2, 4, 5, 8, 10}) {
    form.rich->set_caret_position(at);
    EXPECT_EQ(form.rich->caret_position(), at) << at;
  }
  form.rich->set_caret_position(99);
  EXPECT_EQ(form.rich->caret_position(), 10) << "past the end stays at the end";
  // Word wrap is on by default.
  EXPECT_TRUE(form.rich->word_wrap());
  form.rich->set_word_wrap(false);
  EXPECT_FALSE(form.rich->word_wrap());
  EXPECT_EQ(form.rich->text(), "ab\r\ncd\r\nef") << "switching keeps the text";
}

}  // namespace
