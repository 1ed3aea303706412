// The desktop's opener: a document is opened by the desktop's opener program, whose end is
// watched without waiting for it. One that cannot start, crashes or exits with an error
// (xdg-open finding no graphical browser) reports it once; one that ends well does not.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;

class DocumentOpener : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    document = home / "page.html";
    std::ofstream(document) << "<p>help</p>";
  }
  void TearDown() override {
    if (saved_path_) setenv("PATH", saved_path_->c_str(), 1);
    UiTest::TearDown();
  }

  // An opener program: a shell script with the body, in `folder` under the name.
  fs::path write_opener(const fs::path& folder, const std::string& name, const std::string& body) {
    fs::create_directories(folder);
    const fs::path file = folder / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
    return file;
  }

  // Runs an opener on the document to its end; how many times it reported a failure.
  int failures_of(const fs::path& opener) {
    int failures = 0;
    QProcess* process = start_document_opener(QString::fromStdString(opener.string()),
                                              QString::fromStdString(document.string()), [&] { ++failures; });
    if (process->waitForStarted(30000)) {
      EXPECT_TRUE(process->waitForFinished(30000)) << "the opener did not end";
    }
    // The process object deletes itself once the opener has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures;
  }

  // Only the programs of `folder` can be found by name.
  void search_only(const fs::path& folder) {
    if (!saved_path_) saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", folder.c_str(), 1);
  }

  fs::path document;

 private:
  std::optional<std::string> saved_path_;
};

}  // namespace

TEST_F(DocumentOpener, AnOpenerThatFailsInAnyWayIsReportedOnceAndOneThatEndsWellIsNot) {
  const fs::path bin = home / "bin";
  const fs::path named = home / "named.txt";
  const struct {
    const char* what;
    std::string body;
    int failures;
  } cases[] = {
      {"ends well, given the document", "printf '%s' \"$1\" > '" + named.string() + "'\nexit 0", 0},
      {"finds no browser", "exit 3", 1},
      {"crashes", "kill -SEGV $$", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failures_of(write_opener(bin, "opener", c.body)), c.failures);
  }
  std::ifstream given(named);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(given), {}), document.string());

  // A program that cannot be run at all.
  const fs::path no_interpreter = bin / "no-interpreter";
  std::ofstream(no_interpreter) << "#!/no/such/shell\n";
  fs::permissions(no_interpreter, fs::perms::owner_all);
  EXPECT_EQ(failures_of(no_interpreter), 1) << "cannot start";
  EXPECT_EQ(failures_of(bin / "not-there"), 1) << "not there";
}

// The desktop's opener is xdg-open where it is installed: one that finds no browser it can
// use is heard of after open_document has returned, when it ends.
TEST_F(DocumentOpener, TheDesktopsOpenerIsWatchedAndItsFailureReportedWhenItEnds) {
  const fs::path bin = home / "bin";
  write_opener(bin, "xdg-open", "exit 3");  // as xdg-open does when it finds no browser
  search_only(bin);

  // The driver of the real desktop, under the seam that the tests install.
  UiDriver& desktop = seam;
  EXPECT_FALSE(desktop.UiDriver::open_document(WFilePath(WString((home / "gone.html").string())), [] {}))
      << "a document that is not there is not handed to the opener";

  int failures = 0;
  QEventLoop loop;
  ASSERT_TRUE(desktop.UiDriver::open_document(WFilePath(WString(document.string())), [&] {
    ++failures;
    loop.quit();
  })) << "the opener started";
  EXPECT_EQ(failures, 0) << "open_document does not wait for the opener";
  bool timed_out = false;
  QTimer::singleShot(30000, &loop, [&] {
    timed_out = true;
    loop.quit();
  });
  loop.exec();
  EXPECT_FALSE(timed_out) << "the opener's failure never came";
  EXPECT_EQ(failures, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
