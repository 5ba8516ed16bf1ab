// Message boxes, the open and save file dialogs and the font dialog on Qt's own, each answerable
// from a test instead of a person.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QStyle>
#include <cstring>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

template <typename F>
F& Answer() {
  static auto* answer = new F;  // never destroyed
  return *answer;
}
using cBoxAnswer = std::function<int(const cTestMessageBox&)>;
using cFileAnswer = std::function<std::string(const cTestFileDialog&)>;
using cFontAnswer = std::function<bool(LOGFONT&, COLORREF&)>;

QWidget* OwnerWidget(HWND owner) {
  if (!IsLiveWindow(owner)) return nullptr;
  return owner->outer->window();
}

constexpr int MESSAGE_TITLE_ROOM = 160;  // pixels beside a title: icon, buttons, frame

int QtMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  EnsureApplication();
  QMessageBox box(OwnerWidget(owner));
  box.setWindowTitle(FromAnsi(caption));
  box.setText(FromAnsi(text));
  switch (type & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  switch (type & 0x0F) {
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // A box is made as wide as its text; the window manager cuts a longer title short. Room for
  // the title, the window's icon and its title-bar buttons keeps the whole title readable.
  const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                             .horizontalAdvance(box.windowTitle()) +
                         MESSAGE_TITLE_ROOM;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  switch (box.exec()) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Ok:
      return IDOK;
    default:
      return IDCANCEL;
  }
}

// The answer a closed box gives: the one safe choice of its buttons.
int ClosedAnswer(UINT type) {
  switch (type & 0x0F) {
    case MB_YESNO:
      return IDNO;
    case MB_OK:
      return IDOK;
    default:
      return IDCANCEL;
  }
}

// Icons and type names from the name alone. Qt's own provider asks the MIME database, which reads
// a file's first bytes to guess its type: on /proc/kmsg that read never returns, on a device it
// may block, and in a slow network folder every file waits on the server. The icons are made
// here, on the main thread; the dialog's file-information thread only copies them.
class cNameOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  cNameOnlyIconProvider()
      : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
        file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
        drive_(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon)) {}
  QIcon icon(IconType type) const override {
    return type == Folder ? folder_ : type == Drive || type == Computer ? drive_ : file_;
  }
  QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
  }

 private:
  QIcon folder_, file_, drive_;
};

QAbstractFileIconProvider* NameOnlyIconProvider() {
  static auto* provider = new cNameOnlyIconProvider;  // outlives every dialog; never destroyed
  return provider;
}

std::vector<std::string> FilterTexts(const char* filter) {
  std::vector<std::string> texts;
  if (!filter) return texts;
  for (const char* p = filter; *p; p += std::strlen(p) + 1) texts.emplace_back(p);
  return texts;
}

BOOL FileDialog(OPENFILENAME* ofn, bool save) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  EnterModal();
  cTestFileDialog shown{save,
                        ofn->lpstrTitle ? ofn->lpstrTitle : "",
                        std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)),
                        ofn->lpstrDefExt ? ofn->lpstrDefExt : "",
                        FilterTexts(ofn->lpstrFilter),
                        ofn->Flags};
  std::string path;
  if (Answer<cFileAnswer>()) {
    path = Answer<cFileAnswer>()(shown);
  } else {
    EnsureApplication();
    QStringList filters;
    for (size_t i = 0; i + 1 < shown.filter.size(); i += 2)
      filters << FromAnsi(shown.filter[i].c_str()) + " (" +
                     QString::fromStdString(shown.filter[i + 1]).replace(';', ' ') + ")";
    QFileDialog dialog(OwnerWidget(ofn->hwndOwner), FromAnsi(shown.title.c_str()));
    // Nothing in the dialog may open a file to show it; see cNameOnlyIconProvider.
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dialog.setIconProvider(NameOnlyIconProvider());
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!shown.defaultExtension.empty())
      dialog.setDefaultSuffix(QString::fromStdString(shown.defaultExtension));
    if (!shown.initialFile.empty()) dialog.selectFile(QString::fromStdString(shown.initialFile));
    // The overwrite question is asked below, the same way for a person and a test.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front().toStdString();
  }
  if (path.empty()) return FALSE;
  QFileInfo info(QString::fromStdString(path));
  if (!shown.defaultExtension.empty() && info.suffix().isEmpty())
    path += "." + shown.defaultExtension;
  info = QFileInfo(QString::fromStdString(path));
  if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !info.exists()) return FALSE;
  if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && info.exists()) {
    const std::string question = path + " already exists.\nDo you want to replace it?";
    if (MessageBox(ofn->hwndOwner, question.c_str(), shown.title.c_str(),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
      return FALSE;
  }
  if (path.size() + 1 > ofn->nMaxFile) return FALSE;
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}

}  // namespace

void TestAnswerMessageBoxes(cBoxAnswer answer) {
  Answer<cBoxAnswer>() = std::move(answer);
}
void TestAnswerFileDialogs(cFileAnswer answer) {
  Answer<cFileAnswer>() = std::move(answer);
}
void TestAnswerFontDialogs(cFontAnswer answer) {
  Answer<cFontAnswer>() = std::move(answer);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  EnterModal();
  if (Answer<cBoxAnswer>()) {
    const int pressed =
        Answer<cBoxAnswer>()(cTestMessageBox{text ? text : "", caption ? caption : "", type});
    return pressed ? pressed : ClosedAnswer(type);
  }
  return QtMessageBox(owner, text ? text : "", caption ? caption : "", type);
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  return FileDialog(ofn, false);
}
BOOL GetSaveFileName(OPENFILENAME* ofn) {
  return FileDialog(ofn, true);
}

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  EnterModal();
  LOGFONT font = *cf->lpLogFont;
  COLORREF colour = cf->rgbColors;
  if (Answer<cFontAnswer>()) {
    if (!Answer<cFontAnswer>()(font, colour)) return FALSE;
  } else {
    EnsureApplication();
    HFONT initial = CreateFontIndirect(&font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial->font, OwnerWidget(cf->hwndOwner));
    DeleteObject(initial);
    if (!ok) return FALSE;
    font.lfHeight = chosen.pixelSize() > 0 ? -chosen.pixelSize()
                                           : -static_cast<LONG>(chosen.pointSizeF() * 96 / 72);
    font.lfWeight = chosen.weight();
    font.lfItalic = chosen.italic();
    font.lfUnderline = chosen.underline();
    font.lfStrikeOut = chosen.strikeOut();
    const std::string face = ToAnsi(chosen.family());
    std::memset(font.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(font.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
    if (cf->Flags & CF_EFFECTS) {
      // Qt's font dialog has no colour field; the colour is asked right after it. Cancelling
      // the colour keeps the one the caller gave.
      const QColor picked =
          QColorDialog::getColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                                 OwnerWidget(cf->hwndOwner), QStringLiteral("Colour"));
      if (picked.isValid()) colour = RGB(picked.red(), picked.green(), picked.blue());
    }
  }
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  *cf->lpLogFont = font;
  if (cf->Flags & CF_EFFECTS) cf->rgbColors = colour & 0xFFFFFF;
  return TRUE;
}
