// Qt's own file dialog and message box as a person uses them (no test answer): the dialog
// never opens a file to show it, so typing a folder of special files such as /proc/ leaves it
// answering; a message box shows its whole title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

using namespace std::chrono_literals;

// Ends the whole run when the dialog hangs for good, so that a hang is a failure and not a
// stuck test run.
class cWatchdog {
 public:
  explicit cWatchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "the file dialog stopped answering\n");
            std::abort();
          }
        }) {}
  ~cWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

QFileDialog* ShownFileDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Runs events until `done` holds or `limit` has passed; whether it held.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// How long the dialog takes to answer an event posted now.
std::chrono::milliseconds AnswerTime() {
  const auto posted = std::chrono::steady_clock::now();
  bool answered = false;
  QTimer::singleShot(0, [&] { answered = true; });
  RunEventsUntil([&] { return answered; }, 30s);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               posted);
}

void TypeInto(QWidget* field, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &release);
  }
}

// Opens the save dialog and runs `act` inside it, then cancels it.
BOOL SaveDialogWith(const std::function<void(QFileDialog*)>& act,
                    const char* filter = "SQL files\0*.SQL;*.sql\0") {
  char file[300] = "model.sql";
  OPENFILENAME ofn{nullptr,
                   filter,
                   file,
                   sizeof file,
                   "Save script as:",
                   "sql",
                   OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY};
  QTimer::singleShot(0, [&] {
    QFileDialog* dialog = ShownFileDialog();
    ASSERT_NE(dialog, nullptr);
    act(dialog);
    dialog->reject();
  });
  return GetSaveFileName(&ofn);
}

}  // namespace

TEST(FileDialogTest, TypingProcIntoTheSaveDialogLeavesItAnswering) {
  cWatchdog watchdog(20s);
  std::chrono::milliseconds afterTyping{}, afterListing{};
  bool listed = false;
  const BOOL chosen = SaveDialogWith(
      [&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);  // the view that shows each file's type
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        TypeInto(field, "/proc/");
        afterTyping = AnswerTime();
        // "Save" on a folder's name opens the folder.
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
        // The folder's files are listed with their types while the person looks.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        listed = RunEventsUntil(
            [&] {
              const QModelIndex kmsg = model->index("/proc/kmsg", 2);
              return kmsg.isValid() && !model->data(kmsg).toString().isEmpty();
            },
            5s);
        afterListing = AnswerTime();
      },
      "All files\0*\0");
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(listed);
  EXPECT_LT(afterTyping, 1000ms);
  EXPECT_LT(afterListing, 1000ms);
}

TEST(FileDialogTest, FileTypesComeFromTheNameNotTheContents) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kdm_file_dialog_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // A picture's first bytes under a name without an extension.
  std::ofstream(folder / "picture", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  std::ofstream(folder / "shop.ker", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  cWatchdog watchdog(20s);
  QString pictureType, modelType;
  SaveDialogWith([&](QFileDialog* dialog) {
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(QString::fromStdString(folder.string()));
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString picture = QString::fromStdString((folder / "picture").string());
    const QString shop = QString::fromStdString((folder / "shop.ker").string());
    RunEventsUntil(
        [&] {
          pictureType = model->data(model->index(picture, 2)).toString();
          modelType = model->data(model->index(shop, 2)).toString();
          return !pictureType.isEmpty() && !modelType.isEmpty();
        },
        5s);
  });
  EXPECT_EQ(pictureType.toStdString(), "File");
  EXPECT_EQ(modelType.toStdString(), "KER File");
  std::filesystem::remove_all(folder);
}

TEST(MessageBoxTest, AShortMessageIsAsWideAsItsTitleNeeds) {
  cWatchdog watchdog(20s);
  int width = 0, titleWidth = 0;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        width = box->width();
        titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                         .horizontalAdvance(box->windowTitle());
        box->button(QMessageBox::Ok)->click();
      }
  });
  EXPECT_EQ(MessageBox(nullptr, "Cycle", "Kor Data Modeller - a long caption of the program",
                       MB_OK | MB_ICONERROR),
            IDOK);
  ASSERT_GT(titleWidth, 0);
  EXPECT_GT(width, titleWidth + 100);
}
